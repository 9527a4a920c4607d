// plimset: a wing-body namelist input into the LaWGS file "qrl.wgs".
#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/profiles.h"
#include "kit/run.h"
#include "kit/write.h"
#include "plimset/plimsetprocedures.h"

namespace {

void plimset_main(int argc, const char* const* argv) {
  kit::Session session = kit::welcome(kit::plimset_profile, argc, argv);
  kit::Scratch& scratch = *session.scratch;
  kit::OutStream& output = *session.output;
  plimset::bodygroup body;
  plimset::winggroup wing;

  kit::freeform(kit::console(), "Looking for BODY...");
  plimset::bodytowgs(scratch.records(), output, body);
  // The wings may stand anywhere, before the body too.
  scratch.rewind();
  kit::freeform(kit::console(), "Looking for WINGs ...");
  plimset::wingstowgs(scratch.records(), output, wing);

  session.output->close();
  scratch.close();
  kit::freeform(kit::console(), "File qrl.wgs has been added to your directory.");
  kit::freeform(kit::console(), "plimset has terminated successfully.");
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("plimset", [&] { plimset_main(argc, argv); });
}
