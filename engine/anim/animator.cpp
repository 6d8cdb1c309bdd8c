/*
 * Runs a layered animation state machine for every enabled Animator and writes the blended result
 * to its bones. A hook in the animation phase calls EvaluateAll, which calls Evaluate on each
 * registered Animator: bind the controller, step the layers, then, unless culled, sample the pose,
 * write it and run the look-at. Setters, Play and CrossFade store a parameter or a request, and
 * the next step acts on it. The run-time arrays layers_ and params_ share their indexes with the
 * bound controller's arrays, so Bind has to succeed before they are used.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/events.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace eng {

namespace {

// The enabled Animators in the order they were enabled; a disabled one leaves a hole that
// the next pass closes.
std::vector<Animator*>& Registry() {
  // Holds plain pointers and owns nothing. An Animator remembers its slot in registry_index_, so
  // it can blank its own entry without a search.
  static std::vector<Animator*> list;
  return list;
}

// The article is part of the text because Param splices it into its warning, as in "is a float,
// not a bool".
const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "a float";
    case AnimatorControllerParameterType::Int: return "an int";
    case AnimatorControllerParameterType::Bool: return "a bool";
    case AnimatorControllerParameterType::Trigger: return "a trigger";
  }
  return "?";
}

// A null clip counts as one that does not loop, so Info can pass a state's motion without testing
// it first.
bool Loops(const AnimationClip* clip) {
  return clip && (clip->wrap_mode == WrapMode::Loop || clip->wrap_mode == WrapMode::PingPong);
}

// How a state's running time maps to its clip: a clip that does not loop holds its end.
WrapMode StateWrap(const AnimationClip& clip) { return Loops(&clip) ? clip.wrap_mode : WrapMode::ClampForever; }

// The size test comes first because s.size() - end.size() would wrap around for a shorter s. The
// casts are needed since std::tolower is undefined for negative char values. "rig_HEAD" ends with
// "Head" here.
bool EndsWithNoCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) !=
        std::tolower(static_cast<unsigned char>(end[i])))
      return false;
  return true;
}

}  // namespace

// Accepts the bare state name or the name with its layer in front: state "Run" in layer "Base"
// answers to "Run" and to "Base.Run", the two hashes that Bind stores.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = AnimatorStringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }

Animator::Animator() = default;
// Blanks the slot instead of erasing it: EvaluateAll may be walking the list right now, and
// erasing would shift the entries whose indexes other Animators hold.
Animator::~Animator() {
  if (registry_index_ >= 0) Registry()[registry_index_] = nullptr;
}

// ---- life ----

void Animator::Awake() { Bind(); }

// Goes to the end of the list, so Animators run in the order of their last enabling. Only a return
// from being disabled resets the state machine; with keepAnimatorStateOnDisable its states, times
// and parameters carry on where they stopped.
void Animator::OnEnable() {
  registry_index_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
  if (was_disabled_ && !keepAnimatorStateOnDisable && bound_) ResetState();
  was_disabled_ = false;
}

// Setting the index to -1 keeps the destructor from blanking a slot that may by then belong to
// another Animator.
void Animator::OnDisable() {
  if (registry_index_ >= 0) Registry()[registry_index_] = nullptr;
  registry_index_ = -1;
  was_disabled_ = true;
}

// Works in two passes: the first closes the holes and renews the stored indexes, the second
// evaluates. Closing them during the second pass would move entries while callbacks enable and
// disable Animators.
void Animator::EvaluateAll(float dt) {
  auto& list = Registry();
  size_t kept = 0;
  // With the list [A, null, C], A keeps index 0 and C moves from 2 to 1. The write position is
  // never ahead of the read position, so no entry is overwritten before it has been read.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) {
      list[i]->registry_index_ = static_cast<int>(kept);
      list[kept++] = list[i];
    }
  list.resize(kept);
  Runtime& rt = Runtime::Get();
  // Animators enabled by this pass's calls wait for the next frame.
  const size_t n = list.size();
  // The pointer is read afresh in each round, because an earlier Animator's calls may have
  // disabled this one and blanked its slot. Walking by index also survives a push_back that
  // reallocates the list.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = list[i];
    if (!a) continue;
    rt.SafeCall(*a, "Animator", [a, dt] { a->Evaluate(dt); });
  }
}

// The delta time is read inside the hook, so each run of the phase gets that frame's value and not
// the one at installation.
void services::InstallAnimator(Runtime& rt) {
  detail::RegisterControllerKind();
  rt.AddPhaseHook(Phase::Animation, [] { Animator::EvaluateAll(Time::deltaTime()); }, "animator");
}

// The Animators left with their objects.
void services::ResetAnimator() { Registry().clear(); }

// Counts the entries that are set, not the list's size, since holes stay in the list until the
// next pass.
int detail::AnimatorCount() {
  int n = 0;
  for (Animator* a : Registry()) n += a ? 1 : 0;
  return n;
}

// ---- binding ----

bool Animator::Bind() {
  // The parameter and layer accessors call this first, so a controller assigned or changed later
  // is picked up at the next use. The result tells the caller whether there is a bound controller
  // to work with.
  AnimatorController* c = runtimeAnimatorController.get();
  if (!c) {
    bound_ = nullptr;
    layers_.clear();
    params_.clear();
    return false;
  }
  // The common way out: same controller, same version, still prepared. Anything else leads to a
  // full rebuild, which also puts parameters and states back to their defaults.
  if (c == bound_ && c->version() == bound_version_ && c->prepared()) return true;
  // A controller swapped by a call from inside the evaluation takes over at the next one.
  if (evaluating_) return bound_ != nullptr;
  std::string error;
  if (!c->prepared() && !c->Prepare(&error)) {
    LogOnce(LogLevel::Error, "Animator: controller \"" + c->name + "\" refused: " + error);
    // The arrays go together with bound_, because their indexes mean nothing without the
    // controller they were sized from.
    bound_ = nullptr;
    layers_.clear();
    params_.clear();
    return false;
  }
  bound_ = c;
  bound_version_ = c->version();

  layout_.SetRoot(transform());
  // From here on layers_[li].states[si] is the run-time side of c->layers[li].states[si]. Clearing
  // before resizing makes every entry new, so no behaviour copy or cached clip slots of the former
  // controller stay behind.
  layers_.clear();
  layers_.resize(c->layers.size());
  for (size_t li = 0; li < c->layers.size(); ++li) {
    const AnimatorControllerLayer& cl = c->layers[li];
    LayerRun& l = layers_[li];
    l.states.resize(cl.states.size());
    for (size_t si = 0; si < cl.states.size(); ++si) {
      const AnimatorState& s = cl.states[si];
      StateRun& r = l.states[si];
      r.name_hash = s.nameHash();
      r.full_hash = AnimatorStringToHash(cl.name + "." + s.name);
      r.tag_hash = AnimatorStringToHash(s.tag);
      // Each Animator runs its own copies, so a value that a behaviour keeps in a field is not
      // shared with other Animators on the same controller. A null prototype or a copy that could
      // not be made is left out.
      for (const auto& proto : s.behaviours)
        if (proto)
          if (auto copy = CloneStateMachineBehaviour(*proto)) r.behaviours.push_back(std::move(copy));
      // The returned slots are not needed yet. The call is made so that layout_ knows the bones of
      // every clip before the masks and pose buffers are sized from it.
      if (s.motion) layout_.Bind(*s.motion);
      for (const BlendTreeChild& ch : s.blend_children)
        if (ch.clip) layout_.Bind(*ch.clip);
    }
  }
  // Masks once every clip's bones have their slots.
  for (size_t li = 0; li < c->layers.size(); ++li)
    if (!c->layers[li].mask.empty()) layers_[li].mask = layout_.MakeMask(c->layers[li].mask);
  root_slot_ = layout_.FindSlot("");
  // The rest pose: what the bones held when bound, for each channel some clip animates.
  rest_.Clear(layout_.size());
  // The channels are gathered over all clips: if one clip moves a bone and another turns it, both
  // bits end up set. Bones without a slot are passed over.
  auto note = [&](const AnimationClip* clip) {
    if (!clip) return;
    const std::vector<int>& slots = layout_.Bind(*clip);
    for (size_t i = 0; i < slots.size() && i < clip->bones.size(); ++i) {
      if (slots[i] < 0) continue;
      const BoneCurves& b = clip->bones[i];
      rest_.bones[slots[i]].channels |= (b.position.empty() ? 0 : kPosePosition) |
                                        (b.rotation.empty() ? 0 : kPoseRotation) | (b.scale.empty() ? 0 : kPoseScale);
    }
  };
  for (const AnimatorControllerLayer& cl : c->layers)
    for (const AnimatorState& s : cl.states) {
      note(s.motion.get());
      for (const BlendTreeChild& ch : s.blend_children) note(ch.clip.get());
    }
  // All three values are read for each bone that was found; the channel bits noted above decide
  // which of them SamplePose hands on.
  for (int i = 0; i < layout_.size(); ++i)
    if (const Transform* t = layout_.transformAt(i)) {
      rest_.bones[i].position = t->localPosition();
      rest_.bones[i].rotation = t->localRotation();
      rest_.bones[i].scale = t->localScale();
    }
  ik_saved_.clear();
  pose_.Clear(layout_.size());
  layer_pose_.Clear(layout_.size());
  scratch_.Clear(layout_.size());
  // The new controller may name other bones, so the next look-at or GetBoneTransform searches
  // again.
  human_found_ = false;
  FindRenderers();
  ResetState();
  return true;
}

// Puts parameters and layers back to the controller's defaults, including weights set with
// SetLayerWeight, and drops a pending Play. No behaviour is called here: clearing entered makes
// the next StepLayer send OnStateEnter for the default state.
void Animator::ResetState() {
  if (!bound_) return;
  params_.assign(bound_->parameters.size(), ParamValue{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const auto& p = bound_->parameters[i];
    params_[i].f = p.defaultFloat;
    params_[i].i = p.defaultInt;
    params_[i].b = p.defaultBool;
  }
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& l = layers_[li];
    // The base layer runs at full weight whatever its defaultWeight says; SetLayerWeight keeps to
    // the same rule.
    l.weight = li == 0 ? 1.0f : bound_->layers[li].defaultWeight;
    l.current = Playing{bound_->layers[li].default_index, 0, 0, true};
    l.next = Playing{};
    l.in_transition = false;
    l.transition_elapsed = l.transition_duration = 0;
    l.request = false;
    l.entered = false;
  }
}

// Forgetting the bound controller defeats the early return in Bind, so bones, rest pose and
// renderers are taken anew even though the controller has not changed.
void Animator::Rebind() {
  bound_ = nullptr;
  human_found_ = false;
  Bind();
}

// Kept as Refs and not as plain pointers, so that culled() can notice a renderer that has since
// gone.
void Animator::FindRenderers() {
  renderers_.clear();
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) renderers_.emplace_back(r);
}

// Tells whether the pose may be skipped this frame. The cheap answers come first: a mode that
// always animates, then a frame in which nothing at all is visible.
bool Animator::culled() const {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return false;
  if (!Rendering::AnyVisible()) return true;  // headless, or nothing in view
  bool stale = false;
  // A known renderer in view settles the answer at once, even if others in the list have gone. The
  // list is gathered again only when none of them was visible.
  for (const Ref<Renderer>& r : renderers_) {
    if (!r) {
      stale = true;
      continue;
    }
    if (r->isVisible()) return false;
  }
  // A body rebuilt under the object brings new renderers.
  if (stale || renderers_.empty()) {
    // An object without any renderer gets here on each call and counts as culled. The cast is
    // needed because the list is a cache refreshed from a const query.
    auto* self = const_cast<Animator*>(this);
    self->FindRenderers();
    for (const Ref<Renderer>& r : renderers_)
      if (r && r->isVisible()) return false;
  }
  return true;
}

// ---- parameters ----

int Animator::Param(std::string_view name, AnimatorControllerParameterType type) const {
  // Turns a name into an index into params_, or -1 when there is no controller, no such parameter
  // or another type; callers test just for the sign. The cast lets const getters bind on first
  // use.
  auto* self = const_cast<Animator*>(this);
  if (!self->Bind()) {
    LogOnce(LogLevel::Warning, "Animator on \"" + gameObject()->name.str() + "\" has no controller to set \"" +
                                   std::string(name) + "\" on");
    return -1;
  }
  const int i = bound_->FindParameter(name);
  if (i < 0) {
    LogOnce(LogLevel::Warning,
            "Animator: controller \"" + bound_->name + "\" has no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  // The type has to match exactly: SetFloat on an int parameter is refused, not converted, since
  // each type lives in its own field of ParamValue.
  if (bound_->parameters[i].type != type) {
    LogOnce(LogLevel::Warning, "Animator: parameter \"" + std::string(name) + "\" of controller \"" + bound_->name +
                                   "\" is " + TypeName(bound_->parameters[i].type) + ", not " + TypeName(type));
    return -1;
  }
  return i;
}

// Without a controller this overload fails silently, while the one by name warns.
int Animator::Param(int id, AnimatorControllerParameterType type) const {
  auto* self = const_cast<Animator*>(this);
  if (!self->Bind()) return -1;
  const int i = bound_->FindParameter(id);
  if (i < 0) {
    LogOnce(LogLevel::Warning,
            "Animator: controller \"" + bound_->name + "\" has no parameter of hash " + std::to_string(id));
    return -1;
  }
  // Goes on through the name, so that the type test and its warning exist in one place.
  return Param(bound_->parameters[i].name, type);
}

// The getters and setters below follow one pattern: take the index first, then touch params_,
// because Param may bind and rebuild that array. A failed lookup reads as false or 0, and a failed
// set changes nothing.
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimatorControllerParameterType::Bool);
  return i >= 0 && params_[i].b;
}
bool Animator::GetBool(int id) const {
  const int i = Param(id, AnimatorControllerParameterType::Bool);
  return i >= 0 && params_[i].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  const int i = Param(name, AnimatorControllerParameterType::Bool);
  if (i >= 0) params_[i].b = value;
}
void Animator::SetBool(int id, bool value) {
  const int i = Param(id, AnimatorControllerParameterType::Bool);
  if (i >= 0) params_[i].b = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorControllerParameterType::Int);
  return i >= 0 ? params_[i].i : 0;
}
int Animator::GetInteger(int id) const {
  const int i = Param(id, AnimatorControllerParameterType::Int);
  return i >= 0 ? params_[i].i : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  const int i = Param(name, AnimatorControllerParameterType::Int);
  if (i >= 0) params_[i].i = value;
}
void Animator::SetInteger(int id, int value) {
  const int i = Param(id, AnimatorControllerParameterType::Int);
  if (i >= 0) params_[i].i = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorControllerParameterType::Float);
  return i >= 0 ? params_[i].f : 0.0f;
}
float Animator::GetFloat(int id) const {
  const int i = Param(id, AnimatorControllerParameterType::Float);
  return i >= 0 ? params_[i].f : 0.0f;
}
namespace {
// Keeps NaN and infinity out of the parameters. With a NaN, BlendWeights would find no pair of
// children to blend and leave all weights at 0, and StateSpeed would pass it on to the state's
// speed.
bool FiniteOrLogged(float v, std::string_view name) {
  if (std::isfinite(v)) return true;
  LogOnce(LogLevel::Warning, "Animator: float \"" + std::string(name) + "\" refused a value that is not finite");
  return false;
}
}  // namespace

// A direct set also stops the damping velocity, so a later damped call starts from rest and not
// with the speed of an earlier movement.
void Animator::SetFloat(std::string_view name, float value) {
  const int i = Param(name, AnimatorControllerParameterType::Float);
  if (i >= 0 && FiniteOrLogged(value, name)) {
    params_[i].f = value;
    params_[i].velocity = 0;
  }
}
void Animator::SetFloat(int id, float value) {
  const int i = Param(id, AnimatorControllerParameterType::Float);
  if (i >= 0 && FiniteOrLogged(value, bound_->parameters[i].name)) {
    params_[i].f = value;
    params_[i].velocity = 0;
  }
}
// Moves the value one step towards the target, so it has to be called repeatedly, with the time
// since the last call, to get there.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = Param(name, AnimatorControllerParameterType::Float);
  if (i >= 0) Damp(params_[i], value, dampTime, deltaTime, name);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  const int i = Param(id, AnimatorControllerParameterType::Float);
  if (i >= 0) Damp(params_[i], value, dampTime, deltaTime, bound_->parameters[i].name);
}
// SmoothDamp updates the velocity it is given, so it works on a copy. Value and velocity are
// stored together or not at all, and a refused result leaves the parameter as it was.
void Animator::Damp(ParamValue& p, float target, float dampTime, float deltaTime, std::string_view name) {
  float velocity = p.velocity;
  const float v = Mathf::SmoothDamp(p.f, target, velocity, dampTime, Mathf::Infinity, deltaTime);
  if (!FiniteOrLogged(v, name) || !std::isfinite(velocity)) return;
  p.f = v;
  p.velocity = velocity;
}
// A trigger is a bool that stays set until a transition takes it or ResetTrigger clears it.
// Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  const int i = Param(name, AnimatorControllerParameterType::Trigger);
  if (i >= 0) params_[i].b = true;
}
void Animator::SetTrigger(int id) {
  const int i = Param(id, AnimatorControllerParameterType::Trigger);
  if (i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  const int i = Param(name, AnimatorControllerParameterType::Trigger);
  if (i >= 0) params_[i].b = false;
}
void Animator::ResetTrigger(int id) {
  const int i = Param(id, AnimatorControllerParameterType::Trigger);
  if (i >= 0) params_[i].b = false;
}

int Animator::parameterCount() const {
  const_cast<Animator*>(this)->Bind();
  return bound_ ? static_cast<int>(bound_->parameters.size()) : 0;
}

// Unlike Param this does not warn about a missing name, so it suits code that wants to ask before
// it sets.
bool Animator::HasParameter(std::string_view name) const {
  const_cast<Animator*>(this)->Bind();
  return bound_ && bound_->FindParameter(name) >= 0;
}

// ---- layers and states ----

int Animator::layerCount() const {
  // Binds first, so a range test against this count also works on an Animator that has not bound
  // its controller yet.
  const_cast<Animator*>(this)->Bind();
  return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return bound_->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  const_cast<Animator*>(this)->Bind();
  return bound_ ? bound_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[layer].weight;
}

// Layer 0 is refused because its weight is fixed at 1. Other weights are cut to 0..1, so 1.5 is
// stored as 1, and a value that is not finite leaves the old weight.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount() || !std::isfinite(weight)) return;
  layers_[layer].weight = Mathf::Clamp01(weight);
}

// A state speed of 2 with a speed parameter at 0.5 gives 1. The Animator's own speed is not part
// of this, as Evaluate has already put it into dt.
float Animator::StateSpeed(int li, int state) const {
  const AnimatorState& s = bound_->layers[li].states[state];
  float v = s.speed;
  if (s.speed_parameter_index >= 0) v *= params_[s.speed_parameter_index].f;
  return v;
}

// Fills the shared weights_ with one weight per child: at most two neighbours are above 0 and they
// sum to 1. Expects at least one child, sorted by rising threshold. With thresholds 0, 2 and 6 and
// the parameter at 3, the span is 4 and t is 0.25, so the weights are 0, 0.75 and 0.25.
void Animator::BlendWeights(const AnimatorState& s) {
  const auto& ch = s.blend_children;
  weights_.assign(ch.size(), 0.0f);
  const float p = params_[s.blend_parameter_index].f;
  // At or beyond an outer threshold the end child plays alone, which also covers a tree with a
  // single child.
  if (p <= ch.front().threshold) {
    weights_.front() = 1;
    return;
  }
  if (p >= ch.back().threshold) {
    weights_.back() = 1;
    return;
  }
  for (size_t i = 0; i + 1 < ch.size(); ++i)
    if (p < ch[i + 1].threshold) {
      const float span = ch[i + 1].threshold - ch[i].threshold;
      const float t = span > 0 ? (p - ch[i].threshold) / span : 1.0f;
      weights_[i] = 1 - t;
      weights_[i + 1] = t;
      return;
    }
}

// Seconds for one round of the state, always above 0 because StepLayer divides by it. For a blend
// tree it is the weighted mean of the children: weights 0.75 and 0.25 on a clip of 1 s and one of
// 6 s at timeScale 2 give 0.75 + 0.75 = 1.5 s. This overwrites weights_, so a caller that needs
// the weights has to compute them afterwards.
float Animator::StateLength(int li, int state) const {
  const AnimatorState& s = bound_->layers[li].states[state];
  if (s.isBlendTree()) {
    auto* self = const_cast<Animator*>(this);
    self->BlendWeights(s);
    float len = 0;
    for (size_t i = 0; i < s.blend_children.size(); ++i)
      if (weights_[i] > 0) {
        const BlendTreeChild& c = s.blend_children[i];
        // The sign is dropped, since a length cannot be negative, and a scale close to 0 counts as
        // 1 to avoid a huge quotient.
        const float scale = std::abs(c.timeScale) > 1e-4f ? std::abs(c.timeScale) : 1.0f;
        len += weights_[i] * c.clip->length / scale;
      }
    return len > 1e-4f ? len : 1.0f;
  }
  // A state without a clip lasts a second, so exit times still work on it.
  if (s.motion && s.motion->length > 1e-4f) return s.motion->length;
  return 1.0f;
}

// Returns a default-constructed info when nothing is bound or the slot is empty. The normalized
// time is handed out unwrapped: 2.25 means two full rounds and a quarter of the third.
AnimatorStateInfo Animator::Info(int li, const Playing& p) const {
  AnimatorStateInfo info;
  if (!bound_ || p.state < 0) return info;
  const StateRun& r = layers_[li].states[p.state];
  const AnimatorState& s = bound_->layers[li].states[p.state];
  info.shortNameHash = r.name_hash;
  info.fullPathHash = r.full_hash;
  info.tagHash = r.tag_hash;
  info.normalizedTime = p.time;
  info.length = StateLength(li, p.state);
  info.speed = StateSpeed(li, p.state);
  // A blend tree counts as looping if its first child loops; the other children are not asked.
  info.loop = s.isBlendTree() ? Loops(s.blend_children.front().clip.get()) : Loops(s.motion.get());
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  // A synced layer has no running states of its own, so the question goes to the layer it follows.
  layer = Source(layer);
  return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  layer = Source(layer);
  if (!layers_[layer].in_transition) return {};
  return Info(layer, layers_[layer].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& l = layers_[Source(layer)];
  if (!l.in_transition) return {};
  // Progress from 0 to 1: 0.1 s into a fade of 0.4 s gives 0.25.
  return {l.transition_duration > 0 ? Mathf::Clamp01(l.transition_elapsed / l.transition_duration) : 1.0f,
          l.transition_duration};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[Source(layer)].in_transition;
}

bool Animator::HasState(int layer, int stateHash) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return bound_->FindState(Source(layer), stateHash) >= 0;
}

// Only notes the wish; the next StepLayer of that layer carries it out, and a second request
// before then replaces the first. A duration that is negative or not finite becomes 0, an
// immediate switch. The time is stored unchecked, because StepLayer gives a time that is not
// finite a meaning of its own.
void Animator::Request(int layer, int state, float time, float duration, bool fixed) {
  LayerRun& l = layers_[layer];
  l.request = true;
  l.request_state = state;
  l.request_time = time;
  l.request_duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  l.request_fixed = fixed;
}

// A negative layer searches all layers in order and takes the first that has the state. A layer
// past the end runs no round of the loop and ends in the warning.
void Animator::RequestByName(std::string_view name, int layer, float time, float duration, bool fixed) {
  if (!Bind()) return;
  // A synced layer's states are its source's.
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layer = Source(layer);
  const int first = layer < 0 ? 0 : layer, last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
  for (int li = first; li <= last && li < static_cast<int>(layers_.size()); ++li) {
    const int s = bound_->FindState(li, name);
    if (s >= 0) {
      Request(li, s, time, duration, fixed);
      return;
    }
  }
  LogOnce(LogLevel::Warning, "Animator: controller \"" + bound_->name + "\" has no state \"" + std::string(name) +
                                 "\"" + (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
}

// A duration of 0 makes the next step switch without a fade.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  RequestByName(stateName, layer, normalizedTime, 0, true);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  // The same search as in RequestByName, by hash, with the same meaning of a negative layer.
  if (!Bind()) return;
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layer = Source(layer);
  const int first = layer < 0 ? 0 : layer, last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
  for (int li = first; li <= last && li < static_cast<int>(layers_.size()); ++li) {
    const int s = bound_->FindState(li, stateHash);
    if (s >= 0) return Request(li, s, normalizedTime, 0, true);
  }
  LogOnce(LogLevel::Warning,
          "Animator: controller \"" + bound_->name + "\" has no state of hash " + std::to_string(stateHash));
}

// The duration counts in lengths of the state being left: 0.25 on a state of 2 s at speed 1 fades
// for 0.5 s. StartTransition does the conversion.
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  RequestByName(stateName, layer, normalizedTimeOffset, normalizedTransitionDuration, false);
}

// Here the duration is already in seconds and goes through unconverted.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
  RequestByName(stateName, layer, normalizedTimeOffset, fixedTransitionDuration, true);
}

// ---- the state machine ----

void Animator::Enter(int li, int state) {
  // The caller has to put the state into current or next beforehand, because the info is taken
  // from whichever of them holds it. If both hold the same state, current is used.
  if (state < 0 || layers_[li].states[state].behaviours.empty()) return;
  // A behaviour may change what the layer plays; the copy keeps the list steady.
  const AnimatorStateInfo info = Info(li, layers_[li].current.state == state ? layers_[li].current : layers_[li].next);
  for (auto& b : layers_[li].states[state].behaviours) b->OnStateEnter(*this, info, li);
}

// Has to run before current is overwritten, or the info would describe the state that follows and
// not the one being left.
void Animator::Exit(int li, int state) {
  if (state < 0 || layers_[li].states[state].behaviours.empty()) return;
  const AnimatorStateInfo info = Info(li, layers_[li].current.state == state ? layers_[li].current : layers_[li].next);
  for (auto& b : layers_[li].states[state].behaviours) b->OnStateExit(*this, info, li);
}

void Animator::UpdateBehaviours(int li, int state) {
  if (state < 0 || layers_[li].states[state].behaviours.empty()) return;
  const AnimatorStateInfo info = Info(li, layers_[li].current.state == state ? layers_[li].current : layers_[li].next);
  for (auto& b : layers_[li].states[state].behaviours) b->OnStateUpdate(*this, info, li);
}

namespace {
// An int parameter equals the threshold cut to an int. A threshold past the int range or NaN
// (a damaged file's) equals no int: casting it would be undefined.
bool EqualsInt(int v, float threshold) {
  // The upper bound is strict because the largest int has no exact float and would round up to
  // 2147483648, one past the range. A NaN fails both comparisons. A threshold of 2.9 equals 2, as
  // the cast cuts off the fraction.
  return threshold >= -2147483648.f && threshold < 2147483648.f && v == static_cast<int>(threshold);
}
}  // namespace

// All conditions must hold, so an empty list holds at once and leaves the decision to the exit
// time. Nothing is changed here; triggers are cleared only once a transition is taken.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue& v = params_[c.parameter_index];
    const auto type = bound_->parameters[c.parameter_index].type;
    const float x = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
      case AnimatorConditionMode::Less: ok = x < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = EqualsInt(v.i, c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = !EqualsInt(v.i, c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Kept apart from the test so that a transition with just some of its conditions met does not use
// up a trigger. Parameters are shared by the layers, which step in index order, so a trigger taken
// by one layer is gone for those after it.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (bound_->parameters[c.parameter_index].type == AnimatorControllerParameterType::Trigger)
      params_[c.parameter_index].b = false;
}

// An exit time of 1 or more counts rounds since the state began: 2.5 is reached halfway through
// the third round and stays reached.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const Playing& p) const {
  const float e = t.exitTime;
  if (e >= 1) return p.time >= e;
  // Below 1 the exit time comes round in every loop: reached from it to the loop's end,
  // or passed over by this step.
  if (p.time - std::floor(p.time) >= e) return true;
  // The left side is the last moment at which the exit time came round. With e = 0.9 and a step
  // from 1.8 to 2.1 that is floor(1.2) + 0.9 = 1.9, which is after 1.8, so the step passed over
  // it.
  return std::floor(p.time - e) + e > p.prev_time;
}

// Changes state without a fade. The old state is left while it is still current and the new one is
// entered once it is, since Exit and Enter look up their info there.
void Animator::Switch(int li, int state, float time) {
  LayerRun& l = layers_[li];
  const int old = l.current.state;
  Exit(li, old);
  l.current = Playing{state, time, time, true};
  Enter(li, state);
}

// Begins a fade, or switches directly if it would take no time. A relative duration is turned into
// seconds with the current state's length and speed: 0.25 on a state of 2 s at state speed 2 and
// Animator speed 1 gives 0.25 * 2 / 2 = 0.25 s. A speed close to 0 counts as 1 so the division
// stays bounded.
void Animator::StartTransition(int li, const AnimatorStateTransition& t) {
  LayerRun& l = layers_[li];
  float duration = t.duration;
  if (!t.hasFixedDuration) {
    const float sp = std::abs(StateSpeed(li, l.current.state) * speed);
    duration *= StateLength(li, l.current.state) / (sp > 1e-4f ? sp : 1.0f);
  }
  // A fade therefore always has a duration above 0, which StepLayer relies on when it divides by
  // it.
  if (duration <= 0) return Switch(li, t.destination_index, t.offset);
  l.next = Playing{t.destination_index, t.offset, t.offset, true};
  l.in_transition = true;
  l.transition_elapsed = 0;
  l.transition_duration = duration;
  // The old state's OnStateExit comes later, when StepLayer ends the fade; until then both states
  // run.
  Enter(li, t.destination_index);
}

// Follows one link only: the synced layer's source is returned as it is, without asking whether
// that one is synced too.
int Animator::Source(int li) const {
  const int s = bound_->layers[li].synced_index;
  return s >= 0 ? s : li;
}

// Adds up the weights of all layers that play this layer's states, so the sum may exceed 1: a base
// layer with a synced layer at 0.5 gives 1.5. A layer at weight 0 still sends events if a layer
// synced to it has weight.
float Animator::EventWeight(int li) const {
  float w = li == 0 ? 1.0f : layers_[li].weight;
  for (size_t k = 0; k < layers_.size(); ++k)
    if (bound_->layers[k].synced_index == li) w += layers_[k].weight;
  return w;
}

// Past a million rounds a float time no longer tells one event from the next.
constexpr float kMaxEventRounds = 1e6f;

// Sends the events between the last and the present time of one state. Times are in rounds and
// become seconds with the clip's length: a step from 0.5 to 0.75 on a clip of 2 s covers 1.0 to
// 1.5 s. In a blend tree each child uses its own length, so the children stay in phase.
void Animator::Deliver(int li, const Playing& p, float weight) {
  if (weight <= 0) return;
  // Written as a negated "less than" so that a NaN is turned away as well.
  if (!(std::abs(p.time) < kMaxEventRounds && std::abs(p.prev_time) < kMaxEventRounds)) return;
  const AnimatorState& s = bound_->layers[li].states[p.state];
  Object& target = *gameObject();
  if (s.isBlendTree()) {
    BlendWeights(s);
    // The calls may set parameters the weights depend on: work from a copy.
    const std::vector<float> w = weights_;
    for (size_t i = 0; i < s.blend_children.size(); ++i)
      if (w[i] > 0) {
        const AnimationClip& clip = *s.blend_children[i].clip;
        DeliverClipEvents(target, clip, p.prev_time * clip.length, p.time * clip.length, weight * w[i],
                          StateWrap(clip), p.fresh);
      }
  } else if (s.motion) {
    const AnimationClip& clip = *s.motion;
    DeliverClipEvents(target, clip, p.prev_time * clip.length, p.time * clip.length, weight, StateWrap(clip), p.fresh);
  }
}

// Moves one layer on by dt: pending entry, then request, time, events, behaviours and at last the
// controller's transitions. While a fade runs, those transitions are not tested; a request can
// still cut the fade short.
void Animator::StepLayer(int li, float dt, bool events) {
  const AnimatorControllerLayer& cl = bound_->layers[li];
  LayerRun& l = layers_[li];
  if (cl.default_index < 0) return;  // no states: idle
  if (!l.entered) {
    l.entered = true;
    Enter(li, l.current.state);
  }

  if (l.request) {
    // Lowered before any behaviour is called, so that a Play made from one raises it again and is
    // kept for the next step.
    l.request = false;
    const int s = l.request_state;
    if (l.in_transition) {
      // Whatever blended in becomes the source.
      Exit(li, l.current.state);
      l.current = l.next;
      l.next = Playing{};
      l.in_transition = false;
    }
    if (l.request_duration <= 0) {
      // Playing the state that already runs moves it to the given time without OnStateExit or
      // OnStateEnter. A time that is not finite leaves it running undisturbed.
      if (s == l.current.state) {
        if (std::isfinite(l.request_time)) l.current = Playing{s, l.request_time, l.request_time, true};
      } else {
        Switch(li, s, std::isfinite(l.request_time) ? l.request_time : 0.0f);
      }
    } else {
      // A request with a fade goes the same way as a controller's transition, just without
      // conditions. StartTransition copies the numbers it needs, so a local object is enough.
      AnimatorStateTransition t;
      t.destination_index = s;
      t.duration = l.request_duration;
      t.hasFixedDuration = l.request_fixed;
      t.offset = std::isfinite(l.request_time) ? l.request_time : 0.0f;
      StartTransition(li, t);
    }
  }

  // Time runs in rounds of the state: 0.5 s at speed 1 on a state of 2 s adds 0.25. The former
  // time is kept, since Deliver and ExitTimeReached look at the span between the two.
  auto advance = [&](Playing& p) {
    p.prev_time = p.time;
    // A runaway speed holds the state rather than poisoning the pose.
    const float next = p.time + dt * StateSpeed(li, p.state) / StateLength(li, p.state);
    if (std::isfinite(next)) p.time = next;
  };
  // The events go out once for this layer and the layers synced to it.
  const float layer_weight = EventWeight(li);

  if (l.in_transition) {
    advance(l.current);
    advance(l.next);
    // Counts the size of the step, so a fade also comes to its end when a negative Animator speed
    // plays the states backwards.
    l.transition_elapsed += std::abs(dt);
    const float w = Mathf::Clamp01(l.transition_elapsed / l.transition_duration);
    if (events) {
      Deliver(li, l.current, (1 - w) * layer_weight);
      Deliver(li, l.next, w * layer_weight);
    }
    // Cleared after the delivery, which needs to know that this is a state's first step.
    l.current.fresh = l.next.fresh = false;
    UpdateBehaviours(li, l.current.state);
    UpdateBehaviours(li, l.next.state);
    // The flag is tested again because a behaviour called just above may have reset the layer. No
    // OnStateEnter is sent here, as the new state had it when the fade began.
    if (l.in_transition && l.transition_elapsed >= l.transition_duration) {
      Exit(li, l.current.state);
      l.current = l.next;
      l.next = Playing{};
      l.in_transition = false;
    }
    // The new state's own transitions are thus tested from the next step on, not in the one that
    // ended the fade.
    return;
  }

  advance(l.current);
  if (events) Deliver(li, l.current, layer_weight);
  l.current.fresh = false;
  UpdateBehaviours(li, l.current.state);
  if (l.in_transition || l.request) return;  // a behaviour's Play waits for the next step

  const AnimatorState& state = cl.states[l.current.state];
  // Transitions from any state come before the state's own ones. In both lists the first match
  // wins, so a step starts at most one.
  for (const AnimatorStateTransition& t : cl.anyStateTransitions) {
    // Without this a condition that stays true, such as a held bool, would restart the state it
    // leads to over and over.
    if (t.destination_index == l.current.state && !t.canTransitionToSelf) continue;
    if ((!t.hasExitTime || ExitTimeReached(t, l.current)) && ConditionsHold(t)) {
      ConsumeTriggers(t);
      return StartTransition(li, t);
    }
  }
  for (const AnimatorStateTransition& t : state.transitions) {
    if ((!t.hasExitTime || ExitTimeReached(t, l.current)) && ConditionsHold(t)) {
      ConsumeTriggers(t);
      return StartTransition(li, t);
    }
  }
}

// ---- the pose ----

const std::vector<int>& Animator::SlotsOf(int li, int state, size_t index, const AnimationClip& clip) {
  // Caches where a clip's bones sit in layout_, one entry per blend child or entry 0 for a plain
  // motion. It is looked up again when the clip at that place or its version has changed. The
  // entries point into layout_ and vanish when Bind rebuilds layers_.
  std::vector<ClipBinding>& binds = layers_[li].states[state].binds;
  if (binds.size() <= index) binds.resize(index + 1);
  ClipBinding& b = binds[index];
  if (b.clip != &clip || b.version != clip.version() || !b.slots) {
    b.slots = &layout_.Bind(clip);
    b.clip = &clip;
    b.version = clip.version();
  }
  return *b.slots;
}

// The time comes in rounds: 2.25 on a clip of 2 s is 4.5 s of running time, which the clip maps
// into its own range by its wrap mode.
void Animator::SampleInto(int li, int state, size_t index, const AnimationClip& clip, float normalized, Pose& out) {
  SampleClip(clip, clip.LocalTime(normalized * clip.length, StateWrap(clip)), SlotsOf(li, state, index, clip), out);
}

// Adds one state to the mix in progress. A tree's children share the state's weight: 0.5 for the
// state and 0.75 for the child make 0.375. The scratch pose is cleared before each clip so that
// bones of the previous one do not carry over.
void Animator::AddStateToMix(int li, const Playing& p, float weight) {
  if (weight <= 0 || p.state < 0) return;
  const AnimatorState& s = bound_->layers[li].states[p.state];
  const int n = layout_.size();
  if (s.isBlendTree()) {
    BlendWeights(s);
    for (size_t i = 0; i < s.blend_children.size(); ++i)
      if (weights_[i] > 0) {
        scratch_.Clear(n);
        SampleInto(li, p.state, i, *s.blend_children[i].clip, p.time, scratch_);
        mix_.Add(scratch_, weight * weights_[i]);
      }
  } else if (s.motion) {
    scratch_.Clear(n);
    SampleInto(li, p.state, 0, *s.motion, p.time, scratch_);
    mix_.Add(scratch_, weight);
  }
}

// Finds out whether mixing can be skipped: 0 or more is the one clip to play, -1 means several
// clips need mixing, -2 means there is nothing to play. A tree yields one clip when its parameter
// lies exactly on a threshold or beyond the outer ones.
int Animator::SingleClip(int li, const Playing& p) {
  const AnimatorState& s = bound_->layers[li].states[p.state];
  if (!s.isBlendTree()) return s.motion ? 0 : -2;
  BlendWeights(s);
  for (size_t i = 0; i < weights_.size(); ++i)
    if (weights_[i] >= 1) return static_cast<int>(i);
  return -1;
}

// Builds pose_ from the bottom layer up, so a later layer covers what earlier ones gave the same
// bones, as far as its weight and mask allow.
void Animator::SamplePose() {
  const int n = layout_.size();
  // Every channel the controller's clips animate is written each frame: from the states
  // that play, else the pose the bones had when bound.
  pose_ = rest_;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const int li = static_cast<int>(i);
    // A synced layer plays its source's states under its own weight and mask.
    const int src = Source(li);
    const LayerRun& l = layers_[src];
    const BoneMask& mask = layers_[li].mask;
    if (bound_->layers[src].default_index < 0 || l.current.state < 0) continue;
    const float layer_weight = li == 0 ? 1.0f : layers_[li].weight;
    if (layer_weight <= 0) continue;
    const bool whole = layer_weight >= 1 && mask.empty();
    // One clip at full weight (the common case) needs no mixing.
    const int single = l.in_transition ? -1 : SingleClip(src, l.current);
    if (single == -2) continue;  // a state without a motion
    if (single >= 0) {
      const AnimatorState& s = bound_->layers[src].states[l.current.state];
      const AnimationClip& clip = s.isBlendTree() ? *s.blend_children[single].clip : *s.motion;
      // A whole layer can be sampled straight onto the pose. With a partial weight or a mask the
      // values beneath are still needed for blending, so the clip is sampled aside.
      if (whole) {
        SampleInto(src, l.current.state, static_cast<size_t>(single), clip, l.current.time, pose_);
      } else {
        scratch_.Clear(n);
        SampleInto(src, l.current.state, static_cast<size_t>(single), clip, l.current.time, scratch_);
        OverridePose(pose_, scratch_, layer_weight, layout_, mask);
      }
      continue;
    }
    const float w = l.in_transition ? Mathf::Clamp01(l.transition_elapsed / l.transition_duration) : 0.0f;
    // The two weights sum to 1: a fade at a quarter mixes 0.75 of the old state with 0.25 of the
    // new. Outside a fade w is 0 and the mix is between the children of one tree.
    mix_.Begin(n);
    AddStateToMix(src, l.current, 1 - w);
    if (l.in_transition) AddStateToMix(src, l.next, w);
    mix_.Resolve(layout_, pose_, layer_pose_);
    if (whole) {
      // Copies just the channels this layer has; the others keep what the layers below or the rest
      // pose gave them.
      for (int b = 0; b < n; ++b) {
        const BonePose& from = layer_pose_.bones[b];
        BonePose& to = pose_.bones[b];
        if (from.channels & kPosePosition) to.position = from.position;
        if (from.channels & kPoseRotation) to.rotation = from.rotation;
        if (from.channels & kPoseScale) to.scale = from.scale;
        to.channels |= from.channels;
      }
    } else {
      OverridePose(pose_, layer_pose_, layer_weight, layout_, mask);
    }
  }
  // Without channels the pose has nothing to write for the root, so the curves of a clip do not
  // move the object unless applyRootMotion is on.
  if (!applyRootMotion && root_slot_ >= 0) pose_.bones[root_slot_].channels = 0;
}

// ---- IK ----

void Animator::SetLookAtPosition(const Vector3& position) {
  // A position with a component that is not finite is ignored as a whole, and the last good target
  // stays.
  if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) look_position_ = position;
}

// Has to be called in each OnAnimatorIK that wants a look-at, because Evaluate sets the main
// weight to 0 before the call. The weights are cut to 0..1, and one that is not finite takes the
// fallback given below. The eyes' weight is accepted but has no effect.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float /*eyesWeight*/,
                               float clampWeight) {
  auto clean = [](float v, float fallback) { return std::isfinite(v) ? Mathf::Clamp01(v) : fallback; };
  look_weight_ = clean(weight, 0);
  look_body_ = clean(bodyWeight, 0);
  look_head_ = clean(headWeight, 1);
  look_clamp_ = clean(clampWeight, 0.5f);
}

