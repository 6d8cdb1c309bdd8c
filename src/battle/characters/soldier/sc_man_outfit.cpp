// The soldier's outfit: the body model and what hangs on its bones (helmet, boots, head and
// hair, hands, shield, weapons and their slung copies), the armour value, the weapon slots
// and the choice of the weapon in hand.
#include <cmath>
#include <string>
#include <string_view>

#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/soldier/outfit_parts.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/lod.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

// Object fallbacks of the content: the plain body, the bare head and foot wraps stand in
// for a model an item lacks; 101 is the shoe of a soldier who has none; 817..819 banners.
constexpr int kFallbackBody = 968, kFallbackHelmet = 379, kFallbackBoots = 869, kDefaultBoots = 101;
constexpr int kBannerSmall = 817, kBanner = 818, kBannerGreat = 819;
// This object is added first in CreateMan, so a soldier dressed there normally has it in slot 0.
// WeaponSelectRandom(1) relies on that to leave it out of the draw.
constexpr int kBareHands = 1;
constexpr int kShieldHolder = 7;  // weapon_point entry of the slung shield
// Search radius of FindNearBone, in world units. The comparison is strict, so a bone exactly 10
// away is not found.
constexpr float kNearBone = 10;

// A reference can still point at an object already queued for destruction, so a part counts as
// present only when it is non-null and not on its way out.
bool Live(const eng::Transform* t) { return t && !t->gameObject()->destroyPending(); }

// Clears the caller's reference as well, so calling it again on the same part does nothing and no
// later code reaches the dying object.
void DestroyPart(eng::Ref<eng::Transform>& part) {
  if (Live(part)) eng::Destroy(part->gameObject());
  part = nullptr;
}

using soldier::AnimBool;
using soldier::AnimInt;
using soldier::At;
using soldier::GameOf;
using soldier::InfoOf;
using outfit::Attach;
using outfit::Flag;
using outfit::ModelAt;
using outfit::ModelOf;
using outfit::Pick;
using outfit::SetColor;
using outfit::SetMainTexture;

// A missing object, a negative entry or one past the end reads as 0. An item without numbers
// therefore adds a base of 0 to the armour and counts as a weapon of damage 0.
float InfoAt(const ClassObject* o, int i) {
  return o && i >= 0 && i < static_cast<int>(o->info.size()) ? o->info[static_cast<size_t>(i)] : 0.0f;
}

// Depth first: each child is tested before its own subtree, and the first match wins. The starting
// transform itself is not tested.
eng::Transform* FindDeep(eng::Transform* t, std::string_view name) {
  if (!t) return nullptr;
  for (eng::Transform* c : t->children()) {
    if (c->gameObject()->name == name) return c;
    if (eng::Transform* f = FindDeep(c, name)) return f;
  }
  return nullptr;
}

// The first component of the object whose type has that name: the pieces of other
// subsystems (the bone player, the weapon trigger, the event relay) are reached this way.
eng::Component* ComponentNamed(eng::Object* o, std::string_view type) {
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c->Info().name == type) return c.get();
  return nullptr;
}

// Writes a field a component declares, by name and exact type; false when it has none.
template <class M>
bool SetDeclaredField(eng::Component& c, std::string_view name, const M& value) {
  // Comparing the ops pointer is the type check that makes the cast below valid. A field with the
  // right name but another type is passed over and the search goes on.
  for (const eng::FieldInfo* f : c.Info().AllFields())
    if (f->name == name && f->ops == &eng::detail::OpsOf<M>()) {
      *static_cast<M*>(f->access->Member(static_cast<void*>(&c))) = value;
      return true;
    }
  return false;
}
// The write needs the exact field type, so a component that declares script_man as a plain
// behaviour reference takes the second attempt.
bool PointAtSoldier(eng::Component& c, sc_man* man) {
  return SetDeclaredField(c, "script_man", eng::Ref<sc_man>(man)) ||
         SetDeclaredField(c, "script_man", eng::Ref<eng::Behaviour>(man));
}

}  // namespace

// ---- links and small reads ----

namespace {

// The game's settings come first and the info object's only when the game has none. With no
// options at all the result is null, and ShowSlung and ShowQuiver then both answer false.
const ClassFightOpt* FightOpt(sc_man& m) {
  sc_info_simple* simple = nullptr;
  if (sc_game* g = GameOf(m)) simple = g->script_info_simple.get();
  if (!simple)
    if (sc_info* i = InfoOf(m)) simple = i->script_info_simple.get();
  return simple ? simple->current_fight_opt.get() : nullptr;
}
// Slung copies and quivers are graphics options, one pair for the player, one for the rest.
bool ShowSlung(sc_man& m) {
  const ClassFightOpt* o = FightOpt(m);
  return o && (m.player ? o->visible_weapon_player : o->visible_weapon);
}
bool ShowQuiver(sc_man& m) {
  const ClassFightOpt* o = FightOpt(m);
  return o && (m.player ? o->visible_quiver_player : o->visible_quiver);
}

const ClassObject* ObjectAt(sc_man& m, int index) {
  sc_info* info = InfoOf(m);
  return info ? At(info->objects, index) : nullptr;
}

// An index the content has, or 0 (nothing). The stream and the unit lists are outside
// input: an index the object table lacks is refused with a line naming it.
bool KnownObject(sc_man& m, int index, const char* part) {
  // Zero passes without a table lookup because it means an empty slot. Callers must handle it
  // themselves and cannot take a true result as proof that an object exists.
  if (index == 0 || ObjectAt(m, index)) return true;
  eng::LogOnce(eng::LogLevel::Warning, "soldier \"" + m.gameObject()->name.str() + "\": " + part + " object " +
                                           std::to_string(index) + " is not in the content; refused");
  return false;
}

// The object's type2 is the row of the attack table, so a weapon's behaviour comes from its kind
// and not from its own index.
const ClassKickType* KickTypeOf(sc_man& m, const ClassObject* o) {
  sc_game* g = GameOf(m);
  return g && o ? At(g->kick_type, o->type2) : nullptr;
}
bool KnownKind(sc_man& m, const ClassObject* o, int index) {
  if (KickTypeOf(m, o)) return true;
  eng::LogOnce(eng::LogLevel::Warning, "soldier \"" + m.gameObject()->name.str() + "\": weapon object " +
                                           std::to_string(index) + " has weapon kind " +
                                           std::to_string(o ? o->type2 : -1) + ", not in the attack table; refused");
  return false;
}


}  // namespace

