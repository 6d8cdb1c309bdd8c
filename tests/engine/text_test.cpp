/*
 * Checks the conversions between UTF-8 and UTF-16 and between numbers and text, mostly by running
 * tables of input and expected result through the engine's functions. The text tests feed the same
 * case through several functions, so counting, conversion, reversal and repair must agree with
 * each other. The number tests format a value, parse the text back and compare bits, then try the
 * fixed formats and the inputs a parser must refuse. The tests share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/io/numtext.h"
#include "engine/io/utf.h"

namespace BANNERET_UNIT {

// ---- UTF-8 / UTF-16

TEST(TextUtf, LengthAndReversal) {
  struct Case {
    const char* name;
    std::string text;
    // Length in UTF-16 code units, not bytes or characters: "سلام 👋!" is 4 letters + 1 space + 2
    // for the surrogate pair + 1 = 8.
    size_t units;
    std::string reversed;
  };
  // The last row writes b and a as \x62 and \x61 because a hex escape swallows every hex digit
  // after it: "\xBFb" would be read as one oversized escape.
  const Case cases[] = {
      {"empty", "", 0, ""},
      {"ascii", "abc", 3, "cba"},
      {"latin accents", "héllo", 5, "olléh"},
      {"arabic", "مرحبا", 5, "ابحرم"},
      {"emoji is a surrogate pair", "👋", 2, "👋"},
      {"arabic with emoji", "سلام 👋!", 8, "!👋 مالس"},
      {"two pairs", "a😀b👍", 6, "👍b😀a"},
      {"CJK", "日本", 2, "本日"},
      // Long enough for the 8-byte ASCII steps, with letters on both sides of them.
      {"ascii runs around letters", "Ж0123456789abcdefé😀", 20, "😀éfedcba9876543210Ж"},
      {"replacement character kept", "a\xEF\xBF\xBD\x62", 3, "b\xEF\xBF\xBD\x61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::Utf16Length(c.text), c.units);
    EXPECT_EQ(eng::Utf8ToUtf16(c.text).size(), c.units);
    EXPECT_EQ(eng::ReverseUtf16(c.text), c.reversed);
    // Holds only if a surrogate pair is moved as a whole; swapping its two halves would leave lone
    // surrogates, which do not survive the way back to UTF-8.
    EXPECT_EQ(eng::ReverseUtf16(c.reversed), c.text) << "reversing twice gives the text back";
    std::string in_place = c.text;
    eng::ReverseUtf16InPlace(in_place);
    EXPECT_EQ(in_place, c.reversed);
    EXPECT_EQ(eng::Utf16ToUtf8(eng::Utf8ToUtf16(c.text)), c.text);
    EXPECT_TRUE(eng::IsValidUtf8(c.text));
  }
}

TEST(TextUtf, InvalidUtf8BecomesReplacementCharacters) {
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string bad;
    std::string clean;
  };
  // A sequence cut short gives one U+FFFD for all its bytes, so F0 9F 98 before "A" becomes R +
  // "A" and the "A" is kept. Where the second byte can never follow the lead, each byte is
  // replaced by itself: E0 80 AF gives three. "A" stands in its own literal so that it is not read
  // as part of \x98.
  const Case cases[] = {
      {"stray continuation", "a\x80z", "a" + R + "z"},
      {"truncated at end", "a\xC3", "a" + R},
      {"truncated 4-byte then ascii",
       "\xF0\x9F\x98"
       "A",
       R + "A"},
      {"overlong slash", "\xC0\xAF", R + R},
      {"overlong 3-byte", "\xE0\x80\xAF", R + R + R},
      {"encoded surrogate", "\xED\xA0\x80", R + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"invalid lead byte", "\xFF", R},
      {"lead followed by lead", "\xC3\xC3\xA9", R + "é"},
      // Bad bytes after letters and 8-byte ASCII runs, and at the very end.
      {"stray byte after a run", "Жé01234567\x80", "Жé01234567" + R},
      {"run then truncated 3-byte", "0123456789\xE6\x97", "0123456789" + R},
      {"truncated 4-byte at the end", "ab\xF0\x9F\x98", "ab" + R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(eng::IsValidUtf8(c.bad));
    EXPECT_EQ(eng::SanitizeUtf8(c.bad), c.clean);
    EXPECT_EQ(eng::Utf16ToUtf8(eng::Utf8ToUtf16(c.bad)), c.clean);
    EXPECT_EQ(eng::Utf16Length(c.bad), eng::Utf16Length(c.clean));
    // The first reversal already replaces the bad bytes, so the second one returns the repaired
    // text, not the original bytes.
    EXPECT_EQ(eng::ReverseUtf16(eng::ReverseUtf16(c.bad)), c.clean);
    // Repair can lengthen the string: "a\x80z" grows from 3 bytes to 5, since U+FFFD takes three.
    // The in-place version therefore cannot count on the size staying the same.
    std::string in_place = c.bad;
    eng::ReverseUtf16InPlace(in_place);
    EXPECT_EQ(in_place, eng::ReverseUtf16(c.bad)) << "damaged text reverses as the decoding path does";
  }
  EXPECT_TRUE(eng::IsValidUtf8(R)) << "a real U+FFFD is valid text";
}

TEST(TextUtf, LoneSurrogatesBecomeReplacementCharacters) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"a\xDC00"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a pair in the wrong order
      {u"\xD83D\xDC4B", "👋"},
  };
  for (const auto& [units, utf8] : cases) EXPECT_EQ(eng::Utf16ToUtf8(units), utf8);
}

TEST(TextUtf, Substring) {
  struct Case {
    std::string text;
    // Both count UTF-16 units. In "a👋b" the letter a is unit 0, the emoji units 1 and 2, and b
    // unit 3, so start 2 with length 2 takes the emoji's second half, which turns into U+FFFD, and
    // b.
    size_t start, length;
    std::string expected;
  };
  const Case cases[] = {
      {"hello", 1, 3, "ell"},
      {"hello", 3, 100, "lo"},  // length clamped
      {"hello", 5, 1, ""},      // start at the end
      {"hello", 99, 1, ""},     // start past the end
      {"مرحبا", 1, 2, "رح"},
      {"a👋b", 1, 2, "👋"},
      {"a👋b", 2, 2,
       "\xEF\xBF\xBD"
       "b"},                           // starts inside the pair
      {"a👋b", 0, 2, "a\xEF\xBF\xBD"},  // ends inside the pair
      {"abc", 0, std::string::npos, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::Utf16Substring(c.text, c.start, c.length), c.expected)
        << c.text << " [" << c.start << ", +" << c.length << ")";
  }
}

// ---- number text

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

TEST(TextNumber, FloatTextRoundTrips) {
  struct Case {
    float value;
    const char* text;
  };
  // The expected text is the shortest that still parses to the same float. The smallest subnormal
  // is about 1.4e-45, yet "1e-45" is enough, as it lies nearer to that value than to zero or the
  // next float up.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {-0.0f, "-0"},
      {0.0f, "0"},
      {3.4e38f, "3.4e+38"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {16777216.0f, "16777216"},
      {16777217.0f, "16777216"},  // not representable: rounds to 2^24
      {16777218.0f, "16777218"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.33333334"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::FormatFloat(c.value), c.text);
    const std::optional<float> back = eng::ParseFloat(c.text);
    // Stops the test here, because dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(Bits(*back), Bits(c.value)) << c.text;
  }
  // NaN has many bit patterns, so it is kept out of the table and only has to come back as some
  // NaN.
  const auto nan = eng::ParseFloat(eng::FormatFloat(std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
}

// The counter is 64 bits wide because a 32-bit one could never exceed 0xFFFFFFFF and the loop
// would not end. The stride leaves about 107,000 values to try.
TEST(TextNumber, EveryKindOfFloatRoundTrips) {
  // A stride through all bit patterns covers subnormals, all exponents and both signs.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 40009) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (std::isnan(f)) continue;
    const auto back = eng::ParseFloat(eng::FormatFloat(f));
    ASSERT_TRUE(back.has_value()) << eng::FormatFloat(f);
    ASSERT_EQ(Bits(*back), Bits(f)) << eng::FormatFloat(f);
  }
}

TEST(TextNumber, DoubleTextRoundTrips) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal itself is already
  // 2^53. 16777217 is exact here, unlike in the float table.
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"},       {16777217.0, "16777217"},
      {-0.0, "-0"},       {DBL_MAX, "1.7976931348623157e+308"},
      {5e-324, "5e-324"}, {9007199254740993.0, "9007199254740992"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(eng::FormatDouble(value), text);
    const auto back = eng::ParseDouble(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(Bits(*back), Bits(value)) << text;
  }
}

TEST(TextNumber, SevenDigitGeneralFormat) {
  // Seven significant digits, trailing zeros dropped, so this format does not always round-trip.
  // 1234567 has exponent 6 and stays plain; 12345678 has exponent 7 and becomes 1.234568e+07. On
  // the small side 0.0001 stays plain and 1e-5 switches to an exponent.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {1e-5f, "1e-05"},
      {100.0f, "100"},
      {1.5f, "1.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568e+07"},
      {16777217.0f, "1.677722e+07"},
      {0.0001f, "0.0001"},
      {3.4e38f, "3.4e+38"},
      {-2.0f / 3.0f, "-0.6666667"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(eng::FormatFloatG7(value), text) << text;
}

TEST(TextNumber, FixedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The minus sign goes when the rounded result is zero, so -0.001 at two decimals gives "0.00",
  // while -1.5 keeps its sign.
  const Case cases[] = {
      {3.14159, 2, "3.14"},
      {3.14159, 0, "3"},
      {2.5, 0, "2"},       // exact half: to even
      {1.005, 2, "1.00"},  // 1.005 is stored as 1.00499...
      {-1.5, 1, "-1.5"},
      {-0.001, 2, "0.00"},
      {-0.0, 1, "0.0"},
      {7.0, 3, "7.000"},
      {1e20, 1, "100000000000000000000.0"},
      {0.5, -3, "0"},  // negative decimal count treated as 0
  };
  for (const Case& c : cases) EXPECT_EQ(eng::FormatFixed(c.value, c.decimals), c.text) << c.text;
  // DBL_MAX has 309 digits before the point; the point and two decimals add 3.
  EXPECT_EQ(eng::FormatFixed(DBL_MAX, 2).size(), 309u + 3u) << "huge values fit";
}

TEST(TextNumber, Integers) {
  // LLONG_MIN has no positive counterpart, so a formatter that simply negated it first would
  // overflow.
  EXPECT_EQ(eng::FormatInt(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(eng::FormatInt(0), "0");

  // Whitespace is dropped at the ends only, one sign is allowed, and the rest must be decimal
  // digits to the last character. A leading zero does not mean octal, and out-of-range values give
  // nullopt instead of wrapping or clamping.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"+5", 5},
      {"\t12\n", 12},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},  // overflow
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5", std::nullopt},
      {"1 2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(eng::ParseInt(text), expected) << '"' << text << '"';

  EXPECT_EQ(eng::ParseInt64("9223372036854775807"), LLONG_MAX);
  EXPECT_EQ(eng::ParseInt64(" -9223372036854775808 "), LLONG_MIN);
  EXPECT_EQ(eng::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(TextNumber, ParseFloatAcceptsAndRejects) {
  // Digits may be missing on one side of the point, but an exponent needs digits both before and
  // after its "e". A nonzero number too small for a float is refused instead of becoming 0.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"1.5", 1.5f},
      {" 2.5e3 ", 2500.0f},
      {"+1", 1.0f},
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {"1E-7", 1e-7f},
      {"1,5", std::nullopt},  // ',' is never a decimal point
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5f", std::nullopt},
      {"1..5", std::nullopt},
      {"1 .5", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"0x1p3", std::nullopt},
      {"+-1", std::nullopt},
      {"3.5e38", std::nullopt},  // above FLT_MAX
      {"1e-50", std::nullopt},   // underflows to zero
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(eng::ParseFloat(text), expected) << '"' << text << '"';

  // A written zero is not an underflow: it parses, and keeps its sign. signbit is needed because
  // -0.0f == 0.0f.
  EXPECT_TRUE(std::signbit(eng::ParseFloat("-0").value()));
  // The float parser refuses this same text, so the double parser must not go through float.
  EXPECT_EQ(eng::ParseDouble("3.5e38"), 3.5e38) << "fits a double";
  EXPECT_EQ(eng::ParseDouble("1e309"), std::nullopt);
  EXPECT_EQ(eng::ParseDouble("1,5"), std::nullopt);
}

TEST(TextNumber, ParseBool) {
  // Case and outer whitespace are ignored, but the whole word must match. nullopt means "not a
  // bool" and is distinct from a parsed false.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"true", true},        {"FALSE", false},        {" True\n", true},  {"false", false},
      {"1", std::nullopt},   {"yes", std::nullopt},   {"", std::nullopt}, {"truex", std::nullopt},
      {"tru", std::nullopt}, {"t rue", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(eng::ParseBool(text), expected) << '"' << text << '"';
}

}  // namespace
