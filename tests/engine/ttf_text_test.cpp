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

// Alpha coverage of columns [x0, x1) of a bitmap.
std::vector<uint8_t> Columns(const Text::Bitmap& b, int x0, int x1) {
  std::vector<uint8_t> out;
  for (int y = 0; y < b.height; ++y)
    for (int x = x0; x < x1; ++x) out.push_back(b.pixels[(static_cast<size_t>(y) * b.width + x) * 4 + 3]);
  return out;
}

TEST(TextMeasure, StoredArabicWordsJoinAndKeepTheirPlace) {
  // A stored (reversed) two-meem word draws as the final form at the left and the initial
  // form at the right, as reading order joins them; the standalone form would be wrong.
  const auto stored = Text::Render(nullptr, 24, FontStyle::Normal, "مم");
  const auto forms = Text::Render(nullptr, 24, FontStyle::Normal, "\uFEE2\uFEE3");  // final, initial
  const auto alone = Text::Render(nullptr, 24, FontStyle::Normal, "م");
  ASSERT_GT(stored.width, alone.width);
  EXPECT_EQ(stored.width, forms.width);
  EXPECT_EQ(stored.pixels, forms.pixels);
  EXPECT_NE(Columns(stored, 0, alone.width - 2), Columns(alone, 0, alone.width - 2));
  // Text around an Arabic word stays in its stored place: the digits after it, still at the right.
  const auto mixed = Text::Render(nullptr, 24, FontStyle::Normal, "مم 150");
  const auto digits = Text::Render(nullptr, 24, FontStyle::Normal, "150");
  EXPECT_EQ(Columns(mixed, mixed.width - digits.width, mixed.width), Columns(digits, 0, digits.width));
  EXPECT_EQ(Columns(mixed, 0, stored.width), Columns(stored, 0, stored.width));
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

TEST(TextWrap, StoredArabicBreaksFromTheRight) {
  // Stored reversed, "one two three" in reading order reads right to left: its first line
  // is the stored text's end, and the first word stays on it.
  const std::string one = "دحاو", two = "نانثا", three = "ةثالث";  // each word reversed
  const std::string stored = three + " " + two + " " + one;
  const float w = Text::Measure(nullptr, 13, FontStyle::Normal, two + " " + one).x + 1;
  std::vector<std::string> got;
  for (const auto& l : Text::Wrap(nullptr, 13, FontStyle::Normal, stored, w)) got.push_back(l.text);
  EXPECT_EQ(got, (std::vector<std::string>{two + " " + one, three}));
  // A word wider than the line breaks from its right end too.
  const std::string word = "ةثالثةثالثةثالثةثالث";
  const auto lines = Text::Wrap(nullptr, 13, FontStyle::Normal, word, Text::Measure(nullptr, 13, FontStyle::Normal, three).x + 1);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(word.substr(word.size() - lines[0].text.size()), lines[0].text);
  std::string joined;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) joined += it->text;
  EXPECT_EQ(joined, word);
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