// ---- dressing ----

void sc_man::CreateMan() {
  if (!unit) {
    eng::LogWarning("soldier \"" + gameObject()->name.str() + "\" has no unit to dress from");
    return;
  }
  if (sc_game* g = GameOf(*this))
    if (capsule_collider) capsule_collider->SetSharedMaterial(g->player_material);
  // The armour list holds helmet, body, boots, shield, two weapons, horse and a third weapon, in
  // entries 0 to 7. The body goes first because helmet, boots and head hang on the bones
  // CreateBody finds, and their methods make nothing while current_body is 0.
  const auto& a = unit->armor;
  CreateBody(Pick(a, 1, 0));
  CreateHelmet(Pick(a, 0, 0));
  CreateBoots(Pick(a, 2, 0));

  const auto& b = unit->body;
  const int head = b.empty() ? 1 : Pick(b, 0, 1);
  CreateHead(head, Pick(b, 1, 1), Pick(b, 2, 0), Pick(b, 3, 0), Pick(b, 4, 0), Pick(b, 5, 0));

  const int shield_index = Pick(a, 3, 0);
  int weapon_1 = Pick(a, 4, 0);
  const int weapon_2 = Pick(a, 5, 0);
  const int weapon_3 = a.size() > 7 ? Pick(a, 7, 0) : 0;

  // About one soldier in five of an army entry that carries a flag bears a banner instead
  // of his weapon, the heavier the weapon the greater the banner.
  if (!full_costume_weapon && !unit->character && fight_unit && fight_unit->flag > 0) {
    // The draw gives 0 to 4, and only 0 brings a banner. With damage 45 the weapon is past the
    // first bound and below the second, so it becomes object 818; exactly 30 also gives 818 and
    // exactly 60 gives 819.
    const int draw = eng::Random::Range(0, 5);
    if (draw == 0 && weapon_1 != 0) {
      const float damage = InfoAt(ObjectAt(*this, weapon_1), 0);
      weapon_1 = damage < 30 ? kBannerSmall : damage < 60 ? kBanner : kBannerGreat;
    }
  }

  CreateShield(shield_index);
  // The order of these calls sets the slot numbers, and the entry-5 weapon goes last so that
  // WeaponSelectCurrent finds it. An index of 0 takes no slot: with weapon_1 and weapon_2 set and
  // weapon_3 at 0, the slots are hands, weapon_1, weapon_2, and slot 2 is drawn.
  AddWeapon(kBareHands);
  AddWeapon(weapon_1);
  AddWeapon(weapon_3);
  AddWeapon(weapon_2);
  CreateHorse(Pick(a, 6, 0));

  // A named person picks his weapon by the situation; everyone else takes his last one, so
  // an archer starts with his bow.
  if (unit->character && !unit->player)
    WeaponSelectCharacter();
  else
    WeaponSelectCurrent();
}

