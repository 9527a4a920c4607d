// corvel: a wave-drag deck into the LaWGS file "ond.wgs" and the listing "corvel.dbg".
#include <memory>

#include "corvel/corvelcommon.h"
#include "corvel/corvelprocedures.h"
#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/profiles.h"
#include "kit/run.h"
#include "kit/write.h"

namespace {

void corvel_main(int argc, const char* const* argv) {
  kit::Session session = kit::welcome(kit::corvel_profile, argc, argv);
  kit::stage(kit::corvel_profile, session);

  auto config = std::make_unique<corvel::corvelcommon>();  // zero at start
  corvel::convertdeck(session.scratch->records(), *session.output, *session.listing, *config);

  kit::freeform(kit::console(), "File ond.wgs has been added to your directory.");
  session.output->close();
  session.listing->close();
  session.scratch->close();
  kit::freeform(kit::console(), "corvel has terminated successfully.");
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("corvel", [&] { corvel_main(argc, argv); });
}
