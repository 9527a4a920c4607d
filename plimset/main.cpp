// plimset: a wing-body namelist input into the LaWGS file "qrl.wgs".
#include "kit/dialogue.h"
#include "kit/profiles.h"
#include "kit/run.h"

namespace {

void plimset_main(int argc, const char* const* argv) {
  kit::Session session = kit::welcome(kit::plimset_profile, argc, argv);
  session.output->close();
}

}  // namespace

int main(int argc, char** argv) {
  return kit::run_program("plimset", [&] { plimset_main(argc, argv); });
}