// Replaces the model and forgets everything that hung on it, then finds the new bones and sets up
// animation and gauntlets. Helmet, boots, head, shield and weapons are not put back here; the
// caller makes them again afterwards, as CreateCurrentBody does.
void sc_man::CreateBody(int index) {
  sc_info* info = InfoOf(*this);
  if (!KnownObject(*this, index, "body")) {
    current_body = old_body;
    return;
  }
  const int kind = unit ? unit->man : 0;
  // Body 0 means any body of this kind: one is drawn from the kind's list. When there is no list
  // the index stays 0, and the helmet, boots, head and shield methods then make nothing.
  if (index == 0 && info)
    if (const ClassBodyType* bt = At(info->body_type, kind); bt && !bt->body.empty())
      index = bt->body[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(bt->body.size())))];
  const ClassObject* object = ObjectAt(*this, index);
  full_costume = Flag(object, 0);
  full_costume_weapon = Flag(object, 1);

  // Everything hung on the old model goes with it, but the spine pivot is the soldier's own.
  if (rotate_object && transform_child && rotate_object->IsChildOf(transform_child))
    rotate_object->SetParent(transform());
  // A copy takes its carried object again on the new model (the rebuild leaves it out).
  if (Live(take_object_transform.get())) old_take_object = 0;
  // The parts below are children of this model and go with it, so each reference to them has to be
  // cleared before anything tests or reuses it.
  DestroyPart(transform_child);
  for (auto& holder : weapon_point) holder = nullptr;
  shield_point = shield_hide = shield = nullptr;
  shield_collider = nullptr;
  c_helmet = c_boot_l = c_boot_r = c_head = c_hair = nullptr;
  gauntle_l = gauntle_r = nullptr;
  take_object_transform = nullptr;
  bow_string = bow_string_pos = bow_string_pos2 = bow_arrow_point = nullptr;
  // The weapon entries themselves stay and only their scene references are dropped. Slot numbers
  // and weapon_index thus survive a change of body, and CreateWeapon can fill the same entries
  // again.
  for (auto& w : weapon)
    if (w) {
      w->objects.clear();
      w->weapon_object = w->weapon_hide = w->projectile = w->weapon_projectile = nullptr;
    }

  // Bodies carry one model per body kind (0 male, 1 female).
  eng::Transform* model = ModelOf(object, kind);
  // The search goes from the exact kind to kind 0, then through the fallback body in the same way.
  // For kind 1 it tries the object's model 1, its model 0, then models 1 and 0 of object 968.
  if (!model) model = ModelOf(object, 0);
  if (!model) {
    const ClassObject* fallback = ObjectAt(*this, kFallbackBody);
    model = ModelOf(fallback, kind);
    if (!model) model = ModelOf(fallback, 0);
  }
  transform_child = Attach(model, transform(), eng::Vector3(0, 180, 0));

  eng::Object* body_object = transform_child ? transform_child->gameObject() : nullptr;
  if (body_object) {
    if (const eng::TypeInfo* relay = eng::FindComponentType("sc_animator"))
      if (eng::Component* c = body_object->AddComponentByType(*relay)) PointAtSoldier(*c, this);
    animator = body_object->GetComponent<eng::Animator>();
    animation_man = dynamic_cast<eng::Behaviour*>(ComponentNamed(body_object, "sc_animation_man"));
  } else {
    animator = nullptr;
    animation_man = nullptr;
  }
  if (animation_man) {
    // The pivot was moved to the soldier before the old model was destroyed. It goes under the new
    // model only when that model has a bone player; otherwise it stays with the soldier.
    if (rotate_object) rotate_object->SetParent(transform_child.get());
    if (const ClassFightOpt* opt = FightOpt(*this))
      SetDeclaredField(*animation_man, "skip_frame_factor", opt->skip_frame_factor);
    SetDeclaredField(*animation_man, "rotate_object", rotate_object);
  }

  // Has to run before the gauntlets below and before any later dressing, since they attach to the
  // bone references it fills in.
  FindBones();
  SetAnimatorParams();
  AddLODController();
  Invoke("AnimatorCullMode", 0.1f);

  if (!full_costume && info) {
    gauntle_l = CreateArmor(ModelAt(info->hand.get(), 0), nullptr, 0, hand_l);
    gauntle_r = CreateArmor(ModelAt(info->hand.get(), 1), nullptr, 1, hand_r);
  }
  // The old trigger hung on the old model's right item bone and went with it. Clearing the shared
  // reference makes CreateWeapon build a new one on the new hand.
  weapon_controller = nullptr;
  for (auto& w : weapon)
    if (w) {
      w->weapon_controller = nullptr;
      w->weapon_collider = nullptr;
    }
  // Stores the index after the random pick, so a soldier dressed with body 0 keeps the body he
  // drew when he is rebuilt.
  old_body = current_body = index;
  CalculateArmor();
}

eng::Transform* sc_man::CreateArmor(eng::Transform* model, const ClassObject* object, int number,
                                    eng::Transform* bone) {
  if (!model) model = ModelOf(object, number);
  if (!model && object) {
    int fallback = 0;
    switch (object->type) {
      case 0:
        fallback = kFallbackHelmet;
        break;
      case 1:
        fallback = kFallbackBody;
        break;
      case 2:
        fallback = kFallbackBoots;
        break;
      default:
        break;
    }
    if (fallback) model = ModelOf(ObjectAt(*this, fallback), number);
  }
  return Attach(model, bone, object ? object->rotation : eng::Vector3::zero());
}

void sc_man::CreateHelmet(int index) {
  // Without a body, or in a costume with its own head, there is nothing to put it on; the
  // pair still counts as applied so a copy does not ask again every frame.
  if (!KnownObject(*this, index, "helmet")) {
    current_helmet = old_helmet;
    return;
  }
  if (full_costume || current_body == 0) {
    old_helmet = current_helmet;
    return;
  }
  DestroyPart(c_helmet);
  if (index > 0) c_helmet = CreateArmor(nullptr, ObjectAt(*this, index), 0, head);
  old_helmet = current_helmet = index;
  // The helmet decides whether head, beard and hair are shown, so the head is made again with each
  // change. current_helmet must already hold the new value, because CreateHead reads it.
  CreateHead(current_head, current_hair, current_beard, current_face, current_hair_color, current_beard_color);
  CalculateArmor();
}

void sc_man::CreateBoots(int index) {
  if (!KnownObject(*this, index, "boots")) {
    current_boot = old_boot;
    return;
  }
  if (full_costume || current_body == 0) {
    old_boot = current_boot;
    return;
  }
  DestroyPart(c_boot_l);
  DestroyPart(c_boot_r);
  // Index 0 dresses him in the default shoes, yet current_boot stays 0 below. CalculateArmor skips
  // a 0, so these shoes add no armour.
  const ClassObject* object = ObjectAt(*this, index == 0 ? kDefaultBoots : index);
  c_boot_l = CreateArmor(nullptr, object, 0, foot_l);
  c_boot_r = CreateArmor(nullptr, object, 1, foot_r);
  old_boot = current_boot = index;
  CalculateArmor();
}

