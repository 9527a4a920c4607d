// lawgs: read, check, draw and export LaWGS wire-frame geometry files.
#include <csignal>
#include <cstdio>

#include "kit/stream.h"
#include "lawgs/commands.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file grown past the size limit fails its write, reported as any
  // write failure is, instead of killing the run with the output half made.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  kit::FileOut out(stdout, "standard output", false);
  kit::FileOut err(stderr, "standard error", true);
  const int status = lawgs::lawgs_main(argc, argv, out, err);
  out.flush_quietly();
  return status;
}
