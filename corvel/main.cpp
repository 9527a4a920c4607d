// corvel: a wave-drag deck into the LaWGS file "ond.wgs" and the listing "corvel.dbg".
#include <string>

#include "corvel/corvelcommon.h"
#include "corvel/corvelprocedures.h"
#include "corvel/profile.h"
#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/run.h"
#include "kit/write.h"

namespace {

void corvel_main(int argc, const char* const* argv) {
  kit::Session session = kit::announce(corvel::profile, argc, argv);
  kit::claim_work_files(corvel::profile, session, {corvel::output_file_name, corvel::listing_file_name});
  // Both files exist, with their title lines, before the input is staged.
  auto output = kit::open_output(corvel::profile, session, corvel::output_file_name);
  auto listing = kit::open_output(corvel::profile, session, corvel::listing_file_name);
  kit::stage(corvel::profile, session);

  // Zero at start, as a program's static memory is: no page of it is
  // touched before the deck fills it (this body runs once a process).
  static corvel::corvelcommon config;
  corvel::convertdeck(session.scratch->records(), *output, *listing, config);

  // Closed, and so known complete, before it is announced.
  output->close();
  kit::freeform(kit::console(), std::string("File ") + corvel::output_file_name + " has been added to your directory.");
  listing->close();
  session.scratch->close();
  kit::freeform(kit::console(), "corvel has terminated successfully.");
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("corvel", [&] { corvel_main(argc, argv); });
}