// Builds head, face, beard and hair to suit the helmet now worn. Named characters use their own
// model sets and chosen colours; other soldiers use the common sets and a random hair colour,
// drawn anew on each call.
void sc_man::CreateHead(int head_index, int hair, int beard, int face, int hair_color, int beard_color) {
  // Kept even when no head can be made yet (no body): the head made later is this one.
  current_face = face;
  current_hair_color = hair_color;
  current_beard_color = beard_color;
  sc_info* info = InfoOf(*this);
  if (full_costume || current_body == 0 || !info) return;
  const int kind = unit ? unit->man : 0;
  const bool character = unit && unit->character;
  const ClassObject* helmet = current_helmet > 0 ? ObjectAt(*this, current_helmet) : nullptr;
  auto refuse = [&](const char* part, int number) {
    eng::LogOnce(eng::LogLevel::Warning, "soldier \"" + gameObject()->name.str() + "\": " + part + " model " +
                                             std::to_string(number) + " is not in the content; none shown");
  };

  DestroyPart(c_head);
  // With a helmet on, its flag 0 says whether the head is still made, and flag 1 further down
  // whether the beard may show. A helmet with flag 1 but not flag 0 shows no beard, since there is
  // no head to carry it.
  if (!helmet || Flag(helmet, 0)) {
    ResourcesTransforms* heads = At(character ? info->res_head_player : info->res_head, kind);
    eng::Transform* model = ModelAt(heads, head_index);
    if (!model) refuse("head", head_index);
    c_head = Attach(model, this->head, eng::Vector3::zero());
    if (c_head && character) {
      if (ResourcesTextures* faces = At(info->res_tex_face, kind))
        if (eng::AssetRef<eng::Texture> tex = face >= 0 ? faces->Load(face) : eng::AssetRef<eng::Texture>()) {
          eng::Transform* holder = c_head->Find("root");
          if (!holder && c_head->childCount() > 0) holder = c_head->GetChild(0);
          if (holder)
            for (eng::Transform* c : holder->children()) SetMainTexture(c, tex);
        }
      // Beards exist for kind 0 only and are numbered from 1, with 0 for none. Beard 3 switches on
      // child 2 of the head's beards holder; a number beyond the children leaves the chin bare.
      if (kind == 0 && beard > 0 && (!helmet || Flag(helmet, 1)))
        if (eng::Transform* beards = c_head->Find("beards"); beards && beard - 1 < beards->childCount()) {
          eng::Transform* b = beards->GetChild(beard - 1);
          b->gameObject()->SetActive(true);
          if (beard_color >= 0 && beard_color < static_cast<int>(info->color_player_hair.size()))
            SetColor(b, info->color_player_hair[static_cast<size_t>(beard_color)]);
        }
    }
  }

  DestroyPart(c_hair);
  // Unlike head and beard, hair ignores the helmet's flags: any helmet at all leaves it out.
  if (hair > 0 && current_helmet == 0) {
    ResourcesTransforms* hairs = At(character ? info->res_hair_player : info->res_hair, kind);
    eng::Transform* model = ModelAt(hairs, hair);
    if (!model) refuse("hair", hair);
    c_hair = Attach(model, this->head, eng::Vector3::zero());
    if (c_hair && c_hair->childCount() > 0) {
      const std::vector<eng::Color>& colors = character ? info->color_player_hair : info->color_hair;
      const int n = static_cast<int>(colors.size());
      // An empty palette gives -1, which the range check below turns into hair in its own colour
      // instead of a read outside the list.
      const int pick = character ? hair_color : (n > 0 ? eng::Random::Range(0, n) : -1);
      if (pick >= 0 && pick < n) {
        SetColor(c_hair->GetChild(0), colors[static_cast<size_t>(pick)]);
        if (c_hair->childCount() >= 2) SetColor(c_hair->GetChild(1), colors[static_cast<size_t>(pick)]);
      }
    }
  }
  current_head = head_index;
  current_hair = hair;
  current_beard = beard;
}

// Removes the shield from arm and back and tells the animator. The shield indices are left alone,
// so the caller decides what counts as worn.
void sc_man::ShieldDelete() {
  AnimBool(*this, "have_shield", false);
  have_shield = false;
  DestroyPart(shield);
  // The slung copy and its holder go too, or a new shield would hang beside the old one.
  DestroyPart(shield_hide);
  DestroyPart(shield_point);
  shield_collider = nullptr;
}

void sc_man::CreateShield(int index) {
  if (!KnownObject(*this, index, "shield")) {
    current_shield = old_shield;
    return;
  }
  if (current_body == 0) {
    old_shield = current_shield;
    return;
  }
  ShieldDelete();
  if (index < 1) {
    old_shield = current_shield;
    return;
  }
  const ClassObject* object = ObjectAt(*this, index);
  old_shield = current_shield = index;
  // The first argument is the item's place in the armour list, 3 for the shield. Each rebuild
  // starts at full health, including the one that follows a change of body.
  shield_health = shield_health_max = GetItemConditionInfo(3, InfoAt(object, 0));

  shield = Attach(ModelOf(object, 0), fofearm_l, eng::Vector3::zero());
  if (shield) {
    if (eng::Transform* c = shield->Find("collider")) {
      c->gameObject()->layer = 31;
      shield_collider = c->gameObject()->GetComponent<eng::Collider>();
      // The collider starts switched off, so making a shield does not by itself put a blocking
      // surface in the scene.
      if (shield_collider) shield_collider->SetEnabled(false);
      ListHitVolumes();
    }
  }
  // The costume already shows a shield. The object is kept for its collider, with its root child
  // switched off, and no slung copy is made.
  if (full_costume_weapon) {
    if (shield)
      if (eng::Transform* root = shield->Find("root")) root->gameObject()->SetActive(false);
    return;
  }
  sc_game* g = GameOf(*this);
  if (!ShowSlung(*this) || !g) return;
  const eng::Ref<eng::Transform>* holder = kShieldHolder < static_cast<int>(g->weapon_point.size())
                                                ? &g->weapon_point[kShieldHolder]
                                                : nullptr;
  if (!holder || !*holder) return;
  shield_point = Attach(holder->get(), spine_2, eng::Vector3::zero());
  if (!shield_point || shield_point->childCount() == 0) return;
  // The slung copy hangs on the holder's first child, not on the holder itself, which is why a
  // holder without children was turned away above.
  shield_hide = CreateArmor(nullptr, object, 0, shield_point->GetChild(0));
  if (!shield_hide) return;
  if (eng::Transform* c = shield_hide->Find("collider")) c->gameObject()->SetActive(false);
  // The shield model can carry its own back pose in a child of this name. Its local position and
  // rotation are copied to the whole slung shield; without it the shield keeps the pose it was
  // attached with.
  if (eng::Transform* pose = shield_hide->Find("shield_point")) {
    shield_hide->SetLocalPosition(pose->localPosition());
    shield_hide->SetLocalRotation(pose->localRotation());
  }
}

