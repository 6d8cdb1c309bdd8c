// The bone player's data in a battle scene: the clip and mask objects under "Game", and the
// battle manager's clip tables that point at them. Scene files reference only their own
// objects, so every battle scene carries its own copy of the clips module's objects; the body
// templates find the masks by the name kBoneMasks (sc_animation_man.mask_object).
#include "battle.h"
#include "battle/characters/animation/clip_kinds.h"
#include "clips_motions.h"

namespace assets::battle {

namespace {

Json ClipRef(const std::string& motion) {
  return {{"ref", "bone_clip_" + motion}, {"component", "sc_animation_clip"}};
}
Json ClipRef(EnumAnimLegasy motion) { return ClipRef(anim_clips::AnimLegasyName(static_cast<int>(motion))); }

// One clip set: rows of clips chosen by the vertical then the horizontal direction.
Json Set(const std::vector<std::vector<EnumAnimLegasy>>& rows) {
  Json tree = Json::array();
  for (const auto& row : rows) {
    Json anim = Json::array();
    for (EnumAnimLegasy m : row) anim.push_back(ClipRef(m));
    tree.push_back({{"anim", anim}});
  }
  return {{"tree", tree}};
}

}  // namespace

Obj BoneAnimationObject() {
  Obj root;
  root.name = "bone_animation";
  Obj clip_set = clips::BoneClipsObject(clips::Motions());
  for (Obj& o : clip_set.children) o.id = "bone_clip_" + o.name;
  root.Add(std::move(clip_set));
  Obj masks = clips::MasksObject();
  masks.name = kBoneMasks;
  root.Add(std::move(masks));
  return root;
}

void AddBoneAnimationTables(Json& f) {
  Json named = Json::array({nullptr});
  for (int m = 1; m < anim_clips::kMotionCount; ++m) named.push_back(ClipRef(anim_clips::AnimLegasyName(m)));
  f["animation_man_clip"] = named;

  using E = EnumAnimLegasy;
  // By hit type (1 a blow from the front, 2 from behind), height band 0..4, side -1..1.
  const std::vector<std::vector<E>> hit_rows(5, std::vector<E>(3, E::hit_spine_front));
  f["custom_anim_hit"] = Json::array({Set({}), Set(hit_rows), Set(hit_rows)});
  f["custom_anim_death"] = Json::array({Set({}), Set(std::vector<std::vector<E>>(5, std::vector<E>(3, E::death_back))),
                                        Set(std::vector<std::vector<E>>(5, std::vector<E>(3, E::death_front)))});
  // Guards by the weapon's type_anim (plain, sword, axe): level row left, front, right; the
  // upper row up.
  f["custom_anim_defence"] = Json::array({
      Set({{E::defence_left, E::defence_front, E::defence_right}, {E::defence_up, E::defence_up, E::defence_up}}),
      Set({{E::defence_sword_left, E::defence_sword_front, E::defence_sword_right},
           {E::defence_sword_up, E::defence_sword_up, E::defence_sword_up}}),
      Set({{E::defence_axe_left, E::defence_axe_front, E::defence_axe_right},
           {E::defence_axe_up, E::defence_axe_up, E::defence_axe_up}}),
  });
  // By horse pace (backing, standing and four speeds): one seated pose.
  f["custom_anim_horse"] = Json::array();
  for (int pace = 0; pace < 6; ++pace) f["custom_anim_horse"].push_back(ClipRef(E::knight_idle));
  // No crew or cheer motions are generated yet: the seats and gestures play nothing.
  f["custom_anim_doing"] = Json::array();
  f["custom_anim_doing_local"] = Json::array();
}

}  // namespace assets::battle
