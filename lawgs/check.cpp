/*
 * Reads the given files one after another, prints a line for each object as soon as it is read,
 * and closes each file with a verdict. Results go to one stream, faults and warnings to the other.
 * A Survey adds up the objects and their points, while two counters hold the errors and warnings
 * that decide the verdict. A read fault ends only the file it is found in: it becomes a message
 * and an unsound summary, and the loop goes on to the next file.
 */
#include "lawgs/check.h"

#include "kit/fault.h"
#include "lawgs/input.h"
#include "lawgs/output.h"
#include "lawgs/survey.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

void line(kit::OutStream& out, const std::string& text) { put_lines(out, text); }

// An object of 2 x 0 points has an empty box, whose bounds are not read. Otherwise the three
// ranges are joined, as in "x 0 .. 2, y -4 .. 4, z 0 .. 0.125".
std::string extent(const Box& box) {
  if (box.empty) return "empty";
  std::string text;
  const char axes[] = "xyz";
  for (std::size_t k = 0; k < 3; ++k) {
    if (k > 0) text += ", ";
    text += axes[k];
    text += ' ' + number_text(box.min[k]) + " .. " + number_text(box.max[k]);
  }
  return text;
}

// With both mirrors set the parts are joined and the global one turns plural: "local image in x-z,
// global images in y-z".
std::string images(const ObjectSummary& s) {
  if (s.local == Mirror::None && s.global == Mirror::None) return "no image";
  std::string text;
  if (s.local != Mirror::None) text = std::string("local image in ") + plane_name(s.local);
  if (s.global != Mirror::None) {
    if (!text.empty()) text += ", global images in ";
    else text = "global image in ";
    text += plane_name(s.global);
  }
  return text;
}

std::string object_line(const ObjectSummary& s) {
  return "  object " + std::to_string(s.number) + " '" + printable(s.name) + "': " + std::to_string(s.lines) +
         " x " + std::to_string(s.points) + " points, " + extent(s.box) + ", " + images(s);
}

std::string counted(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

class FileCheck {
 public:
  FileCheck(const std::string& file, const CheckOptions& options, kit::OutStream& out, kit::OutStream& err)
      : file_(file), options_(options), out_(out), err_(err) {}

  // True when the file is sound.
  bool run() {
    try {
      read();
    } catch (const ReadFault& fault) {
      // The fault is not added to errors_, and counts gathered before it are left out of the
      // summary; returning false is enough to make the file unsound.
      error(fault);
      summary("unsound: " + counted(static_cast<std::int64_t>(survey_.objects().size()), "object", "objects") +
              " read before the fault");
      return false;
    } catch (const kit::Fault& fault) {
      diagnose("lawgs: " + fault.what);
      summary("unsound: it cannot be read");
      return false;
    }
    std::string totals = counted(static_cast<std::int64_t>(survey_.objects().size()), "object", "objects") + ", " +
                         counted(survey_.points(), "point", "points");
    if (survey_.placed_points() != survey_.points())
      totals += ", " + std::to_string(survey_.placed_points()) + " with the images";
    if (errors_ > 0) totals += ", " + counted(errors_, "error", "errors");
    if (warnings_ > 0) totals += ", " + counted(warnings_, "warning", "warnings");
    if (errors_ > 0) {
      summary("unsound: " + totals);
      return false;
    }
    // Reached only without errors, so warnings alone decide here: one warning is sound by default
    // and unsound under --strict.
    const bool sound = warnings_ == 0 || !options_.strict;
    summary((sound ? "sound: " : "unsound under --strict: ") + totals);
    return sound;
  }

 private:
  void read() {
    // Opened within the try block of run(), so a file that cannot be opened still gets its
    // summary, though no title line.
    Input input(file_);
    line(out_, file_ + ": title \"" + printable(input.reader().title()) + "\"");
    Object object;
    while (input.reader().next(object)) {
      const ObjectSummary& s = survey_.add(object);
      line(out_, object_line(s));
      // The other commands refuse such a file; the check goes on to list the rest.
      if (s.placed_beyond_range()) {
        // Built and reported but not thrown, which lets the loop continue. Counting it makes the
        // file unsound even without --strict.
        error(beyond_range_fault(file_, object));
        ++errors_;
      }
      for (const Notice& n : s.notices) {
        diagnose(located(file_, n.at) + "warning: " + n.message);
        ++warnings_;
      }
    }
  }

  // Standard output first, so that a terminal shows both in order.
  void diagnose(const std::string& text) {
    out_.flush();
    line(err_, text);
    err_.flush();
  }

  void error(const ReadFault& fault) { diagnose(located(file_, fault.at()) + "error: " + fault.message()); }

  void summary(const std::string& text) { line(out_, file_ + ": " + text); }

  const std::string& file_;
  const CheckOptions& options_;
  kit::OutStream& out_;
  kit::OutStream& err_;
  // A member rather than a local of read(), so that run() can still tell how many objects were
  // read after read() has thrown.
  Survey survey_;
  std::int64_t errors_ = 0;
  std::int64_t warnings_ = 0;
};

}  // namespace

bool check_files(const std::vector<std::string>& files, const CheckOptions& options, kit::OutStream& out,
                 kit::OutStream& err) {
  int sound = 0;
  for (const std::string& file : files)
    if (FileCheck(file, options, out, err).run()) ++sound;
  // An empty list of files gives 0 unsound and so returns true.
  const int unsound = static_cast<int>(files.size()) - sound;
  if (files.size() > 1)
    line(out, std::to_string(files.size()) + " files: " + std::to_string(sound) + " sound, " +
                  std::to_string(unsound) + " unsound");
  out.flush();
  return unsound == 0;
}

}  // namespace lawgs
