/*
 * Animates the menu's background and plays its music, each component working on its own from the
 * engine's frame callbacks. The movers change their transform by the frame time or a sine of the
 * game time and keep no other clock. The music player holds, for each type, a list of track
 * numbers still to be played: Start fills it, PlayMusic draws one and removes it, and an empty
 * list is filled again. Update counts silent time and calls PlayMusic once time_rate is reached.
 * The volume is static, so a change to it reaches the source at the next Update.
 */
#include "menu/dressing/sc_menu_dressing.h"

#include <cmath>

#include "data/records/animation.h"
#include "data/records/units.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"

namespace {

// A frame time of 0 (a paused or first frame) still moves the music's clock.
float MusicStep() {
  // At 0.016 a call, a time_rate of 10 is reached after about 625 updates even if the game clock
  // stands still.
  const float dt = eng::Time::deltaTime();
  return dt == 0 ? 0.016f : dt;
}

// The recycling window: z truncated toward zero is -50, so z lies in (-51, -50].
bool AtRecycle(float z) { return static_cast<int>(z) == -50; }

// The random angle is added to the heading the tree already has. Disabling the component is what
// lets a later enable call OnEnable and turn the tree again.
void TurnTree(eng::Behaviour& tree) {
  tree.transform()->Rotate(eng::Vector3::up(), eng::Random::Range(0.0f, 360.0f));
  tree.SetEnabled(false);
}

}  // namespace

void sc_menu_camera::Update() {
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  p.z += eng::Time::deltaTime() * speed;
  // Subtracting rather than setting 0 keeps the overshoot, so the loop has no hitch: 201.5 becomes
  // 1.5.
  if (p.z >= 200) p.z -= 200;
  t->SetPosition(p);
}

// Replaces any stored start_angle, so the sway centres on the yaw the object has now.
void sc_menu_camera2::Start() { start_angle = transform()->localEulerAngles().y; }

void sc_menu_camera2::Update() {
  if (!animate) return;
  eng::Transform* t = transform();
  const eng::Vector3 e = t->localEulerAngles();
  // Computed from the start angle, not added to the last yaw, so no error builds up. With offset
  // 15 and speed 0.2 the yaw stays within 15 degrees either side and one full sway takes about 31
  // seconds.
  t->SetLocalEulerAngles({e.x, start_angle + std::sin(eng::Time::time() * speed) * offset, e.z});
}

void sc_menu_location::Update() {
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  p.z -= speed * eng::Time::deltaTime();
  t->SetPosition(p);
  if (eng::Transform* g = ground.get()) {
    eng::Vector3 gp = g->position();
    if (AtRecycle(gp.z)) {
      // Adding keeps the fraction: a ground at -50.4 goes to -0.4. A block is instead set to
      // exactly 150, with x and y at 0.
      gp.z += 50;
      g->SetPosition(gp);
    }
  }
  for (const auto& ref : block)
    if (eng::Transform* b = ref.get(); b && AtRecycle(b->position().z)) b->SetPosition({0, 0, 150});
}

void rRotate_V1_Trees::OnEnable() { TurnTree(*this); }
void rRotate_V2_Trees::OnEnable() { TurnTree(*this); }
void rRotate_V3_Trees::OnEnable() { TurnTree(*this); }

musicScript::musicScript() : current_music(std::make_shared<ClassAudio>()) {}

// Null for a type beyond the list as well as for an empty entry, so callers need one test.
const ClassAudioArray* musicScript::Tracks(EnumMusicType _type) const {
  const auto i = static_cast<size_t>(_type);
  return i < music.size() ? music[i].get() : nullptr;
}

// Grows the list on demand and never returns null. The lists are held by pointer, so a later
// resize does not move one already handed out.
ClassListInt* musicScript::CycleList(EnumMusicType _type) {
  const auto i = static_cast<size_t>(_type);
  if (music_list.size() <= i) music_list.resize(i + 1);
  if (!music_list[i]) music_list[i] = std::make_shared<ClassListInt>();
  return music_list[i].get();
}

