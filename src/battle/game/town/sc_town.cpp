/*
 * Runs a town scene: it places the player, moves them between the street and interiors, and keeps
 * walkers around the camera. Start reads the visit's settings, creates the player and may open a
 * first interior; after that, Update watches the doors and times new walkers. ActivateInterior is
 * the one switch between inside and outside: it builds an interior on first use, fills it with
 * residents or business goods, then moves the player and changes light and sound. Doors, interiors
 * and business slots share one index, so a door's number selects all three.
 */
#include "battle/game/town/sc_town.h"

#include <algorithm>
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_interior.h"
#include "battle/game/town/sc_path.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "battle/characters/soldier/list_at.h"

namespace {

constexpr int kTownClan = 4;  // town people
// The object_index values of the two shelf kinds that get filled with stock.
constexpr int kGoodsShelf = 116, kFoodShelf = 117;
// Unit types within the town clan, passed to CreateResident as they are.
constexpr int kTrader = 0, kProvider = 1, kWorker = 2, kTraveller = 8, kBookseller = 9;
// A half-open range: the random resident is drawn from 50 to 59.
constexpr int kResidentFirst = 50, kResidentEnd = 60;

using soldier::At;

void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// Goods and food models that stand upright on a shelf.
bool Upright(int shelf, int name_index) {
  return shelf == kGoodsShelf ? name_index == 31 || name_index == 34 : name_index == 58 || name_index == 83;
}

}  // namespace

// Looked up by name on each call and null when the scene has no such object, so callers check the
// result and fall back to defaults.
sc_fight_info* sc_town::FightInfo() const {
  eng::Object* o = eng::Object::Find("FightInfo");
  return o ? o->GetComponent<sc_fight_info>() : nullptr;
}

ClassBuildBuisnes* sc_town::Business(int door) const { return At(create_buisness, door); }

// Picks which interior_name a door opens. The choice is kept per interior type, not per door, so
// all doors of one type share a variant; a type without an entry gets variant 0.
int sc_town::Variant(int _interior_point) const {
  const ClassTownInterior* d = At(interior, _interior_point);
  const int kind = d ? static_cast<int>(d->type) : -1;
  return kind >= 0 && kind < static_cast<int>(interior_index.size()) ? interior_index[static_cast<size_t>(kind)] : 0;
}

void sc_town::Start() {
  // The order matters: LoadTown supplies interior_point and the variants that LoadInterior reads,
  // and the player must exist before LoadInterior can move them inside.
  LoadTown();
  CreatePlayer();
  LoadInterior();
  // Runs a second later. Until the draw list is filled, CreateMan skips path nodes that do not
  // name a kind of their own.
  Invoke("AddProcent", 1);
  sc_info_simple* simple = script_game ? script_game->script_info_simple.get() : nullptr;
  if (!simple)
    if (eng::Object* o = eng::Object::Find("InfoSimple")) simple = o->GetComponent<sc_info_simple>();
  if (simple && simple->current_fight_opt) {
    // Changes the current options record in place, so anything else that reads the same record
    // sees these flags too.
    ClassFightOpt& f = *simple->current_fight_opt;
    f.visible_weapon = f.visible_weapon_player = f.visible_quiver = f.visible_quiver_player = true;
  }
}

void sc_town::LoadTown() {
  // The street light is remembered before an interior can replace it; SetLight restores these
  // values on the way out.
  if (dir_light) {
    light_intensity = dir_light->intensity;
    dl_color = dir_light->color;
  }
  if (sc_fight_info* fi = FightInfo()) {
    interior_point = fi->interior_start_point;
    interior_index = fi->interior;
    if (!fi->FU_1.empty() && fi->FU_1[0]) {
      build_unit_index = fi->FU_1[0]->index;
      build_unit_clan = fi->FU_1[0]->clan;
    }
  }
  if (script_info) create_buisness = script_info->GetLoadBusiness(build_unit_clan, build_unit_index);
  for (int i = 0; i < static_cast<int>(interior.size()); ++i) {
    const ClassTownInterior* d = interior[static_cast<size_t>(i)].get();
    if (!d || !d->door) continue;
    const ClassBuildBuisnes* slot = Business(i);
    // A business door appears only if its slot holds a built business, that is a type above 0.
    // Doors of other types are always shown.
    d->door->gameObject()->SetActive(d->type != EnumInteriorType::business || (slot && slot->type > 0));
  }
}

