// The script's reading and the run of its steps.
#include "script/script_driver.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/numtext.h"

namespace script {

namespace {

// Step files register from static initialisers, whose order across files is not fixed; a table
// local to the function is built on first use, whichever file comes first.
std::map<std::string, StepKind>& Table() {
  static std::map<std::string, StepKind> table;
  return table;
}

// Stream formatting drops trailing zeros: 120 shows as "120", where std::to_string would give
// "120.000000".
std::string Shown(double seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

}  // namespace

void Steps::Add(const std::string& name, StepFn fn, int min_words, int max_words, std::string usage, CheckFn check) {
  Table()[name] = StepKind{std::move(fn), min_words, max_words, std::move(usage), std::move(check)};
}

const StepKind* Steps::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

// On an error `words` keeps what was read so far. An empty pair of quotes gives an empty word,
// which still counts as a word.
std::optional<std::string> SplitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return "a quote is not closed";
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
      if (i < n && !blank(line[i]) && line[i] != '#') return "a quoted word runs into the next";
    } else {
      // A `#` ends an unquoted word even with no blank before it: `abc#d` gives `abc`. A name that
      // holds one needs quotes.
      while (i < n && !blank(line[i]) && line[i] != '#') {
        if (line[i] == '"') return "a quote inside a word";
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return std::nullopt;
}

// Infinity and NaN are refused as well, so callers may compare and convert the result without
// testing for them.
std::optional<double> Number(const std::string& word) {
  if (word.empty()) return std::nullopt;
  auto v = eng::ParseDouble(word);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return *v;
}

// Whole path parts are compared with `..`: "a/../b" is refused, "a..b" passes. The result is the
// error text, or nothing when the word is accepted.
std::optional<std::string> RefusePath(const std::string& word) {
  if (word.empty()) return "an empty path";
  const std::filesystem::path p(word);
  if (p.is_absolute() || word[0] == '/' || word[0] == '\\') return "\"" + word + "\" is absolute: paths are in the data folder";
  for (const auto& part : p)
    if (part == "..") return "\"" + word + "\" leaves the data folder (..)";
  if (word.find('\\') != std::string::npos) return "\"" + word + "\" holds a backslash";
  return std::nullopt;
}

// Joining an absolute word would replace the data folder instead of extending it, so steps run
// RefusePath on the word when the script is read.
std::filesystem::path DataPath(const std::string& word) { return eng::DataDir() / word; }

Parsed Parse(const std::string& text) {
  Parsed out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches the file.
    ++number;
    std::vector<std::string> words;
    auto fail = [&](const std::string& m) {
      out.error = "script line " + std::to_string(number) + ": " + m;
      out.steps.clear();
    };
    if (auto e = SplitWords(line, words)) {
      fail(*e);
      return out;
    }
    if (words.empty()) continue;
    Step step;
    step.line = number;
    step.name = words[0];
    words.erase(words.begin());
    const StepKind* kind = Steps::Find(step.name);
    if (!kind) {
      fail("unknown step \"" + step.name + "\"");
      return out;
    }
    // `press Go limit 5` leaves the words Go, limit, 5 here; the last two go and the step keeps
    // Go. It comes before the count of words, which must not include them.
    if (words.size() >= 2 && words[words.size() - 2] == "limit") {
      auto s = Number(words.back());
      if (!s || *s <= 0) {
        fail("limit takes game seconds above 0, not \"" + words.back() + "\"");
        return out;
      }
      step.limit = *s;
      words.resize(words.size() - 2);
    }
    step.words = std::move(words);
    step.text = step.name;
    for (const auto& w : step.words) step.text += " " + (w.find(' ') == std::string::npos ? w : "\"" + w + "\"");
    const int count = static_cast<int>(step.words.size());
    if (count < kind->min_words || (kind->max_words >= 0 && count > kind->max_words)) {
      fail(step.name + " takes " + (kind->usage.empty() ? "no words" : kind->usage));
      return out;
    }
    // Runs after the count test, so a check may index the words up to min_words.
    if (kind->check)
      if (std::string e = kind->check(step); !e.empty()) {
        fail(step.name + ": " + e);
        return out;
      }
    out.steps.push_back(std::move(step));
  }
  return out;
}

Driver::Driver(std::vector<Step> steps, bool windowed) : steps_(std::move(steps)), windowed_(windowed) {
  // The listener holds `this`, so the driver must stay at its address, and the destructor must
  // take the listener away.
  listener_ = eng::SceneManager::AddLoadedListener([this](const std::string& s) { loaded_.push_back(s); });
  if (steps_.empty()) state_ = State::passed;
}

Driver::~Driver() {
  if (listener_ >= 0) eng::SceneManager::RemoveLoadedListener(listener_);
}

void Driver::Fail(const Step& step, const std::string& message) {
  failure_ = "script line " + std::to_string(step.line) + " (" + step.text + "): " + message;
  state_ = State::failed;
}

void Driver::AddReflex(std::function<bool()> when, Step step) { reflexes_.push_back({std::move(when), std::move(step)}); }

// Called at the start of each round of Poll. True ends the round, also after a failure, so the
// script's own step is not called while a rule runs.
bool Driver::RunReflex() {
  // Only between a step's own clicks: a step part-way through one keeps it whole.
  if (!reflex_ && stage_ == 0)
    for (size_t i = 0; i < reflexes_.size() && !reflex_; ++i)
      if (reflexes_[i].when()) {
        // The rule added first wins when several are due.
        reflex_ = i;
        reflex_state_ = {};
        eng::LogInfo("script: " + reflexes_[i].step.text + " (line " + std::to_string(reflexes_[i].step.line) + ")");
      }
  if (!reflex_) return false;
  // This refers into reflexes_, so a step run as a rule must not add another: the vector could
  // move.
  const Step& step = reflexes_[*reflex_].step;
  Running& r = reflex_state_;
  if (r.calls > 0 && r.seconds > step.limit + 1e-9) {
    Fail(step, "not reached within " + Shown(step.limit) + " s" + (r.seen.empty() ? "" : " (" + r.seen + ")"));
    return true;
  }
  Call call{*this, step, r.calls, r.seconds, &r.seen, &r.point, &r.stage};
  const Result result = Steps::Find(step.name)->run(call);
  ++r.calls;
  if (result.kind == Result::fail) {
    Fail(step, result.message);
    return true;
  }
  if (result.kind == Result::wait) return true;
  reflex_.reset();
  // The step waits a frame: what the rule closed may hold the input until then, and another
  // rule may be due by then (the advert that came as the closed window went).
  return true;
}

Driver::State Driver::Poll() {
  while (state_ == State::running) {
    if (RunReflex()) break;
    const Step& step = steps_[current_];
    const StepKind* kind = Steps::Find(step.name);
    // The first call is made whatever the limit. The small margin absorbs the rounding of many
    // added frame times.
    if (calls_ > 0 && seconds_ > step.limit + 1e-9) {
      Fail(step, "not reached within " + Shown(step.limit) + " s" + (seen_.empty() ? "" : " (" + seen_ + ")"));
      break;
    }
    Call call{*this, step, calls_, seconds_, &seen_, &point_, &stage_};
    Result r = kind->run(call);
    ++calls_;
    if (r.kind == Result::fail) {
      Fail(step, r.message);
      break;
    }
    if (r.kind == Result::wait) break;
    // The next step starts from clean state and, unless a rule is due, runs in this same frame.
    ++current_;
    calls_ = 0;
    seconds_ = 0;
    seen_.clear();
    point_ = {};
    stage_ = 0;
    if (current_ >= steps_.size()) state_ = State::passed;
  }
  return state_;
}

void Driver::Advance(double dt) {
  elapsed_ += dt;
  ++frames_;
  if (state_ != State::running) return;
  // One clock runs at a time: time spent in a rule does not use up the waiting step's limit.
  if (reflex_)
    reflex_state_.seconds += dt;
  else
    seconds_ += dt;
}

void Driver::Quit() {
  // While the state is running, current_ is a valid index.
  if (state_ == State::running) Fail(steps_[current_], "the game quit before the script ended");
}

}  // namespace script
