#include "lawgs/command_line.h"

#include <optional>
#include <string_view>

namespace lawgs {

const char* const help_text = R"(Usage: lawgs COMMAND [OPTION]... FILE...
Read, check, draw and export LaWGS wire-frame geometry files.

Commands:
  check FILE...       list each object (number, name, lines x points, where it
                      lies with its images, symmetry) and check the file
  svg FILE            draw the top, side, front and an oblique view as SVG
  html FILE           write a page that shows the configuration in 3-D
  export --to=FORMAT FILE
                      write the configuration as stl, obj, vtk, plot3d or tecplot
  measure FILE        areas, volumes, watertightness, the area distribution
                      S(x) and a wave-drag estimate

Options:
  -o, --output=OUT    the file svg, html and export write; by default FILE with
                      the format's extension in place of its own
  -t, --to=FORMAT     the export format: stl, obj, vtk (legacy multiblock),
                      plot3d (formatted multi-grid) or tecplot (ordered zones)
      --strict        check: a warning makes the file unsound
      --csv, --json   measure: CSV tables or JSON in place of the table
      --plot=SVG      measure: draw S(x) under the side view into SVG
      --stations=N    measure: planes x = const cut for S(x) (101)
      --mach=M        measure: oblique cuts at the Mach angle as well
      --rolls=N       measure: roll angles of the oblique cuts (16)
      --tolerance=F   measure: edges within F of the size are one (1e-06)
      --help          show this help and exit
      --version       show the version and exit

Every object is placed by its transform (scale, rotation about x, then y,
then z, translation) and its symmetry flags add its mirrored images.

Exit status: 0 on success; 1 when a file is unsound, or cannot be read or
written; 2 when the command line is wrong.)";

const char* const version_text = "lawgs 1.0";

