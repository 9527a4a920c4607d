#include "kit/staging.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "kit/console.h"
#include "kit/processor.h"
#include "kit/write.h"

namespace kit {
namespace {

constexpr std::size_t width = 132;
// The input is read in blocks of the size the scratch file is written in:
// while every record so far is staged unchanged, a block of the input is a
// block of the scratch file, written straight from where it was read.
constexpr std::size_t block = stream_block;
// What the last records of a block may need of the next: a record's 132
// characters and its line end, with room.
constexpr std::size_t ahead = 256;
// The bytes looked at together; a look may begin at any byte read.
constexpr std::size_t chunk = 64;

// Where the 64 bytes at p hold a line feed, a carriage return, a blank: a
// bit each, the first byte lowest.
struct Marks {
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
  std::uint64_t blank = 0;
};

#if defined(__SSE2__)
Marks marks(const unsigned char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i blank = _mm_set1_epi8(' ');
  Marks m;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto bits = [&](__m128i c) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)))} << (16 * i);
    };
    m.lf |= bits(lf);
    m.cr |= bits(cr);
    m.blank |= bits(blank);
  }
  return m;
}
#else
Marks marks(const unsigned char* p) {
  Marks m;
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (p[i] == '\n') m.lf |= bit;
    if (p[i] == '\r') m.cr |= bit;
    if (p[i] == ' ') m.blank |= bit;
  }
  return m;
}
#endif

// The lowest n bits.
std::uint64_t low_bits(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// The bits set in x, without a call where the processor has no instruction
// for it.
std::int64_t ones(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<std::int64_t>((x * 0x0101010101010101u) >> 56);
}

// The quick look at the 64 bytes at p, the byte before them being of the
// same record: where they hold line feeds, and whether any of them breaks
// the pairing of carriage return and line feed or has a blank before a
// carriage return.
struct Quick {
  std::uint64_t lf;
  bool wrong;
};

struct Sse2 {
#if defined(__SSE2__)
  static Quick look(const unsigned char* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i blank = _mm_set1_epi8(' ');
    __m128i wrong = _mm_setzero_si128();
    std::uint64_t lfs = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i - 1));
      const __m128i is_lf = _mm_cmpeq_epi8(bytes, lf);
      wrong = _mm_or_si128(wrong, _mm_xor_si128(is_lf, _mm_cmpeq_epi8(before, cr)));
      wrong = _mm_or_si128(wrong, _mm_and_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(before, blank)));
      lfs |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(is_lf))} << (16 * i);
    }
    return {lfs, _mm_movemask_epi8(wrong) != 0};
  }
#else
  static Quick look(const unsigned char* p) {
    const Marks m = marks(p);
    const std::uint64_t after_cr = p[-1] == '\r' ? 1 : 0;
    const std::uint64_t after_blank = p[-1] == ' ' ? 1 : 0;
    return {m.lf, (m.lf ^ ((m.cr << 1) | after_cr)) != 0 || (((m.blank << 1) | after_blank) & m.cr) != 0};
  }
#endif
  static std::int64_t records(std::uint64_t lf) { return ones(lf); }
};

#if defined(__x86_64__)
// The same look, 32 bytes at a time, where the processor can.
struct Avx2 {
  KIT_WIDE static Quick look(const unsigned char* p) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i blank = _mm256_set1_epi8(' ');
    __m256i wrong = _mm256_setzero_si256();
    std::uint64_t lfs = 0;
    for (int i = 0; i < 2; ++i) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
      const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i - 1));
      const __m256i is_lf = _mm256_cmpeq_epi8(bytes, lf);
      wrong = _mm256_or_si256(wrong, _mm256_xor_si256(is_lf, _mm256_cmpeq_epi8(before, cr)));
      wrong = _mm256_or_si256(wrong,
                              _mm256_and_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(before, blank)));
      lfs |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(is_lf))} << (32 * i);
    }
    return {lfs, _mm256_testz_si256(wrong, wrong) == 0};
  }
  KIT_WIDE static std::int64_t records(std::uint64_t lf) { return std::popcount(lf); }
};
#endif

