#pragma once
// Seeded mutations of a file's bytes, for the readers' fuzz tests. A short run goes with
// every test run; BANNERET_FUZZ_RUNS=N runs N mutations per seed file instead, and
// BANNERET_FUZZ_SEED picks another seed, so a long run can be done by hand.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace test {

// Mutations per seed file: the variable, else `fallback`.
inline int FuzzRuns(int fallback) {
  if (const char* v = std::getenv("BANNERET_FUZZ_RUNS")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return static_cast<int>(n);
  }
  return fallback;
}

inline uint32_t FuzzSeed(uint32_t fallback = 12345) {
  if (const char* v = std::getenv("BANNERET_FUZZ_SEED")) return static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
  return fallback;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  // One to four edits of `in`: byte flips, cuts, inserts, copies of a span, a number
  // swapped for an extreme one, or the tail dropped.
  std::string Mutate(std::string_view in) {
    std::string s(in);
    const int edits = 1 + Below(4);
    for (int e = 0; e < edits; ++e) Edit(s);
    return s;
  }

  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  std::mt19937& rng() { return rng_; }

 private:
  void Edit(std::string& s) {
    static constexpr std::string_view kNumbers[] = {"-1",  "0",   "2147483647", "-2147483648", "99999999999",
                                                    "nan", "inf", "-inf",       "1e39",        "0.5"};
    static constexpr std::string_view kTokens[] = {"<", ">", "\"", "/", "=", "{", "}", "[", "]", ",", ":", "\\u0000"};
    const size_t n = s.size();
    switch (Below(n == 0 ? 1 : 8)) {
      case 0: {  // insert a token
        const auto& t = kTokens[Below(std::size(kTokens))];
        s.insert(Pos(n + 1), t);
        break;
      }
      case 1: {  // flip one bit
        const size_t at = Pos(n);
        s[at] = static_cast<char>(s[at] ^ (1u << Below(8)));
        break;
      }
      case 2: {  // cut a span
        const size_t at = Pos(n);
        s.erase(at, 1 + Below(16));
        break;
      }
      case 3: {  // copy a span elsewhere
        const size_t at = Pos(n);
        const std::string span = s.substr(at, 1 + Below(32));
        s.insert(Pos(s.size() + 1), span);
        break;
      }
      case 4:
      case 5: {  // a run of digits becomes an extreme number
        size_t at = Pos(n);
        while (at < s.size() && !(s[at] >= '0' && s[at] <= '9')) ++at;
        if (at == s.size()) break;
        size_t end = at;
        while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.')) ++end;
        if (at > 0 && s[at - 1] == '-') --at;
        s.replace(at, end - at, kNumbers[Below(std::size(kNumbers))]);
        break;
      }
      case 6:  // drop the tail
        s.resize(Pos(n));
        break;
      default:  // a random byte somewhere
        s.insert(Pos(n + 1), 1, static_cast<char>(Below(256)));
        break;
    }
  }

  size_t Pos(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

  std::mt19937 rng_;
};

}  // namespace test
