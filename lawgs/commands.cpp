/*
 * Runs a parsed command line and turns its outcome into an exit status. The commands svg, html and
 * export share write_from, which surveys the selected objects in a first pass, then creates the
 * outputs, fills them in further passes and commits them last. The commands check and measure hand
 * the output stream to routines of their own. Faults rise to run_command, which reports them and
 * returns 1; usage errors stop in lawgs_main, which returns 2.
 */
#include "lawgs/commands.h"

#include <array>
#include <new>

#include "kit/fault.h"
#include "lawgs/check.h"
#include "lawgs/html.h"
#include "lawgs/input.h"
#include "lawgs/measure.h"
#include "lawgs/output.h"
#include "lawgs/svg.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

void line(kit::OutStream& out, std::string_view text) {
  put_lines(out, text);
  out.flush();
}

// Every pass over the input yields the objects the selection takes.
Passes passes_over(const Options& options) {
  // Holds the options by reference, so they must outlive the returned function. Each call opens
  // the input anew, which is what lets a pass begin again at the first object.
  return [&options](const std::function<void(Selected&)>& each) {
    Input input(options.files.front());
    Selected objects(input.reader(), options.selection);
    each(objects);
  };
}

// The two overloads let write_from reach the survey in either kind of counts.
const Survey& survey_of(const Survey& survey) { return survey; }
const Survey& survey_of(const ExportSurvey& counts) { return counts.survey; }

// The file is read whole before the output is created, so that a bad input
// leaves no output behind; then it is read again, object by object, into
// files that take their names only when complete.
template <class Counts, class Write>
void write_from(const Options& options, Counts counts, Write&& write) {
  const Passes passes = passes_over(options);
  passes([&](Selected& objects) {
    Object object;
    while (objects.next(object)) {
      counts.add(object);
      // The object just added is the survey's last, so back() is its entry. Throwing here ends the
      // command before an output exists.
      if (survey_of(counts).objects().back().placed_beyond_range())
        throw beyond_range_fault(options.files.front(), object);
    }
  });
  OutputFiles files;
  write(counts, passes, files);
  // An exception from write skips this line, so an unfinished file does not take its name.
  files.commit();
}

// An unsound file is a result, not a fault: it gives 1 without an exception.
int check(const Options& options, kit::OutStream& out, kit::OutStream& err) {
  return check_files(options.files, {options.strict}, out, err) ? 0 : 1;
}

int svg(const Options& options, kit::OutStream&, kit::OutStream&) {
  write_from(options, Survey{}, [&](const Survey& survey, const Passes& passes, OutputFiles& files) {
    kit::OutStream& out = files.create(options.output);
    passes([&](Selected& objects) { write_svg(survey, objects, options.files[0], out); });
  });
  return 0;
}

int html(const Options& options, kit::OutStream&, kit::OutStream&) {
  // The page makes no use of the survey, but the first pass still runs, for the faults it finds
  // before the output is created.
  write_from(options, Survey{}, [&](const Survey&, const Passes& passes, OutputFiles& files) {
    kit::OutStream& out = files.create(options.output);
    passes([&](Selected& objects) { write_html(objects, options.files[0], out); });
  });
  return 0;
}

int export_file(const Options& options, kit::OutStream&, kit::OutStream& err) {
  // Only a format whose row sets counts_triangles pays for the count; for the others the total
  // stays 0. The writer creates the files itself, since one format may need several.
  write_from(options, ExportSurvey(options.format->counts_triangles), [&](const ExportSurvey& counts, const Passes& passes, OutputFiles& files) {
    write_export(*options.format, counts, passes, files, options.output, err);
  });
  return 0;
}

int measure(const Options& options, kit::OutStream& out, kit::OutStream&) {
  run_measure(options.files.front(), options.measure, out);
  return 0;
}

// The commands, in the order of the help. A new command is a row here and
// its function above.
constexpr std::array<Command, 5> command_table = {{
    {"check",
     "list each object (number, name, lines x points, where it lies with its images, symmetry) and check the file",
     takes_strict | takes_files, "", check},
    {"svg", "draw the top, side, rear and an oblique view as SVG", takes_output | takes_selection, ".svg", svg},
    {"html", "write a page that shows the configuration in 3-D", takes_output | takes_selection, ".html", html},
    {"export", "write every copy of every object in one of the export formats",
     takes_output | takes_format | takes_selection, "", export_file},
    {"measure", "areas, volumes, watertightness, the area distribution S(x) and a wave-drag estimate",
     takes_measure, "", measure},
}};

}  // namespace

std::span<const Command> commands() { return command_table; }

int run_command(const Options& options, kit::OutStream& out, kit::OutStream& err) {
  try {
    // The version and the help come before the command is touched, because command may be null
    // with either. Given both, the version wins.
    if (options.version) {
      line(out, version_text);
      return 0;
    }
    if (options.help || options.command == nullptr) {
      line(out, help_text());
      return 0;
    }
    return options.command->run(options, out, err);
  } catch (const ReadFault& fault) {
    // A ReadFault knows its place in the file, so the report starts with it, as in "bad.wgs:4:5:
    // error: ...", and not with the program's name.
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
