#pragma once
// The game's own bone player on a soldier's model: it writes the 16 animated bones straight
// into their transforms from recorded clips, several layers at once (masks decide per bone
// which layer wins), cross-fades into new clips, raises the clips' events for the soldier
// and poses distant soldiers less often.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "engine/core/object.h"

class sc_animation_clip;
class sc_animation_mask;
namespace eng {
class Renderer;
}

class sc_animation_man : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_man, eng::Behaviour)
 public:
  static constexpr int kBones = 16;
  static constexpr float kFrameSeconds = 0.0166f;  // a fade frame

  class ClassAnimBone {
    ENG_RECORD(ClassAnimBone)
   public:
    EnumAnimBone name = EnumAnimBone::abdomen;
    EnumAnimBone root = EnumAnimBone::root;  // the entry the bone is searched under; root: the model
    eng::Ref<eng::Transform> bone;
    static void Reflect(eng::TypeBuilder<ClassAnimBone>& t);
  };

  std::vector<std::shared_ptr<ClassAnimLayer>> layer;
  eng::Ref<eng::Transform> rotate_object;
  std::vector<eng::Ref<eng::Renderer>> lod_mesh;
  std::vector<std::shared_ptr<ClassAnimBone>> bone;
  int base_layer = 0;
  int current_layer = 0;
  int doing = 0;  // 0 standing, 1 moving: selects the mask row
  int skip_frame = 1;
  int skip_frame_factor = 4;
  int lod = 0;
  std::vector<std::string> bone_name = {"abdomen",    "spine",      "thorax",    "head",      "shoulder.L", "shoulder.R",
                                        "upperarm.L", "upperarm.R", "forearm.L", "forearm.R", "hand.L",     "hand.R",
                                        "thigh.L",    "thigh.R",    "calf.L",    "calf.R"};
  std::vector<bool> fade_mask = {true, true, false, false, false};
  int skip_frame_index = 0;
  int current_skip_frame = 1;
  float fade_pos = 10;
  float fade_rot = 300;
  float DeltaTime = 0;
  // Body templates cannot point at a scene's masks: a layer without masks takes them at Awake
  // from the children "layer<L>_current<C>_doing<D>" of the scene object of this name.
  std::string mask_object;

  void FindBones();
  void PlayAnimation(sc_animation_clip* clip, int layer);
  void PlayAnimation(int layer, int index);
  void PlayAnimationAll(sc_animation_clip* clip);
  void PlayAnimationAndEnd(sc_animation_clip* clip);
  void PlayAnimationEndFrame(sc_animation_clip* clip, int layer);
  void PlayAnimationEndFrameAll(sc_animation_clip* clip);
  void PlayAnimationStartFrame(sc_animation_clip* clip, int layer);
  void StopAnimation(sc_animation_clip* clip, int layer);
  void StopAnimation(int layer, bool loop);
  void Fade(sc_animation_clip* clip, int layer);
  void Fade(int layer);
  void FadeAll();
  void SetDoing(int doing);
  void End(int layer);
  void ResetParams(int layer);
  void AddLODController();
  void CheckVisible();

  static void Reflect(eng::TypeBuilder<sc_animation_man>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Every index below is checked: a missing layer, mask, bone or level is skipped.
  ClassAnimLayer* LayerAt(int index) const;
  sc_animation_mask* MaskOf(int layer_index) const;  // the mask in force; none when refused
  eng::Transform* BoneAt(int index) const;
  bool FadeOn() const;
  eng::Quaternion PivotRotation() const;
  float FadeSpeed(const sc_animation_clip& clip, int frame) const;
  void PoseAt(const sc_animation_clip& clip, int frame, int layer_index);  // on the level-0 mask
  void StepLayer(int index, bool pose_frame);
  void FindMasks();
};