void sc_town::CreatePlayer() {
  std::vector<eng::Transform*> points;
  // Empty entries are filtered out first so that the random draw cannot land on one.
  for (const auto& p : spawn_pints)
    if (p) points.push_back(p.get());
  if (points.empty() || !script_game) {
    eng::LogWarning("Town: no spawn point or battle manager for the player");
    return;
  }
  eng::Transform* at = points[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(points.size())))];
  const eng::Vector3 angles = at->eulerAngles();
  script_game->CreateUnit(nullptr, 0, 0, at->position(), angles, true, 0, nullptr, -1, true, false);
  if (_camera) {
    _camera->SetPosition(at->position());
    _camera->SetEulerAngles({0, angles.y, 0});
    if (auto* rig = _camera->gameObject()->GetComponent<sc_camera2>()) rig->SetRotationHor(angles.y);
  }
  Show(input_canvas_ob, true);
}

void sc_town::LoadInterior() {
  // A negative start door means the visit begins in the street, which needs no warning.
  if (interior_point < 0) return;
  if (interior_point >= static_cast<int>(interior.size())) {
    eng::LogWarning("Town: start door " + std::to_string(interior_point) + " does not exist; starting in the street");
    return;
  }
  ActivateInterior(interior_point, Variant(interior_point), true);
}

// Adds the soldier kinds of the current clan to the town's own, then builds the draw list. It is
// meant to run once, as a second run would append the soldiers again.
void sc_town::AddProcent() {
  const sc_fight_info* fi = FightInfo();
  const int clan = fi ? fi->clan : 1;
  const ClassClan* c = script_info ? At(script_info->clan, clan) : nullptr;
  if (c)
    for (int t = 0; t < static_cast<int>(c->units.size()); ++t) {
      auto kind = std::make_shared<ClassTownMan>();
      kind->clan = clan;
      kind->type = t;
      kind->procent = 1;
      kind->type_man = 1;
      kind->dialog = EnumDialog::Soldier;
      man.push_back(kind);
    }
  // Each kind is listed as often as its weight, so a uniform draw becomes a weighted one. Weights
  // 3, 0 and 1 give the list 0, 0, 0, 2: kind 0 comes up three times in four and kind 1 never.
  procent.clear();
  for (int k = 0; k < static_cast<int>(man.size()); ++k)
    for (int w = 0; man[static_cast<size_t>(k)] && w < man[static_cast<size_t>(k)]->procent; ++w) procent.push_back(k);
}

void sc_town::Update() {
  sc_man* player = script_game ? script_game->script_man.get() : nullptr;
  if (player) {
    const eng::Transform* root = player->transform();
    for (int i = 0; i < static_cast<int>(interior.size()); ++i) {
      const ClassTownInterior* d = interior[static_cast<size_t>(i)].get();
      if (!d) continue;
      auto* in = dynamic_cast<sc_interior*>(d->interior.get());
      auto* street = dynamic_cast<sc_door_trigger*>(d->door.get());
      // While an interior is open only its inner door counts, otherwise only the street door. The
      // same touch can therefore not open and close a door in one pass.
      if (in && in->gameObject()->activeInHierarchy()) {
        if (in->door_trigger && in->door_trigger->TouchedBy(root)) {
          ActivateInterior(i, Variant(i), false);
          // One door per frame: ActivateInterior has just moved the player, so the touches
          // remembered by the remaining doors no longer fit.
          break;
        }
      } else if (street && street->TouchedBy(root)) {
        ActivateInterior(i, Variant(i), true);
        break;
      }
    }
  }
  // Street walkers are not added while the player is inside, and the timer stands still until they
  // come out.
  if (create_mans && !interior_activate) {
    create_timer += eng::Time::deltaTime();
    if (create_timer > create_time) {
      CreateMan();
      create_timer = 0;
    }
  }
}