// Fills human_refs_ in the order spine, chest, neck, head, which the arrays below and
// GetBoneTransform share. The flag is raised even if bones are missing, so a failed search is not
// repeated each frame.
void Animator::FindHumanBones() {
  human_found_ = true;
  const AnimatorHumanBones* named = bound_ ? &bound_->humanBones : nullptr;
  const std::string* paths[4] = {named ? &named->spine : nullptr, named ? &named->chest : nullptr,
                                 named ? &named->neck : nullptr, named ? &named->head : nullptr};
  static const char* const kNames[4] = {"Spine", "Chest", "Neck", "Head"};
  std::vector<Transform*> queue;
  for (int i = 0; i < 4; ++i) {
    human_refs_[i] = Ref<Transform>();
    Transform* found = nullptr;
    if (paths[i] && !paths[i]->empty()) {
      // A path given by the controller is final: if it leads nowhere, the bone stays empty and no
      // search by name follows.
      found = transform()->Find(*paths[i]);
    } else {
      // Breadth first: the bone nearest the root whose name ends with the bone's name.
      queue.clear();
      queue.push_back(transform());
      // The queue grows while it is walked, hence the index in place of an iterator. Entry 0 is
      // the Animator's own object, which may not count as a bone even if its name fits.
      for (size_t q = 0; q < queue.size() && !found; ++q) {
        if (q > 0 && EndsWithNoCase(queue[q]->gameObject()->name.str(), kNames[i])) found = queue[q];
        for (Transform* c : queue[q]->children()) queue.push_back(c);
      }
    }
    if (found) human_refs_[i] = Ref<Transform>(found);
  }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  // The search waits for the first request and its result is kept until the controller is bound
  // again.
  if (!human_found_) const_cast<Animator*>(this)->FindHumanBones();
  switch (bone) {
    case HumanBodyBones::Spine: return human_refs_[0].get();
    case HumanBodyBones::Chest: return human_refs_[1].get();
    case HumanBodyBones::Neck: return human_refs_[2].get();
    case HumanBodyBones::Head: return human_refs_[3].get();
  }
  return nullptr;
}

