// lawgs: read, check, draw and export LaWGS wire-frame geometry files.
#include <cstdio>

#include "kit/run.h"
#include "kit/stream.h"
#include "lawgs/commands.h"

int main(int argc, char** argv) {
  kit::ignore_file_size_signal();  // a file past the size limit fails its write instead of killing the run
  kit::FileOut out(stdout, "standard output", false);
  kit::FileOut err(stderr, "standard error", true);
  const int status = lawgs::lawgs_main(argc, argv, out, err);
  out.flush_quietly();
  return status;
}
