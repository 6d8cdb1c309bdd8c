#pragma once
// The playthrough driver: `banneret --script FILE` plays a script of steps, one per line,
// as a player's hands would (clicks on named controls, keys, taps), waiting for scenes and
// windows, each step within a limit of game seconds. See docs/driver.md.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace script {

// The default limit of a step, in game seconds.
inline constexpr double kDefaultLimit = 120;

// One line of the script.
struct Step {
  int line = 0;
  std::string name;
  std::vector<std::string> words;  // after the name, without `limit S`
  double limit = kDefaultLimit;
  std::string text;  // the line as written, for messages
};

// What a step says after one call: done, wait for another frame, or failed.
struct Result {
  enum Kind { done, wait, fail } kind = done;
  std::string message;
  static Result Done() { return {}; }
  static Result Wait() { return {wait, {}}; }
  static Result Fail(std::string m) { return {fail, std::move(m)}; }
};

class Driver;

// What a step's function gets each call.
struct Call {
  Driver& driver;
  const Step& step;
  int calls = 0;       // earlier calls of this step (0 on the first)
  double seconds = 0;  // game seconds since the step began
  // A wait step says what it sees, for the message when its limit runs out.
  std::string* seen;
  // A step keeps what it found on its first call here (a point to click, a text).
  eng::Vector2* point;
  // A step of several frames counts its stages here (0 on the first call).
  int* stage;
};

using StepFn = std::function<Result(Call&)>;
// A check of a step's words when the script is read; an error text, or empty.
using CheckFn = std::function<std::string(const Step&)>;

struct StepKind {
  StepFn run;
  int min_words = 0;
  int max_words = 0;  // -1: any
  std::string usage;  // the words it takes, for messages
  CheckFn check;
};

namespace Steps {
// Registers a step; a later one of the same name replaces it.
void Add(const std::string& name, StepFn fn, int min_words = 0, int max_words = -1, std::string usage = "",
         CheckFn check = {});
const StepKind* Find(const std::string& name);
}  // namespace Steps

// Splits a line into words: blanks part them, `#` outside quotes starts a comment, a "…"
// word may hold blanks. An error text when a quote is left open.
std::optional<std::string> SplitWords(const std::string& line, std::vector<std::string>& words);

// Reads a script; the steps, or the first error as "script line N: …".
struct Parsed {
  std::vector<Step> steps;
  std::string error;
};
Parsed Parse(const std::string& text);

// A path of the data folder from a script's word; an error for absolute paths and `..`.
std::optional<std::string> RefusePath(const std::string& word);
std::filesystem::path DataPath(const std::string& word);

// A number from a word: whole, or with a fraction.
std::optional<double> Number(const std::string& word);

// Runs the steps frame by frame: Poll before each frame, Advance after it.
class Driver {
 public:
  enum class State { running, passed, failed };

  Driver(std::vector<Step> steps, bool windowed);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs the current step and every step after it that finishes at once; running while one
  // waits for frames.
  State Poll();
  // After a frame of `dt` game seconds.
  void Advance(double dt);
  // The game quit before the script ended.
  void Quit();

  State state() const { return state_; }
  // Game seconds and frames since the run began.
  double elapsed() const { return elapsed_; }
  long long frames() const { return frames_; }
  const std::string& failure() const { return failure_; }
  bool windowed() const { return windowed_; }

  // A standing rule, as a player's reflex: whenever `when` holds between two steps' frames,
  // `step` runs first (within its own limit), then the script goes on where it was.
  void AddReflex(std::function<bool()> when, Step step);

  // Scenes loaded since the run began, in order; wait-scene takes them one by one.
  const std::vector<std::string>& loaded() const { return loaded_; }
  size_t& loaded_cursor() { return loaded_cursor_; }

 private:
  std::vector<Step> steps_;
  size_t current_ = 0;
  int calls_ = 0;
  double seconds_ = 0;
  std::string seen_;
  eng::Vector2 point_;
  int stage_ = 0;
  double elapsed_ = 0;
  long long frames_ = 0;
  State state_ = State::running;
  std::string failure_;
  bool windowed_ = false;
  std::vector<std::string> loaded_;
  size_t loaded_cursor_ = 0;
  int listener_ = -1;

  struct Reflex {
    std::function<bool()> when;
    Step step;
  };
  struct Running {
    int calls = 0;
    double seconds = 0;
    std::string seen;
    eng::Vector2 point;
    int stage = 0;
  };
  std::vector<Reflex> reflexes_;
  std::optional<size_t> reflex_;  // the reflex running now
  Running reflex_state_;

  // Runs the reflex due or running; true while it holds the frame.
  bool RunReflex();
  void Fail(const Step& step, const std::string& message);
};

}  // namespace script
