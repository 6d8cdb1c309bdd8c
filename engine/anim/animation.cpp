// The clip player: advancing states, fades and wraps, mixing their poses by layer and
// weight, their events, and the Animation phase that runs every enabled player.
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_internal.h"
#include "engine/anim/events.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace eng {

namespace detail {
namespace {

// The enabled players in the order they were enabled. A player leaving during the pass
// leaves a hole, filled once the pass is over, so the pass visits every other one once.
struct PlayerList {
  std::vector<Animation*> players;
  int passes = 0;
  bool holes = false;
};
PlayerList& Players() {
  static PlayerList list;
  return list;
}

}  // namespace

int AnimationPlayerCount() {
  int n = 0;
  for (Animation* a : Players().players) n += a != nullptr;
  return n;
}

}  // namespace detail

// ---- states ----

float AnimationState::length() const { return clip_ ? clip_->length : 0.0f; }

float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0 ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { time = t * length(); }

WrapMode AnimationState::effectiveWrapMode() const {
  if (wrap_mode != WrapMode::Default) return wrap_mode;
  return clip_ && clip_->wrap_mode != WrapMode::Default ? clip_->wrap_mode : WrapMode::Once;
}

// ---- the player ----

Animation::Animation() = default;

Animation::~Animation() {
  // Normally gone with OnDisable; a player destroyed mid-pass never stays listed.
  auto& list = detail::Players();
  if (registry_index_ >= 0 && registry_index_ < static_cast<int>(list.players.size()) &&
      list.players[registry_index_] == this) {
    list.players[registry_index_] = nullptr;
    list.holes = true;
  }
}

void Animation::Awake() {
  layout_.SetRoot(transform());
  if (clips_added_) return;
  clips_added_ = true;
  if (clip && !has(clip->name)) AddClip(clip, clip->name);
  for (const AssetRef<AnimationClip>& c : clips)
    if (c && !has(c->name)) AddClip(c, c->name);
}

void Animation::OnEnable() {
  auto& list = detail::Players();
  if (registry_index_ < 0) {
    registry_index_ = static_cast<int>(list.players.size());
    list.players.push_back(this);
  }
  if (play_automatically && clip) Play();
}

void Animation::OnDisable() {
  auto& list = detail::Players();
  if (registry_index_ < 0) return;
  if (list.passes > 0) {
    list.players[registry_index_] = nullptr;
    list.holes = true;
  } else {
    Animation* last = list.players.back();
    list.players[registry_index_] = last;
    if (last) last->registry_index_ = registry_index_;
    list.players.pop_back();
  }
  registry_index_ = -1;
}

AnimationState* Animation::Add(const AssetRef<AnimationClip>& c, const std::string& name) {
  for (auto& s : states_)
    if (s->name_ == name) {
      s->clip_ = c;
      return s.get();
    }
  auto s = std::make_unique<AnimationState>();
  s->name_ = name;
  s->clip_ = c;
  s->wrap_mode = wrap_mode;
  states_.push_back(std::move(s));
  return states_.back().get();
}

void Animation::AddClip(const AssetRef<AnimationClip>& c, const std::string& name) {
  if (!c) return;
  Add(c, name.empty() ? c->name : name);
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name_ == name; });
}

