// strandic: the networks of an A502 input file into the LaWGS file "a502.wgs".
#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/profiles.h"
#include "kit/run.h"
#include "kit/write.h"
#include "strandic/strandicprocedures.h"

namespace {

void strandic_main(int argc, const char* const* argv) {
  kit::Session session = kit::welcome(kit::strandic_profile, argc, argv);
  strandic::scanrecords(session.scratch->records(), *session.output);
  session.scratch->close();
  session.output->close();
  kit::freeform(kit::console(), "File a502.wgs has been created. Normal termination.");
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("strandic", [&] { strandic_main(argc, argv); });
}
