// plimset: a wing-body namelist input into the LaWGS file "qrl.wgs".
#include <string>

#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/run.h"
#include "kit/write.h"
#include "plimset/plimsetprocedures.h"
#include "plimset/profile.h"

namespace {

// Stages the input once and reads it twice, first for the body and then for the wings, so the body
// leads the output wherever it stands in the input.
void plimset_main(int argc, const char* const* argv) {
  kit::Session session = kit::announce(plimset::profile, argc, argv);
  kit::claim_work_files(plimset::profile, session, {plimset::output_file_name});
  kit::stage(plimset::profile, session);
  auto output = kit::open_output(plimset::profile, session, plimset::output_file_name);
  kit::Scratch& scratch = *session.scratch;
  plimset::bodygroup body;
  plimset::winggroup wing;

  kit::freeform(kit::console(), "Looking for BODY...");
  // This stops after the first body group, or at the end of the records if there is none. In that
  // case it writes nothing and the run goes on to the wings.
  plimset::bodytowgs(scratch.records(), *output, body);
  // The wings may stand anywhere, before the body too.
  scratch.rewind();
  kit::freeform(kit::console(), "Looking for WINGs ...");
  plimset::wingstowgs(scratch.records(), *output, wing);

  // Closed before the messages below, which tell the user the file is there.
  output->close();
  scratch.close();
  kit::freeform(kit::console(), std::string("File ") + plimset::output_file_name + " has been added to your directory.");
  kit::freeform(kit::console(), "plimset has terminated successfully.");
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("plimset", [&] { plimset_main(argc, argv); });
}