void sc_man::CreateCurrentBody() {
  // A body the content lacks keeps the old one and everything on it.
  if (!KnownObject(*this, current_body, "body")) {
    current_body = old_body;
    return;
  }
  // The body has to come first, because it destroys the old parts and finds the bones the others
  // attach to. The current_ values carry the outfit across, so each part is made again from its
  // own index.
  CreateBody(current_body);
  CreateHelmet(current_helmet);
  CreateBoots(current_boot);
  CreateHead(current_head, current_hair, current_beard, current_face, current_hair_color, current_beard_color);
  CreateShield(current_shield);
  for (auto& w : weapon)
    if (w) CreateWeapon(*w);
  // Newly made weapon models are all still showing. Selecting the slot again hides all but the
  // chosen one, sorts out the slung copies and finds the bow's points on the new model.
  WeaponSelect(weapon_index, true, false);
}

// Sums body, helmet and boots, each passed through GetItemConditionInfo with its place in the
// armour list. The shield is left out because it keeps a health value of its own.
void sc_man::CalculateArmor() {
  float sum = 0;
  const int slots[3][2] = {{current_body, 1}, {current_helmet, 0}, {current_boot, 2}};
  for (const auto& s : slots)
    if (s[0] > 0) sum += static_cast<float>(GetItemConditionInfo(s[1], InfoAt(ObjectAt(*this, s[0]), 0)));
  armor = sum;
}

// Each bone is looked up from the one above it, so a missing bone leaves everything below it null
// instead of failing. The names are looser than the skeleton: leg_l and leg_r are the thighs, and
// foot_l and foot_r, where the boots hang, are the calves.
void sc_man::FindBones() {
  eng::Transform* model = transform_child.get();
  auto find = [](eng::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; };
  pelvus = find(model, "abdomen");
  spine_1 = find(pelvus, "spine");
  spine_2 = find(spine_1, "thorax");
  leg_l = find(pelvus, "thigh.L");
  leg_r = find(pelvus, "thigh.R");
  foot_l = find(leg_l, "calf.L");
  foot_r = find(leg_r, "calf.R");
  head = find(spine_2, "head");
  fofearm_l = find(spine_2, "shoulder.L/upperarm.L/forearm.L");
  fofearm_r = find(spine_2, "shoulder.R/upperarm.R/forearm.R");
  hand_l = find(fofearm_l, "hand.L");
  hand_r = find(fofearm_r, "hand.R");
  item_l = find(hand_l, "item.L");
  item_r = find(hand_r, "item.R");
  // After this renaming the lookup of item.L and item.R no longer succeeds on the same model, so
  // FindBones has to run once on each fresh model.
  if (item_l) {
    item_l->gameObject()->name = "item";
    item_l->SetLocalEulerAngles(eng::Vector3(0, 0, -90));
  }
  if (item_r) {
    item_r->gameObject()->name = "item";
    item_r->SetLocalEulerAngles(eng::Vector3(0, 0, 90));
  }
  // CreateWeapon indexes this list with EnumBone, so the order here must match that enum. A
  // missing bone keeps its place as a null entry, which holds the later positions steady.
  bone = {pelvus, spine_1, spine_2, head, leg_l, leg_r, foot_l, foot_r, fofearm_l, fofearm_r, hand_l, hand_r,
          item_l, item_r};
}

void sc_man::AddLODController() {
  // The local player, an animator soldier, and one whose model has no bone player run the
  // animator; the others the bone player, posed until they are seen.
  if (player) check_lod = false;
  if (player || !lod_controller || !animation_man) {
    animator_used = animator != nullptr;
    animation_man_used = false;
    ActivateAnimation(false);
    ActivateAnimator(true);
  } else {
    animation_man_used = true;
    animator_used = false;
    ActivateAnimator(false);
    ActivateAnimation(true);
    // Posed standing until he is first seen.
    if (auto* bones = dynamic_cast<sc_animation_man*>(animation_man.get())) {
      bones->AddLODController();
      if (script_game && script_game->animation_man_clip.size() > static_cast<size_t>(EnumAnimLegasy::idle))
        bones->PlayAnimationStartFrame(script_game->animation_man_clip[static_cast<size_t>(EnumAnimLegasy::idle)].get(),
                                       0);
    }
  }
  // Takes the first renderer of each level. Levels without renderers are skipped, so a position in
  // lod_mesh need not equal the level's number.
  lod_mesh.clear();
  if (transform_child)
    if (auto* group = transform_child->gameObject()->GetComponent<eng::LODGroup>())
      for (const eng::LOD& level : group->GetLODs())
        if (!level.renderers.empty()) lod_mesh.push_back(level.renderers.front());
}

// ---- weapon slots ----

void sc_man::AddWeapon(int index) {
  if (index == 0) return;
  if (!KnownObject(*this, index, "weapon")) return;
  const ClassObject* object = ObjectAt(*this, index);
  // Both checks must come before the entry is built: the two lookups below index the object and
  // attack tables without a test of their own. A refused weapon takes no slot.
  if (!KnownKind(*this, object, index)) return;
  auto w = std::make_shared<ClassWeapon>();
  w->index = index;
  w->info = InfoOf(*this)->objects[static_cast<size_t>(index)];
  w->kick_type = GameOf(*this)->kick_type[static_cast<size_t>(object->type2)];
  weapon.push_back(w);
  CreateWeapon(*w);
}

