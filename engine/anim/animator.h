#pragma once
// The Animator: plays an AnimatorController on the bones below its object. Parameters set
// by name drive the state machine of each layer; the Animation phase (after the update and
// delayed calls, before the after-update calls) advances the states, runs transitions and
// state behaviours, delivers the states' clip events, mixes the layers into one pose,
// calls OnAnimatorIK(layer) for layers with an IK pass, turns the head toward the look-at
// point and writes the pose. A component that writes bones in LateUpdate therefore wins.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/anim/pose.h"
#include "engine/core/object.h"

namespace eng {

class Renderer;

// What an Animator evaluates while no renderer on or below its object is visible (as of
// the last visibility pass, which runs after the Animation phase: last frame's flags).
enum class AnimatorCullingMode {
  AlwaysAnimate = 0,         // everything, seen or not
  CullUpdateTransforms = 1,  // unseen: time, transitions, behaviours and events run; no pose, no IK
  CullCompletely = 2,        // unseen: time, transitions and behaviours run; no events, no pose, no IK
};

// The bones the look-at turns.
enum class HumanBodyBones { Spine = 7, Chest = 8, Neck = 9, Head = 10 };

// A snapshot of a layer's current or next state.
struct AnimatorStateInfo {
  int shortNameHash = 0;  // the state's name
  int fullPathHash = 0;   // "Layer.State"
  int tagHash = 0;
  // Rounds played: 2.25 is a quarter into the third. Not wrapped for looping clips.
  float normalizedTime = 0;
  float length = 0;  // seconds of one round at speed 1
  float speed = 1;   // the state's speed times its speed parameter
  bool loop = false;
  // Whether this is the state named `name` ("State" or "Layer.State").
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
  // The same as shortNameHash; older code reads this name.
  int nameHash() const { return shortNameHash; }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0;  // 0..1 through the transition
  float duration = 0;        // seconds
};

class Animator : public Behaviour {
  ENG_COMPONENT(Animator, Behaviour)
 public:
  Animator();
  ~Animator() override;

  AssetRef<AnimatorController> runtimeAnimatorController;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  float speed = 1;  // multiplies every state's speed; 0 holds the pose
  // Off: the object's own transform is never written (the game moves it); bones below are.
  bool applyRootMotion = false;
  // Off: re-enabling starts again from the default states and parameter values.
  bool keepAnimatorStateOnDisable = false;

  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  // ---- parameters (a name the controller lacks, or of another type, logs once) ----
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Moves the float toward `value` as Mathf::SmoothDamp does with `dampTime` over
  // `deltaTime`, keeping the speed between calls.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  // Set until a transition that tests it fires (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  int parameterCount() const;
  bool HasParameter(std::string_view name) const;

  // ---- layers and states ----
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // layer 0 always counts as 1

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a transition leads to; all zero when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;

  // Starts the state at the next evaluation, ending any transition. Layer -1: the first
  // layer that has it. Without a time a state already playing goes on, another starts at
  // 0. A name no layer has logs once and does nothing.
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = kNoTime);
  // Blends from the current state into this one over a share of the current state's length
  // (CrossFade) or seconds (CrossFadeInFixedTime), starting it at `normalizedTimeOffset`.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float normalizedTimeOffset = 0);

  // ---- IK, during OnAnimatorIK ----
  void SetLookAtPosition(const Vector3& position);
  // weight: the whole look-at; bodyWeight: the spine's and chest's share; headWeight: the
  // head's and neck's; clampWeight: 0 turns freely, 0.5 within 90 degrees, 1 not at all.
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  // The bone the controller names, or one found by name below the object; null when none.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // ---- evaluation ----
  // Advances by dt seconds now (the Animation phase does it every frame with the frame's
  // scaled time).
  void Evaluate(float dt);
  // Binds bones again and starts over from the defaults (after the bones below changed).
  void Rebind();
  // Nothing of the object was seen in the last visibility pass, and the mode culls.
  bool culled() const;
  // Whether the last evaluation wrote a pose.
  bool wrotePose() const { return wrote_pose_; }
  const PoseLayout& layout() const { return layout_; }

  // The first behaviour of type T on any state, this Animator's own copy.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& l : layers_)
      for (const auto& s : l.states)
        for (const auto& b : s.behaviours)
          if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  static void Reflect(TypeBuilder<Animator>& t);