// The chunks from p on that lie well within the block (before `stop` and
// `limit`) and hold records staged unchanged only, the byte before p being
// of them: moves p past them, `run` being the bytes of the current record
// before p, `end` the end of the last record, `count` their number.
template <class Look>
[[gnu::always_inline]] inline void quick_chunks(const unsigned char*& p, const unsigned char* stop,
                                                const unsigned char* limit, std::size_t& run,
                                                const unsigned char*& end, std::int64_t& count) {
  while (p + chunk < stop && p + chunk <= limit) {
    const Quick q = Look::look(p);
    const std::size_t first = q.lf != 0 ? static_cast<std::size_t>(std::countr_zero(q.lf)) : chunk;
    if (q.wrong || run + first > width + 1) return;
    if (q.lf != 0) {
      count += Look::records(q.lf);
      run = static_cast<std::size_t>(std::countl_zero(q.lf));
      end = p + (chunk - run);
    } else {
      run += chunk;
    }
    p += chunk;
  }
}

using QuickChunks = void (*)(const unsigned char*&, const unsigned char*, const unsigned char*, std::size_t&,
                             const unsigned char*&, std::int64_t&);

void quick_chunks_sse2(const unsigned char*& p, const unsigned char* stop, const unsigned char* limit,
                       std::size_t& run, const unsigned char*& end, std::int64_t& count) {
  quick_chunks<Sse2>(p, stop, limit, run, end, count);
}

#if defined(__x86_64__)
KIT_WIDE void quick_chunks_avx2(const unsigned char*& p, const unsigned char* stop,
                                               const unsigned char* limit, std::size_t& run,
                                               const unsigned char*& end, std::int64_t& count) {
  quick_chunks<Avx2>(p, stop, limit, run, end, count);
}
#endif

// The quick look the processor runs fastest.
QuickChunks quick_look([[maybe_unused]] bool narrow) {
#if defined(__x86_64__)
  if (!narrow && kit::wide_vectors()) return quick_chunks_avx2;
#endif
  return quick_chunks_sse2;
}

// The records from `from` on that staging leaves as they are: each ends
// with CR LF and holds no other carriage return or line feed, at most 132
// characters and no trailing blank. Returns the end of the last of them
// and adds their number to `count`. The look ends after the record that
// reaches `stop`, before the first record of another kind, or at a record
// that does not end before `limit`.
const unsigned char* unchanged_records(const unsigned char* from, const unsigned char* stop,
                                       const unsigned char* limit, QuickChunks quick, std::int64_t& count) {
  const unsigned char* end = from;
  const unsigned char* p = from;
  std::size_t run = 0;  // bytes of the current record before p
  while (p < limit) {
    // Most chunks, once the first is looked at precisely.
    if (p > from) quick(p, stop, limit, run, end, count);  // stops short of `stop`
    // The precise look, bit by bit.
    std::size_t n = std::min(chunk, static_cast<std::size_t>(limit - p));
    const Marks m = marks(p);
    std::uint64_t valid = low_bits(n);
    // The record that holds the byte before `stop` is the last.
    bool last = false;
    if (p + n >= stop) {
      const std::size_t from_bit = stop > p ? static_cast<std::size_t>(stop - 1 - p) : 0;
      const std::uint64_t ending = m.lf & valid & ~low_bits(from_bit);
      if (ending != 0) {
        n = static_cast<std::size_t>(std::countr_zero(ending)) + 1;
        valid = low_bits(n);
        last = true;
      }
    }
    const std::uint64_t lf = m.lf & valid;
    const std::uint64_t cr = m.cr & valid;
    const std::uint64_t blank = m.blank & valid;
    const std::uint64_t after_cr = p > from && p[-1] == '\r' ? 1 : 0;
    const std::uint64_t after_blank = p > from && p[-1] == ' ' ? 1 : 0;
    // Every line feed follows a carriage return and every carriage return
    // comes before a line feed; no blank comes before a carriage return.
    std::uint64_t wrong = (lf ^ (((cr << 1) | after_cr) & valid)) | (((blank << 1) | after_blank) & cr);
    if (lf != 0) {
      const auto first = static_cast<std::size_t>(std::countr_zero(lf));
      if (run + first > width + 1) wrong |= std::uint64_t{1} << first;
    } else if (run + n > width + 1) {
      wrong |= 1;
    }
    if (wrong != 0) {
      const std::uint64_t good = lf & low_bits(static_cast<std::size_t>(std::countr_zero(wrong)));
      if (good != 0) {
        count += ones(good);
        end = p + (64 - std::countl_zero(good));
      }
      return end;
    }
    if (lf != 0) {
      count += ones(lf);
      const auto after_last = static_cast<std::size_t>(64 - std::countl_zero(lf));
      end = p + after_last;
      run = n - after_last;
    } else {
      run += n;
    }
    if (last) return end;
    p += n;
  }
  return end;
}

