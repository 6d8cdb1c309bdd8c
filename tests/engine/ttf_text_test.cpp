// Text measuring, wrapping and rasterising with the system's fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::FontStyle;
namespace Text = eng::Text;

int Ink(const Text::Bitmap& b) {
  int n = 0;
  for (size_t i = 3; i < b.pixels.size(); i += 4) n += b.pixels[i] > 128;
  return n;
}

TEST(TextMeasure, SizeFollowsTextFontSizeAndLines) {
  const float lh = Text::LineHeight(nullptr, 13, FontStyle::Normal);
  EXPECT_GT(lh, 13);
  EXPECT_EQ(Text::LineHeight(nullptr, 0, FontStyle::Normal), lh);  // 0: the default size
  const auto hello = Text::Measure(nullptr, 13, FontStyle::Normal, "Hello");
  EXPECT_GT(hello.x, 20);
  EXPECT_EQ(hello.y, lh);
  EXPECT_GT(Text::Measure(nullptr, 13, FontStyle::Normal, "Hello, world").x, hello.x);
  EXPECT_GT(Text::Measure(nullptr, 26, FontStyle::Normal, "Hello").x, 1.8f * hello.x);
  EXPECT_GT(Text::Measure(nullptr, 13, FontStyle::Bold, "Hello").x, hello.x);
  EXPECT_EQ(Text::Measure(nullptr, 13, FontStyle::Normal, ""), eng::Vector2(0, lh));
  const auto two = Text::Measure(nullptr, 13, FontStyle::Normal, "Hello\nHi");
  EXPECT_EQ(two, eng::Vector2(hello.x, 2 * lh));
  // Damaged text measures and draws like its replacement characters, without failing.
  EXPECT_GT(Text::Measure(nullptr, 13, FontStyle::Normal, "a\xff\xfe").x, 0);
  EXPECT_GT(Ink(Text::Render(nullptr, 13, FontStyle::Normal, "a\xff\xfe")), 0);
}

TEST(TextMeasure, EveryScriptTheGameUsesHasGlyphs) {
  // Two different letters of each script draw differently: neither is the missing-glyph box.
  struct Case {
    const char* script;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"Latin", "a", "b"},      {"Cyrillic", "Ж", "Щ"}, {"Chinese", "你", "好"},
      {"Japanese", "あ", "カ"}, {"Arabic", "م", "ع"},   {"Thai", "ก", "ข"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto a = Text::Render(nullptr, 24, FontStyle::Normal, c.a);
    const auto b = Text::Render(nullptr, 24, FontStyle::Normal, c.b);
    EXPECT_GT(Ink(a), 10);
    EXPECT_GT(Ink(b), 10);
    EXPECT_TRUE(a.width != b.width || a.pixels != b.pixels);
    EXPECT_EQ(a.height, static_cast<int>(Text::LineHeight(nullptr, 24, FontStyle::Normal)));
    EXPECT_EQ(a.width, static_cast<int>(std::ceil(Text::Measure(nullptr, 24, FontStyle::Normal, c.a).x)));
  }
}

TEST(TextMeasure, ArabicIsDrawnAsStoredWithoutJoining) {
  // The first letter of a stored (reversed) word keeps its standalone form at the left;
  // joined, two meems would take their initial and final forms.
  const auto one = Text::Render(nullptr, 20, FontStyle::Normal, "م");
  const auto two = Text::Render(nullptr, 20, FontStyle::Normal, "مم");
  ASSERT_GT(two.width, one.width);
  int differ = 0;
  for (int y = 0; y < one.height; ++y)
    for (int x = 0; x + 2 < one.width; ++x)
      differ += std::abs(one.pixels[(y * one.width + x) * 4 + 3] - two.pixels[(y * two.width + x) * 4 + 3]) > 8;
  EXPECT_EQ(differ, 0);
}

TEST(TextWrap, BreaksAtSpacesElseAnywhere) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;  // empty: just check the widths and the rejoined text
  };
  const std::string sentence = "The quick brown fox jumps over the lazy dog";
  const float word = Text::Measure(nullptr, 13, FontStyle::Normal, "quick brown").x;
  const Case cases[] = {
      {"no limit keeps lines", "one two\nthree", 0, {"one two", "three"}},
      {"wide enough", "one two", 1000, {"one two"}},
      {"at spaces", "quick brown fox", word + 1, {"quick brown", "fox"}},
      {"spaces at a break vanish", "quick brown   fox", word + 1, {"quick brown", "fox"}},
      {"empty lines stay", "a\n\nb", 100, {"a", "", "b"}},
      {"a long word breaks anywhere", "abcdefghijklmnopqrstuvwxyz", 40, {}},
      {"no spaces (Chinese)", "你好世界你好世界你好世界", 40, {}},
      {"a sentence", sentence, 80, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = Text::Wrap(nullptr, 13, FontStyle::Normal, c.text, c.width);
    if (!c.lines.empty()) {
      std::vector<std::string> got;
      for (const auto& l : lines) got.push_back(l.text);
      EXPECT_EQ(got, c.lines);
      continue;
    }
    ASSERT_GE(lines.size(), 2u);
    std::string joined, squeezed;
    for (const auto& l : lines) {
      EXPECT_LE(l.width, c.width) << l.text;
      EXPECT_FALSE(l.text.empty());
      EXPECT_EQ(l.width, Text::Measure(nullptr, 13, FontStyle::Normal, l.text).x);
      joined += l.text;
    }
    for (char ch : c.text)
      if (ch != ' ') squeezed += ch;
    std::string joined_squeezed;
    for (char ch : joined)
      if (ch != ' ') joined_squeezed += ch;
    EXPECT_EQ(joined_squeezed, squeezed);
  }
  // Spans point into the text.
  const std::string t = "quick brown fox";
  const auto spans = Text::WrapSpans(nullptr, 13, FontStyle::Normal, t, word + 1);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(t.substr(spans[1].begin, spans[1].end - spans[1].begin), "fox");
}

class TextFontTest : public test::EngineTest {};

TEST_F(TextFontTest, MissingFontFileFallsBackToTheDefaultAndSaysSo) {
  eng::Font missing;
  missing.file = "/nonexistent/font.ttf";
  EXPECT_EQ(Text::Measure(&missing, 13, FontStyle::Normal, "Hello"),
            Text::Measure(nullptr, 13, FontStyle::Normal, "Hello"));
  EXPECT_TRUE(LogHas("/nonexistent/font.ttf"));
  eng::Font dejavu;
  dejavu.file = Text::DefaultFontFile();
  EXPECT_EQ(Text::Measure(&dejavu, 13, FontStyle::Normal, "Hello"),
            Text::Measure(nullptr, 13, FontStyle::Normal, "Hello"));
}

}  // namespace