void sc_town::CreateMan() {
  // Scheduled before the early returns, so distant walkers are still cleared when no new ones can
  // be made.
  Invoke("DeleteMan", 1);
  if (!script_path || !_camera || !man_collider) return;
  const eng::Vector3 centre = _camera->position();
  bool bad_kind = false;
  for (const auto& node : script_path->path) {
    // Probes that have not yet become walkers count towards the limit. With man_max 20, 15 walkers
    // and 3 pending probes leave room for 2 more.
    if (man_current + man_pending >= man_max) break;
    if (!node) continue;
    int kind = node->man;
    // A node asks for a fixed kind with a number from 1 up; 0 or less means a weighted draw. Kind
    // 0 can therefore only come from the draw.
    if (kind < 1) {
      if (procent.empty()) continue;
      kind = procent[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(procent.size())))];
    }
    const float distance = eng::Vector3::Distance(node->_position, centre);
    // Only nodes in the ring around the camera are used, both limits excluded. With limits of 30
    // and 80, nodes at exactly 30 or 80 are skipped; the near limit keeps walkers from appearing
    // right beside the camera.
    if (!node->create || distance <= static_cast<float>(distance_min) || distance >= static_cast<float>(distance_max))
      continue;
    if (!At(man, kind)) {
      // Only noted here, so a town with many such nodes gives one warning per round instead of one
      // per node.
      bad_kind = true;
      continue;
    }
    eng::Vector3 at = node->_position;
    // Scatters walkers in a square of side twice the radius around the node; a stop node is used
    // exactly where it stands.
    if (!node->stop) {
      at.x += eng::Random::Range(-node->radius, node->radius);
      at.z += eng::Random::Range(-node->radius, node->radius);
    }
    eng::Object* o =
        eng::Instantiate(*man_collider->gameObject(), at, eng::Quaternion::Euler(node->_rotation));
    auto* probe = o ? o->GetComponent<sc_man_collider>() : nullptr;
    if (!probe) {
      eng::LogWarning("Town: the walker probe template has no sc_man_collider");
      if (o) eng::Destroy(o);
      return;
    }
    // The probe gets all its references before it is switched on, so its first active step finds
    // them in place.
    probe->script_game = script_game;
    probe->script_path = script_path;
    probe->script_town = this;
    probe->point = node;
    probe->man = man[static_cast<size_t>(kind)];
    probe->pending = true;
    ++man_pending;
    o->SetActive(true);
  }
  if (bad_kind) eng::LogWarning("Town: a path node names a walker kind the town does not have");
}

void sc_town::DeleteMan() {
  if (!script_game || !_camera) return;
  const eng::Vector3 centre = _camera->position();
  // Collected first and deleted afterwards, so that script_game->man is not walked while
  // DeleteUnit works on the units.
  std::vector<sc_man*> far;
  for (const auto& r : script_game->man) {
    sc_man* m = r.get();
    // Only this town's street walkers: never the player, nor an interior's people.
    if (!m || m == script_game->script_man.get() || m->script_town.get() != this) continue;
    if (!m->gameObject()->activeInHierarchy() || m->gameObject()->destroyPending()) continue;
    if (eng::Vector3::Distance(m->transform()->position(), centre) > static_cast<float>(distance_max)) far.push_back(m);
  }
  for (sc_man* m : far) {
    script_game->DeleteUnit(m);
    // Gives the place back to CreateMan; the floor of 0 keeps a miscount from raising the limit.
    man_current = std::max(0, man_current - 1);
  }
}

