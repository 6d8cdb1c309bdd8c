/*
 * Drives a townsman who walks from node to node of a path graph or holds a pose at a spot, until a
 * blow hands him to the battle AI. A spawn point's Create makes the soldier and gives him his
 * first node through SetPoint; each Update then steers him to target_position, and NextPoint picks
 * the following node on arrival. Attacked adds the sc_bot and stores it in script_bot, after which
 * Update returns at once, so two drivers never steer one soldier. The target areas at the end tag
 * path nodes with an index, which has to be assigned before the tagging runs.
 */
#include "battle/characters/ai/sc_bot_town.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_take_object.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_path.h"
#include "battle/game/town/sc_town.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "battle/characters/ai/sc_bot_helpers.h"

namespace {

using bot_detail::Heading;

// Measured on the ground plane, since Update drops the height difference first.
constexpr float kWalkArrived = 1;
constexpr int kRedraws = 5;
constexpr float kFindEnemyDelay = 2;  // an attacked walker looks round before it fights
constexpr float kTimerMin = 5, kTimerMax = 10;

}  // namespace

void sc_bot_town::Start() {
  // References set before Start are kept; only the empty ones are looked up here.
  if (!script_man) script_man = gameObject()->GetComponent<sc_man>();
  if (!rigid_body) rigid_body = gameObject()->GetComponent<eng::Rigidbody>();
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  sc_man* m = script_man.get();
  if (!m) return;
  // Walkers hidden with their interior pick up their pose where they left it.
  if (m->animator) m->animator->keepAnimatorStateOnDisable = true;
  m->SpeedCondition(EnumSpeed::walk);
  if (take_object > 0) m->TakeObject(take_object);
  m->WeaponSelect(0, false, false);
  m->Doing(static_cast<EnumDoing>(man_doing), 0);
  if (!dialog_loaded_) LoadDialogParams();
}

// Every call draws the whole set anew, so a maker who wants fixed values calls this first and
// writes his own afterwards. The flag set here keeps Start from drawing over them.
void sc_bot_town::LoadDialogParams() {
  dialog_loaded_ = true;
  if (!script_man) script_man = gameObject()->GetComponent<sc_man>();
  // A soldier without a unit record counts as level 0, and so does a negative level.
  const int level = script_man && script_man->unit ? std::max(0, script_man->unit->level) : 0;
  dialog_want_talk = eng::Random::Range(0, 3);
  dialog_want_fame = eng::Random::Range(0, 3);
  dialog_want_recruit = eng::Random::Range(0, 5);
  // Integer ranges leave out their upper end: level 3 draws 15 to 299. Level 0 skips the draw and
  // gets 0.
  dialog_dept = level > 0 ? eng::Random::Range(5 * level, 100 * level) : 0;
  dialog.assign(kDialogParams, 0);
  const auto set = [this](EnumBotTownDialog d, int v) { dialog[static_cast<size_t>(d)] = v; };
  set(EnumBotTownDialog::character, eng::Random::Range(0, 5) == 0 ? 1 : 0);
  set(EnumBotTownDialog::mood, eng::Random::Range(0, 3) == 0 ? 1 : 0);
  set(EnumBotTownDialog::persuasion, eng::Random::Range(0, 2));
  set(EnumBotTownDialog::recent_doing, eng::Random::Range(0, 2) == 0 ? 0 : eng::Random::Range(1, 4));
  set(EnumBotTownDialog::price, eng::Random::Range(0, 2) == 0 ? 0 : eng::Random::Range(5, 50));
  // Each entry is drawn by itself and is true in two cases out of three.
  see_unit_tavern.assign(kTavernFacts, false);
  for (size_t i = 0; i < see_unit_tavern.size(); ++i) see_unit_tavern[i] = eng::Random::Range(0, 3) != 0;
}

// A kind beyond the stored list reads as 0, so a list loaded shorter than kDialogParams does no
// harm.
int sc_bot_town::Dialog(EnumBotTownDialog d) const {
  const auto i = static_cast<size_t>(d);
  return i < dialog.size() ? dialog[i] : 0;
}

