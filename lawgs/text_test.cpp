/*
 * Pins the exact text that the printing, number and escaping functions give, with the awkward
 * bytes and roundings spelled out.
 */
#include "lawgs/text.h"

#include <gtest/gtest.h>

#include <string>

namespace lawgs {
namespace {

TEST(Printable, KeepsValidUtf8AndMarksTheRest) {
  EXPECT_EQ(printable("WING UPPER"), "WING UPPER");
  EXPECT_EQ(printable("AILE \xc3\xa9paisse"), "AILE \xc3\xa9paisse");  // é
  // The length is given because the literal holds a null byte.
  EXPECT_EQ(printable(std::string("A\0B\x7f\tC", 6)), "A?B??C");
  // The byte e9 announces three bytes, but 't' is no continuation, so e9 alone is marked and 't'
  // survives.
  EXPECT_EQ(printable("\xe9t\xc3"), "?t?");             // Latin-1, a cut sequence
  EXPECT_EQ(printable("\xc0\xaf \xed\xa0\x80"), "?? ???");  // overlong, a surrogate
  EXPECT_EQ(in_quotes(std::string(50, 'x')), "\"" + std::string(40, 'x') + "...\"");
}

TEST(NumberText, IsTheShortestExactText) {
  EXPECT_EQ(number_text(0.5f), "0.5");
  EXPECT_EQ(number_text(-1.0f), "-1");
  EXPECT_EQ(number_text(0.1f), "0.1");
  EXPECT_EQ(number_text(1.7320508f), "1.7320508");
  EXPECT_EQ(number_text(1e20f), "1e+20");
  std::string s;
  append_fixed(s, 12.345678, 2);
  s += ' ';
  append_fixed(s, -0.001, 2);  // no minus sign before a zero
  EXPECT_EQ(s, "12.35 0.00");
}

TEST(Escaping, MakesNamesSafeInXmlAndJson) {
  EXPECT_EQ(xml_escaped("A<B>&\"'"), "A&lt;B&gt;&amp;&quot;&apos;");
  // The byte 01 turns into '?' before the escapes are applied.
  EXPECT_EQ(json_string("A\"B\\</script>\x01"), "\"A\\\"B\\\\\\u003c/script>?\"");
}

}  // namespace
}  // namespace lawgs