// Enters an interior when _activate is true, leaves it when false. Each failure returns before
// interior_activate changes, so the state, the player and the light stay as they were.
void sc_town::ActivateInterior(int _interior_point, int _interior_index, bool _activate) {
  ClassTownInterior* d = At(interior, _interior_point);
  if (!d) {
    eng::LogWarning("Town: door " + std::to_string(_interior_point) + " does not exist");
    return;
  }
  // Built on the first visit and kept in d->interior; later visits only switch the same object on
  // again, with the same residents and goods.
  auto* in = dynamic_cast<sc_interior*>(d->interior.get());
  if (!in) {
    const bool named = _interior_index >= 0 && _interior_index < static_cast<int>(d->interior_name.size());
    eng::Object* tpl = named ? eng::Resources::LoadTemplate(d->interior_name[static_cast<size_t>(_interior_index)]) : nullptr;
    if (!tpl || !d->interior_point) {
      eng::LogWarning("Town: door " + std::to_string(_interior_point) + " has no interior " +
                      std::to_string(_interior_index) + " to build");
      return;
    }
    eng::Object* o = eng::Instantiate(*tpl, d->interior_point.get());
    in = o ? o->GetComponent<sc_interior>() : nullptr;
    if (!in) {
      eng::LogWarning("Town: the interior of door " + std::to_string(_interior_point) + " has no sc_interior");
      if (o) eng::Destroy(o);
      return;
    }
    o->transform().SetLocalPosition({});
    o->transform().SetLocalRotation(eng::Quaternion::identity());
    // The template's copy is switched on before it is filled, and the residents are made as its
    // children.
    o->SetActive(true);
    d->interior = in;
    if (d->create_mans) CreateMans(in);
  }
  // Only now: a door that leads nowhere leaves the player outside.
  interior_activate = _activate;
  current_interior_point = _interior_point;
  in->gameObject()->SetActive(_activate);
  // The inner door may still remember the player from the last way out. Without this reset, Update
  // could take that memory for a new touch and send them straight back.
  if (in->door_trigger) in->door_trigger->hit_object = nullptr;
  if (d->type == EnumInteriorType::business && FightInfo())
    if (const ClassBuildBuisnes* slot = Business(_interior_point)) {
      // Slot types count from 1 while the enum starts at 0 with coop, so type 1 becomes coop and
      // type 4 Stable. Type 0 becomes none, for which CreateBusinessObjects finds no layout.
      in->buisnese_type = static_cast<EnumBuisneseType>(std::clamp(slot->type - 1, -1, 3));
      in->buisnese_point = _interior_point;
      CreateBusinessObjects(in);
    }
  if (sc_man* player = script_game ? script_game->script_man.get() : nullptr) {
    const auto* street = dynamic_cast<sc_door_trigger*>(d->door.get());
    // Going in, the player stands at the inner door's point; going out, at the street door's.
    // Without a point they stay where they are, though the rest of the switch still happens.
    eng::Transform* at = _activate ? (in->door_trigger ? in->door_trigger->point.get() : nullptr)
                                   : (street ? street->point.get() : nullptr);
    if (at) {
      player->SetPosition(at->position());
      player->transform()->SetRotation(at->rotation());
      if (_camera) {
        _camera->SetPosition(at->position());
        _camera->SetEulerAngles({0, at->eulerAngles().y, 0});
        if (auto* rig = _camera->gameObject()->GetComponent<sc_camera2>()) rig->SetRotationHor(at->eulerAngles().y);
      }
    }
  }
  // The street's models, ambient sound, weather and music are off exactly while an interior is
  // shown.
  for (const auto& r : town_renderers)
    if (r) r->SetEnabled(!_activate);
  if (auto* sound = gameObject()->GetComponent<eng::AudioSource>()) sound->SetEnabled(!_activate);
  Show(script_weather, !_activate);
  Show(script_music, !_activate);
  // Comes last because SetLight reads interior_activate and current_interior_point, both set
  // above.
  SetLight();
}