void sc_bot_town::Update() {
  sc_man* m = script_man.get();
  // Once script_bot is set the battle AI steers the same soldier; going on here would give him a
  // second set of Run and RotateTo orders.
  if (!m || m->death || script_bot) return;
  const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
  if (type == EnumManTownType::musician || type == EnumManTownType::man) {
    // The timer is 0 by default, so the first Update normally acts at once and then draws the next
    // wait of 5 to 10 s.
    timer_type -= dt;
    if (timer_type <= 0) {
      timer_type = eng::Random::Range(kTimerMin, kTimerMax);
      if (type == EnumManTownType::musician) {
        // The held object may be missing or of another class, and then nothing is played. A sound
        // still running is left to finish.
        auto* held = dynamic_cast<sc_take_object*>(m->script_take_object.get());
        if (held && !(held->audio_source && held->audio_source->isPlaying())) held->PlaySound(-1);
      } else if (!talk_man && m->doing != static_cast<EnumDoing>(man_doing)) {
        // Talking sets the pose to none in the branch below. This tick brings man_doing back after
        // the talk, up to 10 s late.
        m->Doing(static_cast<EnumDoing>(man_doing), 0);
      }
    }
  }

  const eng::Vector3 at = transform()->position();
  // Talking comes before walking, and walking before the spot's facing. go_to_target stays set
  // during a talk, so the walk resumes towards the same target_position when talk_man is cleared.
  if (talk_man) {
    const float heading = Heading(at, talk_man->transform()->position());
    target_angle = {0, heading, 0};
    m->RotateTo(heading, 1);
    if (m->doing != EnumDoing::none) m->Doing(EnumDoing::none, 0);
  } else if (go_to_target) {
    eng::Vector3 offset = target_position - at;
    offset.y = 0;
    target_distance = offset.magnitude();
    // Standing exactly on the target gives no direction, so the last angle is kept.
    if (target_distance > 0) target_angle = {0, Heading(at, target_position), 0};
    if (target_distance < kWalkArrived) {
      // With a node the walk goes on through the graph; a bare target_position without one is a
      // single trip.
      if (point)
        NextPoint();
      else
        go_to_target = false;
    } else {
      m->Run(transform()->forward(), {0, 0, 1}, target_angle.y, true);
    }
  } else if (doing_point) {
    m->RotateTo(doing_point->localEulerAngles().y, 1);
  }
}

// A null node clears point but leaves go_to_target alone, so a walk under way still ends at its
// old target_position. The spot is drawn per axis: radius 2 gives x and z offsets from -2 to 2, a
// square around the node.
void sc_bot_town::SetPoint(std::shared_ptr<ClassPathPoint> _point) {
  point = std::move(_point);
  if (!point) return;
  const float r = std::abs(point->radius);
  target_position = point->_position + eng::Vector3(eng::Random::Range(-r, r), 0, eng::Random::Range(-r, r));
  go_to_target = true;
}

// Needs both the node and the graph, because near_point holds indexes into script_path->path. A
// node without neighbours ends the walk.
void sc_bot_town::NextPoint() {
  if (!point || point->near_point.empty() || !script_path) {
    go_to_target = false;
    return;
  }
  // An index outside the path list gives null, which is handled below as the end of the walk.
  const auto draw = [&] {
    const int i = point->near_point[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(point->near_point.size())))];
    return i >= 0 && i < static_cast<int>(script_path->path.size()) ? script_path->path[static_cast<size_t>(i)] : nullptr;
  };
  std::shared_ptr<ClassPathPoint> next = draw();
  // point_old is the node visited before the present one. The redraws are bounded, so turning back
  // stays possible: with two neighbours all six draws hit the old node once in 64 times. At a dead
  // end the single neighbour is taken at once.
  for (int tries = 0; tries < kRedraws && point->near_point.size() > 1 && next && next == point_old; ++tries) next = draw();
  if (!next) {
    // A link to a node the graph does not have ends the walk.
    go_to_target = false;
    return;
  }
  // Has to be stored before SetPoint replaces point with the next node.
  point_old = point;
  SetPoint(next);
}