namespace {

struct LongOption {
  const char* name;
  char short_name;
  bool takes_argument;
};

constexpr LongOption long_options[] = {
    {"output", 'o', true}, {"to", 't', true},     {"strict", 0, false},   {"help", 0, false},
    {"version", 0, false}, {"csv", 0, false},    {"json", 0, false},     {"plot", 0, true},
    {"stations", 0, true}, {"mach", 0, true},    {"rolls", 0, true},     {"tolerance", 0, true},
};

[[noreturn]] void usage(std::string message) { throw UsageError{std::move(message)}; }

const LongOption& find_long(std::string_view name) {
  const LongOption* found = nullptr;
  for (const LongOption& o : long_options) {
    if (name == o.name) return o;
    if (std::string_view(o.name).starts_with(name)) {
      if (found != nullptr) usage("option '--" + std::string(name) + "' is ambiguous");
      found = &o;
    }
  }
  if (found == nullptr) usage("unrecognized option '--" + std::string(name) + "'");
  return *found;
}

const LongOption& find_short(char c) {
  for (const LongOption& o : long_options)
    if (o.short_name != 0 && o.short_name == c) return o;
  usage(std::string("invalid option -- '") + c + "'");
}

class Parser {
 public:
  Parser(int argc, const char* const* argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

  Options parse() {
    std::vector<std::string> words;
    bool options_end = false;
    for (next_ = 0; next_ < args_.size(); ++next_) {
      const std::string arg = args_[next_];
      if (options_end || arg == "-" || !arg.starts_with("-")) words.push_back(arg);
      else if (arg == "--") options_end = true;
      else if (arg.starts_with("--")) take_long(arg.substr(2));
      else take_short(arg);
      if (help_ || version_) return with(help_ ? Command::Help : Command::Version);
    }
    if (words.empty()) usage("missing command");
    command(words.front());
    options_.files.assign(words.begin() + 1, words.end());
    validate();
    return options_;
  }

 private:
  Options with(Command c) {
    options_.command = c;
    return options_;
  }

  std::string argument(const std::string& shown) {
    if (++next_ >= args_.size()) usage("option " + shown + " requires an argument");
    return args_[next_];
  }

  void take_long(const std::string& text) {
    const std::size_t equals = text.find('=');
    const LongOption& o = find_long(std::string_view(text).substr(0, equals));
    const std::string shown = std::string("'--") + o.name + "'";
    if (!o.takes_argument && equals != std::string::npos) usage("option " + shown + " doesn't allow an argument");
    std::optional<std::string> value;
    if (o.takes_argument) value = equals != std::string::npos ? text.substr(equals + 1) : argument(shown);
    set(o, value);
  }

  void take_short(const std::string& arg) {
    for (std::size_t i = 1; i < arg.size(); ++i) {
      const LongOption& o = find_short(arg[i]);
      if (!o.takes_argument) {
        set(o, std::nullopt);
        continue;
      }
      set(o, i + 1 < arg.size() ? arg.substr(i + 1) : argument(std::string("-- '") + arg[i] + "'"));
      return;
    }
  }

  void set(const LongOption& o, const std::optional<std::string>& value) {
    const std::string_view name = o.name;
    if (name == "help") help_ = true;
    else if (name == "version") version_ = true;
    else if (name == "strict") options_.strict = true;
    else if (name == "output") output_ = *value;
    else if (is_measure_option(name)) {
      const std::string fault = set_measure_option(name, value.value_or(""), options_.measure);
      if (!fault.empty()) usage(fault);
      if (!measure_option_) measure_option_ = o.name;
    }
    else format_ = *value;
  }

  void command(const std::string& word) {
    if (word == "check") options_.command = Command::Check;
    else if (word == "svg") options_.command = Command::Svg;
    else if (word == "html") options_.command = Command::Html;
    else if (word == "export") options_.command = Command::Export;
    else if (word == "measure") options_.command = Command::Measure;
    else usage("unknown command '" + word + "'");
    word_ = word;
  }

  void validate() {
    const bool check = options_.command == Command::Check, exporting = options_.command == Command::Export;
    const bool measuring = options_.command == Command::Measure;
    if (options_.files.empty()) usage(word_ + " needs a FILE");
    if (!measuring && measure_option_) usage(word_ + " takes no --" + *measure_option_ + "; it is for measure");
    if (measuring && output_) usage("measure writes to standard output; it takes no --output");
    if (!check && options_.files.size() > 1) usage(word_ + " takes one FILE");
    if (check && output_) usage("check writes no file; it takes no --output");
    if (!exporting && format_) usage(word_ + " takes no --to; it is for export");
    if (!check && options_.strict) usage(word_ + " takes no --strict; it is for check");
    if (exporting) {
      if (!format_) usage("export needs --to=FORMAT");
      std::optional<Format> f = format_named(*format_);
      if (!f) usage("unknown export format '" + *format_ + "'; it is stl, obj, vtk, plot3d or tecplot");
      options_.format = *f;
    }
    if (check) return;
    if (measuring) {
      if (options_.measure.plot == options_.files.front()) usage("the plot would replace the input " + options_.measure.plot);
      return;
    }
    const char* extension = options_.command == Command::Svg    ? ".svg"
                            : options_.command == Command::Html ? ".html"
                                                                : format_extension(options_.format);
    options_.output = output_ ? *output_ : with_extension(options_.files.front(), extension);
    if (options_.output.empty()) usage("the output file needs a name");
    if (options_.output == options_.files.front()) usage("the output would replace the input " + options_.output);
  }

  static std::string with_extension(const std::string& path, const char* extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const bool has = dot != std::string::npos && dot > base;  // a leading dot begins a name
    return (has ? path.substr(0, dot) : path) + extension;
  }

  std::vector<std::string> args_;
  std::size_t next_ = 0;
  Options options_;
  std::optional<std::string> output_, format_, measure_option_;
  std::string word_;
  bool help_ = false, version_ = false;
};

}  // namespace

Options parse_command_line(int argc, const char* const* argv) { return Parser(argc, argv).parse(); }

}  // namespace lawgs
