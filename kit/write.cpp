#include "kit/write.h"

#include <cstring>
#include <stdexcept>

#include "kit/fields.h"
#include "kit/fixed.h"

namespace kit {

WriteStatement::WriteStatement(std::string& record, const OutLayout& layout, OutStream* out)
    : record_(&record), layout_(layout), out_(out) {}

// The field for the next value. Skips before it are written now that a value
// follows them; a used-up layout starts again on a new record.
const Field& WriteStatement::next_field(Kind wanted) {
  for (int scanned = 0;; ++scanned) {
    if (next_ == layout_.size()) {
      if (out_ == nullptr) throw std::logic_error("a text in memory holds one record");
      spill();
      if (scanned > layout_.size()) throw std::logic_error("a layout with no field for a value");
      out_->end_record();
      record_ = &out_->pending();
      next_ = 0;
    }
    const Field& field = layout_[next_++];
    if (field.kind == Kind::Skip) {
      spill();
      record_->append(static_cast<std::size_t>(field.width), ' ');
      continue;
    }
    bool fits = field.kind == wanted || (wanted == Kind::Text && field.kind == Kind::TextAll);
    if (!fits) throw std::logic_error("a value against a field of another type");
    return field;
  }
}

WriteStatement::~WriteStatement() {
  try {
    spill();
  } catch (...) {
  }
}

void WriteStatement::spill() {
  record_->append(composed_, used_);
  used_ = 0;
}

void WriteStatement::put(float value) {
  // The common case first: the next field is the fixed one that takes it,
  // with room left among the fields composed so far.
  if (next_ < layout_.size()) {
    const Field& field = layout_[next_];
    const auto width = static_cast<std::size_t>(field.width);
    if (field.kind == Kind::Fixed && used_ + width <= sizeof composed_) {
      ++next_;
      char* const at = composed_ + used_;
      used_ += width;
      if (!fixed_parts::put_common_fixed(at, value, field.width, field.extra))
        put_fixed(at, value, field.width, field.extra);
      return;
    }
  }
  put_elsewhere(value);
}

[[gnu::noinline]] void WriteStatement::put_elsewhere(float value) {
  const Field& field = next_field(Kind::Fixed);
  const auto width = static_cast<std::size_t>(field.width);
  if (used_ + width > sizeof composed_) {
    spill();
    if (width > sizeof composed_) {
      put_fixed(*record_, value, field.width, field.extra);
      return;
    }
  }
  put_fixed(composed_ + used_, value, field.width, field.extra);
  used_ += width;
}

void WriteStatement::put(std::int32_t value) {
  const Field& field = next_field(Kind::Integer);
  spill();
  put_integer(*record_, value, field.width, field.extra);
}

void WriteStatement::put(std::string_view value) {
  const Field& field = next_field(Kind::Text);
  spill();
  if (field.kind == Kind::TextAll) *record_ += value;
  else put_text(*record_, value, field.width);
}

void WriteStatement::put(std::span<const float> values) {
  for (float v : values) put(v);
}

void WriteStatement::put(std::span<const std::int32_t> values) {
  for (std::int32_t v : values) put(v);
}

void WriteStatement::finish() {
  spill();
  if (out_ != nullptr) out_->end_record();
}

FixedWriteStatement::FixedWriteStatement(OutStream& out, const OutLayout& layout) : out_(out), layout_(layout) {
  if (layout.size() == 0) throw std::logic_error("a fixed write statement of no field");
  if (!layout.all_fixed()) throw std::logic_error("a fixed write statement of a field that is not fixed(w,d)");
  // Room for the last field's 16 bytes, the line end within them.
  const std::size_t width = static_cast<std::size_t>(layout.total_width()) + 16;
  if (width > 256) throw std::logic_error("a fixed write statement of a record too wide");
  record_room_ = width;
  if (layout.uniform()) {
    uniform_width_ = static_cast<std::size_t>(layout[0].width);
    uniform_digits_ = layout[0].extra;
  }
}

// Fields all of one width and d, the place in locals: a store of a
// character could change any member, which would be loaded again after each.
// Four values are composed at once where the vectors serve, the fields
// placed one after another as the records end.
template <int w, int d>
void FixedWriteStatement::put_uniform(std::span<const float> values) {
  constexpr std::size_t width = w;
  const int fields = layout_.size();
  int next = next_;
  std::size_t used = used_;
  // Where the next field goes; a used-up layout starts again on a new record.
  const auto next_field = [&] {
    if (next == fields) {
      used = ended_record(used);
      next = 0;
    }
    ++next;
    char* const at = record_ + used;
    used += width;
    return at;
  };
  const auto put_one = [&](float value) {
    char* const at = next_field();
    if (!fixed_parts::put_fixed_in_room<d>(at, value, width)) put_fixed(at, value, w, d);
  };
  const float* const first = values.data();
  const std::size_t count = values.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const fixed_parts::FixedLanes<w, d> lanes;
  __m128i texts[4];
  for (; i + 4 <= count; i += 4) {
    if (!lanes.compose(first + i, texts)) {
      for (std::size_t k = 0; k < 4; ++k) put_one(first[i + k]);
      continue;
    }
    for (const __m128i& text : texts) _mm_storeu_si128(reinterpret_cast<__m128i*>(next_field()), text);
  }
  // The last one to three values, in lanes of their own.
  if (i < count) {
    float rest[4] = {};
    std::memcpy(rest, first + i, (count - i) * sizeof(float));
    if (lanes.compose(rest, texts)) {
      for (std::size_t k = 0; i < count; ++i, ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(next_field()), texts[k]);
    }
  }
#endif
  for (; i < count; ++i) put_one(first[i]);
  next_ = next;
  used_ = used;
}

// The fields of LaWGS point lines, by their own loops.
void FixedWriteStatement::put(std::span<const float> values) {
  if (uniform_width_ == 13 && uniform_digits_ == 4) return put_uniform<13, 4>(values);
  if (uniform_width_ == 12 && uniform_digits_ == 6) return put_uniform<12, 6>(values);
  for (const float value : values) put(value);
}

FixedWriteStatement::~FixedWriteStatement() {
  if (!done_) out_.pending().append(record_, used_);
}

void FixedWriteStatement::hand_over(std::size_t used) { out_.put_records(std::string_view(record_, used)); }

void FixedWriteStatement::finish() {
  end_record();
  close();
}

void FixedWriteStatement::close() {
  hand_over(used_);
  used_ = 0;
  done_ = true;
}

void FreeformLine::separate(bool text) {
  if (!first_ && !(text && last_was_text_)) record_ += ' ';
  first_ = false;
  last_was_text_ = text;
}

void FreeformLine::put(float value) {
  separate(false);
  put_free_real(record_, value);
}

void FreeformLine::put(std::int32_t value) {
  separate(false);
  put_free_integer(record_, value);
}

void FreeformLine::put(std::string_view value) {
  separate(true);
  record_ += value;
}

void FreeformLine::put(std::span<const float> values) {
  for (float v : values) put(v);
}

void FreeformLine::put(std::span<const std::int32_t> values) {
  for (std::int32_t v : values) put(v);
}

}  // namespace kit