// Uses the interior's own light only while one is open and built; in any other case the values
// saved by LoadTown return.
void sc_town::SetLight() {
  if (!dir_light) return;
  const ClassTownInterior* d = At(interior, current_interior_point);
  const auto* in = d ? dynamic_cast<sc_interior*>(d->interior.get()) : nullptr;
  if (interior_activate && in) {
    dir_light->intensity = in->dl_intensity;
    dir_light->color = in->dl_color;
  } else {
    dir_light->intensity = light_intensity;
    dir_light->color = dl_color;
  }
}

sc_man* sc_town::CreateResident(int _man, eng::Transform* at, eng::Transform* parent) {
  if (!script_game || !at) return nullptr;
  sc_man* m = script_game->CreateUnit(nullptr, kTownClan, _man, at->position(), at->eulerAngles(), false, 0, nullptr, 1,
                                      false, false);
  if (!m) return nullptr;
  // The resident keeps its world position but now hangs under parent, so it is switched off and on
  // together with the interior. script_town is not set here, and that is the field DeleteMan
  // selects street walkers by.
  m->transform()->SetParent(parent, true);
  if (auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get())) {
    bot->LoadDialogParams();  // drawn now, so the refusal below holds
    bot->dialog_want_talk = 0;
    if (m->unit) bot->dialog_type = m->unit->dialog;
  }
  return m;
}

// Fills an interior once. Guests are placed first, while most places are free; the remaining
// places then get the residents named in the layout.
void sc_town::CreateMans(sc_interior* _interior) {
  if (!_interior || _interior->create) return;
  _interior->create = true;
  const sc_fight_info* fi = FightInfo();
  const ClassFIBuildInfo* offer = fi ? fi->build_info.get() : nullptr;
  if (offer)
    for (int hero : offer->heroes) {
      // The offer lists positions in the era's hero list; a resident is made of that
      // hero's unit type.
      const ClassUnitIndex* who = HeroUnit(hero);
      if (who) SpawnManInterior(_interior, who->type);
    }
  else
    SpawnManInterior(_interior, eng::Random::Range(kResidentFirst, kResidentEnd));
  if (!offer || offer->bookseller) SpawnManInterior(_interior, kBookseller);
  if (!offer || offer->traveler) SpawnManInterior(_interior, kTraveller);
  for (int i = 0; i < static_cast<int>(_interior->man.size()); ++i) {
    const ClassInteriorMan* place = _interior->man[static_cast<size_t>(i)].get();
    if (!place || place->used) continue;
    // Blocked places are kept from guests by SpawnManInterior and always get their own resident.
    // Other free places are filled four times in five, as one draw out of 0 to 4 leaves them
    // empty.
    if (place->blocked || eng::Random::Range(0, 5) != 0) CreateManInterior(_interior, i, place->man);
  }
}

// Residents are created in the town clan with only a type number, so a hero of another clan would
// turn into whichever town unit has the same number. Such heroes are refused with a warning.
const ClassUnitIndex* sc_town::HeroUnit(int _hero) const {
  const sc_info* in = script_info.get();
  const auto* heroes = in && in->current_mod ? &in->current_mod->hero : nullptr;
  const ClassUnitIndex* who =
      heroes && _hero >= 0 && static_cast<size_t>(_hero) < heroes->size() ? (*heroes)[_hero].get() : nullptr;
  if (!who)
    eng::LogWarning("Town: the building offer names hero " + std::to_string(_hero) + ", whom the era does not have");
  else if (who->clan != kTownClan)
    eng::LogWarning("Town: hero " + std::to_string(_hero) + " is of clan " + std::to_string(who->clan) +
                    ", not of the town's people; not placed");
  return who && who->clan == kTownClan ? who : nullptr;
}

