// The battle manager's horse: the template `CreateHorse` instances (the root the body model
// goes under: the rigid body, the body, head and movement colliders, two sound sources and
// the saddle point) and the animal tables that pose it, by animal type (0 the horse).
//
// The horse faces +z with its hooves at the origin; its body model is built under the root
// from the horse object's own model (figures/horse/, facing -z and turned 180 degrees).
#include <string>

#include "battle.h"
#include "data/records/animation.h"
#include "horse_rig.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;
using A = EnumAnimAnimal;

Obj Box(const std::string& name, const V& pos, const V& size, int layer) {
  Obj o = Point(name, pos);
  o.id = name;
  o.layer = layer;
  o.components.push_back(Component("BoxCollider", {{"size", Vec(size)}}));
  return o;
}

Obj Horse() {
  Obj root;
  root.name = "horse";
  root.id = "horse";
  root.layer = kHorseLayer;
  // The horse turns its transform itself: rotations stay frozen whether or not it is grounded.
  const int upright = 16 | 32 | 64;
  root.components.push_back(Component("sc_horse", {{"animal_type", 0},
                                                   {"optimize_grounded", true},
                                                   {"rb_constraints", upright},
                                                   {"material", kHorseMaterial},
                                                   {"rigid_body", RefTo("horse", "Rigidbody")},
                                                   {"collision", RefTo("collider_body", "BoxCollider")},
                                                   {"collision_head", RefTo("collider_head", "BoxCollider")},
                                                   {"collision_move", RefTo("collider_move", "CapsuleCollider")},
                                                   {"audio_source", RefTo("audio_steps", "AudioSource")},
                                                   {"audio_source_voice", RefTo("audio_voice", "AudioSource")},
                                                   {"bone", RefTo("saddle")},
                                                   {"net_view", RefTo("horse", "NetworkView")}}));
  // Online a horse is an object of the room, run by the master client or its rider's machine.
  root.components.push_back(Component("NetworkView", {{"send_rate", 10.0}}));
  // Its state stream; offline it removes itself and the view.
  root.components.push_back(Component("sc_horse_network"));
  root.components.push_back(Component("Rigidbody", {{"mass", 450.0},
                                                    {"drag", 0.0},
                                                    {"angularDrag", 0.05},
                                                    {"useGravity", true},
                                                    {"isKinematic", false},
                                                    {"constraints", upright}}));
  // The trunk from chest to rump, clear of the ground; on the team layer (SetTeam).
  root.Add(Box("collider_body", {0, 1.15f, 0}, {0.6f, 0.75f, 2.0f}, kHorseLayer));
  // The head, forward and up: a blow here counts three times.
  root.Add(Box("collider_head", {0, 1.75f, 1.15f}, {0.3f, 0.45f, 0.7f}, kHorseLayer));
  // What carries the horse when it does not follow the ground by rays.
  Obj move = Point("collider_move", {});
  move.id = "collider_move";
  move.components.push_back(Component(
      "CapsuleCollider", {{"radius", 0.45}, {"height", 2.2}, {"direction", 2}, {"center", Vec({0, 0.7f, 0})}}));
  root.Add(std::move(move));
  root.Add(SoundSource("audio_steps", {0, 0.3f, 0}, 3, 50));
  root.Add(SoundSource("audio_voice", {0, 1.8f, 1.0f}, 3, 90));
  // Moves under the model's own saddle point once the body is built.
  Obj saddle = Point("saddle", {0, 1.46f, 0});
  saddle.id = "saddle";
  root.Add(std::move(saddle));
  return root;
}

// Rows by forward speed band + 1 (back, standing, walk, trot, gallop), columns by steer + 1
// (left, straight, right). Walking turns use the turning-in-place clips.
Json AnimalGrid() {
  struct Row {
    const char* name;
    A left, straight, right;
  } rows[] = {
      {"back", A::back_left, A::back, A::back_right},
      {"stand", A::left, A::idle, A::right},
      {"walk", A::left, A::forward_0, A::right},
      {"trot", A::forward_1_left, A::forward_1, A::forward_1_right},
      {"gallop", A::forward_2_left, A::forward_2, A::forward_2_right},
  };
  Json anim = Json::array();
  for (const Row& r : rows)
    anim.push_back({{"name", r.name},
                    {"anim", Json::array({static_cast<int>(r.left), static_cast<int>(r.straight),
                                          static_cast<int>(r.right)})},
                    {"speed", Json::array({1.0, 1.0, 1.0})}});
  return Json::array({{{"anim", anim}}});
}

Json AnimalClips() {
  Json clips = Json::array();
  for (const std::string& name : horse::ClipNames()) clips.push_back("animation/horse/" + name);
  return Json::array({{{"clip", clips}}});
}

}  // namespace

void HorseFields(Json& game) {
  game["horse_object"] = {{"template", kHorse}};
  game["anim_animal"] = AnimalGrid();
  game["clip_animal"] = AnimalClips();
}

bool WriteHorse(const Context& c) { return WriteJson(c, kHorse + ".json", Template(Horse())); }

}  // namespace assets::battle
