// The field rules against the GNU Fortran runtime: a Fortran driver formats
// and reads the same values and fields as the kit, and both must agree,
// except where the rules of this system deliberately differ (listed below).
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kit/fault.h"
#include "kit/fields.h"
#include "kit/records.h"
#include "kit/stream.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> run_reference(const char* mode, const fs::path& dir, const std::string& cases) {
  std::ofstream(dir / "cases.txt", std::ios::binary) << cases;
  std::string command = "cd '" + dir.string() + "' && '" REFERENCE_PATH "' " + mode + " cases.txt out.txt";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dir / "out.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<float> values_to_write() {
  std::vector<float> v = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.01f, 0.03125f, 0.46875f, -0.00001f,
                          -0.00004f, 0.99995f, 0.99996f, 1e9f, 999999936.0f, 123456.0f, 123456789.0f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), 1e-40f, -3.5e-42f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // Near the largest value each field holds, and near the 0.1 and 10^9
  // borders of the free-form real.
  for (double border : {9.99995, 99.999995, 999.99995, 9999.99995, 99999.999995, 999999.999995, 9999999.99995,
                        99999999.99995, 999999999.99995, 0.1, 1e9, 1e5, 1e6, 1e7, 1e8, 1e4, 1e3, 10.0}) {
    float f = static_cast<float>(border);
    float lo = f, hi = f;
    for (int i = 0; i < 3; ++i) {
      lo = std::nextafter(lo, 0.0f);
      hi = std::nextafter(hi, 1e30f);
    }
    for (float x = lo; x <= hi; x = std::nextafter(x, 1e30f)) {
      v.push_back(x);
      v.push_back(-x);
    }
  }
  // Ties of every field's last digit: odd multiples of half a unit.
  for (int k = 1; k < 200; k += 2) {
    v.push_back(static_cast<float>(k) / 64.0f);
    v.push_back(-static_cast<float>(k) / 2048.0f);
    v.push_back(static_cast<float>(k) * 0.5f + 1000.0f);
  }
  std::mt19937 random(20081202);
  for (int i = 0; i < 3000; ++i) v.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  std::uniform_real_distribution<double> exponent(-12.0, 10.0);
  for (int i = 0; i < 3000; ++i) {
    double magnitude = std::pow(10.0, exponent(random));
    v.push_back(static_cast<float>((random() & 1) != 0 ? -magnitude : magnitude));
  }
  return v;
}

std::vector<std::int32_t> integers_to_write(std::size_t count) {
  std::vector<std::int32_t> v = {0, 7, -5, 99, 100, 999, 1000, -99, -100, 9999, 99999, 100000, -9999, -10000,
                                 2147483647, -2147483647 - 1};
  std::mt19937 random(19880601);
  while (v.size() < count) {
    std::int32_t n = static_cast<std::int32_t>(random());
    v.push_back(n >> (random() % 31));
  }
  return v;
}

std::string join_fixed(float x) {
  const int widths[][2] = {{9, 4}, {10, 5}, {11, 4}, {12, 6}, {13, 4}, {15, 5}, {15, 6}, {5, 4}, {6, 4}};
  std::string s;
  for (auto [w, d] : widths) {
    if (!s.empty()) s += '|';
    kit::put_fixed(s, x, w, d);
  }
  return s;
}

