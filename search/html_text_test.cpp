// Text made safe for an HTML page: markup characters, bad UTF-8 and
// control characters, as element content and attribute value alike.
#include "search/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  const char* name;
  std::string in;
  std::string out;
};

class HtmlTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(HtmlTextTest, Escapes) {
  // out starts non-empty to show that AppendHtmlText appends and leaves what is already there.
  std::string out = "kept:";
  AppendHtmlText(GetParam().in, &out);
  EXPECT_EQ(out, "kept:" + GetParam().out);
}

// In Surrogate, lead 0xED starts code at 0x0D, the continuation bytes make it 0x360 then 0xD800,
// inside the surrogate range, so all three bytes are replaced one by one; Controls passes its
// length, 8, so the zero byte stays in the input.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTextTest,
    testing::Values(
        TextCase{"Plain", "Level 1, by Ann", "Level 1, by Ann"},
        TextCase{"Script", "<script>alert(1)</script>",
                 "&lt;script&gt;alert(1)&lt;/script&gt;"},
        TextCase{"Quotes", "a\"b'c&d", "a&quot;b&#39;c&amp;d"},
        TextCase{"ValidUtf8", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                 "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        TextCase{"Latin1", "Caf\xE9!", "Caf\xEF\xBF\xBD!"},
        TextCase{"Truncated", "ab\xE2\x82", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"Overlong", "\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"Controls", std::string("a\0b\x1B\x7F\tc\n", 8),
                 "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\tc\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
