// Horses of a battle: a new horse from the scene's horse template, with the numbers of its
// object (health, speed, agility).
#include <string>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

constexpr size_t kHealthInfo = 8, kSpeedInfo = 9, kQuicklyInfo = 10;

float InfoAt(const ClassObject& o, size_t i) { return i < o.info.size() ? o.info[i] : 0.0f; }

}  // namespace

sc_horse* sc_game::CreateHorse(int index, const eng::Vector3& position, const eng::Vector3& angles) {
  const ClassObject* object = script_info && index >= 0 && index < static_cast<int>(script_info->objects.size())
                                  ? script_info->objects[static_cast<size_t>(index)].get()
                                  : nullptr;
  if (!object || !horse_object) {
    eng::LogWarning("CreateHorse: no " + std::string(object ? "horse template" : "object " + std::to_string(index)));
    return nullptr;
  }
  // A room object online: the master client runs it.
  eng::Object* o = game_detail::Create(horse_object->gameObject(), position, eng::Quaternion::Euler(angles), false);
  auto* h = o ? o->GetComponent<sc_horse>() : nullptr;
  if (!h) {
    eng::LogWarning("CreateHorse: the horse template has no horse");
    if (o) eng::Destroy(o);
    return nullptr;
  }
  h->horse = index;
  h->health = h->health_max = static_cast<int>(InfoAt(*object, kHealthInfo));
  h->speed = InfoAt(*object, kSpeedInfo);
  h->quckly = InfoAt(*object, kQuicklyInfo);
  h->script_game = this;
  return h;
}