TEST(Conformance, WritingAgreesWithTheFortranRuntime) {
  testing_support::Workdir dir;
  std::vector<float> reals = values_to_write();
  std::vector<std::int32_t> integers = integers_to_write(reals.size());
  std::string cases;
  for (std::size_t i = 0; i < reals.size(); ++i)
    cases += std::to_string(std::bit_cast<std::int32_t>(reals[i])) + " " + std::to_string(integers[i]) + "\n";
  std::vector<std::string> lines = run_reference("write", dir.path(), cases);
  ASSERT_EQ(lines.size(), 4 * reals.size());

  int mismatches = 0;
  for (std::size_t i = 0; i < reals.size() && mismatches < 40; ++i) {
    const float x = reals[i];
    const std::int32_t n = integers[i];
    std::string free_real = " ";
    kit::put_free_real(free_real, x);
    std::string ints;
    for (auto [w, m] : {std::pair{3, 0}, {4, 0}, {5, 0}, {2, 2}, {3, 2}}) {
      if (!ints.empty()) ints += '|';
      kit::put_integer(ints, n, w, m);
    }
    std::string free_int = " ";
    kit::put_free_integer(free_int, n);
    const std::string expected[] = {join_fixed(x), free_real, ints, free_int};
    for (int k = 0; k < 4; ++k) {
      if (lines[4 * i + static_cast<std::size_t>(k)] != expected[k]) {
        ++mismatches;
        ADD_FAILURE() << "value " << std::hexfloat << x << " / " << n << "\n  reference: \""
                      << lines[4 * i + static_cast<std::size_t>(k)] << "\"\n  kit:       \"" << expected[k] << '"';
      }
    }
  }
}

// Random field texts, mostly of the characters a numeric field may hold.
std::vector<std::string> fields_to_read() {
  std::vector<std::string> v = {"12", "1.5E2", "1.5e2", "1.5D2", "1.5+2", "1 2 3", "", "E5", "1.5-3", "-0",
                                "1e50", "1e-50", "1e-40", "inf", "-Infinity", "nan", "nan(abc)", "1.5+ ", "1E- ",
                                "1e10000", "1.2.3", "0x1", "--1", "-+5", "+E5", "-E5", "-.", ".", "-", "+",
                                "1d 5", "2147483647", "2147483648", "-2147483648", "-2147483649", "1,5", ",", "1.5,",
                                " 1 . 5 ", "16777217", "3.4028236e38", "7.006e-46"};
  const std::string alphabet = "0123456789   ..+-eEdDqQ,";
  const std::string words = "0123456789 .+-eE\tinfaINFty()x";
  std::mt19937 random(31121952);
  for (int i = 0; i < 4000; ++i) {
    std::string s;
    std::size_t length = random() % 11;
    for (std::size_t k = 0; k < length; ++k) s += alphabet[random() % alphabet.size()];
    v.push_back(s);
  }
  for (int i = 0; i < 1500; ++i) {  // the words Inf, Infinity and NaN, and characters that spoil a field
    std::string s;
    std::size_t length = random() % 9;
    if (random() % 2 == 0) s = (random() % 2 == 0) ? "nan" : ((random() % 2 == 0) ? "inf" : "-Infinity");
    for (std::size_t k = 0; k < length; ++k) s += words[random() % words.size()];
    v.push_back(s);
  }
  for (int i = 0; i < 1000; ++i) {  // well-formed numbers of many shapes
    std::ostringstream s;
    std::uniform_real_distribution<double> exponent(-45.0, 39.0);
    s.precision(static_cast<int>(random() % 9) + 1);
    s << ((random() & 1) != 0 ? -1 : 1) * std::pow(10.0, exponent(random));
    v.push_back(s.str().substr(0, 12));
  }
  return v;
}

std::string read_by_kit(const std::string& field, int width, bool in_memory, bool integer) {
  const auto real_field = kit::layout(kit::in::real(width));
  const auto integer_field = kit::layout(kit::in::integer(width));
  std::string record = field;
  kit::MemorySource bytes(record);
  kit::RecordReader file(bytes, "field");
  try {
    if (integer) {
      std::int32_t n = 0;
      if (in_memory) kit::RecordReader(record, file).read(integer_field, "a field", n);
      else file.read(integer_field, "a field", n);
      return "integer " + std::to_string(n);
    }
    float x = 0;
    if (in_memory) kit::RecordReader(record, file).read(real_field, "a field", x);
    else file.read(real_field, "a field", x);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", std::isnan(x) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(x));
    return std::string("real ") + hex;
  } catch (const kit::Fault& fault) {
    std::string code = fault.what == kit::overflow_name ? "5011" : "5010";
    return std::string(integer ? "integer" : "real") + " error " + code;
  }
}

