// Throughput of the conversion: generates a large A502 input of each kind of
// network and converts it, first from memory (the scan and the converter
// alone), then as a run does it (staging into a temporary file, converting
// into a file), each the best of five runs. Not a test: it prints MB of
// input per second, beside what a plain copy of the same bytes achieves.
//
//   strandic_bench [megabytes per kind, default 76] [directory for the files, default /tmp] [kind...]
//
// Kinds: points, circular, elliptic, quadrilateral; all of them by default.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kit/console.h"
#include "kit/dialogue.h"
#include "kit/stream.h"
#include "kit/workfiles.h"
#include "strandic/strandicprocedures.h"

namespace {

// Discards the output, counting it.
class CountingOut final : public kit::OutStream {
 public:
  CountingOut() : OutStream("the output") {}
  ~CountingOut() override { flush_quietly(); }
  std::size_t bytes = 0;

 protected:
  void deliver(std::string_view first, std::string_view second) override { bytes += first.size() + second.size(); }
};

// A value in 10 columns as decks hold them: a sign, up to two whole digits
// and five decimals, right-justified ("  -12.34567", "    0.00042").
void put_value(std::string& deck, std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  std::uint32_t digits = (seed >> 8) % 10000000u;  // the value times 10^5
  char field[10];
  int at = 10;
  for (int i = 0; i < 5; ++i, digits /= 10) field[--at] = static_cast<char>('0' + digits % 10);
  field[--at] = '.';
  do {
    field[--at] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  if (seed & 1) field[--at] = '-';
  while (at > 0) field[--at] = ' ';
  deck.append(field, 10);
}

void put_card(std::string& deck, const char* text) {
  deck += text;
  deck += "\r\n";
}

void put_list(std::string& deck, int count, std::uint32_t& seed) {
  for (int i = 0; i < count; ++i) {
    put_value(deck, seed);
    if (i % 6 == 5 || i == count - 1) deck += "\r\n";
  }
  if (count == 0) deck += "\r\n";
}

std::string points_deck(std::size_t size) {
  std::string deck = "$title\r\na large $POINTS group\r\n";
  std::uint32_t seed = 1;
  while (deck.size() < size) {
    put_card(deck, "$points - a wing");
    put_card(deck, "=kn");
    put_card(deck, "1.");
    put_card(deck, "=kt");
    put_card(deck, "1.");
    put_card(deck, "=nm       nn                                                          netname");
    put_card(deck, "100.      50.                                                         wing");
    for (int row = 0; row < 50; ++row) put_list(deck, 300, seed);
  }
  return deck;
}

std::string sections_deck(std::size_t size, const char* keyword, int per_station) {
  std::string deck = "$title\r\na large group of sections\r\n";
  std::uint32_t seed = 2;
  while (deck.size() < size) {
    put_card(deck, keyword);
    put_card(deck, "100.");
    put_card(deck, "0.        0.        0.        0.        0.        body");
    for (int k = 0; k < 100; ++k) {
      put_card(deck, "1.");
      put_card(deck, "60.");
      put_list(deck, 60 * per_station, seed);
      put_list(deck, 60, seed);
      put_card(deck, "3.");
      put_card(deck, "0.        90.       180.");
    }
  }
  return deck;
}

std::string quadrilateral_deck(std::size_t size) {
  std::string deck = "$title\r\na large $QUADRILATERAL group\r\n";
  std::uint32_t seed = 3;
  while (deck.size() < size) {
    put_card(deck, "$quadrilateral");
    put_card(deck, "100.");
    put_card(deck, "0.        0.        0.        0.        0.        patch");
    for (int k = 0; k < 100; ++k) {
      put_list(deck, 12, seed);
      put_card(deck, "2.");
      put_card(deck, "0.        1.");
      put_card(deck, "60.");
      put_list(deck, 60, seed);
    }
  }
  return deck;
}

// The fastest of five runs: the machine's other work only ever slows one down.
double seconds(const std::function<void()>& work) {
  double best = 0.0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || s < best) best = s;
  }
  return best;
}

// In blocks of the size the programs read and write in.
constexpr std::size_t block = kit::stream_block;

// Copies `from` to `to` in blocks, as a plain copy program does.
void copy_blocks(std::FILE* from, std::FILE* to) {
  std::string buffer(block, '\0');
  for (std::size_t n; (n = std::fread(buffer.data(), 1, block, from)) > 0;) std::fwrite(buffer.data(), 1, n, to);
}

