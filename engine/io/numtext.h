#pragma once
// Number text that does not depend on the C locale: '.' is always the decimal point, so
// settings, saves and peer messages read the same on every machine.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Shortest text that reads back to exactly the same value ("0.1", "1e-07", "-0", "inf",
// "nan").
std::string FormatFloat(float v);
std::string FormatDouble(double v);
// Like printf "%.7g": 7 significant digits, trailing zeros dropped, exponent form
// "1e-05" / "1.234568e+08" for very small or large values.
std::string FormatFloatG7(float v);
// `decimals` digits after the point (clamped to 0..30). A result that rounds to zero has
// no minus sign ("0.00", not "-0.00").
std::string FormatFixed(double v, int decimals);
std::string FormatInt(long long v);

// Number parsers accept surrounding spaces/tabs/line breaks and an optional '+' or '-';
// anything else (junk, empty text, a ',' decimal point, out of range) gives nullopt.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
// Decimal or exponent form ("1.5", ".5", "2.", "1e-7"); also "inf" and "nan" so every
// FormatFloat result reads back. Values out of range, including ones that underflow to
// zero, fail.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace eng
