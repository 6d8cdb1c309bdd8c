// The castle gate (two leaves on hinges, each with its broken form of loose debris), the
// bomb of the bomb mode with its fuse and burst, and the explosion and its effect.
#include <cmath>

#include "siege_internal.h"

namespace assets::siege {

namespace {

using V = eng::Vector3;

// The id is a plain string that nothing here checks, so it must repeat the id set on the target
// object letter for letter. Renaming an id means changing the references to it as well.
Json RefTo(const std::string& id, const std::string& component) { return {{"ref", id}, {"component", component}}; }
Json Clips(float volume, const std::vector<std::string>& paths) {
  Json list = Json::array();
  for (const auto& p : paths) list.push_back(p);
  return {{"volume", R(volume)}, {"sound", list}};
}

// Both leaves, the frame, the colliders and the navigation obstacle are sized from these. Two
// leaves of 2.2 side by side close an opening 4.4 wide and 5 high, centred on x = 0.
constexpr float kLeafWidth = 2.2f, kLeafHeight = 5.0f, kLeafThick = 0.25f;
constexpr int kPlanks = 5;

// One leaf: a body on a hinge at its outer edge, barred (a few degrees of play) so that a
// push strains the hinge until it breaks. `side` -1 left, +1 right.
Obj Leaf(int index, float side) {
  // The leaf's origin is its middle, at x = side * 1.1 and y = 2.5. It therefore reaches from x =
  // 0, where the two leaves meet, out to 2.2, and stands on the ground.
  Obj leaf = Point("gate_" + std::to_string(index), {side * kLeafWidth / 2, kLeafHeight / 2, 0});
  leaf.id = leaf.name;
  // The anchor is local to the leaf: another side * 1.1 from its middle lands on the outer edge at
  // x = side * 2.2. The axis is vertical, so the leaf swings like a door within its 3 degrees
  // either way.
  leaf.components = {
      Component("Rigidbody", {{"mass", 500.0}, {"angularDrag", 1.0}}),
      BoxCollider({}, {kLeafWidth, kLeafHeight, kLeafThick}),
      Component("HingeJoint", {{"anchor", Vec({side * kLeafWidth / 2, 0, 0})},
                               {"axis", Vec({0, 1, 0})},
                               {"breakForce", 150000.0},
                               {"breakTorque", 150000.0},
                               {"useLimits", true},
                               {"limits", {{"min", -3.0}, {"max", 3.0}}}}),
  };
  // Five planks of 0.44 fill the width, with centres running from -0.88 to 0.88. Taking 0.03 off
  // the drawn width leaves a visible gap between neighbours.
  const float w = kLeafWidth / kPlanks;
  for (int i = 0; i < kPlanks; ++i)
    leaf.Add(Shape("plank", "box", Mat("wood"), {-kLeafWidth / 2 + w * (i + 0.5f), 0, 0},
                   {w - 0.03f, kLeafHeight, kLeafThick}));
  // Heights count from the leaf's middle, so the bands lie 1 and 4 above the ground. Half the
  // band's 0.04 depth is added to the leaf's half thickness, which rests the band on the -z face
  // instead of inside the wood.
  for (float y : {-1.5f, 1.5f})
    leaf.Add(Shape("band", "box", Mat("iron"), {0, y, -kLeafThick / 2 - 0.02f}, {kLeafWidth, 0.18f, 0.04f}));
  return leaf;
}

// A broken plank leans 12 to 22 degrees, mostly outward, so that it topples rather than
// standing on its end in the gateway.
float Lean(Rng& rng) {
  // A call takes two draws, first the angle and then the sign, and three in four angles come out
  // negative, the outward lean. Adding or reordering draws changes the debris that follows from
  // the same seed.
  const float a = static_cast<float>(rng.Range(12, 22));
  return rng.Unit() < 0.75 ? -a : a;
}

// The broken form: each plank in two loose halves with their own bodies, inactive until the
// leaf breaks; the gate then detaches it and lets the pieces fall.
Obj LeafDamage(int index, float side, Rng& rng) {
  // Placed exactly where Leaf puts the whole leaf, so the broken form appears in the same spot.
  // WriteGate rebuilds this id as "gate_" + index + "_damage", and the two must agree.
  Obj d = Point("gate_" + std::to_string(index) + "_damage", {side * kLeafWidth / 2, kLeafHeight / 2, 0});
  d.id = d.name;
  d.active = false;
  const float w = kLeafWidth / kPlanks;
  // Counts across planks as well as halves, so the ten pieces get distinct names, debris_0 to
  // debris_9.
  int n = 0;
  for (int i = 0; i < kPlanks; ++i) {
    // The cut is measured from the leaf's middle. With a cut of 0.5 the lower half runs from -2.5
    // to 0.5, centre -1 and height 2.95, and the upper from 0.5 to 2.5, centre 1.5 and height
    // 1.95; the missing 0.05 keeps the halves apart. The limit of 0.8 leaves the shorter half at
    // least 1.65 long.
    const float cut = static_cast<float>(rng.Range(-0.8, 0.8));
    for (int half = 0; half < 2; ++half) {
      const float lo = half ? cut : -kLeafHeight / 2, hi = half ? kLeafHeight / 2 : cut;
      // Both random tilts sit in one braced list, which C++ evaluates from left to right, so the
      // order of the draws is fixed and a seed gives the same debris with any compiler.
      Obj piece = Shape("debris_" + std::to_string(n++), "box", Mat("wood"),
                        {-kLeafWidth / 2 + w * (i + 0.5f), (lo + hi) / 2, 0}, {w - 0.03f, hi - lo - 0.05f, kLeafThick},
                        {Lean(rng), 0, static_cast<float>(rng.Range(-6, 6))});
      piece.components.push_back(Component("Rigidbody", {{"mass", 40.0}}));
      // A unit box, because the piece is itself scaled to its size; the leaf is an unscaled point
      // and has to give real dimensions.
      piece.components.push_back(BoxCollider({}, {1, 1, 1}));
      d.Add(std::move(piece));
    }
  }
  return d;
}

}  // namespace

bool WriteGate(const Context& c) {
  // One generator serves both leaves, so the right leaf's debris depends on how many draws the
  // left one took. The same seed gives the same gate.
  Rng rng(c.seed, 101);
  Obj root = Point("Gate", {});
  // The references to "gate" below resolve through this id. The solid box spans z 0.25 to 0.65,
  // clear of the leaves, which end at 0.125; the trigger reaches from z = -3.1 to -0.1.
  root.id = "gate";
  // The unit's collider stands just inside the leaves (not overlapping them, which would
  // push the bodies); the trigger in front is where bots kick the gate.
  root.components = {BoxCollider({0, kLeafHeight / 2, 0.45f}, {2 * kLeafWidth, kLeafHeight, 0.4f}),
                     BoxCollider({0, 2.0f, -1.6f}, {2 * kLeafWidth + 1.6f, 4.0f, 3.0f}, true), Sound()};
  Obj& frame = root.Add(Point("frame", {}));
  // The posts are centred at 2.65 and 0.9 wide, so their inner faces meet the leaves' outer edges
  // at 2.2. The lintel's underside is at the leaf top, and its width of 6.2 reaches the posts'
  // outer faces at 3.1.
  for (float x : {-1.0f, 1.0f})
    frame.Add(Shape("post", "box", Mat("wall"), {x * (kLeafWidth + 0.45f), 3.0f, 0.2f}, {0.9f, 6.0f, 1.4f}));
  frame.Add(Shape("lintel", "box", Mat("wall"), {0, kLeafHeight + 0.5f, 0.2f}, {2 * kLeafWidth + 1.8f, 1.0f, 1.4f}));
  root.Add(Leaf(0, -1));
  root.Add(LeafDamage(0, -1, rng));
  root.Add(Leaf(1, 1));
  root.Add(LeafDamage(1, 1, rng));
  // The obstacle is a child with its own id so that sc_gate can refer to it apart from the gate's
  // colliders. Carving cuts the closed gateway out of the navigation mesh, so paths don't lead
  // through it.
  Obj& stop = root.Add(Point("stop_object", {0, kLeafHeight / 2, 0.2f}));
  stop.components.push_back(Component(
      "NavMeshObstacle", {{"shape", 1}, {"size", Vec({2 * kLeafWidth, kLeafHeight, 1.2f})}, {"carving", true}}));
  stop.id = "gate_stop";
  // At 6.6 the bar clears the frame's top at 6, and z = -0.8 brings it in front of the frame's
  // face at -0.5.
  Obj bar = HealthBar(kLeafHeight + 1.6f);
  bar.position.z = -0.8f;
  bar.id = "gate_health_parent";
  // Relies on HealthBar adding the back plate first and the fill second. The ids must be set
  // before the bar is moved into the root.
  bar.children[1].id = "gate_health_mesh";
  root.Add(std::move(bar));
  Json leaves = Json::array();
  // These ids are put together the same way as in Leaf and LeafDamage, so index 0 pairs the left
  // leaf with its own debris and index 1 the right.
  for (int i = 0; i < 2; ++i) {
    const std::string id = "gate_" + std::to_string(i);
    leaves.push_back({{"gate", Ref(id)},
                      {"gate_damage", Ref(id + "_damage")},
                      {"rigid_body", RefTo(id, "Rigidbody")},
                      {"joint", RefTo(id, "HingeJoint")}});
  }
  // Health 100 until the battle driver sets the castle's own; the view carries it online.
  root.components.push_back(Component("sc_gate", {{"net_view", RefTo("gate", "NetworkView")},
                                                  {"collision", RefTo("gate", "BoxCollider")},
                                                  {"unit_type", 1},
                                                  {"material", 1},
                                                  {"stop_object", RefTo("gate_stop", "NavMeshObstacle")},
                                                  {"audio_source", RefTo("gate", "AudioSource")},
                                                  {"sound_damage", Clips(0.8f, {"audio/hit_weapon/10_wood_wood"})},
                                                  {"sound_crash", Clips(1.0f, {"audio/siege_death/0"})},
                                                  {"health_mesh", Ref("gate_health_mesh")},
                                                  {"health_parent", Ref("gate_health_parent")},
                                                  {"gate", leaves}}));
  // sc_gate already refers to this component. A reference holds just an id and a type name, so it
  // can be written before its target is added, as long as the target is there when the template is
  // written.
  root.components.push_back(Component("NetworkView"));
  root.components.push_back(Component("sc_gate_network", {{"script_gate", RefTo("gate", "sc_gate")}}));
  return WriteJson(c, kFigures + "gate.json", Template(root));
}

// Builds the figure first, then the clips and the two controllers that its Animators name. The
// results are chained with &&, so the first failed write skips the later ones and the function
// returns false.
bool WriteBomb(const Context& c) {
  Obj root = Point("Bomb", {});
  root.id = "bomb";
  root.components = {Component("SphereCollider", {{"center", Vec({0, 0.4f, 0})}, {"radius", 0.45}})};
  // Add returns a reference to the stored child. Here each child is filled in before its parent
  // gets another one, so nothing depends on the reference outliving a growth of the list.
  Obj& mesh = root.Add(Point("mesh", {}));
  mesh.id = "bomb_mesh";
  mesh.Add(Shape("keg", "cylinder", Mat("bomb"), {0, 0.4f, 0}, {0.7f, 0.4f, 0.7f}));
  for (float y : {0.15f, 0.65f}) mesh.Add(Shape("hoop", "cylinder", Mat("iron"), {0, y, 0}, {0.74f, 0.03f, 0.74f}));
  mesh.Add(Shape("plug", "cylinder", Mat("wood_dark"), {0, 0.82f, 0}, {0.14f, 0.03f, 0.14f}));

  // The burst form: staves that the "burst" clip throws outward.
  Obj& broken = root.Add(Point("mesh_destroy", {}));
  broken.id = "bomb_mesh_destroy";
  // Hidden at first, since the intact mesh occupies the same place.
  broken.active = false;
  broken.components = {Component("Animator", {{"runtimeAnimatorController", kClips + "bomb/destroy"}}), Sound()};
  for (int i = 0; i < 6; ++i) {
    // The stave is an empty pivot on the keg's axis, turned in steps of 60 degrees, and its board
    // sits 0.33 out along the pivot's own z. Six of them close into a ring, and the clips can move
    // a pivot without touching the board's size.
    Obj& stave = broken.Add(Point("stave_" + std::to_string(i), {0, 0.4f, 0}, {0, 60.0f * i, 0}));
    stave.Add(Shape("board", "box", Mat("bomb"), {0, 0, 0.33f}, {0.36f, 0.8f, 0.06f}));
  }

  // The fuse: its holder is shown while it burns; the rope shortens and the spark flickers.
  Obj& fuse = root.Add(Point("fuse", {0, 0.84f, 0}));
  fuse.id = "bomb_fuse";
  fuse.components = {Component("Animator", {{"runtimeAnimatorController", kClips + "bomb/fuse"}}),
                     Component("sc_rope_fire", {{"animator", RefTo("bomb_fuse", "Animator")},
                                                {"renderer_rope", RefTo("bomb_cord", "MeshRenderer")}})};
  // The pivot lies at the foot of the cord. Scaling it in y from 1 to 0.05 brings the cord's
  // centre from 0.15 down to 0.0075, so the cord shrinks towards the keg and not towards its own
  // middle.
  Obj& rope = fuse.Add(Point("rope", {}));
  Obj& cord = rope.Add(Shape("cord", "cylinder", Mat("fuse"), {0, 0.15f, 0}, {0.03f, 0.15f, 0.03f}));
  cord.id = "bomb_cord";
  Obj& spark = fuse.Add(Point("spark", {0, 0.3f, 0}));
  spark.Add(Shape("glow", "sphere", Mat("spark"), {}, {0.08f, 0.08f, 0.08f}));
  Obj bar = HealthBar(1.5f);
  bar.id = "bomb_health_parent";
  bar.children[1].id = "bomb_health_mesh";
  root.Add(std::move(bar));
  root.components.push_back(Component("sc_bomb", {{"net_view", RefTo("bomb", "NetworkView")},
                                                  {"collision", RefTo("bomb", "SphereCollider")},
                                                  {"unit_type", 2},
                                                  {"script_rope", RefTo("bomb_fuse", "sc_rope_fire")},
                                                  {"mesh", Ref("bomb_mesh")},
                                                  {"mesh_destroy", Ref("bomb_mesh_destroy")},
                                                  {"health_mesh", Ref("bomb_health_mesh")},
                                                  {"health_parent", Ref("bomb_health_parent")}}));
  root.components.push_back(Component("NetworkView"));

  bool ok = WriteJson(c, kFigures + "bomb.json", Template(root));
  const std::string d = kClips + "bomb/";
  std::vector<Track> whole, burst;
  for (int i = 0; i < 6; ++i) {
    // Must match the child names under mesh_destroy, whose Animator plays these clips.
    const std::string p = "stave_" + std::to_string(i);
    // The same angle as the stave's turn, in radians, so a stave flies the way its board faces.
    // For i = 1 the angle is 60 degrees and the throw is about x = 1.39, z = 0.8.
    const float a = 60.0f * i * 3.14159265f / 180;
    const V out{1.6f * std::sin(a), 0.4f, 1.6f * std::cos(a)};
    // A single key at the rest position, so that returning to "whole" puts the staves back in
    // place after a burst.
    whole.push_back({p, 'x', {}, {{0, {0, 0.4f, 0}}}});
    // A stave rises to 1.2 at half time and comes down to 0.05 at 1.3 times the distance, about
    // 2.08 from the axis, tipping by 80 degrees on the way.
    burst.push_back({p,
                     'x',
                     {{0, 0}, {0.6f, 80}},
                     {{0, {0, 0.4f, 0}}, {0.3f, {out.x, 1.2f, out.z}}, {0.6f, {out.x * 1.3f, 0.05f, out.z * 1.3f}}}});
  }
  // The burst clamps at its end so that the staves stay where they landed; a loop would snap them
  // back to the keg.
  ok = ok && WriteClip(c, d + "whole", 1, "loop", whole) && WriteClip(c, d + "burst", 0.6f, "clamp_forever", burst);
  // An unlit fuse hides the spark by scaling it to zero and sets the rope to full length, which
  // also undoes the shortening left by a burn.
  ok = ok && WriteClip(c, d + "fuse_out", 1, "loop",
                       {{"spark", 'x', {}, {}, {{0, {0, 0, 0}}}}, {"rope", 'x', {}, {}, {{0, {1, 1, 1}}}}});
  // Twenty seconds of fuse, the planted bomb's default.
  ok = ok && WriteClip(c, d + "fuse_burn", 20, "clamp_forever",
                       {{"spark",
                         'x',
                         {},
                         {{0, {0, 0.3f, 0}}, {20, {0, 0.02f, 0}}},
                         {{0, {1, 1, 1}}, {0.1f, {1.6f, 1.6f, 1.6f}}, {0.2f, {1, 1, 1}}}},
                        {"rope", 'x', {}, {}, {{0, {1, 1, 1}}, {20, {1, 0.05f, 1}}}}});
  // Two states driven by one flag: "play" switches to the burst and clearing it returns to the
  // whole keg, both without a blend. The clip paths must match the names given to WriteClip above.
  const Json destroy = {
      {"parameters", Json::array({{{"name", "play"}, {"type", "bool"}}})},
      {"layers",
       Json::array(
           {{{"name", "Base"},
             {"states",
              Json::array({{{"name", "whole"},
                            {"clip", d + "whole"},
                            {"transitions",
                             Json::array({{{"to", "burst"},
                                           {"duration", 0.0},
                                           {"conditions", Json::array({{{"parameter", "play"}, {"mode", "if"}}})}}})}},
                           {{"name", "burst"},
                            {"clip", d + "burst"},
                            {"transitions",
                             Json::array({{{"to", "whole"},
                                           {"duration", 0.0},
                                           {"conditions",
                                            Json::array({{{"parameter", "play"}, {"mode", "ifNot"}}})}}})}}})}}})}};
  // The same arrangement for the fuse, with "fire" switching between the unlit and burning clips.
  const Json burn = {
      {"parameters", Json::array({{{"name", "fire"}, {"type", "bool"}}})},
      {"layers",
       Json::array(
           {{{"name", "Base"},
             {"states",
              Json::array({{{"name", "out"},
                            {"clip", d + "fuse_out"},
                            {"transitions",
                             Json::array({{{"to", "burning"},
                                           {"duration", 0.0},
                                           {"conditions", Json::array({{{"parameter", "fire"}, {"mode", "if"}}})}}})}},
                           {{"name", "burning"},
                            {"clip", d + "fuse_burn"},
                            {"transitions",
                             Json::array({{{"to", "out"},
                                           {"duration", 0.0},
                                           {"conditions",
                                            Json::array({{{"parameter", "fire"}, {"mode", "ifNot"}}})}}})}}})}}})}};
  // The Animators above name these files without the ".controller.json" ending, so the file name
  // and the component must be changed together.
  ok = ok && WriteJson(c, d + "destroy.controller.json", destroy) && WriteJson(c, d + "fuse.controller.json", burn);
  return ok;
}

namespace {

// Additive particles brighten what is behind them, which suits the flash; a dark tint would barely
// show that way, so smoke and debris use alpha blending.
Json ParticleMat(const eng::Color& tint, bool additive) {
  return {{"shader", additive ? "Particles/Additive" : "Particles/Alpha Blended"},
          {"colors", {{"_TintColor", Col(tint)}}}};
}

// A one-shot burst of `count` particles.
Obj Burst(const std::string& name, const std::string& material, float life, Json speed, Json size, float gravity,
          int count, float radius) {
  // The emission rate is zero and the whole count leaves at time 0. The minimum, maximum and
  // particle limit are the same number, so the burst is never cut short. Speed and size come as
  // Json so that a caller can pass a pair of bounds.
  Obj o = Point(name, {});
  o.components = {
      Component("ParticleSystem",
                {{"main",
                  {{"duration", 1.0},
                   {"loop", false},
                   {"startLifetime", R(life)},
                   {"startSpeed", speed},
                   {"startSize", size},
                   {"gravityModifier", R(gravity)},
                   {"simulationSpace", 1},
                   {"playOnAwake", true},
                   {"maxParticles", count}}},
                 {"emission",
                  {{"enabled", true},
                   {"rateOverTime", 0.0},
                   {"bursts", Json::array({{{"time", 0.0}, {"minCount", count}, {"maxCount", count}}})}}},
                 {"shape", {{"enabled", true}, {"shapeType", 2}, {"radius", R(radius)}}}}),
      Component("ParticleSystemRenderer", {{"sharedMaterials", Json::array({material})}}),
  };
  return o;
}

}  // namespace

bool WriteExplosion(const Context& c) {
  // The damage object: the battle code puts its explosion component on this root.
  // Full damage at the centre, none at the edge of its 30 m.
  Obj burst = Point("Explosion", {});
  // Both tangents equal the slope between the keys, (0 - 1) / (1 - 0) = -1, which makes the curve
  // a straight line: halfway out it reads 0.5.
  burst.components = {Component(
      "sc_explosion",
      {{"radius", 30},
       {"damage", 10000},
       {"curve_damage",
        {{"keys", Json::array({{{"time", 0.0}, {"value", 1.0}, {"in_tangent", -1.0}, {"out_tangent", -1.0}},
                               {{"time", 1.0}, {"value", 0.0}, {"in_tangent", -1.0}, {"out_tangent", -1.0}}})}}}})};
  bool ok = WriteJson(c, kFigures + "explosion.json", Template(burst));
  Obj root = Point("Explosion effect", {});
  // The effect is a separate figure from the damage object, and this id lets its script find its
  // own AudioSource. The destroy timer of 5 seconds outlasts the longest particles, the smoke at
  // 3.
  root.id = "explosion_effect";
  root.components = {
      Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 1.0}, {"max_distance", 300.0}}),
      Component("sc_explosion_effect",
                {{"audio_source", RefTo("explosion_effect", "AudioSource")},
                 {"sound_explosion", Json::array({{{"audio", "audio/explosion/0"}, {"volume", 1.0}},
                                                  {{"audio", "audio/explosion/1"}, {"volume", 1.0}}})},
                 {"destroy_timer", 5.0}})};
  // The fastest sparks cover about 14 * 0.35 = 4.9 before they fade.
  root.Add(
      Burst("flash", Mat("particle_flash"), 0.35f, Json::array({6.0, 14.0}), Json::array({1.5, 3.0}), 0, 40, 1.0f));
  // The slightly negative gravity makes the smoke drift upwards, while the debris below has full
  // gravity and falls.
  root.Add(
      Burst("smoke", Mat("particle_smoke"), 3.0f, Json::array({1.5, 4.0}), Json::array({2.0, 4.0}), -0.05f, 30, 2.0f));
  root.Add(Burst("debris", Mat("particle_debris"), 1.6f, Json::array({5.0, 11.0}), Json::array({0.15, 0.35}), 1.0f, 24,
                 0.5f));
  ok = ok && WriteJson(c, kFigures + "explosion_effect.json", Template(root));
  // The three material files take their paths from the same Mat names as the bursts above, plus
  // the ending, so a renamed material has to change in both places.
  ok = ok && WriteJson(c, Mat("particle_flash") + ".mat.json", ParticleMat({1.0f, 0.7f, 0.25f, 1}, true));
  ok = ok && WriteJson(c, Mat("particle_smoke") + ".mat.json", ParticleMat({0.3f, 0.28f, 0.26f, 0.7f}, false));
  ok = ok && WriteJson(c, Mat("particle_debris") + ".mat.json", ParticleMat({0.35f, 0.25f, 0.15f, 1}, false));
  return ok;
}

}  // namespace assets::siege