// The machine's ceiling for a run: the same bytes moved without a look at
// them, the input into a temporary file, that back, and as many bytes as
// the run writes into the output file, which is opened as the run opens it:
// an earlier file is cut at the first write, not emptied at the open (which
// on ext4 also has the file written out to the device at its close).
void plain_copy(const std::filesystem::path& input, const std::filesystem::path& output, const std::string& deck,
                std::size_t out_bytes) {
  std::FILE* in = std::fopen(input.c_str(), "rb");
  std::FILE* scratch = std::tmpfile();
  for (std::FILE* f : {in, scratch}) std::setvbuf(f, nullptr, _IONBF, 0);
  copy_blocks(in, scratch);
  std::rewind(scratch);
  std::string buffer(block, '\0');
  while (std::fread(buffer.data(), 1, block, scratch) > 0) {
  }
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  for (std::size_t done = 0; done < out_bytes; done += block) {
    const std::size_t n = std::min(block, out_bytes - done);
    if (::write(out, deck.data(), n) != static_cast<ssize_t>(n)) break;
    if (done == 0 && ::ftruncate(out, static_cast<off_t>(n)) != 0) break;
  }
  ::close(out);
  for (std::FILE* f : {in, scratch}) std::fclose(f);
}

// Staging and converting as a run does them, into files.
void whole_run(const std::filesystem::path& input, const std::filesystem::path& output) {
  std::FILE* f = std::fopen(input.c_str(), "rb");
  std::unique_ptr<kit::Scratch> scratch = kit::Scratch::create(nullptr, "bench.inp");
  {
    kit::FileSource bytes(f, "bench.inp");
    kit::copydata(bytes, scratch->writer());
  }
  std::fclose(f);
  scratch->rewind();
  // Created as the program creates its output.
  auto out = kit::WorkFileOut::create(output.string());
  strandic::scanrecords(scratch->records(), *out);
  out->close();
  scratch->close();
}

void measure(const char* kind, const std::string& deck, const std::filesystem::path& dir) {
  const double mb = static_cast<double>(deck.size()) / 1e6;

  // From memory: the scan and the converter alone.
  CountingOut sink;
  const double in_memory = seconds([&] {
    kit::MemorySource bytes(deck);
    kit::RecordReader scratch(bytes, "bench.inp");
    strandic::scanrecords(scratch, sink);
    sink.flush();
  });
  const std::size_t out_bytes = sink.bytes / 5;

  const std::filesystem::path input = dir / "strandic-bench.inp";
  const std::filesystem::path output = dir / "strandic-bench.wgs";
  {
    std::FILE* f = std::fopen(input.c_str(), "wb");
    if (f == nullptr || std::fwrite(deck.data(), 1, deck.size(), f) != deck.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "strandic_bench: cannot write %s\n", input.c_str());
      std::exit(2);
    }
  }
  // Staging alone, beside a plain copy of the input into a temporary file.
  const double staging = seconds([&] {
    std::FILE* f = std::fopen(input.c_str(), "rb");
    std::unique_ptr<kit::Scratch> scratch = kit::Scratch::create(nullptr, "bench.inp");
    kit::FileSource bytes(f, "bench.inp");
    kit::copydata(bytes, scratch->writer());
    scratch->close();
    std::fclose(f);
  });
  const double copying_input = seconds([&] {
    std::FILE* f = std::fopen(input.c_str(), "rb");
    std::FILE* scratch = std::tmpfile();
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::setvbuf(scratch, nullptr, _IONBF, 0);
    copy_blocks(f, scratch);
    std::fclose(scratch);
    std::fclose(f);
  });
  const double run = seconds([&] { whole_run(input, output); });
  const double copying = seconds([&] { plain_copy(input, output, deck, out_bytes); });
  std::filesystem::remove(input);
  std::filesystem::remove(output);

  std::printf(
      "%-15s %5.1f MB in, %5.1f MB out; MB of input per second: in memory %6.1f; staging %6.1f (a plain copy "
      "%6.1f); the whole run with files %6.1f (a plain copy of the same bytes %6.1f)\n",
      kind, mb, static_cast<double>(out_bytes) / 1e6, mb / in_memory, mb / staging, mb / copying_input, mb / run,
      mb / copying);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t size = static_cast<std::size_t>(argc > 1 ? std::atof(argv[1]) : 76.0) * 1000000;
  const std::filesystem::path dir = argc > 2 ? argv[2] : "/tmp";
  // The console's one line, the staging's record count, is not wanted here.
  CountingOut console;
  kit::MemorySource no_keys("");
  kit::RecordReader keys = kit::RecordReader::keyboard(no_keys);
  kit::ConsoleRedirect quiet(console, keys);
  const auto wanted = [&](const char* kind) {
    if (argc <= 3) return true;
    for (int i = 3; i < argc; ++i)
      if (std::string(argv[i]) == kind) return true;
    return false;
  };
  if (wanted("points")) measure("$POINTS", points_deck(size), dir);
  if (wanted("circular")) measure("$CIRCULAR", sections_deck(size, "$circular", 2), dir);
  if (wanted("elliptic")) measure("$ELLIPTIC", sections_deck(size, "$elliptic", 3), dir);
  if (wanted("quadrilateral")) measure("$QUADRILATERAL", quadrilateral_deck(size), dir);
  return 0;
}
