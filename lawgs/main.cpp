// lawgs: read, check, draw and export LaWGS wire-frame geometry files.
#include <cstdio>

#include "kit/stream.h"
#include "lawgs/commands.h"

int main(int argc, char** argv) {
  kit::FileOut out(stdout, "standard output", false);
  kit::FileOut err(stderr, "standard error", true);
  const int status = lawgs::lawgs_main(argc, argv, out, err);
  out.flush_quietly();
  return status;
}
