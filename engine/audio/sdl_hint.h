#pragma once
// An SDL hint set for one call and put back as it was afterwards.
#include <SDL.h>

#include <optional>
#include <string>

namespace eng::detail {

class ScopedHint {
 public:
  // A null value leaves the hint alone.
  ScopedHint(const char* name, const char* value) : name_(name) {
    if (!value) return;
    if (const char* before = SDL_GetHint(name)) before_ = before;
    SDL_SetHint(name, value);
    set_ = true;
  }
  ~ScopedHint() {
    if (!set_) return;
    if (before_)
      SDL_SetHint(name_, before_->c_str());
    else
      SDL_ResetHint(name_);
  }
  ScopedHint(const ScopedHint&) = delete;
  ScopedHint& operator=(const ScopedHint&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
  bool set_ = false;
};

}  // namespace eng::detail
