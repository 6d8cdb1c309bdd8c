#pragma once
// Helpers of the slot and profile fuzz tests: edits that keep a document well-formed, so
// they reach the readers rather than the parser, and the difference between a mutated
// text and its seed, short enough for a failure message.
#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/mutator.h"

namespace test {

// One to three edits of an XML text that leave it well-formed: a value (attribute or
// element text) replaced by an edge value or nudged by one, an attribute dropped, or a
// line (one element in the pretty-printed form) dropped or repeated.
inline std::string MutateValues(std::string_view in, Mutator& m) {
  static constexpr std::string_view kValues[] = {
      "-1",         "0",           "1",           "2",   "3",   "4",    "5",     "6",    "7",
      "9",          "10",          "100",         "256", "-99", "nan",  "inf",   "-inf", "1e39",
      "1e-45",      "0.5",         "-0",          "",    " ",   "true", "false", "True", "2147483647",
      "2147483648", "-2147483648", "99999999999", "+1",  " 1",  "0x10", "x",
  };
  std::string s(in);
  // Value spans: between =" and ", and non-blank text between > and <.
  auto values = [&] {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == '=' && s[i + 1] == '"') {
        const size_t end = s.find('"', i + 2);
        if (end == std::string::npos) break;
        out.emplace_back(i + 2, end);
        i = end;
      } else if (s[i] == '>' && s[i + 1] != '<' && s[i + 1] != '\n') {
        const size_t end = s.find('<', i + 1);
        if (end == std::string::npos) break;
        out.emplace_back(i + 1, end);
        i = end - 1;
      }
    }
    return out;
  };
  auto lines = [&] {
    std::vector<std::pair<size_t, size_t>> out;  // [begin, end) including the newline
    for (size_t b = 0; b < s.size();) {
      size_t e = s.find('\n', b);
      e = e == std::string::npos ? s.size() : e + 1;
      out.emplace_back(b, e);
      b = e;
    }
    return out;
  };
  for (int edits = 1 + m.Below(3); edits > 0; --edits) {
    const int kind = m.Below(10);
    if (kind < 7) {
      const auto spans = values();
      if (spans.empty()) continue;
      const auto [b, e] = spans[static_cast<size_t>(m.Below(static_cast<int>(spans.size())))];
      std::string value;
      if (kind < 5) {
        value = kValues[m.Below(static_cast<int>(std::size(kValues)))];
      } else {  // nudged by one, or its sign turned
        const std::string old = s.substr(b, e - b);
        long long n = 0;
        try {
          n = std::stoll(old);
        } catch (...) {
        }
        value = std::to_string(kind == 5 ? n + (m.Below(2) ? 1 : -1) : n == LLONG_MIN ? n : -n);
      }
      s.replace(b, e - b, value);
    } else if (kind == 7) {  // an attribute dropped
      const auto spans = values();
      if (spans.empty()) continue;
      const auto [b, e] = spans[static_cast<size_t>(m.Below(static_cast<int>(spans.size())))];
      if (b < 2 || s[b - 1] != '"') continue;
      size_t name = b - 2;
      while (name > 0 && s[name - 1] != ' ') --name;
      if (name == 0) continue;
      s.erase(name - 1, e + 1 - (name - 1));
    } else {
      const auto all = lines();
      if (all.size() < 3) continue;
      // Not the declaration, the root's first line or its last.
      const auto [b, e] = all[1 + static_cast<size_t>(m.Below(static_cast<int>(all.size()) - 2))];
      if (kind == 8)
        s.erase(b, e - b);
      else
        s.insert(e, s.substr(b, e - b));
    }
  }
  return s;
}

// Where `to` parts from `from`: the changed span of each after the common head and tail,
// with a little context.
inline std::string Difference(const std::string& from, const std::string& to) {
  size_t head = 0;
  while (head < from.size() && head < to.size() && from[head] == to[head]) ++head;
  size_t tail = 0;
  while (tail < from.size() - head && tail < to.size() - head &&
         from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
    ++tail;
  const size_t start = head > 40 ? head - 40 : 0;
  auto span = [&](const std::string& s) {
    std::string out = s.substr(start, s.size() - tail - start + std::min<size_t>(tail, 40));
    if (out.size() > 600) out = out.substr(0, 300) + " [...] " + out.substr(out.size() - 300);
    return "\"" + out + "\"";
  };
  return "at byte " + std::to_string(head) + ": " + span(from) + " -> " + span(to);
}

}  // namespace test
