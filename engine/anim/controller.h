#pragma once
// Animator controllers: the parameters, layers, states (a clip or a 1D blend tree),
// transitions and state behaviours an Animator runs. Loaded by resource path from
// <path>.controller.json (format in docs/architecture.md, "The animation controller"), or
// put together in code. One controller is shared by every Animator that plays it; the
// per-object state (parameter values, times, behaviour copies) lives in the Animator.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/assets/asset.h"
#include "engine/core/reflect.h"

namespace eng {

class Animator;
struct AnimatorStateInfo;

// The engine's name hash for parameters, states and tags (stable across runs).
int AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  int nameHash() const { return AnimatorStringToHash(name); }
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// A test on one parameter; a transition needs all of its conditions to hold.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  int parameter_index = -1;  // set by Prepare
};

struct AnimatorStateTransition {
  std::string destination;  // a state of the same layer; "Exit" goes to the default state
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source state's normalised time
  // reaches exitTime (below 1: in each loop; from 1 on: once).
  bool hasExitTime = false;
  float exitTime = 0.75f;
  // Seconds, or (not fixed) a share of the source state's length.
  bool hasFixedDuration = true;
  float duration = 0.25f;
  float offset = 0;  // the destination's normalised start time
  bool canTransitionToSelf = true;  // any-state transitions only
  int destination_index = -1;       // set by Prepare
};

// One clip of a 1D blend tree, placed at a threshold of the tree's float parameter.
struct BlendTreeChild {
  AssetRef<AnimationClip> clip;
  float threshold = 0;
  float timeScale = 1;
};

// Called by the state machine for a state it is attached to. Derived classes declare
// their fields in Reflect (ENG_STATE_BEHAVIOUR / ENG_DEFINE_STATE_BEHAVIOUR) so controller
// files fill them and every Animator gets its own copy.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual const TypeInfo& Info() const = 0;
  // When the state starts (Play, or the first step of a transition into it).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // Every evaluation while the state plays (also while it blends in or out).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // When the state is left (the end of a transition out of it, or Play of another).
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// Registers a behaviour type by name for controller files.
bool RegisterStateMachineBehaviour(const TypeInfo& info, std::function<std::unique_ptr<StateMachineBehaviour>()> make);
// A new behaviour of the named type, or null.
std::unique_ptr<StateMachineBehaviour> CreateStateMachineBehaviour(const std::string& type);
// A copy through the declared fields.
std::unique_ptr<StateMachineBehaviour> CloneStateMachineBehaviour(const StateMachineBehaviour& b);

#define ENG_STATE_BEHAVIOUR(T)                                          \
 public:                                                                \
  static const ::eng::TypeInfo& StaticInfo();                           \
  using Super = void;                                                   \
  const ::eng::TypeInfo& Info() const override { return StaticInfo(); } \
                                                                        \
 private:                                                               \
  static const bool eng_registered_;

// In one .cpp per behaviour (needs engine/core/fields.h).
#define ENG_DEFINE_STATE_BEHAVIOUR(T) \
  ENG_DEFINE_RECORD(T)                \
  const bool T::eng_registered_ =     \
      ::eng::RegisterStateMachineBehaviour(T::StaticInfo(), [] { return std::make_unique<T>(); });

struct AnimatorState {
  std::string name;
  std::string tag;
  // The motion: a clip, or (with blend_children) a 1D blend tree on blend_parameter.
  AssetRef<AnimationClip> motion;
  std::string blend_parameter;
  std::vector<BlendTreeChild> blend_children;  // by threshold after Prepare
  float speed = 1;
  std::string speedParameter;  // a float that multiplies speed; empty: none
  std::vector<AnimatorStateTransition> transitions;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;  // prototypes
  int nameHash() const { return AnimatorStringToHash(name); }
  bool isBlendTree() const { return !blend_children.empty(); }
  int blend_parameter_index = -1;  // set by Prepare
  int speed_parameter_index = -1;
};

enum class AnimatorLayerBlendingMode { Override = 0 };

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;  // layer 0 always counts as 1
  AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
  // Bone paths (and everything below them) the layer animates; empty: every bone.
  std::vector<std::string> mask;
  bool iKPass = false;  // OnAnimatorIK(layer) is called for this layer
  // The layer whose states this one plays, in step with it, under its own weight and mask;
  // such a layer has no states of its own. Empty: none.
  std::string syncedLayer;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateTransition> anyStateTransitions;
  int default_index = -1;  // set by Prepare; -1 without states
  int synced_index = -1;   // set by Prepare
};

// Bones the look-at turns, by path below the animated root; an empty path is found by
// name ("Head", "Neck", "Chest", "Spine", any case) the first time an Animator binds.
struct AnimatorHumanBones {
  std::string head, neck, chest, spine;
};

class AnimatorController : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::AnimatorController;
  AssetKind kind() const override { return AssetKind::AnimatorController; }

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  AnimatorHumanBones humanBones;

  static AssetRef<AnimatorController> Create(std::string name = "controller");

  // Code set-up helpers; each returns the new entry for further edits.
  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
  AnimatorControllerLayer& AddLayer(std::string name, float weight = 1);
  AnimatorState& AddState(int layer, std::string name, AssetRef<AnimationClip> clip = {});
  AnimatorStateTransition& AddTransition(AnimatorState& from, std::string to);
  AnimatorStateTransition& AddAnyStateTransition(int layer, std::string to);
  static AnimatorCondition& AddCondition(AnimatorStateTransition& t, AnimatorConditionMode mode, std::string parameter,
                                         float threshold = 0);

  // Resolves names to indices, sorts blend trees by threshold and checks everything;
  // false with `error` naming the place ("layers[0].states[2].transitions[0]: no state
  // \"attak\"") when something does not fit. Animators prepare a changed controller
  // themselves; MarkChanged after direct edits of a prepared one.
  bool Prepare(std::string* error = nullptr);
  bool prepared() const { return prepared_; }
  void MarkChanged() { prepared_ = false; ++version_; }
  uint64_t version() const { return version_; }

  // The parameter of that name, or -1.
  int FindParameter(std::string_view name) const;
  int FindParameter(int nameHash) const;
  int FindLayer(std::string_view name) const;
  // The state of that name ("State" or "Layer.State") or hash in the layer, or -1.
  int FindState(int layer, std::string_view name) const;
  int FindState(int layer, int hash) const;

 private:
  bool prepared_ = false;
  uint64_t version_ = 1;
  std::unordered_map<std::string, int> by_name_;
  std::unordered_map<int, int> by_hash_;
};

// A controller from controller-file text; empty with `error` naming the place when refused.
// Clips are loaded through Resources by their resource paths.
AssetRef<AnimatorController> ParseControllerJson(std::string_view text, std::string* error);

namespace detail {
// Adds the .controller.json kind to the resource registry (once).
void RegisterControllerKind();
}  // namespace detail

}  // namespace eng