AnimationState* Animation::GetState(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void Animation::StartState(AnimationState& s) {
  s.enabled = true;
  s.started_ = true;
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.fade_speed_ = 0;
  s.stop_when_faded_ = false;
  s.started_ = false;
}

bool Animation::Play() {
  if (!clip) return false;
  if (!has(clip->name)) AddClip(clip, clip->name);
  return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* s = GetState(name);
  if (!s) {
    LogOnce(LogLevel::Warning, "Animation on \"" + gameObject()->name + "\": no clip \"" + name + "\" to play");
    return false;
  }
  for (auto& o : states_)
    if (o.get() != s && o->layer == s->layer) StopState(*o);
  s->weight = 1;
  s->fade_speed_ = 0;
  s->stop_when_faded_ = false;
  if (!s->enabled) StartState(*s);
  return true;
}

void Animation::CrossFade(const std::string& name, float fade_length) {
  AnimationState* s = GetState(name);
  if (!s) {
    LogOnce(LogLevel::Warning, "Animation on \"" + gameObject()->name + "\": no clip \"" + name + "\" to cross-fade to");
    return;
  }
  if (!(fade_length > 0)) {
    Play(name);
    return;
  }
  for (auto& o : states_) {
    if (o.get() == s || o->layer != s->layer || !o->enabled) continue;
    o->fade_target_ = 0;
    o->fade_speed_ = o->weight / fade_length;
    o->stop_when_faded_ = true;
    if (o->weight <= 0) StopState(*o);
  }
  if (!s->enabled) {
    s->time = 0;
    s->weight = 0;
    StartState(*s);
  }
  s->fade_target_ = 1;
  s->fade_speed_ = std::fabs(1 - s->weight) / fade_length;
  s->stop_when_faded_ = false;
}

void Animation::Blend(const std::string& name, float target_weight, float fade_length) {
  AnimationState* s = GetState(name);
  if (!s) {
    LogOnce(LogLevel::Warning, "Animation on \"" + gameObject()->name + "\": no clip \"" + name + "\" to blend");
    return;
  }
  if (!s->enabled) {
    s->time = 0;
    s->weight = 0;
    StartState(*s);
  }
  s->stop_when_faded_ = false;
  if (!(fade_length > 0)) {
    s->weight = target_weight;
    s->fade_speed_ = 0;
    return;
  }
  s->fade_target_ = target_weight;
  s->fade_speed_ = std::fabs(target_weight - s->weight) / fade_length;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

void Animation::Rewind() {
  for (auto& s : states_) s->time = 0;
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
  AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::culled() const {
  if (culling_type != AnimationCullingType::BasedOnRenderers) return false;
  if (!Rendering::AnyVisible()) return true;  // headless, or nothing in view
  // A walk of its own and a type check by the declared types: this runs for every culled
  // player each frame, and a search of the children per call allocates at every level.
  static std::vector<const Transform*> stack;
  stack.clear();
  stack.push_back(transform());
  const TypeInfo& renderer = Renderer::StaticInfo();
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const Object* o = t->gameObject();
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (c->Info().IsA(renderer) && static_cast<const Renderer*>(c.get())->isVisible()) return false;
    for (const Transform* child : t->children()) stack.push_back(child);
  }
  return true;
}

void Animation::Sample() { WriteCurrentPose(); }

void Animation::WriteCurrentPose() {
  if (!layout_.root()) layout_.SetRoot(transform());
  // Bind first: the slots grow as clips bind.
  std::vector<Part>& parts = parts_;
  parts.clear();
  for (const auto& s : states_)
    if (s->enabled && s->clip_ && s->weight > 0) parts.push_back({s.get(), nullptr, s->weight});
  if (parts.empty()) return;
  for (Part& p : parts) p.slots = &layout_.Bind(*p.state->clip_);
  const int n = layout_.size();

  // Higher layers take their share first; a layer's weights past 1 are scaled to 1, and
  // what a layer leaves goes to the ones below.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.state->layer > b.state->layer; });
  float remaining = 1;
  for (size_t i = 0; i < parts.size();) {
    size_t j = i;
    float total = 0;
    while (j < parts.size() && parts[j].state->layer == parts[i].state->layer) total += parts[j++].weight;
    const float scale = (total > 1 ? 1 / total : 1) * remaining;
    for (size_t k = i; k < j; ++k) parts[k].weight *= scale;
    remaining -= std::min(total, 1.0f) * remaining;
    if (remaining < 0) remaining = 0;
    i = j;
  }

  auto local = [](const AnimationState& s) { return s.clip_->LocalTime(s.time, s.effectiveWrapMode()); };
  if (parts.size() == 1 && parts[0].weight >= 1) {
    pose_.Clear(n);
    SampleClip(*parts[0].state->clip_, local(*parts[0].state), *parts[0].slots, pose_);
  } else {
    mix_.Begin(n);
    for (const Part& p : parts) {
      if (!(p.weight > 0)) continue;
      scratch_.Clear(n);
      SampleClip(*p.state->clip_, local(*p.state), *p.slots, scratch_);
      mix_.Add(scratch_, p.weight);
    }
    mix_.Resolve(layout_, pose_);
  }
  WritePose(pose_, layout_);
}

void Animation::Evaluate(float dt) {
  // Taken out for the step: an event's method may evaluate or edit this player.
  std::vector<Step> steps = std::move(steps_);
  std::vector<AnimationState*> ended = std::move(ended_);
  steps.clear();
  ended.clear();
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    const float from = s.time;
    const bool start = s.started_;
    s.started_ = false;
    s.time += s.speed * dt;
    if (s.fade_speed_ > 0) {
      s.weight = Mathf::MoveTowards(s.weight, s.fade_target_, s.fade_speed_ * dt);
      if (s.weight == s.fade_target_) s.fade_speed_ = 0;
    }
    const WrapMode wrap = s.effectiveWrapMode();
    const float len = s.length();
    bool ends = false;
    if (wrap == WrapMode::Once && (s.speed >= 0 ? s.time >= len : s.time <= 0)) {
      // The last pose is the end's; the state then rewinds and stops.
      s.time = s.speed >= 0 ? len : 0;
      ends = true;
    }
    if (s.clip_ && s.weight > 0) steps.push_back({s.clip_, from, s.time, s.weight, wrap, start});
    if (ends || (s.stop_when_faded_ && s.fade_speed_ == 0 && s.weight <= 0)) ended.push_back(&s);
  }
  if (!culled()) WriteCurrentPose();
  for (AnimationState* s : ended) StopState(*s);
  // Events last, so their methods see this frame's pose; they fire when culled too, as
  // game logic waits on them.
  for (const Step& st : steps) {
    if (!st.clip) continue;
    DeliverClipEvents(*gameObject(), *st.clip, st.from, st.to, st.weight, st.wrap, st.from_start);
  }
  steps.clear();
  ended.clear();
  steps_ = std::move(steps);
  ended_ = std::move(ended);
}

void Animation::EvaluateAll(float dt) {
  auto& list = detail::Players();
  ++list.passes;
  for (size_t i = 0; i < list.players.size(); ++i) {
    Animation* a = list.players[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    Runtime::Get().SafeCall(*a, "Animation", [a, dt] { a->Evaluate(dt); });
  }
  if (--list.passes == 0 && list.holes) {
    std::erase(list.players, nullptr);
    for (size_t i = 0; i < list.players.size(); ++i) list.players[i]->registry_index_ = static_cast<int>(i);
    list.holes = false;
  }
}

namespace services {

void InstallAnimation(Runtime& rt) {
  rt.AddPhaseHook(Phase::Animation, [] { Animation::EvaluateAll(Time::deltaTime()); }, "animation");
}

void ResetAnimation() {
  // The objects went first, each player leaving the list as it was disabled.
  auto& list = detail::Players();
  list.players.clear();
  list.holes = false;
}

}  // namespace services

}  // namespace eng
