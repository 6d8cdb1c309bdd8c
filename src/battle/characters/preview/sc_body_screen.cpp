/*
 * Builds soldiers for the preview stage out of content item numbers and lets the player turn them.
 * Activate sets up the stage itself: widgets, camera choice, banner and backdrop. CreateUnit makes
 * the random choices, places the body, has FindBones fill the bone and point fields, and then
 * hangs the parts on those, so the bones must be found before anything is attached. The fields
 * hold one figure at a time and describe the one built last. Update eases the camera and turns the
 * stage spots. Most content that cannot be found is logged and left out, and the rest of the
 * figure is still built.
 */
#include "battle/characters/preview/sc_body_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/soldier/outfit_parts.h"
#include "battle/game/town/sc_interior.h"
#include "battle/hud/controls/in_joystick.h"
#include "campaign/map/sc_global_game.h"
#include "data/records/units.h"
#include "data/sc_info.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "interface/widgets/gui_button2.h"

namespace {

using soldier::At;
using outfit::Attach;
using outfit::Flag;
using outfit::ModelAt;
using outfit::ModelOf;
using outfit::Pick;

// Stand-ins of the content: the plain body for a body without a model, a bare head, foot
// wraps; 101 is the shoe of a unit that has none.
constexpr int kStandInHelmet = 379, kStandInBody = 968, kStandInBoots = 869, kDefaultBoots = 101;
constexpr int kShieldPoint = 7;
// One more than the highest point, so that a point's number is also its index; place 0 stays
// empty.
constexpr int kPoints = 9;  // attachment points 1..8
// Ranged kinds whose quiver does not hang on the thorax.
constexpr int kCrossbowKind = 8, kThrowingKind = 10;

// A destroyed object can still be reached until its removal is carried out; here it already counts
// as gone.
bool Live(const eng::Transform* t) { return t && !t->gameObject()->destroyPending(); }

// An index outside the list and an empty slot both give null, so callers need a single test.
eng::Transform* TransformAt(const std::vector<eng::Ref<eng::Transform>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void Log(const std::string& m) { eng::LogOnce(eng::LogLevel::Warning, "unit preview: " + m); }

eng::AssetRef<eng::Texture> TextureAt(ResourcesTextures* list, int number) {
  if (!list || number < 0 || number >= static_cast<int>(list->path.size())) return {};
  // The list of loaded textures is brought to the length of the path list first, so that a number
  // valid in one is valid in the other.
  if (list->current_texture.size() < list->path.size()) list->current_texture.resize(list->path.size());
  return list->Load(number);
}

template <class T>
T* InChildren(eng::Transform* t) {
  return t ? t->gameObject()->GetComponentInChildren<T>(true) : nullptr;
}

// The remainder lies between -360 and 360, so a single turn is enough to bring it into -180..180:
// 350 becomes -10, -190 becomes 170 and 725 becomes 5.
float Fold(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

void sc_body_screen::ClassBSgui::Reflect(eng::TypeBuilder<ClassBSgui>& t) {
  t.Field("gui", &ClassBSgui::gui).Field("touch_area", &ClassBSgui::touch_area).Field("buttons", &ClassBSgui::buttons);
}
ENG_DEFINE_RECORD(sc_body_screen::ClassBSgui)

void sc_body_screen::ClassWeaponType::Reflect(eng::TypeBuilder<ClassWeaponType>& t) {
  using T = ClassWeaponType;
  t.Field("name", &T::name)
      .Field("type", &T::type)
      .Field("weapon_point", &T::weapon_point)
      .Field("shield", &T::shield)
      .Field("create_weapon", &T::create_weapon)
      .Field("create_quiver", &T::create_quiver);
}
ENG_DEFINE_RECORD(sc_body_screen::ClassWeaponType)

void sc_body_screen::Reflect(eng::TypeBuilder<sc_body_screen>& t) {
  using T = sc_body_screen;
  t.Field("create_point", &T::create_point)
      .Field("gui", &T::gui)
      .Field("create_point_horse", &T::create_point_horse)
      .Field("cameras", &T::cameras)
      .Field("buttons", &T::buttons)
      .Field("shadow", &T::shadow)
      .Field("shadow_horse", &T::shadow_horse)
      .Field("controller", &T::controller)
      .Field("script_info", &T::script_info)
      .Field("touch_area", &T::touch_area)
      .Field("button_camera", &T::button_camera)
      .Field("point_weapon", &T::point_weapon)
      .Field("weapon_type", &T::weapon_type)
      .Field("pelvus", &T::pelvus)
      .Field("spine_1", &T::spine_1)
      .Field("spine_2", &T::spine_2)
      .Field("leg_l", &T::leg_l)
      .Field("leg_r", &T::leg_r)
      .Field("head", &T::head)
      .Field("foot_l", &T::foot_l)
      .Field("foot_r", &T::foot_r)
      .Field("fofearm_l", &T::fofearm_l)
      .Field("fofearm_r", &T::fofearm_r)
      .Field("hand_l", &T::hand_l)
      .Field("hand_r", &T::hand_r)
      .Field("item_l", &T::item_l)
      .Field("item_r", &T::item_r)
      .Field("face", &T::face)
      .Field("hair", &T::hair)
      .Field("beard", &T::beard)
      .Field("camera_tr", &T::camera_tr)
      .Field("flag", &T::flag)
      .Field("point", &T::point)
      .Field("camera_point", &T::camera_point)
      .Field("interior", &T::interior)
      .Field("res_interior", &T::res_interior)
      .Field("activate", &T::activate)
      .Field("angle", &T::angle)
      .Field("angle_man", &T::angle_man)
      .Field("angle_horse", &T::angle_horse)
      .Field("camera_index", &T::camera_index)
      .Field("unit", &T::unit)
      .Field("horse", &T::horse);
}
ENG_DEFINE_COMPONENT(sc_body_screen)

// ---- small reads ----

sc_info* sc_body_screen::Content() {
  // Found by object name on first use and then kept. While it is missing, each call searches
  // again.
  if (!script_info)
    if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
  return script_info.get();
}

const ClassObject* sc_body_screen::ObjectAt(int index) {
  // Zero or less means that the unit has no such item, which is normal and not logged. Only a
  // positive number without an entry is reported.
  if (index <= 0) return nullptr;
  sc_info* info = Content();
  const ClassObject* o = info ? At(info->objects, index) : nullptr;
  if (!o) Log("item " + std::to_string(index) + " is not in the content; not drawn");
  return o;
}

// A missing item, an unknown weapon type and a type without a point all come out as 0, which
// CreateUnit takes as "do not draw".
int sc_body_screen::WeaponPoint(const ClassObject* item) const {
  const ClassWeaponType* wt = item ? At(weapon_type, item->type2) : nullptr;
  return wt ? static_cast<int>(wt->weapon_point) : 0;
}

eng::Transform* sc_body_screen::PointAt(int number) const {
  if (number < 0 || number >= static_cast<int>(point.size())) return nullptr;
  eng::Transform* p = point[static_cast<size_t>(number)].get();
  // The points hang on the figure's bones and are destroyed with it, so a stored one may already
  // be on its way out.
  return Live(p) ? p : nullptr;
}

// ---- showing the stage ----

void sc_body_screen::Activate(bool _activate, int _gui, int _camera, int _flag, int _interior) {
  // Each call turns the stage back to its starting angle, dropping what the player had turned
  // before.
  angle = angle_man;
  activate = _activate;
  gameObject()->SetActive(_activate);
  // Without an entry for _gui the buttons and the touch area go off, and the loop below hides each
  // panel whose index differs. Passing -1 therefore hides them all.
  const ClassBSgui* config = At(gui, _gui);
  if (buttons) buttons->gameObject()->SetActive(config && config->buttons);
  if (gui_touch_area* area = touch_area.get()) {
    area->SetEnabled(config && config->touch_area);
    // A drag left over from before would otherwise turn the figure in the next Update.
    area->move_delta = {};
  }
  for (size_t i = 0; i < gui.size(); ++i)
    if (gui[i] && gui[i]->gui) gui[i]->gui->gameObject()->SetActive(static_cast<int>(i) == _gui);
  // Only the choice is stored; Update moves the camera there gradually.
  camera_index = _camera;
  ShowBanner(_flag);
  ShowBackdrop(_interior);
}

void sc_body_screen::ShowBanner(int _flag) {
  if (!flag) return;
  // Flag numbers start at 1. A lower one asks for no banner and is not logged.
  if (_flag < 1) {
    flag->gameObject()->SetActive(false);
    return;
  }
  sc_info* info = Content();
  const ClassFlag* entry = info ? At(info->flag, _flag) : nullptr;
  if (!entry) {
    // A clan's flag number comes from saved data: one the content lacks shows no banner.
    Log("flag " + std::to_string(_flag) + " is not in the content; banner hidden");
    flag->gameObject()->SetActive(false);
    return;
  }
  flag->gameObject()->SetActive(true);
  eng::Transform* cloth = flag->Find("flag");
  if (!cloth) {
    Log("the banner has no child \"flag\"; its texture is left as it is");
    return;
  }
  if (entry->res_image) outfit::SetMainTexture(cloth, entry->res_image->Load());
}

void sc_body_screen::ShowBackdrop(int _interior) {
  const int known = res_interior ? static_cast<int>(res_interior->path.size()) : 0;
  // Backdrops are created on demand, so the list of instances may be shorter than the list of
  // paths and the longer one sets the limit. With 5 paths and 2 instances, 0 to 4 are accepted,
  // and 4 grows the instance list to 5 slots.
  if (_interior < 0 || _interior >= std::max(known, static_cast<int>(interior.size()))) {
    Log("backdrop " + std::to_string(_interior) + " is not in the stage's data; none shown");
  } else {
    if (interior.size() <= static_cast<size_t>(_interior)) interior.resize(static_cast<size_t>(_interior) + 1);
    eng::Ref<eng::Transform>& slot = interior[static_cast<size_t>(_interior)];
    // An instance is kept for later showings; only an empty slot or one being destroyed is filled
    // anew.
    if (!Live(slot)) {
      slot = nullptr;
      if (eng::Transform* tpl = ModelAt(res_interior.get(), _interior)) {
        slot = Attach(tpl, transform(), eng::Vector3::zero());
        slot->SetLocalRotation(eng::Quaternion::identity());
      } else {
        Log("backdrop " + std::to_string(_interior) + " cannot be loaded; none shown");
      }
    }
  }
  // This runs for a refused number as well: no index matches it, so all backdrops are hidden.
  for (size_t i = 0; i < interior.size(); ++i) {
    eng::Transform* t = interior[i].get();
    if (!Live(t)) continue;
    const bool shown = static_cast<int>(i) == _interior;
    t->gameObject()->SetActive(shown);
    if (!shown) continue;
    auto* landscape = t->gameObject()->GetComponent<sc_bs_landscape_interior>();
    sc_info* info = Content();
    sc_global_game* game = info ? info->script_global_game.get() : nullptr;
    // The landscape is made again at each showing, because the campaign's current landscape and
    // distance may have changed since the last one.
    if (landscape && game) landscape->CreateLandscape(game->GetLandscape(), game->GetLandscapeDistance());
  }
}

// ---- building a figure ----

void sc_body_screen::DestroyUnit() {
  // The children are gathered before anything is detached, because SetParent changes the very
  // lists being walked.
  std::vector<eng::Transform*> gone;
  for (const auto& spot : create_point)
    if (spot)
      for (eng::Transform* c : spot->children()) gone.push_back(c);
  // The horse hangs on a spot of its own and is added separately. A mounted figure is its child
  // and goes with it.
  if (Live(horse)) gone.push_back(horse.get());
  // Off the spots at once, so a figure placed in the same frame is the spot's only one.
  for (eng::Transform* t : gone) {
    t->gameObject()->SetActive(false);
    t->SetParent(nullptr, false);
    eng::Destroy(t->gameObject());
  }
  unit = horse = nullptr;
  face = hair = beard = nullptr;
  point.clear();
  if (shadow) shadow->gameObject()->SetActive(false);
  if (shadow_horse) shadow_horse->gameObject()->SetActive(false);
  shown_unit = nullptr;
}

void sc_body_screen::FindBones(eng::Transform* figure) {
  auto find = [](eng::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; };
  // Each bone is searched under the one above it, so a missing bone leaves those below it null as
  // well. CreateArmor draws nothing on a null bone, which means an unusual skeleton loses parts
  // instead of stopping the build.
  pelvus = find(figure, "abdomen");
  spine_1 = find(pelvus.get(), "spine");
  leg_l = find(pelvus.get(), "thigh.L");
  leg_r = find(pelvus.get(), "thigh.R");
  foot_l = find(leg_l.get(), "calf.L");
  foot_r = find(leg_r.get(), "calf.R");
  spine_2 = find(spine_1.get(), "thorax");
  head = find(spine_2.get(), "head");
  fofearm_l = find(spine_2.get(), "shoulder.L/upperarm.L/forearm.L");
  fofearm_r = find(spine_2.get(), "shoulder.R/upperarm.R/forearm.R");
  hand_l = find(fofearm_l.get(), "hand.L");
  hand_r = find(fofearm_r.get(), "hand.R");
  item_l = find(hand_l.get(), "item.L");
  item_r = find(hand_r.get(), "item.R");
  // Starts from empty places so that no point of an earlier figure remains. Points 1, 3 and 8
  // follow the spine; the others, the shield's point 7 among them, follow the thorax.
  point.assign(kPoints, nullptr);
  for (int n : {1, 3, 8}) CreatePoint(n, spine_1.get());
  for (int n : {2, 4, 5, 6, 7}) CreatePoint(n, spine_2.get());
}

void sc_body_screen::CreatePoint(int number, eng::Transform* bone) {
  if (number < 0) return;
  if (point.size() <= static_cast<size_t>(number)) point.resize(static_cast<size_t>(number) + 1);
  point[static_cast<size_t>(number)] = nullptr;
  eng::Transform* tpl = TransformAt(point_weapon, number);
  if (!tpl) {
    Log("no template of attachment point " + std::to_string(number));
    return;
  }
  eng::Transform* p = Attach(tpl, bone, eng::Vector3::zero());
  // The usable point is the first child of the copy, not the copy itself. A template without
  // children leaves the place empty, and items meant for it are not drawn.
  if (p && p->childCount() > 0) point[static_cast<size_t>(number)] = p->GetChild(0);
}

eng::Transform* sc_body_screen::CreateArmor(eng::Transform* model, const ClassObject* object, int number,
                                            eng::Transform* bone, bool equip) {
  if (!model) model = ModelOf(object, number);
  if (!model && object) {
    int stand_in = 0;
    switch (object->type) {
      case 0: stand_in = kStandInHelmet; break;
      case 1: stand_in = kStandInBody; break;
      case 2: stand_in = kStandInBoots; break;
      default: break;
    }
    sc_info* info = Content();
    if (stand_in && info) model = ModelOf(At(info->objects, stand_in), number);
    if (!model)
      Log("item \"" + object->name + "\" has no template " + std::to_string(number) + " and no stand-in; not drawn");
  }
  if (!model || !bone) return nullptr;
  eng::Transform* t = Attach(model, bone, eng::Vector3::zero());
  if (!object) return t;
  // A worn weapon gets its equip offset on top of its base rotation: (0, 90, 0) with an equip_rot
  // of (0, 0, 10) gives (0, 90, 10). Other parts take the base rotation alone.
  if (equip) {
    t->SetLocalPosition(object->equip_pos);
    t->SetLocalEulerAngles(object->rotation + object->equip_rot);
  } else {
    t->SetLocalEulerAngles(object->rotation);
  }
  return t;
}

void sc_body_screen::CreateUnit(const std::shared_ptr<ClassGlobalUnit>& _unit, bool _sword, bool _bow, bool _shield,
                                bool /*_player*/, bool _horse, bool _helmet, bool _lider, int _point) {
  // Only the leader clears the stage, so he has to be built first; the figures after him join on
  // their own spots. Each new figure takes over the unit, bone and point fields.
  if (_lider) DestroyUnit();
  // What the window asked for, even where the stage cannot draw it.
  if (_point == 0) shown_unit = _unit;
  if (shadow) shadow->gameObject()->SetActive(true);
  if (shadow_horse) shadow_horse->gameObject()->SetActive(false);
  sc_info* info = Content();
  if (!_unit || !info) {
    Log(!_unit ? "no unit to show" : "no content database");
    return;
  }
  eng::Transform* spot = TransformAt(create_point, _point);
  if (!spot) {
    Log("no stage spot " + std::to_string(_point));
    return;
  }

  // The random choices, one from each candidate list.
  const auto& b = _unit->body;
  const int head_pick = Pick(b, 0, 0), hair_pick = Pick(b, 1, 1), beard_pick = Pick(b, 2, 0), face_pick = Pick(b, 3, 0),
            hair_color = Pick(b, 4, 0), beard_color = Pick(b, 5, 0);
  const auto& a = _unit->armor;
  const int helmet_i = Pick(a, 0, 0), body_i = Pick(a, 1, 0), boots_i = Pick(a, 2, 0), shield_i = Pick(a, 3, 0),
            weapon_i = Pick(a, 4, 0), ranged_i = Pick(a, 5, 0), horse_i = Pick(a, 6, 0), weapon2_i = Pick(a, 7, 0);
  const int kind = _unit->man;
  const bool character = _unit->character;

  int body_index = body_i;
  if (body_index == 0)
    if (const ClassBodyType* bt = At(info->body_type, kind); bt && !bt->body.empty())
      body_index = bt->body[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(bt->body.size())))];
  const ClassObject* body = ObjectAt(body_index);
  // A body without its two flags reads the missing ones as false.
  const bool full_costume = Flag(body, 0);
  // When set, the shield, the melee weapons and the ranged weapon are all left off.
  const bool own_weapons = Flag(body, 1);
  const bool plain_body = !body || body->type2 == 0;

  eng::Transform* model = ModelOf(body, 0);
  if (!model) model = ModelOf(At(info->objects, kStandInBody), 0);
  eng::Transform* figure = Attach(model, spot, eng::Vector3::zero());
  if (!figure) {
    Log("no body model for item " + std::to_string(body_index) + " nor its stand-in; nothing shown");
    return;
  }
  figure->SetLocalRotation(eng::Quaternion::identity());
  eng::Animator* animator = InChildren<eng::Animator>(figure);
  if (animator) {
    // The controller belongs to the spot, not to the unit. A spot without one leaves the model's
    // own controller in place.
    if (_point >= 0 && _point < static_cast<int>(controller.size()) && controller[static_cast<size_t>(_point)])
      animator->runtimeAnimatorController = controller[static_cast<size_t>(_point)];
    // With root motion on, the clips could carry the figure away from its spot.
    animator->applyRootMotion = false;
  }
  if (auto* body_physics = figure->gameObject()->GetComponent<eng::Rigidbody>()) {
    // The removal is not immediate, so the body is made kinematic first; until it is gone, gravity
    // would otherwise pull the figure down.
    body_physics->SetKinematic(true);
    eng::Destroy(body_physics);
  }
  unit = figure;
  // From here on the parts are attached through the bone and point fields, which this call fills
  // for the new figure.
  FindBones(figure);

  if (!full_costume && plain_body) {
    // Template 0 is the left hand and 1 the right, as with the boots below. The hands are no
    // items, so no item rotation is applied.
    CreateArmor(ModelAt(info->hand.get(), 0), nullptr, 0, hand_l.get(), false);
    CreateArmor(ModelAt(info->hand.get(), 1), nullptr, 1, hand_r.get(), false);
    const ClassObject* boots = ObjectAt(boots_i > 0 ? boots_i : kDefaultBoots);
    CreateArmor(nullptr, boots, 0, foot_l.get(), false);
    CreateArmor(nullptr, boots, 1, foot_r.get(), false);
  }

  // Head cover: the helmet, or else the hair.
  const ClassObject* helmet = ObjectAt(helmet_i);
  // A helmet covers the hair only when it is asked for; with _helmet off the hair shows as on a
  // bare head.
  if (helmet && _helmet) {
    CreateArmor(nullptr, helmet, 0, head.get(), false);
  } else if (hair_pick > 0 && !full_costume && plain_body) {
    ResourcesTransforms* hairs = At(character ? info->res_hair_player : info->res_hair, kind);
    eng::Transform* h = Attach(ModelAt(hairs, hair_pick), head.get(), eng::Vector3::zero());
    if (!h) Log("hair " + std::to_string(hair_pick) + " is not in the content; none shown");
    if (character) hair = h;
    const std::vector<eng::Color>& colors = character ? info->color_player_hair : info->color_hair;
    const int n = static_cast<int>(colors.size());
    // A character keeps the colour stored with the unit, while others get a random one. An empty
    // colour list gives -1, and the model's own colours stay.
    const int pick = character ? hair_color : (n > 0 ? eng::Random::Range(0, n) : -1);
    if (h && pick >= 0 && pick < n)
      for (eng::Transform* c : h->children()) outfit::SetColor(c, colors[static_cast<size_t>(pick)]);
  }

  if (const ClassObject* shield = ObjectAt(shield_i); shield && _shield && !own_weapons)
    if (eng::Transform* s = CreateArmor(nullptr, shield, 0, PointAt(kShieldPoint), false))
      if (eng::Transform* pose = s->Find("shield_point")) {
        // The shield model brings its resting pose along in a child. Copying that pose to the
        // shield itself places it on the back point; without the child it stays as CreateArmor
        // left it.
        s->SetLocalPosition(pose->localPosition());
        s->SetLocalEulerAngles(pose->localEulerAngles());
      }

  if (!own_weapons && _sword)
    for (int w : {weapon_i, weapon2_i}) {
      const ClassObject* item = ObjectAt(w);
      const int at = WeaponPoint(item);
      if (at == 0) continue;
      // One weapon per point: a second of the same kind stays off the figure.
      eng::Transform* p = PointAt(at);
      if (p && p->childCount() == 0) CreateArmor(nullptr, item, 0, p, true);
    }

  if (const ClassObject* ranged = ObjectAt(ranged_i); ranged && _bow && !own_weapons)
    if (const ClassWeaponType* wt = At(weapon_type, ranged->type2); wt && wt->weapon_point != EnumWeaponPointType::none) {
      // Template 0 is the weapon and template 1 its quiver. The two flags are read separately, so
      // a type may show either one alone.
      if (wt->create_weapon) CreateArmor(nullptr, ranged, 0, PointAt(static_cast<int>(wt->weapon_point)), false);
      if (wt->create_quiver) {
        eng::Transform* bone = ranged->type2 == kThrowingKind   ? spine_1.get()
                               : ranged->type2 == kCrossbowKind ? leg_r.get()
                                                                : spine_2.get();
        CreateArmor(nullptr, ranged, 1, bone, false);
      }
    }

  // The face, where the helmet leaves it.
  const bool face_open = !helmet || Flag(helmet, 0) || !_helmet;
  if (!full_costume && face_open && plain_body) {
    if (character) {
      eng::Transform* f = Attach(ModelAt(At(info->res_head_player, kind), head_pick), head.get(), eng::Vector3::zero());
      face = f;
      if (!f) Log("head " + std::to_string(head_pick) + " is not in the content; none shown");
      if (f)
        if (eng::AssetRef<eng::Texture> tex = TextureAt(At(info->res_tex_face, kind), face_pick)) {
          // Heads come in two layouts: with a "root" child, all meshes under it get the face
          // texture; otherwise only the first child does.
          if (eng::Transform* root = f->Find("root"))
            for (eng::Transform* c : root->children()) outfit::SetMainTexture(c, tex);
          else if (f->childCount() > 0)
            outfit::SetMainTexture(f->GetChild(0), tex);
        }
      // A helmet's first flag leaves the face open and its second leaves room for a beard, so a
      // face can show while the beard is held back.
      const bool beard_allowed = !helmet || Flag(helmet, 1) || !_helmet;
      if (f && beard_pick > 0 && kind == 0 && beard_allowed) {
        eng::Transform* beards = f->Find("beards");
        // Beard numbers start at 1 and children at 0: beard 3 is child 2, and a head with only two
        // beards reports it as missing.
        if (!beards || beard_pick - 1 >= beards->childCount()) {
          Log("head " + std::to_string(head_pick) + " has no beard " + std::to_string(beard_pick) + "; none shown");
        } else {
          beard = beards->GetChild(beard_pick - 1);
          beard->gameObject()->SetActive(true);
          if (beard_color >= 0 && beard_color < static_cast<int>(info->color_player_hair.size()))
            outfit::SetColor(beard.get(), info->color_player_hair[static_cast<size_t>(beard_color)]);
        }
      }
    } else if (!Attach(ModelAt(At(info->res_head, kind), head_pick), head.get(), eng::Vector3::zero())) {
      Log("head " + std::to_string(head_pick) + " is not in the content; none shown");
    }
  }

  const ClassObject* mount = ObjectAt(horse_i);
  eng::Transform* h = mount && _horse ? Attach(ModelOf(mount, 0), create_point_horse.get(), {0, 180, 0}) : nullptr;
  // The shadows change over only once the horse really exists; a mount without a model leaves the
  // figure on foot with his own shadow.
  if (h) {
    if (shadow) shadow->gameObject()->SetActive(false);
    if (shadow_horse) shadow_horse->gameObject()->SetActive(true);
    horse = h;
    if (auto* anim = InChildren<eng::Animation>(h)) {
      anim->Play();
      if (eng::AnimationState* idle = (*anim)["idle"]) idle->speed = 0.5f;
    }
    // On the saddle bone the rider moves with the horse's back as it breathes and shifts. Without
    // that bone he sits at a fixed height above the horse's root.
    if (eng::Transform* saddle = h->Find("abdomen/thorax/spine_2/bone")) {
      figure->SetParent(saddle, false);
      figure->SetLocalPosition(eng::Vector3::zero());
      figure->SetLocalEulerAngles({0, 180, 0});
    } else {
      figure->SetParent(h, false);
      figure->SetLocalPosition({0, 0.804f, 0.073f});
      figure->SetLocalEulerAngles(eng::Vector3::zero());
    }
    if (animator) animator->SetBool("horse", true);
    // The cameras rise by half a unit for a rider. The branch on foot sets them back to zero, so
    // the height does not carry over to the next figure.
    if (cameras) cameras->SetLocalPosition({0, 0.5f, 0});
  } else {
    if (mount && _horse) Log("horse \"" + mount->name + "\" has no model; shown on foot");
    if (cameras) cameras->SetLocalPosition(eng::Vector3::zero());
  }
}

// ---- every frame ----

void sc_body_screen::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Transform* target = TransformAt(camera_point, camera_index);
  if (camera_tr && target) {
    // The camera covers a share of the remaining way in each frame, 0.2 of it at 0.02 s. The limit
    // of 1 keeps a frame longer than 0.1 s from overshooting the target.
    const float f = std::min(1.0f, dt * 10);
    camera_tr->SetPosition(eng::Vector3::Lerp(camera_tr->position(), target->position(), f));
    const eng::Vector3 e = target->eulerAngles();
    const eng::Quaternion to = eng::Quaternion::Euler(eng::Vector3(Fold(e.x), Fold(e.y), Fold(e.z)));
    camera_tr->SetRotation(eng::Quaternion::Slerp(camera_tr->rotation(), to, f));
  }
  // The target was read above, so a pressed button takes effect in the next frame. If several are
  // pressed, the last in the list wins.
  for (size_t i = 0; i < button_camera.size(); ++i)
    if (button_camera[i] && button_camera[i]->down_pressed) camera_index = static_cast<int>(i);

  // The camera keeps moving on an empty stage; only the turning below needs a figure.
  if (!Live(unit)) return;
  // A move_delta.x of 2 over a frame of 0.02 s turns the stage by 2 * -50 * 0.02 = -2 degrees.
  if (touch_area && touch_area->move_delta.x != 0) angle += touch_area->move_delta.x * -50 * dt;
  // Only the first spot turns, so figures on the others keep their facing. A rider is a child of
  // the horse and turns through the horse's spot on the next line.
  if (!create_point.empty() && create_point[0]) create_point[0]->SetLocalEulerAngles({0, angle, 0});
  if (create_point_horse) create_point_horse->SetLocalEulerAngles({0, angle + angle_horse, 0});
}
