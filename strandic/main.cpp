// strandic: the networks of an A502 input file into the LaWGS file "a502.wgs".
#include "kit/dialogue.h"
#include "kit/profiles.h"
#include "kit/run.h"

namespace {

void strandic_main(int argc, const char* const* argv) {
  kit::Session session = kit::welcome(kit::strandic_profile, argc, argv);
  session.scratch->close();
  session.output->close();
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("strandic", [&] { strandic_main(argc, argv); });
}
