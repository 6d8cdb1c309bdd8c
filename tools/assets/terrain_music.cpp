// The scenes' music players: one musicScript a scene, on a flat source kept for music, with
// the stand-in tracks banneret-make-media writes under audio/music/<type>_<name>/<k>.
#include <iterator>

#include "battle.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

// By music type: 0 the campaign map (and the menu), 1 battles.
constexpr const char* kMusicTypes[] = {"0_global_map", "1_battle"};
constexpr int kTracksPerType = 3;

}  // namespace

std::vector<std::string> MusicTracks(int type) {
  std::vector<std::string> out;
  for (int k = 0; k < kTracksPerType; ++k)
    out.push_back(std::string("audio/music/") + kMusicTypes[type] + "/" + std::to_string(k));
  return out;
}

Json MusicComponent(int type, const Json& source) {
  // Every player holds both lists: the table is indexed by music type.
  Json music = Json::array();
  for (int t = 0; t < static_cast<int>(std::size(kMusicTypes)); ++t) {
    Json audios = Json::array();
    for (const std::string& path : MusicTracks(t)) audios.push_back({{"audio", path}, {"volume", 0.5}});
    music.push_back({{"audios", audios}});
  }
  return Component("musicScript", {{"type", type}, {"music", music}, {"audio_source", source}});
}

Obj SceneMusic(int type) {
  Obj o = Point("Music", {});
  o.id = "scene_music";
  o.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"loop", false}, {"music", true}}));
  o.components.push_back(MusicComponent(type, battle::RefTo("scene_music", "AudioSource")));
  return o;
}

}  // namespace assets::terrain
