// The engine controller of the player's own soldier (animation/man/soldier.controller.json):
// the parameters the soldier sets, locomotion and riding on the base layer, and the swings,
// shots, guards and hit reactions on two action layers: "Action" over the whole body while
// the soldier stands, "ActionUpper" over the trunk and arms while he moves (the soldier's
// base and kick layers, weighted 1 - kl_weight and kl_weight). The upper one is synced to
// the whole-body one: one state machine, so each clip event reaches the soldier once.
//
// A swing starts when the int "kick" equals its motion's EnumAnimLegasy value (a weapon's
// swing direction sets `animation` to the value of its `animation_legasy` clip) and ends
// at the KickFalse event, which sets "kick" back to 0. A weapon draw likewise starts on
// "select_weapon" above 0 and ends at its SelectWeaponFalse event.
#include <string>
#include <vector>

#include "battle/characters/animation/clip_kinds.h"
#include "clips_motions.h"
#include "modules.h"

namespace assets {

namespace {

using namespace anim_clips;

// The weapon draw is no named motion: only the animator plays it.
const char* const kDrawState = clips::kDrawWeapon;
const std::string kDrawClip = std::string("animation/man/") + clips::kDrawWeapon;

std::string Clip(EnumAnimLegasy m) { return "animation/man/" + std::string(AnimLegasyName(static_cast<int>(m))); }
std::string Name(EnumAnimLegasy m) { return AnimLegasyName(static_cast<int>(m)); }

Json Cond(const std::string& p, const std::string& mode, double threshold = 0) {
  Json c = {{"parameter", p}, {"mode", mode}};
  if (mode != "if" && mode != "ifNot") c["threshold"] = threshold;
  return c;
}
// Conditions as a vector: a braced list of one Json passed as a Json is that element itself
// with Clang and an array of it with GCC.
Json To(const std::string& to, std::vector<Json> conditions, double duration = 0.25) {
  return {{"to", to}, {"duration", duration}, {"conditions", std::move(conditions)}};
}

// A 1D tree over a direction: running and walking one way, standing, walking and running
// the other. Backwards is capped at half the running speed.
Json Tree(const std::string& param, EnumAnimLegasy neg_run, EnumAnimLegasy neg_walk, EnumAnimLegasy idle,
          EnumAnimLegasy pos_walk, EnumAnimLegasy pos_run, double neg_full) {
  return {{"parameter", param},
          {"children", Json::array({{{"clip", Clip(neg_run)}, {"threshold", -neg_full}},
                                    {{"clip", Clip(neg_walk)}, {"threshold", -neg_full * 0.4}},
                                    {{"clip", Clip(idle)}, {"threshold", 0}},
                                    {{"clip", Clip(pos_walk)}, {"threshold", 0.4}},
                                    {{"clip", Clip(pos_run)}, {"threshold", 1}}})}};
}

Json BaseLayer() {
  using E = EnumAnimLegasy;
  Json states = Json::array();
  // A fall starts from any living state and nothing leaves it, so a reaction that ends while
  // he falls cannot turn the fall round. "hit" holds the reaction playing: 1 struck from the
  // front, which throws him on his back, 2 from behind, on his face; 0 (no reaction) falls back.
  const Json dying = Json::array({To(Name(E::death_front), {Cond("death", "if"), Cond("hit", "equals", 2)}, 0.15),
                                  To(Name(E::death_back), {Cond("death", "if")}, 0.15)});
  auto living = [&](Json transitions) {
    transitions.insert(transitions.begin(), dying.begin(), dying.end());
    return transitions;
  };
  // Forward/back and sideways movement, plain and in a fighting stance.
  struct Set {
    const char* suffix;
    const char* fight;
    E idle, wf, wb, wl, wr, rf, rb, rl, rr;
  } sets[] = {{"", "ifNot", E::idle, E::walk_forward, E::walk_back, E::walk_left, E::walk_right, E::run_forward,
               E::run_back, E::run_left, E::run_right},
              {"_fight", "if", E::idle_sword, E::walk_sword_forward, E::walk_sword_back, E::walk_sword_left,
               E::walk_sword_right, E::run_sword_forward, E::run_sword_back, E::run_sword_left, E::run_sword_right}};
  for (const Set& s : sets) {
    const std::string move = std::string("move") + s.suffix, strafe = std::string("strafe") + s.suffix;
    const std::string other_move = std::string(s.suffix).empty() ? "move_fight" : "move";
    const std::string other_strafe = std::string(s.suffix).empty() ? "strafe_fight" : "strafe";
    const std::string swap = std::string(s.fight) == "if" ? "ifNot" : "if";
    Json to_strafe =
        Json::array({To(strafe, {Cond("direction_fwd", "greater", -0.2), Cond("direction_fwd", "less", 0.2),
                                 Cond("direction_bwd", "greater", 0.25)}),
                     To(strafe, {Cond("direction_fwd", "greater", -0.2), Cond("direction_fwd", "less", 0.2),
                                 Cond("direction_bwd", "less", -0.25)}),
                     To(other_move, {Cond("fight", swap)})});
    Json to_move = Json::array({To(move, {Cond("direction_fwd", "greater", 0.25)}),
                                To(move, {Cond("direction_fwd", "less", -0.25)}),
                                To(move, {Cond("direction_bwd", "greater", -0.2), Cond("direction_bwd", "less", 0.2)}),
                                To(other_strafe, {Cond("fight", swap)})});
    to_strafe.push_back(To("riding", {Cond("horse", "if")}));
    states.push_back({{"name", move},
                      {"tag", "move"},
                      {"speedParameter", "param_speed"},
                      {"blendTree", Tree("direction_fwd", s.rb, s.wb, s.idle, s.wf, s.rf, 0.5)},
                      {"transitions", living(to_strafe)}});
    states.push_back({{"name", strafe},
                      {"tag", "move"},
                      {"speedParameter", "param_speed"},
                      {"blendTree", Tree("direction_bwd", s.rl, s.wl, s.idle, s.wr, s.rr, 1)},
                      {"transitions", living(to_move)}});
  }
  // Mounting: "doing" 9 from the right, 2 from the left, 1 dismounting; "horse" while seated.
  states.push_back({{"name", Name(E::mounting_right)},
                    {"clip", Clip(E::mounting_right)},
                    {"transitions", living(Json::array({To("riding", {Cond("horse", "if")})}))}});
  states.push_back({{"name", Name(E::mounting_left)},
                    {"clip", Clip(E::mounting_left)},
                    {"transitions", living(Json::array({To("riding", {Cond("horse", "if")})}))}});
  states.push_back({{"name", "riding"},
                    {"clip", Clip(E::knight_idle)},
                    {"transitions", living(Json::array({To(Name(E::dismounting), {Cond("doing", "equals", 1)}),
                                                        To("move", {Cond("horse", "ifNot")})}))}});
  states.push_back({{"name", Name(E::dismounting)},
                    {"clip", Clip(E::dismounting)},
                    {"transitions", living(Json::array({To("move", {Cond("horse", "ifNot")})}))}});
  states.push_back({{"name", Name(E::death_back)}, {"clip", Clip(E::death_back)}, {"tag", "death"}});
  states.push_back({{"name", Name(E::death_front)}, {"clip", Clip(E::death_front)}, {"tag", "death"}});
  auto any = [](const std::string& to, std::vector<Json> conditions) {
    Json t = To(to, std::move(conditions), 0.15);
    t["canTransitionToSelf"] = false;
    return t;
  };
  Json any_state = Json::array({any(Name(E::mounting_right), {Cond("death", "ifNot"), Cond("doing", "equals", 9)}),
                                any(Name(E::mounting_left), {Cond("death", "ifNot"), Cond("doing", "equals", 2)})});
  return {{"name", "Base"}, {"ikPass", true}, {"defaultState", "move"}, {"states", states}, {"anyState", any_state}};
}

Json ActionLayer() {
  using E = EnumAnimLegasy;
  const struct {
    E motion;
    const char* speed;
  } swings[] = {{E::sword_lefttoright, "param_one_handed"},
                {E::sword_righttoleft, "param_one_handed"},
                {E::sword_front, "param_one_handed"},
                {E::sword_up, "param_one_handed"},
                {E::big_sword_front, "param_two_handed"},
                {E::big_sword_up, "param_two_handed"},
                {E::big_sword_left, "param_two_handed"},
                {E::big_sword_right, "param_two_handed"},
                {E::axe_front, "param_one_handed"},
                {E::axe_up, "param_one_handed"},
                {E::axe_left, "param_one_handed"},
                {E::axe_right, "param_one_handed"},
                {E::spear_up, "param_polearm"},
                {E::bow, "param_bow"},
                {E::cross_bow, "param_crossbow"},
                {E::hand_front, "param_one_handed"},
                {E::hand_down, "param_one_handed"},
                {E::hand_left, "param_one_handed"},
                {E::hand_right, "param_one_handed"},
                {E::throwing_javelin, "param_throwing"},
                {E::throwing_axe, "param_throwing"}};
  auto any = [](const std::string& to, std::vector<Json> conditions, double duration) {
    Json t = To(to, std::move(conditions), duration);
    t["canTransitionToSelf"] = false;
    return t;
  };
  Json states = Json::array({{{"name", "none"}}});
  Json any_state =
      Json::array({any(Name(E::hit_spine_front), {Cond("death", "ifNot"), Cond("hit", "greater", 0)}, 0.1)});
  for (const auto& s : swings) {
    const int value = static_cast<int>(s.motion);
    states.push_back({{"name", Name(s.motion)},
                      {"clip", Clip(s.motion)},
                      {"tag", "kick"},
                      {"speedParameter", s.speed},
                      {"transitions", Json::array({To("none", {Cond("kick", "notEqual", value)}, 0.2),
                                                   {{"to", "none"}, {"exitTime", 1}, {"duration", 0.2}}})}});
    any_state.push_back(any(Name(s.motion), {Cond("death", "ifNot"), Cond("kick", "equals", value)}, 0.1));
  }
  states.push_back({{"name", Name(E::shielding)},
                    {"clip", Clip(E::shielding)},
                    {"transitions", Json::array({To("none", {Cond("shield", "ifNot")}, 0.2)})}});
  any_state.push_back(
      any(Name(E::shielding), {Cond("death", "ifNot"), Cond("shield", "if"), Cond("kick", "equals", 0)}, 0.2));
  // The lance charge ("doing" 3 while riding).
  states.push_back({{"name", Name(E::knight_spear_shield)},
                    {"clip", Clip(E::knight_spear_shield)},
                    {"transitions", Json::array({To("none", {Cond("doing", "notEqual", 3)}, 0.3)})}});
  any_state.push_back(any(Name(E::knight_spear_shield), {Cond("horse", "if"), Cond("doing", "equals", 3)}, 0.3));
  states.push_back({{"name", Name(E::hit_spine_front)},
                    {"clip", Clip(E::hit_spine_front)},
                    {"tag", "hit"},
                    {"transitions", Json::array({To("none", {Cond("hit", "equals", 0)}, 0.2),
                                                 {{"to", "none"}, {"exitTime", 1}, {"duration", 0.2}}})}});
  // Drawing a weapon: "select_weapon" is the kind's draw number (0 none), every number plays
  // the one draw. It waits for a guard, a swing or a reaction to end and then plays from the
  // start, so its SelectWeaponFalse, which sets "select_weapon" back to 0, always comes.
  states.push_back({{"name", kDrawState},
                    {"clip", kDrawClip},
                    {"tag", "select"},
                    {"transitions", Json::array({To("none", {Cond("select_weapon", "equals", 0)}, 0.2),
                                                 {{"to", "none"}, {"exitTime", 1}, {"duration", 0.2}}})}});
  any_state.push_back(any(kDrawState,
                          {Cond("death", "ifNot"), Cond("select_weapon", "greater", 0), Cond("kick", "equals", 0),
                           Cond("hit", "equals", 0), Cond("shield", "ifNot"), Cond("doing", "notEqual", 3)},
                          0.15));
  states.push_back({{"name", "dead"}});
  any_state.push_back(any("dead", {Cond("death", "if")}, 0.1));
  return {{"name", "Action"}, {"weight", 1}, {"defaultState", "none"}, {"states", states}, {"anyState", any_state}};
}

}  // namespace

Json SoldierControllerJson() {
  Json params = Json::array();
  for (const char* b : {"shield", "fight", "death", "horse", "have_projectile", "can_attack", "have_shield"})
    params.push_back({{"name", b}, {"type", "bool"}});
  for (const char* f : {"direction_fwd", "direction_bwd", "direction_defend_x", "direction_defend_y", "rotation_ver",
                        "rotation_hor", "speed", "direction_hit_x", "direction_hit_y"})
    params.push_back({{"name", f}, {"type", "float"}});
  for (const char* f : {"param_speed", "param_one_handed", "param_two_handed", "param_polearm", "param_throwing",
                        "param_bow", "param_crossbow"})
    params.push_back({{"name", f}, {"type", "float"}, {"default", 1}});
  for (const char* i : {"param_shield", "kick", "doing", "hit", "weapon", "weapon_type", "select_weapon", "doing_local",
                        "doing_condition"})
    params.push_back({{"name", i}, {"type", "int"}});
  return {{"parameters", params},
          {"humanBones",
           {{"head", "abdomen/spine/thorax/head"}, {"chest", "abdomen/spine/thorax"}, {"spine", "abdomen/spine"}}},
          {"layers", Json::array({BaseLayer(), ActionLayer(),
                                  {{"name", "ActionUpper"},
                                   {"weight", 0},
                                   {"mask", Json::array({"abdomen/spine"})},
                                   {"syncedLayer", "Action"}}})}};
}

}  // namespace assets