void sc_bot_town::Attacked(sc_man* striker) {
  sc_man* m = script_man.get();
  // A dead townsman gets no AI: his body belongs to the corpse handling.
  if (attacked || script_bot || !m || m->death) return;
  attacked = true;
  // The new bot needs its game and soldier references from here, and both script_bot fields must
  // point to it: the one in this class stops Update, the other lets the soldier find his AI.
  auto* bot = gameObject()->AddComponent<sc_bot>();
  bot->script_game = script_game ? script_game : m->script_game;
  bot->script_man = m;
  script_bot = bot;
  m->script_bot = bot;
  if (striker && striker != m && !striker->death) {
    // The townsfolk and the player are all of one side: on it, the blows of the two would
    // pass through each other and the enemy search would skip the striker. He turns against
    // the striker's side and has him as his enemy (the search 2 s on keeps him while he is in
    // sight) and as his goal while he is not.
    if (striker->team == m->team) m->SetTeam(striker->team_enemy);
    bot->target_enemy = striker;
    bot->enemy = striker;
    m->Enemy(striker);
  }
  bot->Invoke("ResetFindEnemyTimer", kFindEnemyDelay);
  m->Doing(EnumDoing::none, 0);
  m->DropObject();
  m->SpeedCondition(EnumSpeed::run);
  // A list of one weapon or none counts as unarmed. Half of those men get one of the two
  // kFightWeapons, the rest fight with what they have.
  if (m->weapon.size() <= 1 && eng::Random::Range(0, 2) == 0)
    m->AddWeapon(kFightWeapons[static_cast<size_t>(eng::Random::Range(0, 2))]);
  m->WeaponSelectCurrent();
}

// ---- spawn point ----

void sc_man_collider::Start() { Invoke("Create", eng::Random::Range(0.1f, 1.0f)); }

// Gives the waiting place back however the spawn point ends, whether it made a walker or was
// blocked. Clearing pending keeps the count from being lowered twice.
void sc_man_collider::OnDestroy() {
  if (pending && script_town) script_town->man_pending = std::max(0, script_town->man_pending - 1);
  pending = false;
}

void sc_man_collider::OnTriggerStay(eng::Collider& /*other*/) {
  // Someone stands here: no walker.
  if (!gameObject()->destroyPending()) eng::Destroy(gameObject());
}

// Runs 0.1 to 1 s after Start, which leaves the trigger time to report someone standing here.
// Destruction is requested first so that every exit below uses the point up; it is deferred, so
// the fields can still be read.
void sc_man_collider::Create() {
  if (gameObject()->destroyPending()) return;
  eng::Destroy(gameObject());
  sc_town* town = script_town.get();
  // The limit is checked again at this moment, since other spawn points may have filled the town
  // during the wait.
  if (!script_game || !man || !town || town->man_current >= town->man_max) return;
  sc_man* m = script_game->CreateUnit(nullptr, man->clan, man->type, transform()->position(), transform()->eulerAngles(),
                                      false, 0, nullptr, 1, false, false);
  if (!m) return;
  // Counted only after the unit exists, so a failed creation takes no place.
  ++town->man_current;
  m->script_town = town;
  if (auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get())) {
    // Without the graph NextPoint would stop the walker at his first node.
    bot->script_path = script_path;
    bot->SetPoint(point);
    bot->dialog_type_man = man->type_man;
    bot->dialog_type = man->dialog;
  }
  m->WeaponSelect(0, false, false);
}

// ---- target areas ----

void sc_target::Start() {
  // The order of the two delays matters: FindNearPoint writes the index that RecPar assigns.
  Invoke("RecPar", 0.001f);
  Invoke("FindNearPoint", 0.002f);
}