// Makes the scene objects for one slot: a bow gets its model, quiver and arrow, any other kind
// gets the shared trigger and a model. Both may add a slung copy. It needs the bones, so on a body
// change it runs after CreateBody.
void sc_man::CreateWeapon(ClassWeapon& w) {
  if (w.index == 0 || !w.info || !w.kick_type) return;
  w.objects.clear();
  const ClassObject* object = w.info.get();
  const ClassKickType& kick = *w.kick_type;
  // Bare hands have no model of their own (their object doubles as the default helmet).
  const bool hands = object->type2 == static_cast<int>(EnumWeaponLocalType::hand);
  auto bone_of = [this](EnumBone b) -> eng::Transform* {
    const int i = static_cast<int>(b);
    return i >= 0 && i < static_cast<int>(bone.size()) ? bone[static_cast<size_t>(i)].get() : nullptr;
  };
  if (kick.type == EnumWeaponType::bow) {
    if (!full_costume_weapon) {
      w.weapon_object = CreateArmor(nullptr, object, 0, bone_of(kick.bone));
      if (w.weapon_object) {
        // The arrow fixed to the bow and the separate projectile made below are two objects. The
        // first starts shown and the second hidden.
        w.weapon_projectile = w.weapon_object->Find("pr");
        if (w.weapon_projectile) w.weapon_projectile->gameObject()->SetActive(true);
        w.objects.push_back(w.weapon_object);
      }
      if (ShowQuiver(*this)) {
        // A crossbow's quiver hangs on the right leg, other quivers where the attack table says.
        // It is not added to w.objects, so it stays visible whichever weapon is in hand.
        eng::Transform* at = object->type2 == static_cast<int>(EnumWeaponLocalType::crossbow) ? leg_r.get()
                                                                                              : bone_of(kick.bone_quiver);
        CreateArmor(nullptr, object, 1, at);
      }
    }
    w.projectile = Attach(ModelOf(object, 2), bone_of(kick.bone_object), eng::Vector3::zero());
    if (w.projectile) w.projectile->gameObject()->SetActive(false);
  } else {
    // All weapons that are not bows, bare hands included, share one trigger. The first of them
    // creates it, and WeaponSelect resizes it for whichever is in hand.
    if (!weapon_controller) CreateWeaponController();
    w.weapon_controller = weapon_controller;
    w.weapon_collider = weapon_controller ? weapon_controller->gameObject()->GetComponent<eng::Collider>() : nullptr;
    if (!full_costume_weapon && !hands) {
      w.weapon_object = CreateArmor(nullptr, object, 0, bone_of(kick.bone));
      if (w.weapon_object) {
        w.objects.push_back(w.weapon_object);
        // An object with this flag is held turned by 200 degrees about x. If the army entry has a
        // flag, one of the cloths flag_0 to flag_2 is switched on at random and given that flag's
        // picture.
        if (object->value.size() >= 2 && Flag(object, 1)) {
          w.weapon_object->SetLocalEulerAngles(eng::Vector3(200, 0, 0));
          if (fight_unit && fight_unit->flag > 0)
            if (eng::Transform* cloth =
                    FindDeep(w.weapon_object.get(), "flag_" + std::to_string(eng::Random::Range(0, 3)))) {
              cloth->gameObject()->SetActive(true);
              sc_info* info = InfoOf(*this);
              if (const ClassFlag* f = info ? At(info->flag, fight_unit->flag) : nullptr; f && f->res_image)
                SetMainTexture(cloth, f->res_image->Load());
            }
        }
      }
    }
  }
  sc_game* g = GameOf(*this);
  if (weapon_point.empty() && g) weapon_point.resize(g->weapon_point.size());
  if (full_costume_weapon || hands) return;

  // The slung copy on the back, one per holder kind.
  const int holder = static_cast<int>(kick.weapon_point);
  if (holder <= 0 || holder >= static_cast<int>(weapon_point.size()) || !g) return;
  // The first weapon of a holder kind takes the holder. Of two swords, the one in the earlier slot
  // gets the slung copy and the second has none, so its weapon_hide stays null.
  if (Live(weapon_point[static_cast<size_t>(holder)].get()) || !ShowSlung(*this)) return;
  if (holder >= static_cast<int>(g->weapon_point.size()) || !g->weapon_point[static_cast<size_t>(holder)]) return;
  eng::Transform* spine = kick.weapon_point == EnumWeaponPointType::sword ? spine_1.get() : spine_2.get();
  eng::Transform* h = Attach(g->weapon_point[static_cast<size_t>(holder)].get(), spine, eng::Vector3::zero());
  weapon_point[static_cast<size_t>(holder)] = h;
  if (h && h->childCount() > 0) w.weapon_hide = CreateArmor(nullptr, object, 0, h->GetChild(0));
}

