// strandic: the networks of an A502 input file into the LaWGS file "a502.wgs".
#include <string>

#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/run.h"
#include "kit/write.h"
#include "strandic/profile.h"
#include "strandic/strandicprocedures.h"

namespace {

// Runs one conversion from the opening dialogue to the closing message. The scan reads the
// session's scratch file, so the input has to be staged before it.
void strandic_main(int argc, const char* const* argv) {
  kit::Session session = kit::announce(strandic::profile, argc, argv);
  kit::claim_work_files(strandic::profile, session, {strandic::output_file_name});
  kit::stage(strandic::profile, session);
  auto output = kit::open_output(strandic::profile, session, strandic::output_file_name);
  kit::freeform(kit::console(), "Converting 502 records ...");

  strandic::scanrecords(session.scratch->records(), *output);

  // Both files are closed before the success line, so it is not printed if a close throws.
  session.scratch->close();
  output->close();
  kit::freeform(kit::console(), std::string("File ") + strandic::output_file_name + " has been created. Normal termination.");
}

}  // namespace

int main(int argc, char** argv) {
  // The value run_program returns becomes the exit status of the process.
  return kit::run_program("strandic", [&] { strandic_main(argc, argv); });
}
