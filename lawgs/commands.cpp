#include "lawgs/commands.h"

#include <memory>
#include <new>

#include "kit/fault.h"
#include "lawgs/check.h"
#include "lawgs/html.h"
#include "lawgs/input.h"
#include "lawgs/measure.h"
#include "lawgs/output.h"
#include "lawgs/svg.h"

namespace lawgs {
namespace {

void line(kit::OutStream& out, std::string_view text) {
  put_lines(out, text);
  out.flush();
}

// The file is read whole before the output is created, so that a bad input
// leaves no output behind; then it is read again, object by object.
template <class Write>
void write_from(const Options& options, Write&& write) {
  const std::string& input = options.files.front();
  const Survey survey = survey_file(input);
  Input second(input);
  std::unique_ptr<kit::FileOut> out = kit::FileOut::create(options.output);
  write(survey, second.reader(), *out);
  out->close();
}

}  // namespace

int run_command(const Options& options, kit::OutStream& out, kit::OutStream& err) {
  try {
    switch (options.command) {
      case Command::Help: line(out, help_text); return 0;
      case Command::Version: line(out, version_text); return 0;
      case Command::Check: return check_files(options.files, {options.strict}, out, err) ? 0 : 1;
      case Command::Svg:
        write_from(options, [&](const Survey& s, Reader& r, kit::OutStream& o) { write_svg(s, r, options.files[0], o); });
        return 0;
      case Command::Html:
        write_from(options, [&](const Survey&, Reader& r, kit::OutStream& o) { write_html(r, options.files[0], o); });
        return 0;
      case Command::Export:
        write_from(options, [&](const Survey& s, Reader& r, kit::OutStream& o) { write_export(options.format, s, r, o, err); });
        return 0;
      case Command::Measure: run_measure(options.files.front(), options.measure, out); return 0;
    }
  } catch (const ReadFault& fault) {
    line(err, located(fault.file(), fault.at()) + "error: " + fault.message());
  } catch (const kit::Fault& fault) {
    line(err, "lawgs: " + fault.what);
  } catch (const std::bad_alloc&) {
    line(err, "lawgs: out of memory");
  }
  return 1;
}

int lawgs_main(int argc, const char* const* argv, kit::OutStream& out, kit::OutStream& err) {
  Options options;
  try {
    options = parse_command_line(argc, argv);
  } catch (const UsageError& error) {
    line(err, "lawgs: " + error.message);
    line(err, "Try 'lawgs --help' for more information.");
    return 2;
  }
  return run_command(options, out, err);
}

}  // namespace lawgs