// Turns bones that already hold this frame's pose, so it has to run after WritePose. Without any
// of the four bones it does nothing.
void Animator::ApplyLookAt() {
  if (look_weight_ <= 0) return;
  if (!human_found_) FindHumanBones();
  Transform* spine = human_refs_[0].get();
  Transform* chest = human_refs_[1].get();
  Transform* neck = human_refs_[2].get();
  Transform* head = human_refs_[3].get();
  // The line of sight starts at the highest bone there is: head, then neck, chest and spine.
  Transform* eye = head ? head : neck ? neck : chest ? chest : spine;
  if (!eye) return;
  const Vector3 to = look_position_ - eye->position();
  // A target at the eye itself gives no direction to turn to.
  if (to.sqrMagnitude() < 1e-8f) return;
  // The turn that takes the body's facing to the point, within the clamp.
  const Vector3 facing = transform()->forward();
  Quaternion turn = Quaternion::FromToRotation(facing, to.normalized());
  const float angle = Quaternion::Angle(Quaternion::identity(), turn);
  // A clamp of 0 allows the full 180 degrees, 0.5 allows 90 and 1 none. If 120 degrees are wanted
  // and 90 allowed, the turn is cut to 0.75 of itself.
  const float limit = 180.0f * (1 - look_clamp_);
  if (angle > limit) turn = angle > 1e-4f ? Quaternion::Slerp(Quaternion::identity(), turn, limit / angle) : turn;

  // Applies a turn in world space and notes the local rotation before and after it for
  // RestoreIkBones. The second one is read back from the bone, because it is later compared for
  // exact equality. A missing bone is passed over, so callers need not test.
  auto rotate = [this](Transform* bone, const Quaternion& world_delta) {
    if (!bone) return;
    const Quaternion before = bone->localRotation();
    bone->SetRotation(world_delta * bone->rotation());
    ik_saved_.push_back({Ref<Transform>(bone), before, bone->localRotation()});
  };
  // The body takes up to half the turn, split over the spine and chest; the head and neck
  // then make up the rest of their share.
  const float body = look_weight_ * look_body_ * 0.5f;
  const int body_bones = (spine ? 1 : 0) + (chest ? 1 : 0);
  Quaternion body_turn = Quaternion::identity();
  if (body > 0 && body_bones > 0) {
    // Example with weight 1, body weight 0.5, head weight 1 and a turn of 80 degrees: body is
    // 0.25, so spine and chest take 10 degrees each and the upper body has turned 20.
    const Quaternion step = Quaternion::Slerp(Quaternion::identity(), turn, body / static_cast<float>(body_bones));
    rotate(spine, step);
    rotate(chest, step);
    body_turn = Quaternion::Slerp(Quaternion::identity(), turn, body);
  }
  // Never less than the body's share, or the rest below would turn the head back. In the example
  // the share is 1, which leaves 80 - 20 = 60 degrees, 30 each for neck and head.
  const float head_share = Mathf::Max(look_weight_ * look_head_, body);
  const Quaternion rest =
      Quaternion::Slerp(Quaternion::identity(), turn, head_share) * Quaternion::Inverse(body_turn);
  if (neck && head) {
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), rest, 0.5f);
    rotate(neck, half);
    rotate(head, half);
  } else {
    // If just one of the two exists it takes the whole rest.
    rotate(neck ? neck : head, rest);
  }
}