void sc_town::SpawnManInterior(sc_interior* _interior, int _man) {
  if (!_interior || _interior->man.empty()) return;
  const int n = static_cast<int>(_interior->man.size());
  // Draws places at random until a free one comes up. The limit ends the search when all are
  // taken, and the guest is then left out. With one free place in ten, 100 tries miss it about 3
  // times in 100000.
  for (int tries = 0; tries < 100; ++tries) {
    const int p = eng::Random::Range(0, n);
    const ClassInteriorMan* place = _interior->man[static_cast<size_t>(p)].get();
    if (place && !place->used && !place->blocked) {
      CreateManInterior(_interior, p, _man);
      return;
    }
  }
}

void sc_town::CreateManInterior(sc_interior* _interior, int _point, int _man) {
  ClassInteriorMan* place = _interior ? At(_interior->man, _point) : nullptr;
  if (!place) return;
  // Marked before the resident is made, so a place whose resident cannot be created is not tried
  // again.
  place->used = true;
  sc_man* m = CreateResident(_man, place->point.get(), _interior->transform());
  auto* bot = m ? dynamic_cast<sc_bot_town*>(m->script_bot_town.get()) : nullptr;
  if (!bot) return;
  bot->type = place->type;
  bot->take_object = place->take_object;
  if (!place->doing.empty()) {
    const ClassInteriorDoing* act =
        place->doing[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(place->doing.size())))].get();
    if (act) {
      bot->man_doing = act->doing;
      // The chosen activity may name its own object to hold; 0 or less keeps the place's default
      // set above.
      if (act->take_object > 0) bot->take_object = act->take_object;
    }
  }
  bot->doing_point = place->point;
}

// Shows what the business owns and stocks its shelves, once per interior. It shares the create
// flag with CreateMans, so whichever of the two runs first on an interior is the one that fills
// it. Objects are only ever switched on here, so the layout has to start with them off.
void sc_town::CreateBusinessObjects(sc_interior* _interior) {
  if (!_interior || _interior->create) return;
  _interior->create = true;
  const ClassInteriorType* layout = At(_interior->buisnese, static_cast<int>(_interior->buisnese_type));
  const ClassBuildBuisnes* slot = Business(_interior->buisnese_point);
  if (!layout || !slot) {
    eng::LogWarning("Town: the business of door " + std::to_string(_interior->buisnese_point) + " has no layout " +
                    std::to_string(static_cast<int>(_interior->buisnese_type)));
    return;
  }
  Show(layout->current, true);
  // The two stocks are counted separately and the counts carry on from shelf to shelf. Five food
  // items on two shelves of three places fill the first shelf with items 0 to 2 and the second
  // with 3 and 4, leaving its last place empty.
  size_t next_goods = 0, next_food = 0;
  for (size_t i = 0; i < layout->current_object.size(); ++i) {
    const ClassCBInteriorObject* slot_object = layout->current_object[i].get();
    // Layout and slot are compared position by position: object i is shown only if the business
    // has that very object in its own place i.
    if (!slot_object || i >= slot->objects.size() || slot_object->object_index != slot->objects[i]) continue;
    Show(slot_object->transform_object, true);
    const int shelf = slot_object->object_index;
    if (shelf != kGoodsShelf && shelf != kFoodShelf) continue;
    const auto* places = dynamic_cast<sc_interior_object*>(slot_object->script_object.get());
    if (!places) continue;
    const std::vector<int>& stock = shelf == kFoodShelf ? slot->food : slot->product;
    // Must be a reference, so that the count survives to the next shelf of the same kind.
    size_t& next = shelf == kFoodShelf ? next_food : next_goods;
    for (const auto& place : places->pints) {
      if (next >= stock.size()) break;
      const int item = stock[next++];
      if (!place) continue;
      const ClassObject* object = script_info ? At(script_info->objects, item) : nullptr;
      // An item without a record or a model leaves its place empty, but it has been used up and
      // the next place gets the next item.
      eng::Transform* model = object && object->res_objects && !object->res_objects->path.empty()
                                  ? object->res_objects->Load(0)
                                  : nullptr;
      if (!model) continue;
      eng::Object* o = eng::Instantiate(*model->gameObject(), place.get());
      if (!o) continue;
      o->transform().SetLocalPosition({});
      // Most goods get a random turn about the vertical axis so that equal models do not look
      // alike; the few named in Upright keep the place's own direction.
      o->transform().SetLocalRotation(Upright(shelf, object->name_index)
                                          ? eng::Quaternion::identity()
                                          : eng::Quaternion::Euler(0, static_cast<float>(eng::Random::Range(0, 360)), 0));
      o->SetActive(true);
    }
  }
  // Bounded by both the slot's count and the layout's list: five animals in a layout with three
  // show three. Workers below follow the same rule.
  for (int a = 0; a < slot->animals_count && a < static_cast<int>(layout->animals.size()); ++a)
    Show(layout->animals[static_cast<size_t>(a)], true);
  for (int w = 0; w < slot->workers_count && w < static_cast<int>(layout->worker_points.size()); ++w) {
    eng::Transform* at = layout->worker_points[static_cast<size_t>(w)].get();
    // The work point serves as both position and parent, so the worker belongs to the interior
    // through it.
    CreateResident(kWorker, at, at);
  }
  if (slot->trader && layout->trader_point) CreateResident(kTrader, layout->trader_point.get(), layout->trader_point.get());
  if (slot->provider && layout->provider_point)
    CreateResident(kProvider, layout->provider_point.get(), layout->provider_point.get());
}

