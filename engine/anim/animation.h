#pragma once
// The clip player: an object's named clips as states it plays, cross-fades and blends, each
// with its own speed, weight, time and wrap mode, evaluated once a frame in the Animation
// phase (after the update calls and delayed calls, before the after-update calls, so a
// component's own bone writes in LateUpdate win). Also drives plain transform tweens:
// doors and siege engines with "idle", "move", "load" and "fire" clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/pose.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"

namespace eng {

class Animation;

// One clip of a player by name. Changes take effect at the next evaluation.
class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const AssetRef<AnimationClip>& clip() const { return clip_; }
  // The clip's length in seconds.
  float length() const;

  // Seconds since the state started, running on past the length for looping clips (a
  // state at 2.5 lengths is in its third round). Set it to jump.
  float time = 0;
  float speed = 1;     // negative plays backwards
  float weight = 0;    // 0..1 share of the pose, against the other states of its layer
  int layer = 0;       // higher layers take their weight first
  WrapMode wrap_mode = WrapMode::Default;  // Default: the clip's own
  // Playing: the state advances, raises its events and adds to the pose.
  bool enabled = false;

  // time ÷ length (1 is one round).
  float normalizedTime() const;
  void SetNormalizedTime(float t);
  // The wrap mode in effect.
  WrapMode effectiveWrapMode() const;

 private:
  friend class Animation;
  std::string name_;
  AssetRef<AnimationClip> clip_;
  float fade_target_ = 0;
  float fade_speed_ = 0;      // weight per second toward fade_target_; 0: no fade
  bool stop_when_faded_ = false;
  bool started_ = false;      // the next step starts it (events at its start time fire)
};

// Whether a player evaluates while nothing of it is seen.
enum class AnimationCullingType {
  AlwaysAnimate = 0,     // animate when off screen
  BasedOnRenderers = 1,  // when no renderer on or below the object is visible, time runs
                         // and events fire but no pose is written
};

class Animation : public Behaviour {
  ENG_COMPONENT(Animation, Behaviour)
 public:
  Animation();
  ~Animation() override;

  // The clip Play() plays; added as a state of its name when the player wakes.
  AssetRef<AnimationClip> clip;
  // More clips, each a state of its name when the player wakes.
  std::vector<AssetRef<AnimationClip>> clips;
  bool play_automatically = true;  // plays `clip` when enabled
  // The wrap mode new states take (Default: each clip's own).
  WrapMode wrap_mode = WrapMode::Default;
  AnimationCullingType culling_type = AnimationCullingType::AlwaysAnimate;

  // Adds the clip as a state of `name` (the clip's name when empty), replacing a state of
  // that name. A null clip adds nothing.
  void AddClip(const AssetRef<AnimationClip>& clip, const std::string& name = {});
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Whether a state of that name exists (false for a missing clip).
  bool has(const std::string& name) const { return GetState(name) != nullptr; }
  AnimationState* GetState(const std::string& name) const;
  // The state of that name, or null: anim["idle"]->speed = 0.5f.
  AnimationState* operator[](const std::string& name) const { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Plays `clip`'s state; false when there is none.
  bool Play();
  // Plays the named state at full weight and stops the others of its layer at once; a
  // state already playing goes on from its time. False (and nothing changes) for a name
  // the player lacks.
  bool Play(const std::string& name);
  // Fades the named state in to full weight over `fade_length` seconds and the others of
  // its layer out, stopping them once faded. A state not playing starts from time 0.
  void CrossFade(const std::string& name, float fade_length = 0.3f);
  // Fades the named state toward `target_weight` over `fade_length` without touching the
  // others (starting it from time 0 if it was not playing).
  void Blend(const std::string& name, float target_weight = 1, float fade_length = 0.3f);
  // Stops every state (or the named one) and rewinds it to 0.
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  // Some state plays.
  bool isPlaying() const;
  // Writes the pose of the playing states now, without advancing time or raising events.
  void Sample();

  // The slots this player's clips animate (below its own transform).
  const PoseLayout& layout() const { return layout_; }
  // Bound paths are cached; call after the bones below the player change.
  void Rebind() { layout_.SetRoot(transform()); }
  // No renderer on or below the object was visible in the last visibility pass, and the
  // culling type culls.
  bool culled() const;

  static void Reflect(TypeBuilder<Animation>& t);

  // Advances every enabled player by the frame's time: the Animation phase runs it.
  static void EvaluateAll(float dt);
  // Advances this player by dt seconds (the phase calls it with the frame's time).
  void Evaluate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* Add(const AssetRef<AnimationClip>& clip, const std::string& name);
  void StartState(AnimationState& s);
  void StopState(AnimationState& s);
  // Samples and mixes the enabled states by layer into pose_ and writes it.
  void WriteCurrentPose();

  // One playing state's share of a frame, kept between frames to spare the allocations.
  struct Part {
    const AnimationState* state;
    const std::vector<int>* slots;
    float weight;
  };
  struct Step {
    AssetRef<AnimationClip> clip;
    float from, to, weight;
    WrapMode wrap;
    bool from_start;
  };

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Part> parts_;
  std::vector<Step> steps_;
  std::vector<AnimationState*> ended_;
  PoseLayout layout_;
  Pose pose_, scratch_;
  PoseAccumulator mix_;
  bool clips_added_ = false;
  int registry_index_ = -1;  // place in the phase's list while enabled
};

}  // namespace eng