// The look-at turns bones from this frame's pose: a bone no clip animates gets back the
// rotation it had before the last turn, unless something else wrote it since.
void Animator::RestoreIkBones() {
  // Goes backwards because a bone may be listed several times, once for each layer with an IK
  // pass. Undoing the last turn first brings back the rotation that the entry before it expects to
  // find, down to the original one.
  for (auto it = ik_saved_.rbegin(); it != ik_saved_.rend(); ++it)
    if (Transform* t = it->bone.get())
      if (const Quaternion& q = t->localRotation();
          q.x == it->after.x && q.y == it->after.y && q.z == it->after.z && q.w == it->after.w)
        t->SetLocalRotation(it->before);
  ik_saved_.clear();
}

// ---- evaluation ----

void Animator::Evaluate(float dt) {
  // Stays false on every early return, so after the call it tells whether this evaluation reached
  // the point of writing the pose.
  wrote_pose_ = false;
  if (!std::isfinite(dt)) return;
  if (!Bind()) return;
  // Scales the time once for all layers. A speed that is not finite stops the clock, but the pose
  // is still sampled and written.
  dt *= std::isfinite(speed) ? speed : 0.0f;
  const bool cull = culled();
  // A culled Animator still steps its states, transitions and behaviours, so it is at the right
  // place when it comes into view. Its events go out too, unless the mode is CullCompletely.
  const bool events = !(cull && cullingMode == AnimatorCullingMode::CullCompletely);
  // Held through the calls below, even one that throws.
  struct Evaluating {
    bool& flag;
    explicit Evaluating(bool& f) : flag(f) { flag = true; }
    ~Evaluating() { flag = false; }
  } evaluating(evaluating_);
  // All layers step before any is sampled, because a synced layer takes its pose from its source,
  // whichever of the two has the higher index.
  for (size_t li = 0; li < layers_.size(); ++li) StepLayer(static_cast<int>(li), dt, events);
  if (cull) return;
  // Comes before WritePose, so that on animated bones the new pose has the last word.
  RestoreIkBones();
  if (layout_.size() > 0) {
    SamplePose();
    WritePose(pose_, layout_);
  }
  wrote_pose_ = true;
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (!bound_->layers[li].iKPass) continue;
    // A look-at lasts only if this layer's call asks for it. The target position is not reset and
    // stays from the last time it was set.
    look_weight_ = 0;
    gameObject()->CallByName("OnAnimatorIK", {Value(static_cast<int>(li))});
    ApplyLookAt();
  }
}

}  // namespace eng
