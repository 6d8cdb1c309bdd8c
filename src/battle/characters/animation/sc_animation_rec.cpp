/*
 * While a take runs, Update samples the rig once per frame. Rec empties the target clip, resets
 * the frame counter and starts the drivers; Recording then tells whether a driver still plays, and
 * RecordFrame turns the bone player's transforms into one new ClassAnimFrame. The play flag stays
 * set after Rec, so a take ends when the drivers stop. The viewer component is independent of this
 * and keeps its place in its list as an index.
 */
#include "battle/characters/animation/sc_animation_rec.h"

#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/animation/sc_animator.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"

namespace {

// A driver that is absent and one that is switched off are treated alike, so a rig may carry just
// one of the two.
bool Active(const eng::Behaviour* b) { return b && b->enabled(); }

}  // namespace

void sc_animation_rec::Start() {
  eng::Application::SetTargetFrameRate(kFramesPerSecond);
  // A take follows one pass of the legacy clip: it must not loop.
  if (Active(animation.get()) && animation->clip)
    if (eng::AnimationState* s = animation->GetState(animation->clip->name)) s->wrap_mode = eng::WrapMode::Once;
}

// The bone player supplies the list of bones to sample, so no take runs without it. After that
// either driver is enough: the animator through its "play" parameter, the legacy player through
// its own playing state.
bool sc_animation_rec::Recording() const {
  if (!animation_man || !play) return false;
  if (Active(animator.get()) && animator->GetBool("play")) return true;
  return Active(animation.get()) && animation->isPlaying();
}

void sc_animation_rec::RecordFrame() {
  if (!Recording()) return;
  auto rec = std::make_shared<ClassAnimFrame>();
  const bool reset = reset_x || reset_y || reset_z;
  const float rig_scale = transform()->localScale().x;
  const auto& bones = animation_man->bone;
  for (size_t i = 0; i < bones.size(); ++i) {
    auto pose = std::make_shared<ClassAnimClipBone>();
    // The pose is added before the bone is checked, so an empty slot still takes its place and
    // index i in the frame matches index i in the player's bone list.
    rec->bone.push_back(pose);
    eng::Transform* b = bones[i] ? bones[i]->bone.get() : nullptr;
    if (!b) {
      eng::LogOnce(eng::LogLevel::Warning, "sc_animation_rec \"" + gameObject()->name.str() + "\": bone " +
                                               std::to_string(i) + " has no transform; its pose stays zero");
      continue;
    }
    const eng::Vector3 local = b->localPosition();
    if (i == 0 && reset) {
      // Frame 0 stores where the first bone starts on the chosen axes, and the whole take is
      // shifted back by that. With reset_x on, x values of 0.2 in frame 0 and 0.5 later are
      // recorded as 0 and 0.3.
      if (frame == 0) {
        if (reset_x) reset_pos.x = local.x;
        if (reset_y) reset_pos.y = local.y;
        if (reset_z) reset_pos.z = local.z;
      }
      offset_pos = -reset_pos;
    } else {
      offset_pos = eng::Vector3::zero();
    }
    const eng::Vector3 offset = offset_pos;
    pose->position = local + offset;
    pose->rotation = b->localEulerAngles();
    pose->scale = b->localScale();
    // The offset is in local units, so the rig's scale brings it to world size: at scale 2, an
    // offset of -0.2 moves the world position by -0.4.
    pose->g_position = b->position() + offset * rig_scale;
    pose->g_rotation = b->eulerAngles();
    const EnumAnimBone name = bones[i]->name;
    if (angle_180_hands && (name == EnumAnimBone::handL || name == EnumAnimBone::handR)) {
      pose->rotation = Functions::Angle180(pose->rotation);
      pose->g_rotation = Functions::Angle180(pose->g_rotation);
    }
  }
  if (rec_animation) {
    // Time grows by a fixed step, not by the measured frame time: 90 frames give 1.5 s. This
    // matches real time only while the frame rate set in Start is held.
    rec_animation->time += 1.0f / kFramesPerSecond;
    rec_animation->frame.push_back(std::move(rec));
  }
  ++frame;
}

void sc_animation_rec::Update() {
  // Sampling comes before the key check, so a take started with P gets its frame 0 in the next
  // Update, after the drivers were told to play.
  RecordFrame();
  if (eng::Settings::GetInt(kDeveloperKeys) == 1 && eng::Input::GetKeyDown(eng::KeyCode::P)) Rec();
}

void sc_animation_rec::Rec() {
  // Going back to 0 also makes the next sample store a new reset_pos.
  frame = 0;
  play = true;
  if (rec_animation) {
    rec_animation->time = 0;
    rec_animation->frame.clear();
  }
  if (Active(animation.get())) animation->Play();
  if (Active(animator.get())) animator->SetBool("play", true);
}

void sc_animation_rec::CommandSetAnims() {
  eng::Object* o = eng::Object::Find("Game");
  if (const sc_game* game = o ? o->GetComponent<sc_game>() : nullptr) animations = game->animation_man_clip;
  eng::LogInfo("CommandSetAnims");
}

// ---- viewer ----

void sc_animation_controller::Start() { eng::Application::SetTargetFrameRate(sc_animation_rec::kFramesPerSecond); }

void sc_animation_controller::Update() {
  if (anim.empty()) return;
  if (index < 0 || index >= static_cast<int>(anim.size())) index = 0;
  eng::Transform* shown = anim[static_cast<size_t>(index)].get();
  if (text_anim) text_anim->text = shown ? shown->gameObject()->name.str() : std::string();
  if (!eng::Input::GetMouseButtonDown(0)) return;
  // Hiding comes before showing: with a single entry both lines act on the same object, and this
  // order leaves it visible.
  if (shown) shown->gameObject()->SetActive(false);
  // With three entries the index runs 0, 1, 2, 0. An empty entry counts as a step of its own that
  // shows nothing.
  index = (index + 1) % static_cast<int>(anim.size());
  if (eng::Transform* next = anim[static_cast<size_t>(index)].get()) next->gameObject()->SetActive(true);
}

// ---- reflection ----

void sc_animation_rec::Reflect(eng::TypeBuilder<sc_animation_rec>& t) {
  using T = sc_animation_rec;
  t.Field("animator", &T::animator)
      .Field("animation", &T::animation)
      .Field("animation_man", &T::animation_man)
      .Field("rec_animation", &T::rec_animation)
      .Field("animations", &T::animations)
      .Field("angle_180_hands", &T::angle_180_hands)
      .Field("reset_x", &T::reset_x)
      .Field("reset_y", &T::reset_y)
      .Field("reset_z", &T::reset_z)
      .Field("play", &T::play)
      .Field("frame", &T::frame)
      .Field("offset_pos", &T::offset_pos)
      .Field("reset_pos", &T::reset_pos)
      .Method("Rec", &T::Rec)
      .Method("CommandSetAnims", &T::CommandSetAnims);
  ReflectClipEvents(t);
}
ENG_DEFINE_COMPONENT(sc_animation_rec)

void sc_animation_controller::Reflect(eng::TypeBuilder<sc_animation_controller>& t) {
  using T = sc_animation_controller;
  t.Field("anim", &T::anim).Field("text_anim", &T::text_anim).Field("index", &T::index);
}
ENG_DEFINE_COMPONENT(sc_animation_controller)
