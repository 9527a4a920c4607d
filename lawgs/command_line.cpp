/*
 * Turns the arguments into a checked Options value, or throws UsageError at the first mistake it
 * meets. Parser first collects the plain words and the option values, since options may stand
 * before the command. It then takes the first word as the command and checks the files, options,
 * format and output against it. One table of options serves the parsing, the check of what a
 * command takes, and the help, so a new entry shows up in all three.
 */
#include "lawgs/command_line.h"

#include <array>
#include <filesystem>
#include <optional>

#include "lawgs/input.h"
#include "lawgs/labels.h"

namespace lawgs {

const char* const version_text = "lawgs 1.0";

namespace {

// The measuring options share the key Measure: set() hands them on by name instead of telling them
// apart here.
enum class Key { Output, To, Only, Exclude, Strict, Measure, Help, Version };

struct Option {
  const char* name;
  char short_name;
  const char* argument;  // its name in the help; nullptr when it takes none
  Key key;
  unsigned takes;    // what a command must take to be given it; 0: any command
  const char* help;  // after the commands that take it
};

// The size must equal the number of entries. A larger one would leave entries whose name is null,
// and the searches below compare every name.
constexpr std::array<Option, 14> options_table = {{
    {"output", 'o', "OUT", Key::Output, takes_output,
     "the file written; by default FILE with the extension of what is written in place of its own"},
    {"to", 't', "FORMAT", Key::To, takes_format, "the format written; by default the one that OUT's extension names"},
    {"only", 0, "PATTERN", Key::Only, takes_selection,
     "only the objects whose names match the shell pattern (*, ?, [...]); repeatable"},
    {"exclude", 0, "PATTERN", Key::Exclude, takes_selection,
     "leave out the objects whose names match the pattern; repeatable"},
    {"strict", 0, nullptr, Key::Strict, takes_strict, "a warning makes the file unsound"},
    {"csv", 0, nullptr, Key::Measure, takes_measure, "CSV tables in place of the table"},
    {"json", 0, nullptr, Key::Measure, takes_measure, "everything as JSON in place of the table"},
    {"plot", 0, "SVG", Key::Measure, takes_measure, "draw S(x) under the side view into SVG"},
    {"stations", 0, "N", Key::Measure, takes_measure, "planes x = const cut for S(x) (101)"},
    {"mach", 0, "M", Key::Measure, takes_measure, "oblique cuts at the Mach angle as well"},
    {"rolls", 0, "N", Key::Measure, takes_measure, "roll angles of the oblique cuts (16)"},
    {"tolerance", 0, "F", Key::Measure, takes_measure, "edges within F of the size are one (1e-06)"},
    {"help", 0, nullptr, Key::Help, 0, "show this help and exit"},
    {"version", 0, nullptr, Key::Version, 0, "show the version and exit"},
}};

[[noreturn]] void usage(std::string message) { throw UsageError{std::move(message)}; }

// "a, b and c"
std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return text;
}

// The commands that take what `takes` names.
std::string commands_taking(unsigned takes) {
  std::vector<std::string> words;
  // A command is listed only if it has every bit of `takes`; a mask of 0 would list all commands.
  for (const Command& c : commands())
    if ((c.takes & takes) == takes) words.emplace_back(c.word);
  return listed(words);
}

std::string extensions() {
  std::vector<std::string> list;
  for (const ExportFormat& f : export_formats()) list.emplace_back(f.extension);
  std::string text = listed(list);
  // Only the last " and " is turned into " or "; a list of one extension has none and is returned
  // as it is.
  const std::size_t last = text.rfind(" and ");
  return last == std::string::npos ? text : text.replace(last, 5, " or ");
}

// Takes a full name or a beginning that fits one option: "out" finds output, but "st" fits both
// strict and stations and is refused. A full name returns at once, so "to" works although
// tolerance begins with it. In the table, a name must come before the second of any longer names
// that begin with it, or it is reported as ambiguous.
const Option& find_long(std::string_view name) {
  const Option* found = nullptr;
  for (const Option& o : options_table) {
    if (name == o.name) return o;
    if (std::string_view(o.name).starts_with(name)) {
      if (found != nullptr) usage("option '--" + std::string(name) + "' is ambiguous");
      found = &o;
    }
  }
  if (found == nullptr) usage("unrecognized option '--" + std::string(name) + "'");
  return *found;
}

const Option& find_short(char c) {
  for (const Option& o : options_table)
    if (o.short_name != 0 && o.short_name == c) return o;
  usage(std::string("invalid option -- '") + c + "'");
}

const Command& find_command(const std::string& word) {
  for (const Command& c : commands())
    if (word == c.word) return c;
  usage("unknown command '" + word + "'");
}

class Parser {
 public:
  // Skips the program name. With argc 0 both ends are argv + 1, which makes an empty list.
  Parser(int argc, const char* const* argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

  Options parse() {
    std::vector<std::string> words;
    bool options_end = false;
    for (next_ = 0; next_ < args_.size(); ++next_) {
      const std::string arg = args_[next_];
      // A lone "-" is a word, since it names standard input. After "--" everything is a word, so
      // files whose names begin with a dash can be given.
      if (options_end || arg == "-" || !arg.starts_with("-")) words.push_back(arg);
      else if (arg == "--") options_end = true;
      else if (arg.starts_with("--")) take_long(arg.substr(2));
      else take_short(arg);
      // Returns before a command is looked for, so "--help" needs none and the checks of
      // validate() do not run. Mistakes to the left of it are still reported, those to the right
      // are not.
      if (options_.help || options_.version) return options_;
    }
    if (words.empty()) usage("missing command");
    options_.command = &find_command(words.front());
    options_.files.assign(words.begin() + 1, words.end());
    validate(*options_.command);
    return options_;
  }

 private:
  std::string argument(const std::string& shown) {
    // Moving next_ on makes the loop in parse() pass over the value. The value is taken whatever
    // it looks like: "--output --strict" names an output called "--strict".
    if (++next_ >= args_.size()) usage("option " + shown + " requires an argument");
    return args_[next_];
  }

  void take_long(const std::string& text) {
    // Splits at the first equals sign, so "--output=a=b" gives the value "a=b". Without one, the
    // whole text is the name.
    const std::size_t equals = text.find('=');
    const Option& o = find_long(std::string_view(text).substr(0, equals));
    const std::string shown = std::string("'--") + o.name + "'";
    if (o.argument == nullptr && equals != std::string::npos) usage("option " + shown + " doesn't allow an argument");
    std::string value;
    if (o.argument != nullptr) value = equals != std::string::npos ? text.substr(equals + 1) : argument(shown);
    set(o, value);
  }

  void take_short(const std::string& arg) {
    // Letters without an argument may be run together. One that takes an argument uses up the rest
    // of the word, as in "-oOUT", or the next word when nothing is left, and so ends the loop.
    for (std::size_t i = 1; i < arg.size(); ++i) {
      const Option& o = find_short(arg[i]);
      if (o.argument == nullptr) {
        set(o, {});
        continue;
      }
      set(o, i + 1 < arg.size() ? arg.substr(i + 1) : argument(std::string("-- '") + arg[i] + "'"));
      return;
    }
  }

  void set(const Option& o, const std::string& value) {
    // Remembered for validate(), because the command may not have been seen yet. The pointers stay
    // good, as they point into the constant table.
    given_.push_back(&o);
    switch (o.key) {
      case Key::Help: options_.help = true; break;
      case Key::Version: options_.version = true; break;
      case Key::Strict: options_.strict = true; break;
      // A repeated --output or --to replaces the earlier value, while --only and --exclude add up.
      case Key::Output: output_ = value; break;
      case Key::To: format_ = value; break;
      case Key::Only: options_.selection.only.push_back(value); break;
      case Key::Exclude: options_.selection.exclude.push_back(value); break;
      case Key::Measure:
        // The returned text is empty when the option was accepted, and otherwise is the message
        // for the user.
        if (const std::string fault = set_measure_option(o.name, value, options_.measure); !fault.empty()) usage(fault);
        break;
    }
  }

  void validate(const Command& c) {
    const std::string word(c.word);
    if (options_.files.empty()) usage(word + " needs a FILE");
    if (!(c.takes & takes_files) && options_.files.size() > 1) usage(word + " takes one FILE");
    // An option whose mask is 0 passes for every command.
    for (const Option* o : given_)
      if ((c.takes & o->takes) != o->takes)
        usage(word + " takes no --" + o->name + "; it is for " + commands_taking(o->takes));
    if (c.takes & takes_format) options_.format = format();
    std::error_code unknown;  // a file that is not there replaces nothing
    const std::string& plot = options_.measure.plot;
    // The names are compared first, then the files they lead to, so another path or a link to the
    // input is noticed too.
    if (!plot.empty() && (plot == options_.files.front() || std::filesystem::equivalent(options_.files.front(), plot, unknown)))
      usage("the plot would replace the input " + plot);
    // Commands that write no output file end here; what follows may rely on an output being
    // wanted.
    if (!(c.takes & takes_output)) return;
    const std::string& input = options_.files.front();
    // The default output name is made from the input's name, and standard input offers none.
    if (!output_ && input == standard_input) usage(word + " reads standard input; it needs --output");
    // A chosen export format decides the extension; the command's own serves when there is no
    // format.
    const std::string_view extension = options_.format != nullptr ? options_.format->extension : c.extension;
    options_.output = output_ ? *output_ : with_extension(input, extension);
    if (options_.output.empty()) usage("the output file needs a name");
    if (options_.output == input || std::filesystem::equivalent(input, options_.output, unknown))
      usage("the output would replace the input " + options_.output);
  }

  // --to, or else the extension of the output.
  const ExportFormat* format() const {
    // A format given by --to wins over the extension of the output, and an unknown one is an error
    // rather than a reason to try the extension.
    if (format_) {
      const ExportFormat* f = format_named(*format_);
      if (f == nullptr) usage("unknown export format '" + *format_ + "'; it is " + format_names());
      return f;
    }
    const ExportFormat* f = output_ ? format_of_file(*output_) : nullptr;
    if (f == nullptr)
      usage("export needs --to=FORMAT, or an output whose extension names the format (" + extensions() + ")");
    return f;
  }

  // Replaces the extension of the last path component only: "a.b/wing.wgs" loses ".wgs", while
  // "a.b/wing" and ".wgs" have none to lose and get the new one appended.
  static std::string with_extension(const std::string& path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const bool has = dot != std::string::npos && dot > base;  // a leading dot begins a name
    return (has ? path.substr(0, dot) : path) + std::string(extension);
  }

  std::vector<std::string> args_;
  std::size_t next_ = 0;
  Options options_;
  std::vector<const Option*> given_;
  // Optional, so that an option not given differs from an empty value: "--output=" reaches the
  // check for an empty name instead of falling back to the default.
  std::optional<std::string> output_, format_;
};

// A term and its text in two columns, the text wrapped into the second.
void entry(std::string& help, const std::string& term, std::string_view text) {
  // Leaves 79 - 22 = 57 columns for the text.
  constexpr std::size_t column = 22, width = 79;
  std::string line = "  " + term;
  bool first = true;
  for (const std::string& piece : wrapped(text, width - column)) {
    // A term needs two blanks after it. "    --only=PATTERN" makes a line of 20 with its indent
    // and just fits; "    --exclude=PATTERN" makes 23, so it gets a line of its own and its text
    // starts on the next.
    if (!first || line.size() + 2 > column) {
      help += line + "\n";
      line.clear();
    }
    line.resize(column, ' ');
    line += piece;
    first = false;
  }
  help += line + "\n";
}

}  // namespace

Options parse_command_line(int argc, const char* const* argv) { return Parser(argc, argv).parse(); }

std::string help_text() {
  std::string help = "Usage: lawgs COMMAND [OPTION]... FILE...\n"
                     "Read, check, draw and export LaWGS wire-frame geometry files.\n\nCommands:\n";
  for (const Command& c : commands())
    entry(help, std::string(c.word) + ((c.takes & takes_files) ? " FILE..." : " FILE"), c.summary);
  help += "\nExport formats (--to, or the extension of OUT):\n";
  // The padding is 8 less the length of the name, so a format's name must not be longer than 8
  // characters.
  for (const ExportFormat& f : export_formats())
    entry(help, std::string(f.name) + std::string(8 - f.name.size(), ' ') + std::string(f.extension),
          f.summary);
  help += "\nOptions:\n";
  for (const Option& o : options_table) {
    // The four blanks take the place of "-o, ", which lines up the long names.
    std::string term = o.short_name != 0 ? std::string("-") + o.short_name + ", --" : std::string("    --");
    term += o.name;
    if (o.argument != nullptr) term += std::string("=") + o.argument;
    entry(help, term, o.takes != 0 ? commands_taking(o.takes) + ": " + o.help : std::string(o.help));
  }
  help += "\nA FILE named - is standard input.\n"
          "Every object is placed by its transform (turned about x, then y, then z,\n"
          "translated, then scaled) and its symmetry flags add its mirrored images.\n\n"
          "Exit status: 0 on success; 1 when a file is unsound, or cannot be read or\n"
          "written; 2 when the command line is wrong.";
  return help;
}

}  // namespace lawgs