void sc_target::RecPar() {
  eng::Object* o = eng::Object::Find("Paths");
  script_path = o ? o->GetComponent<sc_path>() : nullptr;
  if (!script_path) {
    eng::LogWarning("sc_target \"" + gameObject()->name.str() + "\": no path graph \"Paths\"");
    return;
  }
  if (!target) target = std::make_shared<ClassTarget>();
  // The index is the list length before the push, so with two targets present this one gets 2 and
  // lands at target[2]. A second call would add the same target again.
  target->index = static_cast<int>(script_path->target.size());
  target->_position = transform()->position();
  target->size = size;
  script_path->target.push_back(target);
}

// size_point holds half extents, its y running along world z, and the object's rotation plays no
// part. With centre x 10 and size_point.x 3, points with x strictly between 7 and 13 qualify.
// Where areas overlap, the last one to run keeps the point.
void sc_target::FindNearPoint() {
  if (!script_path || !target) return;
  const eng::Vector3 c = transform()->position() + point_position;
  for (const auto& p : script_path->path) {
    if (!p) continue;
    const eng::Vector3& q = p->_position;
    if (q.x > c.x - size_point.x && q.x < c.x + size_point.x && q.z > c.z - size_point.y && q.z < c.z + size_point.y)
      p->target = target->index;
  }
}

// ---- reflection ----

void sc_bot_town::Reflect(eng::TypeBuilder<sc_bot_town>& t) {
  using T = sc_bot_town;
  // see_unit_tavern is drawn at set-up and has no scene form (the field tables hold no bit vectors).
  t.Field("script_game", &T::script_game)
      .Field("script_path", &T::script_path)
      .Field("script_bot", &T::script_bot)
      .Field("doing_point", &T::doing_point)
      .Field("point", &T::point)
      .Field("point_old", &T::point_old)
      .Field("type", &T::type)
      .Field("doing", &T::doing)
      .Field("man_doing", &T::man_doing)
      .Field("dialog_type", &T::dialog_type)
      .Field("go_to_target", &T::go_to_target)
      .Field("target_position", &T::target_position)
      .Field("target_angle", &T::target_angle)
      .Field("target_distance", &T::target_distance)
      .Field("talk_man", &T::talk_man)
      .Field("take_object", &T::take_object)
      .Field("dialog", &T::dialog)
      .Field("dialog_want_talk", &T::dialog_want_talk)
      .Field("dialog_want_fame", &T::dialog_want_fame)
      .Field("dialog_want_recruit", &T::dialog_want_recruit)
      .Field("dialog_dept", &T::dialog_dept)
      .Field("dialog_type_man", &T::dialog_type_man)
      .Field("dialog_fame", &T::dialog_fame)
      .Field("attacked", &T::attacked)
      .Field("script_man", &T::script_man)
      .Field("rigid_body", &T::rigid_body)
      .Field("timer_type", &T::timer_type);
}
ENG_DEFINE_COMPONENT(sc_bot_town)

void sc_man_collider::Reflect(eng::TypeBuilder<sc_man_collider>& t) {
  using T = sc_man_collider;
  t.Field("point", &T::point)
      .Field("script_game", &T::script_game)
      .Field("script_path", &T::script_path)
      .Field("script_town", &T::script_town)
      .Field("man", &T::man)
      .Method("Create", &T::Create);
}
ENG_DEFINE_COMPONENT(sc_man_collider)

void sc_target::Reflect(eng::TypeBuilder<sc_target>& t) {
  using T = sc_target;
  // The method names have to match the strings Start passes to Invoke.
  t.Field("size", &T::size)
      .Field("size_point", &T::size_point)
      .Field("point_position", &T::point_position)
      .Field("target", &T::target)
      .Field("script_path", &T::script_path)
      .Method("RecPar", &T::RecPar)
      .Method("FindNearPoint", &T::FindNearPoint);
}
ENG_DEFINE_COMPONENT(sc_target)

void sc_target_point::Reflect(eng::TypeBuilder<sc_target_point>& t) { t.Field("radius", &sc_target_point::radius); }
ENG_DEFINE_COMPONENT(sc_target_point)