  // Every enabled Animator by dt: the Animation phase runs it.
  static void EvaluateAll(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;       // normalised, not wrapped
    float prev_time = 0;  // at the previous evaluation
    bool fresh = false;   // started this evaluation: events at its start time fire
  };
  // The layout's slots of one of a state's clips, kept while the clip is unchanged.
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    uint64_t version = 0;
    const std::vector<int>* slots = nullptr;
  };
  struct StateRun {
    int name_hash = 0, full_hash = 0, tag_hash = 0;
    std::vector<ClipBinding> binds;  // by blend tree child; [0] for a clip
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct LayerRun {
    float weight = 1;
    Playing current, next;
    bool in_transition = false;
    float transition_elapsed = 0;   // seconds
    float transition_duration = 0;  // seconds
    // A Play or CrossFade waiting for the next evaluation.
    bool request = false;
    int request_state = -1;
    float request_time = 0;
    float request_duration = 0;  // seconds; 0: Play
    bool request_fixed = true;
    bool entered = false;  // the default state's enter call has run
    BoneMask mask;
    std::vector<StateRun> states;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // damped floats
  };

  bool Bind();  // true when a prepared controller with layers is bound
  static void Damp(ParamValue& p, float target, float dampTime, float deltaTime, std::string_view name);
  void ResetState();
  int Param(std::string_view name, AnimatorControllerParameterType type) const;
  int Param(int id, AnimatorControllerParameterType type) const;
  void Request(int layer, int state, float time, float duration, bool fixed);
  void RequestByName(std::string_view name, int layer, float time, float duration, bool fixed);

  // One evaluation of a layer's state machine; events go out when `events` is set.
  void StepLayer(int li, float dt, bool events);
  void Enter(int li, int state);
  void Exit(int li, int state);
  void UpdateBehaviours(int li, int state);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  bool ExitTimeReached(const AnimatorStateTransition& t, const Playing& p) const;
  void StartTransition(int li, const AnimatorStateTransition& t);
  void Switch(int li, int state, float time);
  void Deliver(int li, const Playing& p, float weight);
  // The layer whose states layer li plays: its synced source, else itself.
  int Source(int li) const;
  // The weight a layer's events go out at: its own and that of the layers synced to it.
  float EventWeight(int li) const;

  float StateLength(int li, int state) const;
  float StateSpeed(int li, int state) const;
  // The blend tree's weight of each child (into weights_).
  void BlendWeights(const AnimatorState& s);
  AnimatorStateInfo Info(int li, const Playing& p) const;

  void SamplePose();
  const std::vector<int>& SlotsOf(int li, int state, size_t index, const AnimationClip& clip);
  void SampleInto(int li, int state, size_t index, const AnimationClip& clip, float normalized, Pose& out);
  // The one clip a state plays at full weight (its index: 0 for a clip, the child of a
  // blend tree), -1 when it mixes several, -2 when it has no motion.
  int SingleClip(int li, const Playing& p);
  void AddStateToMix(int li, const Playing& p, float weight);
  void ApplyLookAt();
  void RestoreIkBones();
  void FindRenderers();
  void FindHumanBones();

  const AnimatorController* bound_ = nullptr;
  uint64_t bound_version_ = 0;
  std::vector<ParamValue> params_;
  std::vector<LayerRun> layers_;
  PoseLayout layout_;
  Pose pose_, layer_pose_, scratch_, rest_;
  PoseAccumulator mix_;
  std::vector<float> weights_;
  std::vector<std::vector<int>> clip_slots_;  // scratch for binding
  std::vector<Ref<Renderer>> renderers_;
  Ref<Transform> human_refs_[4];  // spine, chest, neck, head
  int root_slot_ = -1;            // the object's own transform in the layout
  struct IkSaved {
    Ref<Transform> bone;
    Quaternion before, after;  // local rotations around the last look-at
  };
  std::vector<IkSaved> ik_saved_;
  bool human_found_ = false;
  // Look-at set during this evaluation's IK calls.
  Vector3 look_position_;
  float look_weight_ = 0, look_body_ = 0, look_head_ = 1, look_clamp_ = 0.5f;
  bool wrote_pose_ = false;
  bool was_disabled_ = false;
  bool evaluating_ = false;
  int registry_index_ = -1;  // place in the phase's list while enabled
};

namespace detail {
// The Animators enabled now (the Animation phase's list).
int AnimatorCount();
}  // namespace detail

}  // namespace eng