// Hangs the trigger on the right item bone and points it at this soldier. If the prefab, the bone
// or a fitting component is absent, weapon_controller stays null and the next weapon that needs it
// tries again.
void sc_man::CreateWeaponController() {
  sc_game* g = GameOf(*this);
  if (!g || !g->weapon_controller || !item_r) return;
  eng::Transform* instance = Attach(g->weapon_controller.get(), item_r, eng::Vector3(0, -90, 0));
  if (!instance || instance->childCount() == 0) return;
  eng::Object* trigger_object = instance->GetChild(0)->gameObject();
  // The trigger is its first child's controller: the component that takes its wielder.
  eng::Behaviour* trigger = dynamic_cast<eng::Behaviour*>(ComponentNamed(trigger_object, "sc_weapon_controller"));
  if (!trigger)
    for (const auto& c : trigger_object->components())
      if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()); b && b->Info().FindField("script_man")) {
        trigger = b;
        break;
      }
  if (!trigger) return;
  // Each team has its own layer: team 0 gives 13 and team 1 gives 14. The team is read at this
  // moment only, so it has to be set before the weapons are made.
  trigger_object->layer = 13 + team;
  PointAtSoldier(*trigger, this);
  weapon_controller = trigger;
  // Off until a swing, a parry or a charge turns it on: a blade live from the start would
  // note what it brushed on the march and strike it at the first swing.
  if (auto* c = trigger_object->GetComponent<eng::Collider>()) c->SetEnabled(false);
  ListHitVolumes();
}

// ---- the weapon in hand ----

void sc_man::WeaponSelect(int slot, bool with_shield, bool even_in_swing) {
  // These refusals are silent and change nothing, so a caller cannot assume the weapon is in hand
  // afterwards. A swing also blocks the change unless the caller passes even_in_swing.
  if (weapon.empty() || doing != EnumDoing::none || doing_local == EnumDoingLocal::take_object) return;
  if (kick && !even_in_swing) return;
  if (slot < 0 || slot >= static_cast<int>(weapon.size()) || !weapon[static_cast<size_t>(slot)]) {
    eng::LogOnce(eng::LogLevel::Warning, "soldier \"" + gameObject()->name.str() + "\": no weapon slot " +
                                             std::to_string(slot) + "; refused");
    return;
  }
  Shield(false, false);
  for (size_t j = 0; j < weapon.size(); ++j) {
    ClassWeapon* w = weapon[j].get();
    if (!w) continue;
    const bool chosen = static_cast<int>(j) == slot;
    for (auto& o : w->objects)
      if (Live(o.get())) o->gameObject()->SetActive(chosen);
    if (!w->objects.empty() && Live(w->projectile.get())) w->projectile->gameObject()->SetActive(false);
    // The slung copy is the opposite of the one in hand: drawing a weapon hides its copy on the
    // back, and putting it away shows it.
    if (Live(w->weapon_hide.get())) w->weapon_hide->gameObject()->SetActive(!chosen);
  }
  fight = false;
  fight_timer = 0;

  weapon_index = slot;
  current_weapon = weapon[static_cast<size_t>(slot)];
  current_shield_inarm = with_shield;
  // weapon_index is a slot, while these two hold the weapon's object index in the content. Setting
  // both together marks the change as applied.
  old_weapon_index = current_weapon_index = current_weapon->index;

  const ClassKickType* kick_type = current_weapon->kick_type.get();
  const int skill = kick_type ? static_cast<int>(kick_type->skill) : -1;
  // An attack kind tied to no skill is judged by strength, so power 20 gives 60. A skill the unit
  // has no entry for counts as 0.
  if (skill < 0)
    weapon_skill = 3 * power;
  else if (unit && unit->skills && skill < static_cast<int>(unit->skills->skill.size()) &&
           unit->skills->skill[static_cast<size_t>(skill)])
    weapon_skill = unit->GetSkill(static_cast<EnumSkill>(skill));
  else
    weapon_skill = 0;

  AnimInt(*this, "weapon", kick_type ? kick_type->type_anim : 0);
  AnimInt(*this, "weapon_type", current_weapon->info ? current_weapon->info->type2 : 0);
  // The draw animation starts a moment later and reads current_weapon at that time, so it plays
  // for whatever is in hand by then.
  Invoke("WeaponSelectAnim", 0.1f);

  if (Live(shield.get())) {
    // The shield goes on the arm only if the caller wants it and the weapon kind allows it;
    // otherwise it is shown on the back. current_shield_inarm keeps the wish, have_shield the
    // result.
    have_shield = with_shield && kick_type && kick_type->shield;
    shield->gameObject()->SetActive(have_shield);
    if (Live(shield_hide.get())) shield_hide->gameObject()->SetActive(!have_shield);
    AnimBool(*this, "have_shield", have_shield);
  }
  // The trigger is shared, so its length must be set again for each weapon: entry 1 of the
  // weapon's numbers plus 0.1. A value of 0.9 gives a z scale of 1.
  if (current_weapon->weapon_controller)
    current_weapon->weapon_controller->transform()->SetLocalScale(
        eng::Vector3(0.25f, 0.25f, InfoAt(current_weapon->info.get(), 1) + 0.1f));
  if (player)
    if (sc_game* g = GameOf(*this); g && g->script_player) g->script_player->UpdateWeaponIcon();

  eng::Transform* model = current_weapon->weapon_object.get();
  // A costume's built-in bow has no weapon_object, so it takes the other branch, where the points
  // of the previous bow are cleared rather than left pointing at another weapon.
  if (kick_type && kick_type->type == EnumWeaponType::bow && Live(model)) {
    update_arrow = current_weapon->weapon_projectile != nullptr;
    bow_arrow_point = FindDeep(model, "ap");
    bow_string = FindDeep(model, "bs");
    bow_string_pos = FindDeep(model, "bsp");
    bow_string_pos2 = FindDeep(model, "bsp2");
  } else {
    update_arrow = false;
    bow_arrow_point = bow_string = bow_string_pos = bow_string_pos2 = nullptr;
  }
}

void sc_man::WeaponSelectAnim() {
  if (!animator || !animator->isActiveAndEnabled()) return;
  const int draw = current_weapon && current_weapon->kick_type ? current_weapon->kick_type->select_anim : 0;
  // Draw 0 plays nothing, so no event would end the selection: it does not start.
  if (draw <= 0) return;
  weapon_selecting = true;
  AnimInt(*this, "select_weapon", draw);
}

