#pragma once
// Shared pieces of the siege module: materials, named points, wheels, clip files and wrecks.
// Engines face +z with the ground at y = 0; parts that clips turn are empty pivots whose
// drawn pieces are children, so a key never overwrites a piece's own tilt or size.
#include <string>
#include <vector>

#include "assets.h"

namespace assets::siege {

inline const std::string kFigures = "figures/siege/";
inline const std::string kClips = "animation/siege/";
std::string Mat(const std::string& name);  // figures/siege/materials/<name>

// A pivot turning about its local x (the wheel's axle) with a rim and a spoke to show it.
Obj Wheel(const std::string& name, const eng::Vector3& pos, float radius, float width);
// "health_parent" holding a back plate and "health_mesh", the fill scaled along x from its left end.
Obj HealthBar(float height);
Json BoxCollider(const eng::Vector3& center, const eng::Vector3& size, bool trigger = false);
Json Body(float mass);
Json Sound();
Json Player(const std::string& folder);  // Animation with idle, move, load, fire of animation/siege/<folder>

// A clip file written by hand so every number is rounded (quaternions to 6 places).
struct Track {
  std::string path;
  char axis = 'x';                                     // rotation keys turn about this axis only
  std::vector<std::pair<float, float>> rotation = {};  // time, degrees
  std::vector<std::pair<float, eng::Vector3>> position = {};
  std::vector<std::pair<float, eng::Vector3>> scale = {};
};
struct Event {
  float time;
  std::string function;
};
bool WriteClip(const Context& c, const std::string& rel, float length, const std::string& wrap,
               const std::vector<Track>& tracks, const std::vector<Event>& events = {});
// One full forward turn of each wheel pivot over the time one metre takes at `radius`.
Track Roll(const std::string& path, float radius);
float RollLength(float radius);

// A wreck: loose pieces (each child one renderer, as the death code hands each its own
// delay and material) scattered and tilted over a footprint.
struct Piece {
  std::string shape;
  std::string material;
  eng::Vector3 size;
};
Json Wreck(const std::string& name, const std::vector<Piece>& pieces, float half_x, float half_z, uint64_t seed,
           uint64_t stream);

// The view and state stream of an engine with crew places (siege_parts_crew.cpp).
void AddStream(Obj& root);
// The bot drivers of the engines (siege_parts_drivers.cpp); the tower's names its body.
Json CatapultDriver();
Json BallistaDriver();
Json RamDriver();
Json TowerDriver(Obj& root);
Json SiegeTowerDriver(Obj& root);  // siege_parts_tower.cpp

// Forts and the bomb (siege_fort.cpp).
bool WriteGate(const Context& c);
bool WriteBomb(const Context& c);
bool WriteExplosion(const Context& c);

}  // namespace assets::siege