// The first line feed or carriage return among the n bytes at p, or n.
std::size_t first_line_end(const unsigned char* p, std::size_t n) {
  for (std::size_t at = 0; at < n; at += chunk) {
    const Marks m = marks(p + at);
    const std::uint64_t ends = (m.lf | m.cr) & low_bits(n - at);
    if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(ends));
  }
  return n;
}

// Zero bytes from calloc: a deck of a few cards then touches only the pages
// it is read into, where clearing the whole buffer would touch them all.
std::unique_ptr<unsigned char[], decltype(&std::free)> zeroed(std::size_t size) {
  void* bytes = std::calloc(size, 1);
  if (bytes == nullptr) throw std::bad_alloc();
  return {static_cast<unsigned char*>(bytes), &std::free};
}

// The input through two halves of a buffer: a block is staged while the
// next is read into the other half, whose first bytes also follow the
// block's end (copied there after the second half), so that a record that
// begins in the block lies whole in one stretch of memory.
class Stager {
 public:
  Stager(ByteSource& input, OutStream& scratch, QuickChunks quick)
      : input_(input), scratch_(scratch), quick_(quick), buffer_(zeroed(2 * block + ahead + chunk)) {}
  void run();
  std::int64_t count() const { return count_; }

 private:
  // What follows the bytes at hand: more, the end of the input, a read fault.
  enum class End { Later, Input, Fault };
  std::size_t fill(unsigned char* to);
  const unsigned char* records(const unsigned char* at, const unsigned char* stop, const unsigned char* limit, End end);
  const unsigned char* composed_records(const unsigned char* at, const unsigned char* stop, const unsigned char* limit);
  const unsigned char* changed_record(const unsigned char* at, const unsigned char* limit, End end);
  void put_unchanged();
  void put_record(const unsigned char* chars, std::size_t length);
  void put_composed();

  ByteSource& input_;
  OutStream& scratch_;
  QuickChunks quick_;
  std::unique_ptr<unsigned char[], decltype(&std::free)> buffer_;
  std::int64_t count_ = 0;
  // The records staged unchanged that are not handed on yet.
  const unsigned char* unchanged_ = nullptr;
  const unsigned char* unchanged_end_ = nullptr;
  // The records staged changed, composed here to go on as the rest of the
  // scratch file's block, and a record beyond it.
  std::unique_ptr<char[]> composed_{new char[block + width + 32]};
  std::size_t composed_length_ = 0;
  // A record longer than 132 characters is staged once its line ends: a
  // read fault before then leaves it out, as any record whose end it hides.
  bool skipping_ = false;
  unsigned char held_[width + 16] = {};  // with the room a record's copy may use
  std::size_t held_length_ = 0;
  bool ended_ = false;
  std::exception_ptr fault_;
};