// Ends the selection that WeaponSelectAnim began. Flag and animator value go back together, so the
// same draw can be started again.
void sc_man::SelectWeaponFalse() {
  AnimInt(*this, "select_weapon", 0);
  weapon_selecting = false;
}

void sc_man::SelectWeaponSound() {
  if (!current_weapon || !current_weapon->kick_type) return;
  const auto& sounds = current_weapon->kick_type->sound_select;
  // A draw from an empty list would still be used as an index, so a kind without sounds has to
  // leave here.
  if (sounds.empty()) return;
  const auto& path = sounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sounds.size())))];
  PlaySoundEffect(eng::Resources::Load<eng::AudioClip>(path.path), 0.7f);
}

void sc_man::WeaponSelectCurrent() {
  if (!weapon.empty()) WeaponSelect(static_cast<int>(weapon.size()) - 1, true, false);
}

void sc_man::WeaponSelectRandom(int first) {
  const int n = static_cast<int>(weapon.size());
  if (first < 0) first = 0;
  // With bare hands alone and first at 1 there is nothing to draw from, and the current weapon
  // stays. With four slots and first at 1 the draw gives slot 1, 2 or 3.
  if (first >= n) return;
  WeaponSelect(eng::Random::Range(first, n), true, false);
}

void sc_man::SelectWeaponNetwork(int index, bool with_shield) {
  // The stream may report the owner's next weapon before the copy has let go of a carried
  // object the owner already dropped; the weapon comes first in the rebuild order, and the
  // object would block it for good.
  if (doing_local == EnumDoingLocal::take_object && current_take_object != old_take_object)
    TakeObject(current_take_object);
  // Here index is a content object, not a slot. For 0 or an index that is refused, the current
  // value goes back to the old one, so the two agree again.
  if (index == 0 || !KnownObject(*this, index, "weapon") || !KnownKind(*this, ObjectAt(*this, index), index)) {
    current_weapon_index = old_weapon_index;
    return;
  }
  for (size_t j = 0; j < weapon.size(); ++j)
    if (weapon[j] && weapon[j]->index == index) return WeaponSelect(static_cast<int>(j), with_shield, false);
  // The checks above ensure that AddWeapon really appends, so the last slot is the new weapon. If
  // WeaponSelect then holds back, the slot remains, and a later call finds it in the loop instead
  // of adding a second.
  AddWeapon(index);
  WeaponSelect(static_cast<int>(weapon.size()) - 1, with_shield, false);
}

void sc_man::NextWeapon(bool forward) {
  const int n = static_cast<int>(weapon.size());
  if (kick_index != 0 || shielding || n == 0) return;
  // The slot moves only with a change that goes through: a carried object keeps it.
  int next = forward ? weapon_index + 1 : weapon_index - 1;
  // Steps wrap round at both ends. With three slots, forward from slot 2 gives 3 and so 0, and
  // back from slot 0 gives -1 and so 2.
  if (next >= n) next = 0;
  if (next < 0) next = n - 1;
  WeaponSelect(next, true, false);
}

void sc_man::WeaponSelectCharacter() {
  int melee = -1, mounted = -1, ranged = -1;
  for (size_t j = 0; j < weapon.size(); ++j) {
    const ClassWeapon* w = weapon[j].get();
    if (!w || !w->info || !w->kick_type) continue;
    const int kind = w->info->type2;
    // Only the first slot of each group is remembered: kinds 1 to 4 for fighting on foot, 5 and 6
    // for the saddle, and anything whose attack type is bow as ranged.
    if (melee < 0 && kind >= 1 && kind <= 4) melee = static_cast<int>(j);
    if (mounted < 0 && (kind == 5 || kind == 6)) mounted = static_cast<int>(j);
    if (ranged < 0 && w->kick_type->type == EnumWeaponType::bow) ranged = static_cast<int>(j);
  }
  int chosen;
  if (use == EnumUse::horse) {
    if (ranged >= 0 && mounted >= 0)
      chosen = eng::Random::Range(0, 2) == 1 ? ranged : mounted;
    else
      chosen = mounted;
  } else {
    if (melee >= 0 && ranged >= 0)
      chosen = eng::Random::Range(0, 2) == 1 ? ranged : melee;
    else
      chosen = melee;
  }
  // Falls back in steps: the ranged weapon, then a random slot past the bare hands. A man on foot
  // whose only weapon is of kind 5 has neither melee nor ranged, so the random draw gives him that
  // weapon.
  if (chosen < 0) chosen = ranged;
  if (chosen < 0) return WeaponSelectRandom(1);
  WeaponSelect(chosen, true, false);
}

// ---- first person and hit points ----

void sc_man::FPS(bool first_person) {
  // Scaling the head bone to nothing also hides the helmet, hair and beard that hang on it,
  // without touching their own active states. Scale 1 brings them back as they were.
  if (head) head->SetLocalScale(first_person ? eng::Vector3::zero() : eng::Vector3(1, 1, 1));
  ActivateGauntles(!first_person);
}

void sc_man::ActivateGauntles(bool on) {
  if (Live(gauntle_l.get())) gauntle_l->gameObject()->SetActive(on);
  if (Live(gauntle_r.get())) gauntle_r->gameObject()->SetActive(on);
}

// Returns null when no bone lies within the radius, so callers must check. Of two bones equally
// near, the one earlier in the bone list is kept.
eng::Transform* sc_man::FindNearBone(const eng::Vector3& position) {
  eng::Transform* nearest = nullptr;
  float best = kNearBone;
  for (const auto& b : bone) {
    if (!b) continue;
    const float d = eng::Vector3::Distance(b->position(), position);
    if (d < best) best = d, nearest = b.get();
  }
  return nearest;
}