// Where this system's rules and the Fortran runtime part ways; the rules hold.
//  - After the word Inf, Infinity or NaN, or after NaN's closing parenthesis,
//    anything but blanks makes the field a bad value; the runtime ignores
//    what follows a blank after the word, and anything after the parenthesis.
// The other two concern a field of an external record only (the runtime reads
// the same field held in memory as the rules say):
//  - an integer field holding only a sign is a bad value; the runtime reads 0;
//  - a real field whose exponent letter or sign is followed only by blanks is
//    a bad value; the runtime reads it as if there were no exponent.
bool word_with_a_tail(std::string field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (field[i] == '+' || field[i] == '-') i = field.find_first_not_of(' ', i + 1);
  if (i == std::string::npos) return false;
  std::string rest;
  for (char c : field.substr(i)) rest += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"infinity", "inf", "nan"}) {
    const std::string w = word;
    if (rest.compare(0, w.size(), w) != 0) continue;
    std::string tail = rest.substr(w.size());
    if (w == "nan" && !tail.empty() && tail[0] == '(' && tail.find(')') != std::string::npos)
      return tail.find_first_not_of(' ', tail.find(')') + 1) != std::string::npos;
    return !tail.empty() && tail[0] == ' ' && tail.find_first_not_of(' ') != std::string::npos;
  }
  return false;
}

bool known_difference(const std::string& field, bool integer, bool in_memory) {
  if (!integer && word_with_a_tail(field)) return true;
  if (in_memory) return false;
  std::string nonblank;
  for (char c : field)
    if (c != ' ') nonblank += c;
  nonblank = nonblank.substr(0, nonblank.find(','));
  if (integer) return nonblank == "+" || nonblank == "-";
  if (kit::parse_real(nonblank).fault != kit::FieldFault::BadReal) return false;
  std::string mantissa = nonblank;
  if (!mantissa.empty() && (mantissa.back() == '+' || mantissa.back() == '-')) mantissa.pop_back();
  if (!mantissa.empty() && std::string_view("EDQedq").find(mantissa.back()) != std::string_view::npos)
    mantissa.pop_back();
  return mantissa.size() < nonblank.size() && kit::parse_real(mantissa).fault == kit::FieldFault::None;
}

void compare_reads(bool in_memory) {
  testing_support::Workdir dir;
  std::vector<std::string> fields = fields_to_read();
  std::string cases;
  std::vector<int> widths;
  const int choices[] = {3, 7, 10, 12};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    int w = i < 45 ? 12 : choices[i % 4];
    widths.push_back(w);
    cases += std::to_string(w) + "|" + fields[i] + "\n";
  }
  std::vector<std::string> lines = run_reference(in_memory ? "memory" : "read", dir.path(), cases);
  ASSERT_EQ(lines.size(), 2 * fields.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < fields.size() && mismatches < 40; ++i) {
    const int w = widths[i];
    std::string field = fields[i];
    field.resize(static_cast<std::size_t>(w), ' ');  // the record as the reference wrote it
    for (int integer = 0; integer < 2; ++integer) {
      std::string reference = lines[2 * i + static_cast<std::size_t>(integer)];
      if (reference == "real 7FC00000" || reference == "real FFC00000") reference = "real 7FC00000";
      if (known_difference(field, integer != 0, in_memory)) continue;
      std::string kit = read_by_kit(field, w, in_memory, integer != 0);
      if (kit != reference) {
        ++mismatches;
        ADD_FAILURE() << "field \"" << field << "\" width " << w << (in_memory ? " in memory" : " in a record")
                      << "\n  reference: " << reference << "\n  kit:       " << kit;
      }
    }
  }
}

TEST(Conformance, ReadingARecordAgreesWithTheFortranRuntime) { compare_reads(false); }
TEST(Conformance, ReadingATextInMemoryAgreesWithTheFortranRuntime) { compare_reads(true); }

}  // namespace