// A whole block, or what is left of the input; a read fault is kept for
// when the bytes before it are staged.
std::size_t Stager::fill(unsigned char* to) {
  std::size_t n = 0;
  try {
    while (!ended_ && n < block) {
      const std::size_t got = input_.read(reinterpret_cast<char*>(to) + n, block - n);
      if (got == 0) ended_ = true;
      n += got;
    }
  } catch (...) {
    fault_ = std::current_exception();
    ended_ = true;
  }
  return n;
}

void Stager::run() {
  unsigned char* const halves[2] = {buffer_.get(), buffer_.get() + block};
  unsigned char* const after_second = buffer_.get() + 2 * block;
  int half = 0;
  std::size_t length = fill(halves[0]);
  std::size_t from = 0;  // where the block's first record starts, after what the block before took
  while (length > 0) {
    const unsigned char* const stop = halves[half] + length;
    const std::size_t next = fill(halves[1 - half]);
    const std::size_t seen = std::min(ahead, next);
    if (half == 1) std::memcpy(after_second, halves[0], seen);
    const End end = next >= ahead ? End::Later : fault_ ? End::Fault : End::Input;
    const unsigned char* const reached = records(halves[half] + from, stop, stop + seen, end);
    // This half is read into next: its unchanged records go now, those
    // beyond it are the next block's.
    const unsigned char* const beyond = unchanged_end_;
    if (unchanged_ != nullptr && beyond > stop) {
      unchanged_end_ = stop;
      put_unchanged();
      unchanged_ = halves[1 - half];
      unchanged_end_ = unchanged_ + (beyond - stop);
    } else {
      put_unchanged();
    }
    from = reached > stop ? static_cast<std::size_t>(reached - stop) : 0;
    half = 1 - half;
    length = next;
  }
  put_unchanged();
  if (!fault_ && skipping_) put_record(held_, held_length_);
  put_composed();
  if (fault_) std::rethrow_exception(fault_);
}

// The records that begin in [at, stop), with the bytes up to `limit` to
// look at. Returns where the next block's first record begins, or `limit`
// when a read fault hides the end of the last.
const unsigned char* Stager::records(const unsigned char* at, const unsigned char* stop, const unsigned char* limit,
                                     End end) {
  while (at < stop) {
    if (skipping_) {
      const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(stop - at));
      if (lf == nullptr) return stop;
      skipping_ = false;
      put_record(held_, held_length_);
      at = static_cast<const unsigned char*>(lf) + 1;
      continue;
    }
    const unsigned char* const after = unchanged_records(at, stop, limit, quick_, count_);
    if (after != at) {
      if (unchanged_ == nullptr) unchanged_ = at;
      unchanged_end_ = after;
      at = after;
      continue;
    }
    const unsigned char* const composed = composed_records(at, stop, limit);
    if (composed != at) {
      at = composed;
      continue;
    }
    at = changed_record(at, limit, end);
    if (at == nullptr) return limit;
  }
  return at;
}

// The record at `at`, which staging changes: cut after 132 characters or at
// its line end, trailing blanks dropped, ended with CR LF. Returns where the
// next record begins, or null when a read fault hides where this one ends.
const unsigned char* Stager::changed_record(const unsigned char* at, const unsigned char* limit, End end) {
  const auto available = static_cast<std::size_t>(limit - at);
  const std::size_t n = std::min(available, width);
  std::size_t length = first_line_end(at, n);
  const unsigned char* next = at + length + 1;
  if (length < n) {
    // A carriage return ends the record, with the line feed right after it.
    if (at[length] == '\r') {
      if (length + 1 < available) {
        if (at[length + 1] == '\n') ++next;
      } else if (end == End::Fault) {
        return nullptr;
      }
    }
  } else if (n == width) {
    skipping_ = true;
    next = at + width;
  } else {
    // The input ends within the record.
    if (end == End::Fault) return nullptr;
    next = limit;
  }
  while (length > 0 && at[length - 1] == ' ') --length;
  ++count_;
  put_unchanged();
  if (skipping_) {
    std::memcpy(held_, at, length);
    held_length_ = length;
  } else {
    put_record(at, length);
  }
  return next;
}

