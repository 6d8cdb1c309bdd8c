#pragma once
// Step-by-step routines: C++20 coroutines owned by a behaviour that wait on time, frames,
// fixed steps or a condition. Written as
//   eng::Routine Blink() { while (true) { co_await eng::WaitForSeconds{0.5f}; ... } }
// and started with StartRoutine(Blink()). A routine runs at once up to its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };
  Kind kind = Kind::None;
  double due = 0;                   // Seconds: scaled time; RealSeconds: real time
  std::function<bool()> condition;  // Until
  long long frame = 0;              // frame in which it began waiting
  long long fixed_step = 0;         // fixed-step count when it began waiting
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Identifies a started routine, for StopRoutine. Zero is none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

namespace detail {
double ScaledTimeNow();
double RealTimeNow();
long long FrameNow();
long long FixedStepNow();

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame, after the per-frame calls.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, detail::FrameNow(), 0};
  }
};

// Scaled seconds: frozen while the time scale is 0.
struct WaitForSeconds : detail::WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds = 0;
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, detail::ScaledTimeNow() + seconds, {}, detail::FrameNow(), 0};
  }
};

// Real seconds: run on while the game is paused.
struct WaitForSecondsRealtime : detail::WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds = 0;
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealSeconds, detail::RealTimeNow() + seconds, {}, detail::FrameNow(), 0};
  }
};

// At the end of the current frame, after drawing.
struct WaitForEndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, {}, detail::FrameNow(), 0};
  }
};

// After the next fixed step's fixed-step calls.
struct WaitForFixedStep : detail::WaitBase {
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::FixedStep, 0, {}, detail::FrameNow(), detail::FixedStepNow()};
  }
};

// Checked once a frame, from the next frame on.
struct WaitUntil : detail::WaitBase {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Until, 0, condition, detail::FrameNow(), 0};
  }
};

struct WaitWhile : detail::WaitBase {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(Routine::Handle h) const {
    auto c = condition;
    h.promise().wait = {RoutineWait::Kind::Until, 0, [c] { return !c(); }, detail::FrameNow(), 0};
  }
};

}  // namespace eng
