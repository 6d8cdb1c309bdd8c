// Player text inside rich text: it shows as written, no tag of it takes effect, and
// escaping twice changes nothing.
#include <gtest/gtest.h>

#include "data/functions.h"
#include "engine/gui/rich_text.h"

namespace BANNERET_UNIT {

TEST(FunctionsText, EscapedTextShowsAsWrittenWithoutTakingEffect) {
  for (const char* text : {"", "plain", "a < b > c", "<color=red>x</color>", "<<color=red>>", "</color>", "<3",
                           "<color=#00FF00FF>"}) {
    SCOPED_TRACE(text);
    const std::string escaped = Functions::EscapeRichText(text);
    const eng::GUI::RichText rich = eng::GUI::ParseRichText(escaped);
    EXPECT_EQ(rich.plain, text);
    for (const auto& span : rich.spans) EXPECT_FALSE(span.color.has_value());
    EXPECT_EQ(Functions::EscapeRichText(escaped), escaped);
    // Inside the game's own markup the text keeps that colour.
    const eng::GUI::RichText wrapped =
        eng::GUI::ParseRichText(Functions::GetColorText(escaped, eng::Color::green()) + "!");
    EXPECT_EQ(wrapped.plain, std::string(text) + "!");
    ASSERT_FALSE(wrapped.spans.empty());
    EXPECT_FALSE(wrapped.spans.back().color.has_value());
  }
}

}  // namespace
