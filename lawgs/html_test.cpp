#include "lawgs/html.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

std::string html_of(const std::string& lawgs) {
  test_files::TwoPasses file(lawgs);
  kit::StringOut out;
  write_html(file.objects(), "t.wgs", out);
  return out.text();
}

TEST(Html, HoldsThePlacedCopiesAsData) {
  const std::string page = html_of("t\n'LINE'\n1 1 2 0 0 0 0 0 0 1.5 1 1 1 1\n0 1 0 2 1 0\n");
  EXPECT_NE(page.find("{\"file\":\"t.wgs\",\"title\":\"t\",\"objects\":[\r\n"
                      "{\"name\":\"LINE\",\"label\":\"LINE\",\"number\":1,\"lines\":1,\"points\":2,"
                      "\"colour\":\"#1f77b4\",\"dashes\":[],\"copies\":[\r\n"
                      "{\"label\":\"\",\"image\":false,\"xyz\":[0,1,1.5,2,1,1.5]}\r\n"
                      ",{\"label\":\"global image\",\"image\":true,\"xyz\":[0,-1,1.5,2,-1,1.5]}\r\n"
                      "]}\r\n"
                      "],\"image_opacity\":0.5,\"image_width\":0.7}\r\n"),
            std::string::npos)
      << page;
}

// The panel shows a name with its runs of blanks made one; the 21st object
// is dashed.
TEST(Html, GivesEachObjectItsLook) {
  std::string text = "t\n";
  for (int i = 1; i <= 21; ++i) text += "'POD  #    " + std::to_string(i) + "'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n0 0 0\n";
  const std::string page = html_of(text);
  EXPECT_NE(page.find("{\"name\":\"POD  #    21\",\"label\":\"POD # 21\",\"number\":1,\"lines\":1,\"points\":1,"
                      "\"colour\":\"#1f77b4\",\"dashes\":[9,3],"),
            std::string::npos);
}

// Nothing to fetch: no source, no link, no address; a name cannot end the
// script that holds it.
TEST(Html, IsSelfContained) {
  const std::string page = html_of("t\n'</script><script src=x>'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n0 0 0\n");
  for (const char* fetch : {"<script src", "<img", "<iframe", "<link", "url(", "http", "import("})
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  EXPECT_NE(page.find("\\u003c/script>\\u003cscript src=x>"), std::string::npos);
  EXPECT_EQ(page.find("</script><script src"), std::string::npos);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n"));
  EXPECT_TRUE(page.ends_with("</html>\r\n"));
  std::size_t lines = 0, records = 0;
  for (std::size_t i = 0; i < page.size(); ++i)
    if (page[i] == '\n') ++lines, records += i > 0 && page[i - 1] == '\r';
  EXPECT_EQ(lines, records);  // every line ends with CR LF
}

}  // namespace
}  // namespace lawgs