// The records from `at` on that end with a line feed and hold no other
// carriage return than one right before it, staged as the rule says (cut
// after 132 characters, trailing blanks dropped, ended with CR LF): how
// records with lone line feeds or trailing blanks are staged in bulk.
// Stops before a record with a lone carriage return, one longer than the
// look allows or one that does not end before `limit`, at the first record
// at or beyond `stop`, and after 64 bytes whose records all were staged
// unchanged, for the quicker look to take on. Returns where it stopped.
const unsigned char* Stager::composed_records(const unsigned char* at, const unsigned char* stop,
                                              const unsigned char* limit) {
  const unsigned char* record = at;
  for (const unsigned char* p = at; p < limit && record < stop; p += chunk) {
    const std::size_t n = std::min(chunk, static_cast<std::size_t>(limit - p));
    const Marks m = marks(p);
    const std::uint64_t valid = low_bits(n);
    std::uint64_t lf = m.lf & valid;
    // A carriage return last in the 64 bytes has its line feed after them.
    std::uint64_t lone = m.cr & valid & ~(lf >> 1);
    if (n == chunk && p + chunk < limit && p[chunk] == '\n') lone &= ~(std::uint64_t{1} << 63);
    if (lone != 0) lf &= low_bits(static_cast<std::size_t>(std::countr_zero(lone)));
    const bool ends = lf != 0;
    bool changed = false;
    for (; lf != 0; lf &= lf - 1) {
      if (record >= stop) return record;
      const unsigned char* const end = p + std::countr_zero(lf);
      auto length = static_cast<std::size_t>(end - record);
      bool same = length > 0 && end[-1] == '\r';
      if (same) --length;
      if (length > width) {
        length = width;
        same = false;
      }
      if (length > 0 && record[length - 1] == ' ') same = false;
      while (length > 0 && record[length - 1] == ' ') --length;
      changed |= !same;
      ++count_;
      put_record(record, length);
      record = end + 1;
    }
    if (lone != 0 || static_cast<std::size_t>(p + n - record) > width + 2) return record;
    if (ends && !changed) return record;
  }
  return record;
}

void Stager::put_unchanged() {
  if (unchanged_ != nullptr && unchanged_end_ > unchanged_) {
    put_composed();
    scratch_.put_records(std::string_view(reinterpret_cast<const char*>(unchanged_),
                                          static_cast<std::size_t>(unchanged_end_ - unchanged_)));
  }
  unchanged_ = unchanged_end_ = nullptr;
}

// Composed after what is handed on so far, a record goes on with the
// records composed once they fill the scratch file's block. It is copied
// sixteen bytes at a time, which a short copy of any length takes longer
// than: the bytes after it lie in the same buffer, with room.
void Stager::put_record(const unsigned char* chars, std::size_t length) {
  if (unchanged_ != nullptr) put_unchanged();
  char* const to = composed_.get() + composed_length_;
  for (std::size_t i = 0; i < length; i += 16) std::memcpy(to + i, chars + i, 16);
  to[length] = '\r';
  to[length + 1] = '\n';
  composed_length_ += length + 2;
  if (composed_length_ + scratch_.pending().size() % block >= block) put_composed();
}

void Stager::put_composed() {
  if (composed_length_ == 0) return;
  scratch_.put_records(std::string_view(composed_.get(), composed_length_));
  composed_length_ = 0;
}

}  // namespace

void copydata(ByteSource& input, OutStream& scratch, bool narrow) {
  static constexpr auto count_line = layout(out::integer(5), out::text());
  Stager stager(input, scratch, quick_look(narrow));
  stager.run();
  // Beyond the 32-bit range the count shows as asterisks all the same.
  const auto count =
      static_cast<std::int32_t>(std::min<std::int64_t>(stager.count(), std::numeric_limits<std::int32_t>::max()));
  write(console(), count_line, count, " total input records ");
}

}  // namespace kit