void sc_town::Reflect(eng::TypeBuilder<sc_town>& t) {
  using T = sc_town;
  // Start and CreateMan invoke AddProcent and DeleteMan by name, so those strings must match the
  // names registered here.
  t.Field("buttons", &T::buttons)
      .Field("spawn_pints", &T::spawn_pints)
      .Field("town_renderers", &T::town_renderers)
      .Field("interior", &T::interior)
      .Field("create_buisness", &T::create_buisness)
      .Field("interior_index", &T::interior_index)
      .Field("interior_activate", &T::interior_activate)
      .Field("interior_point", &T::interior_point)
      .Field("build_unit_index", &T::build_unit_index)
      .Field("build_unit_clan", &T::build_unit_clan)
      .Field("man_max", &T::man_max)
      .Field("man_current", &T::man_current)
      .Field("distance_min", &T::distance_min)
      .Field("distance_max", &T::distance_max)
      .Field("dir_light", &T::dir_light)
      .Field("_camera", &T::_camera)
      .Field("man_collider", &T::man_collider)
      .Field("input_canvas_ob", &T::input_canvas_ob)
      .Field("script_game", &T::script_game)
      .Field("script_path", &T::script_path)
      .Field("script_info", &T::script_info)
      .Field("script_weather", &T::script_weather)
      .Field("script_music", &T::script_music)
      .Field("create_mans", &T::create_mans)
      .Field("current_interior_point", &T::current_interior_point)
      .Field("create_time", &T::create_time)
      .Field("create_timer", &T::create_timer)
      .Field("light_intensity", &T::light_intensity)
      .Field("dl_color", &T::dl_color)
      .Field("warder", &T::warder)
      .Field("procent", &T::procent)
      .Field("man", &T::man)
      .Method("AddProcent", &T::AddProcent)
      .Method("CreateMan", &T::CreateMan)
      .Method("DeleteMan", &T::DeleteMan)
      .Method("SetLight", &T::SetLight)
      .Method("ActivateInterior", &T::ActivateInterior);
}
ENG_DEFINE_COMPONENT(sc_town)
