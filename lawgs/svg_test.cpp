#include "lawgs/svg.h"

#include <gtest/gtest.h>

#include <string>

#include "lawgs/selection.h"
#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string svg_of(const std::string& lawgs, const Selection& selection = {}) {
  test_files::TwoPasses file(lawgs, selection);
  kit::StringOut out;
  write_svg(file.survey(), file.objects(), "t.wgs", out);
  return out.text();
}

// One line of two points, (0,1,0) and (2,1,0), and its image in x-z. The box
// is 2 by 2 by 0; the top, side and rear views share the scale that fits
// the top view's 2 by 2 into its room of 456 by 294: 147. The top view's
// centre (1, 0) stands at (256, 257), so the points are drawn at x 109 and
// 403, the object at y 110 and its image at y 404.
TEST(Svg, DrawsFourViewsScaledToFit) {
  const std::string svg = svg_of("t\n'LINE'\n1 1 2 0 0 0 0 0 0 0 1 1 1 1\n0 1 0 2 1 0\n");
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>\r\n"));
  EXPECT_EQ(count(svg, "<path"), 8u);  // four views, two copies
  EXPECT_EQ(count(svg, "<path stroke-opacity=\"0.5\" stroke-width=\"0.84\""), 4u);  // the image, paler and thinner
  EXPECT_NE(svg.find("<path d=\"M109.0 110.0L403.0 110.0\"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<path stroke-opacity=\"0.5\" stroke-width=\"0.84\" d=\"M109.0 404.0L403.0 404.0\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find(">box: x 0 .. 2 (2), y -1 .. 1 (2), z 0 .. 0 (0)</text>"), std::string::npos);
  for (const char* label : {"top (x right, y up)", "side (x right, z up)", "rear (y right, z up)", "oblique"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_NE(svg.find(">1 LINE (1 x 2), 1 image</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#1f77b4\""), std::string::npos);
  EXPECT_NE(svg.find(">mirrored images: paler, thinner lines</text>"), std::string::npos);
}

// The 21st object has the first colour again, dashed; names have their runs
// of blanks made one and a long one goes over two legend lines; without
// images there is no line for them.
TEST(Svg, GivesEveryObjectItsLookAndWrapsItsName) {
  std::string text = "t\n";
  for (int i = 1; i <= 21; ++i)
    text += "'POD #     " + std::to_string(i) + "'\n" + std::to_string(i) + " 1 1 0 0 0 0 0 0 0 1 1 1 0\n0 0 " +
            std::to_string(i) + "\n";
  text += "'A NAME OF MANY WORDS THAT NO LEGEND LINE HOLDS WHOLE'\n22 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 1 1\n";
  const std::string svg = svg_of(text);
  EXPECT_EQ(count(svg, "<g fill=\"none\" stroke=\"#1f77b4\" stroke-width"), 1u) << svg;
  EXPECT_EQ(count(svg, "<g fill=\"none\" stroke=\"#1f77b4\" stroke-dasharray=\"9 3\" stroke-width"), 1u);
  EXPECT_NE(svg.find(">21 POD # 21 (1 x 1)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">22 A NAME OF MANY WORDS THAT NO</text>"), std::string::npos);
  EXPECT_NE(svg.find(">LEGEND LINE HOLDS WHOLE (1 x 1)</text>"), std::string::npos);
  EXPECT_EQ(svg.find("mirrored images"), std::string::npos);
}

// Objects left out are neither drawn, nor named, nor framed: the box is that
// of B alone.
TEST(Svg, DrawsOnlyTheObjectsTaken) {
  const std::string text = "t\n'A WAKE'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n100 0 0\n'B'\n2 1 2 0 0 0 0 0 0 0 1 1 1 1\n0 1 0 2 1 0\n";
  const std::string svg = svg_of(text, {{}, {"*WAKE"}});
  EXPECT_EQ(svg.find("A WAKE"), std::string::npos);
  EXPECT_NE(svg.find(">box: x 0 .. 2 (2), y -1 .. 1 (2), z 0 .. 0 (0)</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<path d=\"M109.0 110.0L403.0 110.0\"/>"), std::string::npos);  // as in the first test
  EXPECT_NE(svg.find(">2 B (1 x 2), 1 image</text>"), std::string::npos);
}

TEST(Svg, GivesEachObjectItsColourAndEscapesNames) {
  const std::string svg = svg_of("t\n'A<&>'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n0 0 0\n'B'\n2 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 1 1\n");
  EXPECT_NE(svg.find(">1 A&lt;&amp;&gt; (1 x 1)</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#1f77b4\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff7f0e\""), std::string::npos);
  EXPECT_NE(svg.find("a2 2 0 1 0 4 0"), std::string::npos);  // a point is drawn as a ring
}

TEST(Svg, DrawsAnEmptyConfiguration) {
  const std::string svg = svg_of("title only\n");
  EXPECT_NE(svg.find(">no points</text>"), std::string::npos);
  EXPECT_EQ(count(svg, "<path"), 0u);
}

}  // namespace
}  // namespace lawgs