// Stores positions in audios, not tracks: three tracks give 0, 1, 2. A type without tracks ends
// with an empty list.
void musicScript::AddToList(EnumMusicType _type) {
  ClassListInt* list = CycleList(_type);
  list->value.clear();
  const ClassAudioArray* tracks = Tracks(_type);
  const int n = tracks ? static_cast<int>(tracks->audios.size()) : 0;
  for (int i = 0; i < n; ++i) list->value.push_back(i);
}

void musicScript::Start() {
  // The menu's first start may run this before its defaults are written: 50 is the default.
  volume = static_cast<float>(eng::Settings::GetInt("music_volume", 50)) * 0.01f;
  AddToList(type);
}

void musicScript::Update() {
  eng::AudioSource* source = audio_source.get();
  if (!source) return;
  // Set on every update, even during a track: a shared volume of 0.5 and a track volume of 0.8
  // give 0.4.
  source->volume = volume * (current_music ? current_music->volume : 0.5f);
  if (source->isPlaying()) return;
  timer += MusicStep();
  if (timer >= time_rate) PlayMusic();
}

void musicScript::PlayMusic() {
  ClassListInt* list = CycleList(type);
  if (list->value.empty()) AddToList(type);
  const ClassAudioArray* tracks = Tracks(type);
  // A type without tracks plays nothing and keeps waiting.
  if (list->value.empty() || !tracks) return;
  // The pick is a place in the list, and the value there is the track. From {0, 2} a pick of 1
  // plays track 2 and leaves {0}.
  const int pick = std::uniform_int_distribution<int>(0, static_cast<int>(list->value.size()) - 1)(shuffle_);
  const int track = list->value[static_cast<size_t>(pick)];
  list->value.erase(list->value.begin() + pick);
  // The bad entry has already been removed and the timer is not reset, so the next silent update
  // draws another.
  if (track < 0 || track >= static_cast<int>(tracks->audios.size()) || !tracks->audios[static_cast<size_t>(track)])
    return;
  current_music = tracks->audios[static_cast<size_t>(track)];
  eng::AudioSource* source = audio_source.get();
  source->clip = current_music->audio.empty() ? eng::AssetRef<eng::AudioClip>()
                                              : eng::Resources::Load<eng::AudioClip>(current_music->audio.path);
  source->volume = volume * current_music->volume;
  if (source->enabled()) source->Play();
  timer = 0;
}

void sc_menu_camera::Reflect(eng::TypeBuilder<sc_menu_camera>& t) { t.Field("speed", &sc_menu_camera::speed); }
ENG_DEFINE_COMPONENT(sc_menu_camera)

void sc_menu_camera2::Reflect(eng::TypeBuilder<sc_menu_camera2>& t) {
  using T = sc_menu_camera2;
  t.Field("animate", &T::animate).Field("start_angle", &T::start_angle).Field("offset", &T::offset).Field("speed", &T::speed);
}
ENG_DEFINE_COMPONENT(sc_menu_camera2)

void sc_menu_location::Reflect(eng::TypeBuilder<sc_menu_location>& t) {
  using T = sc_menu_location;
  t.Field("speed", &T::speed).Field("block", &T::block).Field("ground", &T::ground);
}
ENG_DEFINE_COMPONENT(sc_menu_location)

ENG_DEFINE_COMPONENT(rRotate_V1_Trees)
ENG_DEFINE_COMPONENT(rRotate_V2_Trees)
ENG_DEFINE_COMPONENT(rRotate_V3_Trees)

void musicScript::Reflect(eng::TypeBuilder<musicScript>& t) {
  using T = musicScript;
  t.Field("type", &T::type)
      .Field("current_music", &T::current_music)
      .Field("music", &T::music)
      .Field("audio_source", &T::audio_source)
      .Field("music_list", &T::music_list)
      .Field("time_rate", &T::time_rate)
      .Field("timer", &T::timer)
      .Method("PlayMusic", &T::PlayMusic);
}
ENG_DEFINE_COMPONENT(musicScript)
