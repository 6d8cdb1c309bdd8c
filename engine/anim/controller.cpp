/*
 * Builds animator controllers, in code or from JSON text, and checks them. Both ways leave links
 * between parts as names: a transition names its destination state, a condition its parameter, a
 * synced layer its source. Prepare then turns those names into indices stored beside them and
 * refuses the first thing that does not fit. ParseControllerJson runs Prepare itself before it
 * hands out a controller, so a loaded one has its indices filled in. Parameter look-ups scan the
 * list until Prepare has succeeded and use its maps afterwards. Behaviours come from a
 * process-wide registry keyed by type name, which has to hold a type before a file naming it is
 * parsed.
 */
#include "engine/anim/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/io/files.h"
#include "engine/render/json_reader.h"

namespace eng {

// The hash is folded into an int, so about half of all names give a negative value: "a" gives
// 0xE40C292C, which is -468965076. A negative hash is therefore an ordinary one and cannot stand
// for "no name".
int AnimatorStringToHash(std::string_view name) {
  // FNV-1a: cheap, and the same value in every run and on every machine.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast matters for bytes above 127: where char is signed they would widen with their upper
    // 24 bits set, and the same name would hash differently from one platform to another.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// ---- behaviours ----

namespace {

// One registered type. `info` is borrowed, so the TypeInfo must live as long as the registry;
// `make` returns a new instance at each call.
struct BehaviourType {
  const TypeInfo* info;
  std::function<std::unique_ptr<StateMachineBehaviour>()> make;
};

// The map is a function-local static, built at the first call, so registrations run from static
// initialisers of other source files find it ready whatever order those run in.
std::unordered_map<std::string, BehaviourType>& BehaviourTypes() {
  static std::unordered_map<std::string, BehaviourType> types;
  return types;
}

// Field owners are the most derived object's address.
void* OwnerOf(StateMachineBehaviour& b) { return dynamic_cast<void*>(&b); }
const void* OwnerOf(const StateMachineBehaviour& b) { return dynamic_cast<const void*>(&b); }

}  // namespace

// Keeps the address of `info`, not a copy. Registering a name again replaces the earlier entry.
// The constant result lets a call serve as the initialiser of a static variable.
bool RegisterStateMachineBehaviour(const TypeInfo& info,
                                   std::function<std::unique_ptr<StateMachineBehaviour>()> make) {
  BehaviourTypes()[info.name] = {&info, std::move(make)};
  return true;
}

// Null for a name that was not registered; ReadBehaviour turns that into a read error, and
// CloneStateMachineBehaviour passes it on.
std::unique_ptr<StateMachineBehaviour> CreateStateMachineBehaviour(const std::string& type) {
  auto it = BehaviourTypes().find(type);
  return it == BehaviourTypes().end() ? nullptr : it->second.make();
}

// Makes a fresh object of the same registered type, then copies the fields its TypeInfo lists.
// Members that are not listed keep what `make` gave them, so they are not carried over. Null when
// the type is not registered.
std::unique_ptr<StateMachineBehaviour> CloneStateMachineBehaviour(const StateMachineBehaviour& b) {
  auto copy = CreateStateMachineBehaviour(b.Info().name);
  if (!copy) return nullptr;
  for (const FieldInfo* f : b.Info().AllFields()) f->copy(OwnerOf(*copy), OwnerOf(b));
  return copy;
}

// ---- set-up in code ----

AssetRef<AnimatorController> AnimatorController::Create(std::string name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  return AssetRef<AnimatorController>(std::move(c));
}

// The reference points into the `parameters` vector, and a later AddParameter may move the
// elements, so finish with it before adding the next one. A duplicate name is accepted here and
// refused by Prepare.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string n, AnimatorControllerParameterType type) {
  MarkChanged();
  parameters.push_back({std::move(n), type});
  return parameters.back();
}

// As with parameters, the returned reference may dangle once another layer is added; the index of
// the layer is the lasting handle, and the one AddState takes.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string n, float weight) {
  MarkChanged();
  AnimatorControllerLayer l;
  l.name = std::move(n);
  l.defaultWeight = weight;
  layers.push_back(std::move(l));
  return layers.back();
}

// A layer index out of range, negative ones included, makes layers.at throw std::out_of_range. The
// returned reference holds until the next state is added to this layer, so add all states first
// and hook up transitions afterwards.
AnimatorState& AnimatorController::AddState(int layer, std::string n, AssetRef<AnimationClip> clip) {
  MarkChanged();
  AnimatorState s;
  s.name = std::move(n);
  s.motion = std::move(clip);
  layers.at(layer).states.push_back(std::move(s));
  return layers.at(layer).states.back();
}

// `from` must still be a live element of its layer's `states`. `to` is kept as a name, so the
// destination may be added later; "Exit" stands for the layer's default state. Prepare resolves
// both.
AnimatorStateTransition& AnimatorController::AddTransition(AnimatorState& from, std::string to) {
  MarkChanged();
  AnimatorStateTransition t;
  t.destination = std::move(to);
  from.transitions.push_back(std::move(t));
  return from.transitions.back();
}

// The transition belongs to the layer rather than to one of its states; its destination is
// resolved by Prepare among the states of that same layer.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int layer, std::string to) {
  MarkChanged();
  AnimatorStateTransition t;
  t.destination = std::move(to);
  layers.at(layer).anyStateTransitions.push_back(std::move(t));
  return layers.at(layer).anyStateTransitions.back();
}

// Whether the mode suits the parameter's type is checked in Prepare, not here. The threshold must
// be finite even for If and IfNot, since Prepare tests it for every mode.
AnimatorCondition& AnimatorController::AddCondition(AnimatorStateTransition& t, AnimatorConditionMode mode,
                                                    std::string parameter, float threshold) {
  t.conditions.push_back({mode, std::move(parameter), threshold});
  return t.conditions.back();
}

// ---- look-ups ----

int AnimatorController::FindParameter(std::string_view n) const {
  // The maps are filled by Prepare, so before it succeeds the list itself is searched and the
  // first match wins.
  if (!prepared_) {
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
  }
  auto it = by_name_.find(std::string(n));
  return it == by_name_.end() ? -1 : it->second;
}

// Two names could share a hash. Both branches then give the earlier parameter: the scan meets it
// first, and Prepare's emplace leaves an existing entry alone.
int AnimatorController::FindParameter(int hash) const {
  if (!prepared_) {
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].nameHash() == hash) return static_cast<int>(i);
    return -1;
  }
  auto it = by_hash_.find(hash);
  return it == by_hash_.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

// Takes "State" or "Layer.State". In layer "Base", "Base.Run" is cut to "Run", while "Arms.Run"
// stays whole because the prefix is not this layer's name. A bad layer index gives -1 here, where
// the Add methods throw. A synced layer has no states of its own, so the result for it is -1; look
// in its source layer instead.
int AnimatorController::FindState(int layer, std::string_view n) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const AnimatorControllerLayer& l = layers[layer];
  const size_t dot = n.find('.');
  if (dot != std::string_view::npos && n.substr(0, dot) == l.name) n = n.substr(dot + 1);
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Matches the hash of the bare state name or of "Layer.State". The longer name is put together and
// hashed anew for each state whose bare name does not match, so keep the index rather than repeat
// this every frame.
int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const AnimatorControllerLayer& l = layers[layer];
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].nameHash() == hash || AnimatorStringToHash(l.name + "." + l.states[i].name) == hash)
      return static_cast<int>(i);
  return -1;
}

// ---- checking ----

namespace {

// Thrown by the checks under Prepare and caught at its end, which lets nested lambdas give up
// without passing a result back through each level.
struct Fault {
  std::string message;
};

std::string Place(const std::string& where, const std::string& what) {
  return where.empty() ? what : where + "." + what;
}

// NaN needs this explicit test: it answers false to every ordered comparison, so it would slip
// past a check such as "below 0" and upset the sort of blend tree children.
void CheckFinite(float v, const std::string& where) {
  if (!std::isfinite(v)) throw Fault{where + ": not a finite number"};
}

}  // namespace

// Checks the whole controller and fills the index fields, stopping at the first fault. It can be
// run again after edits, since the maps and indices are set afresh. On failure `error`, if given,
// names the place, and indices already written stay behind, so do not use them. On success `error`
// is left untouched.
bool AnimatorController::Prepare(std::string* error) {
  try {
    by_name_.clear();
    by_hash_.clear();
    for (size_t i = 0; i < parameters.size(); ++i) {
      const auto& p = parameters[i];
      const std::string where = "parameters[" + std::to_string(i) + "]";
      if (p.name.empty()) throw Fault{where + ": a parameter needs a name"};
      // emplace reports false when the name is already there, which is how duplicates are found.
      if (!by_name_.emplace(p.name, static_cast<int>(i)).second)
        throw Fault{where + ": a second parameter \"" + p.name + "\""};
      by_hash_.emplace(p.nameHash(), static_cast<int>(i));
      CheckFinite(p.defaultFloat, where + ".default");
    }
    // Resolves a parameter name for speeds, blend trees and conditions alike. It reads by_name_,
    // so the loop above has to be complete before any layer is looked at.
    auto param = [&](const std::string& n, const std::string& where) {
      auto it = by_name_.find(n);
      if (it == by_name_.end()) throw Fault{where + ": no parameter \"" + n + "\""};
      return it->second;
    };
    for (size_t li = 0; li < layers.size(); ++li) {
      AnimatorControllerLayer& l = layers[li];
      const std::string lw = "layers[" + std::to_string(li) + "]";
      CheckFinite(l.defaultWeight, lw + ".weight");
      // Resolves a state name within this layer. "Exit" gives default_index, so that must be
      // settled before any transition is resolved; it is -1 in a layer without states.
      auto state_of = [&](const std::string& n, const std::string& where) {
        if (n == "Exit") return l.default_index;
        for (size_t i = 0; i < l.states.size(); ++i)
          if (l.states[i].name == n) return static_cast<int>(i);
        throw Fault{where + ": no state \"" + n + "\""};
      };
      l.synced_index = -1;
      if (!l.syncedLayer.empty()) {
        const std::string sw = lw + ".syncedLayer";
        if (li == 0) throw Fault{sw + ": the first layer plays states of its own"};
        // The source may come later in the list. Only its names and states as given are read here,
        // so it need not have been through this loop yet.
        l.synced_index = FindLayer(l.syncedLayer);
        if (l.synced_index < 0) throw Fault{sw + ": no layer \"" + l.syncedLayer + "\""};
        const AnimatorControllerLayer& source = layers[static_cast<size_t>(l.synced_index)];
        // The source must hold states itself, which rules out chains: one step along synced_index
        // always reaches the states to play.
        if (l.synced_index == static_cast<int>(li) || !source.syncedLayer.empty() || source.states.empty())
          throw Fault{sw + ": \"" + l.syncedLayer + "\" is not a layer with states of its own"};
        if (!l.states.empty() || !l.anyStateTransitions.empty() || !l.defaultState.empty())
          throw Fault{lw + ": a synced layer plays the states of \"" + l.syncedLayer + "\" and has none of its own"};
      }
      // The first state is the default unless another is named. This has to come before state_of
      // is called, which reads default_index for "Exit".
      l.default_index = l.states.empty() ? -1 : 0;
      if (!l.defaultState.empty()) l.default_index = state_of(l.defaultState, lw + ".defaultState");
      auto prepare_transition = [&](AnimatorStateTransition& t, const std::string& where) {
        t.destination_index = state_of(t.destination, Place(where, "to"));
        // An unknown name has already thrown, so a negative index means "Exit" in a layer with no
        // states, which only an any-state transition can ask for.
        if (t.destination_index < 0) throw Fault{Place(where, "to") + ": the layer has no states"};
        CheckFinite(t.exitTime, Place(where, "exitTime"));
        CheckFinite(t.duration, Place(where, "duration"));
        CheckFinite(t.offset, Place(where, "offset"));
        if (t.duration < 0) throw Fault{Place(where, "duration") + ": below 0"};
        for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
          AnimatorCondition& c = t.conditions[ci];
          const std::string cw = where + ".conditions[" + std::to_string(ci) + "]";
          c.parameter_index = param(c.parameter, Place(cw, "parameter"));
          CheckFinite(c.threshold, Place(cw, "threshold"));
          const auto type = parameters[c.parameter_index].type;
          const bool flag = type == AnimatorControllerParameterType::Bool ||
                            type == AnimatorControllerParameterType::Trigger;
          const bool flag_mode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
          // Bool and Trigger go with If and IfNot, Int and Float with the comparing modes. A Bool
          // with Greater fails here, as does an Int with If. A Float with Equals and a Trigger
          // with IfNot both pass this test and are caught by the two that follow.
          if (flag != flag_mode)
            throw Fault{Place(cw, "mode") + ": does not fit the parameter \"" + c.parameter + "\""};
          if (type == AnimatorControllerParameterType::Float &&
              (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual))
            throw Fault{Place(cw, "mode") + ": a float parameter is compared by greater or less"};
          if (type == AnimatorControllerParameterType::Trigger && c.mode != AnimatorConditionMode::If)
            throw Fault{Place(cw, "mode") + ": a trigger is tested by \"if\" only"};
        }
      };
      for (size_t si = 0; si < l.states.size(); ++si) {
        AnimatorState& s = l.states[si];
        const std::string sw = lw + ".states[" + std::to_string(si) + "]";
        // "Exit" is reserved because state_of answers it before it looks at the names, so no
        // transition could reach a state called that.
        if (s.name.empty() || s.name == "Exit") throw Fault{sw + ".name: a state needs a name other than \"Exit\""};
        for (size_t k = 0; k < si; ++k)
          if (l.states[k].name == s.name) throw Fault{sw + ".name: a second state \"" + s.name + "\""};
        CheckFinite(s.speed, sw + ".speed");
        // -1 means no parameter drives the speed; the reset also clears an index left from an
        // earlier run.
        s.speed_parameter_index = -1;
        if (!s.speedParameter.empty()) {
          s.speed_parameter_index = param(s.speedParameter, sw + ".speedParameter");
          if (parameters[s.speed_parameter_index].type != AnimatorControllerParameterType::Float)
            throw Fault{sw + ".speedParameter: \"" + s.speedParameter + "\" is not a float"};
        }
        s.blend_parameter_index = -1;
        if (s.isBlendTree()) {
          const std::string bw = sw + ".blendTree";
          s.blend_parameter_index = param(s.blend_parameter, bw + ".parameter");
          if (parameters[s.blend_parameter_index].type != AnimatorControllerParameterType::Float)
            throw Fault{bw + ".parameter: \"" + s.blend_parameter + "\" is not a float"};
          for (size_t ci = 0; ci < s.blend_children.size(); ++ci) {
            const std::string cw = bw + ".children[" + std::to_string(ci) + "]";
            if (!s.blend_children[ci].clip) throw Fault{cw + ".clip: a blend tree child needs a clip"};
            CheckFinite(s.blend_children[ci].threshold, cw + ".threshold");
            CheckFinite(s.blend_children[ci].timeScale, cw + ".timeScale");
          }
          // Puts the children in rising threshold order, so 1, 0, 0.5 becomes 0, 0.5, 1; equal
          // thresholds keep their given order. This reorders the controller's own list, so an
          // index into blend_children taken before Prepare may point to another child afterwards.
          std::stable_sort(s.blend_children.begin(), s.blend_children.end(),
                           [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
        }
        for (size_t ti = 0; ti < s.transitions.size(); ++ti)
          prepare_transition(s.transitions[ti], sw + ".transitions[" + std::to_string(ti) + "]");
      }
      for (size_t ti = 0; ti < l.anyStateTransitions.size(); ++ti)
        prepare_transition(l.anyStateTransitions[ti], lw + ".anyState[" + std::to_string(ti) + "]");
    }
  } catch (const Fault& f) {
    if (error) *error = f.message;
    prepared_ = false;
    return false;
  }
  // Set last, so FindParameter turns to the maps only when they are complete.
  prepared_ = true;
  return true;
}

// ---- the file ----

namespace {

using detail::JsonReader;
using Json = JsonReader::Json;

// Field readers of behaviours report through the reader's place.
class BehaviourContext final : public LoadContext {
 public:
  // A controller file has no objects to refer to, so both look-ups answer null.
  Object* FindById(const std::string&) const override { return nullptr; }
  Object* FindTemplate(const std::string&) const override { return nullptr; }
  std::string Describe(const std::string& message) const override {
    std::string where;
    // Index parts attach directly and names take a dot: "points", "[2]", "x" become "points[2].x".
    for (const std::string& p : path) where += (p[0] == '[' || where.empty()) ? p : "." + p;
    return where.empty() ? message : where + ": " + message;
  }
};

// Takes JSON true and false only, not 0 or 1. Fail leaves by an exception, which
// ParseControllerJson catches, so the line after it runs for booleans alone.
bool Bool(JsonReader& r, const Json& j) {
  if (!j.is_boolean()) r.Fail("expected true or false");
  return j.get<bool>();
}

// Loads the clip while the controller is still being read. One missing clip refuses the whole
// controller rather than leaving a state without motion.
AssetRef<AnimationClip> Clip(JsonReader& r, const Json& j) {
  const std::string path = r.Text(j);
  auto clip = Resources::Load<AnimationClip>(path);
  if (!clip) r.Fail("no clip at \"" + path + "\"");
  return clip;
}

// Only the shape is checked here. Names and value ranges wait for Prepare, as the destination may
// be a state further down the file.
AnimatorStateTransition ReadTransition(JsonReader& r, const Json& j) {
  r.ExpectObject(j, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
  AnimatorStateTransition t;
  if (!j.contains("to")) r.Fail("a transition needs \"to\"");
  r.At(j, "to", [&](const Json& v) { t.destination = r.Text(v); });
  r.At(j, "exitTime", [&](const Json& v) {
    // Giving "exitTime" is what switches it on; there is no separate key for the flag, so even an
    // exitTime of 0 counts.
    t.hasExitTime = true;
    t.exitTime = r.Float(v);
  });
  r.At(j, "duration", [&](const Json& v) { t.duration = r.Float(v); });
  r.At(j, "fixedDuration", [&](const Json& v) { t.hasFixedDuration = Bool(r, v); });
  r.At(j, "offset", [&](const Json& v) { t.offset = r.Float(v); });
  r.At(j, "canTransitionToSelf", [&](const Json& v) { t.canTransitionToSelf = Bool(r, v); });
  t.conditions = r.List<AnimatorCondition>(j, "conditions", [&](const Json& c) {
    r.ExpectObject(c, {"parameter", "mode", "threshold"});
    AnimatorCondition out;
    if (!c.contains("parameter")) r.Fail("a condition needs \"parameter\"");
    r.At(c, "parameter", [&](const Json& v) { out.parameter = r.Text(v); });
    r.At(c, "threshold", [&](const Json& v) { out.threshold = r.Float(v); });
    r.At(c, "mode", [&](const Json& v) {
      static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
          {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
          {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
          {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
      const std::string m = r.Text(v);
      for (const auto& [text, mode] : kModes)
        if (m == text) {
          out.mode = mode;
          return;
        }
      r.Fail("unknown mode \"" + m + "\"");
    });
    return out;
  });
  return t;
}

// The object starts with the values `make` gave it, and "fields" then overwrites the ones it
// mentions.
std::shared_ptr<StateMachineBehaviour> ReadBehaviour(JsonReader& r, const Json& j) {
  r.ExpectObject(j, {"type", "fields"});
  std::string type;
  if (!j.contains("type")) r.Fail("a behaviour needs \"type\"");
  r.At(j, "type", [&](const Json& v) { type = r.Text(v); });
  std::shared_ptr<StateMachineBehaviour> b = CreateStateMachineBehaviour(type);
  if (!b) r.Fail("unknown behaviour type \"" + type + "\"");
  r.At(j, "fields", [&](const Json& v) {
    BehaviourContext ctx;
    try {
      detail::RecordRead(b->Info(), OwnerOf(*b), v, ctx);
    } catch (const SceneFileError& e) {
      // Field readers throw SceneFileError, which ParseControllerJson does not catch. Passing it
      // on through Fail turns it into the reader's own error.
      r.Fail(e.what());
    }
  });
  return b;
}

AnimatorState ReadState(JsonReader& r, const Json& j) {
  r.ExpectObject(j, {"name", "tag", "clip", "blendTree", "speed", "speedParameter", "transitions", "behaviours"});
  AnimatorState s;
  r.At(j, "name", [&](const Json& v) { s.name = r.Text(v); });
  r.At(j, "tag", [&](const Json& v) { s.tag = r.Text(v); });
  r.At(j, "clip", [&](const Json& v) {
    // An explicit null is allowed and leaves the state without a clip.
    if (!v.is_null()) s.motion = Clip(r, v);
  });
  r.At(j, "blendTree", [&](const Json& v) {
    // The test is for the key, not its value, so "clip": null beside a blend tree is refused too.
    if (j.contains("clip")) r.Fail("a state has a clip or a blend tree, not both");
    r.ExpectObject(v, {"parameter", "children"});
    r.At(v, "parameter", [&](const Json& p) { s.blend_parameter = r.Text(p); });
    s.blend_children = r.List<BlendTreeChild>(v, "children", [&](const Json& c) {
      r.ExpectObject(c, {"clip", "threshold", "timeScale"});
      BlendTreeChild out;
      if (!c.contains("clip")) r.Fail("a blend tree child needs a clip");
      r.At(c, "clip", [&](const Json& p) { out.clip = Clip(r, p); });
      r.At(c, "threshold", [&](const Json& p) { out.threshold = r.Float(p); });
      r.At(c, "timeScale", [&](const Json& p) { out.timeScale = r.Float(p); });
      return out;
    });
    if (s.blend_children.empty()) r.Fail("a blend tree needs children");
  });
  r.At(j, "speed", [&](const Json& v) { s.speed = r.Float(v); });
  r.At(j, "speedParameter", [&](const Json& v) { s.speedParameter = r.Text(v); });
  s.transitions = r.List<AnimatorStateTransition>(j, "transitions", [&](const Json& t) { return ReadTransition(r, t); });
  s.behaviours =
      r.List<std::shared_ptr<StateMachineBehaviour>>(j, "behaviours", [&](const Json& b) { return ReadBehaviour(r, b); });
  return s;
}

AnimatorControllerLayer ReadLayer(JsonReader& r, const Json& j) {
  r.ExpectObject(j,
                 {"name", "weight", "mask", "ikPass", "syncedLayer", "defaultState", "states", "anyState", "blending"});
  AnimatorControllerLayer l;
  r.At(j, "name", [&](const Json& v) { l.name = r.Text(v); });
  r.At(j, "weight", [&](const Json& v) { l.defaultWeight = r.Float(v); });
  r.At(j, "ikPass", [&](const Json& v) { l.iKPass = Bool(r, v); });
  r.At(j, "syncedLayer", [&](const Json& v) { l.syncedLayer = r.Text(v); });
  r.At(j, "defaultState", [&](const Json& v) { l.defaultState = r.Text(v); });
  r.At(j, "blending", [&](const Json& v) {
    // The value is checked but not stored: leaving the key out means the same as "override".
    if (r.Text(v) != "override") r.Fail("only \"override\" layers are supported");
  });
  l.mask = r.List<std::string>(j, "mask", [&](const Json& v) { return r.Text(v); });
  l.states = r.List<AnimatorState>(j, "states", [&](const Json& s) { return ReadState(r, s); });
  l.anyStateTransitions =
      r.List<AnimatorStateTransition>(j, "anyState", [&](const Json& t) { return ReadTransition(r, t); });
  return l;
}

}  // namespace

// Reads the text into a new controller, then runs Prepare on it. Any refusal, from the syntax, a
// missing clip or a name that does not resolve, gives an empty result, so callers do not get a
// half-built controller.
AssetRef<AnimatorController> ParseControllerJson(std::string_view text, std::string* error) {
  JsonReader r(text, error);
  if (!r.ok()) return {};
  auto c = AnimatorController::Create();
  try {
    const Json& root = r.root();
    r.ExpectObject(root, {"parameters", "layers", "humanBones"});
    c->parameters = r.List<AnimatorControllerParameter>(root, "parameters", [&](const Json& j) {
      r.ExpectObject(j, {"name", "type", "default"});
      AnimatorControllerParameter p;
      r.At(j, "name", [&](const Json& v) { p.name = r.Text(v); });
      if (!j.contains("type")) r.Fail("a parameter needs \"type\"");
      r.At(j, "type", [&](const Json& v) {
        const std::string t = r.Text(v);
        if (t == "float") p.type = AnimatorControllerParameterType::Float;
        else if (t == "int") p.type = AnimatorControllerParameterType::Int;
        else if (t == "bool") p.type = AnimatorControllerParameterType::Bool;
        else if (t == "trigger") p.type = AnimatorControllerParameterType::Trigger;
        else r.Fail("unknown parameter type \"" + t + "\"");
      });
      // Read after "type" because the type decides how the value is taken; the order of the keys
      // in the file does not matter. With "int", 3 goes to defaultInt, while "bool" and "trigger"
      // both expect true or false.
      r.At(j, "default", [&](const Json& v) {
        switch (p.type) {
          case AnimatorControllerParameterType::Float: p.defaultFloat = r.Float(v); break;
          case AnimatorControllerParameterType::Int: p.defaultInt = r.Int(v); break;
          default: p.defaultBool = Bool(r, v); break;
        }
      });
      return p;
    });
    // These bone names are stored as given; Prepare does not look at them.
    r.At(root, "humanBones", [&](const Json& j) {
      r.ExpectObject(j, {"head", "neck", "chest", "spine"});
      r.At(j, "head", [&](const Json& v) { c->humanBones.head = r.Text(v); });
      r.At(j, "neck", [&](const Json& v) { c->humanBones.neck = r.Text(v); });
      r.At(j, "chest", [&](const Json& v) { c->humanBones.chest = r.Text(v); });
      r.At(j, "spine", [&](const Json& v) { c->humanBones.spine = r.Text(v); });
    });
    c->layers = r.List<AnimatorControllerLayer>(root, "layers", [&](const Json& j) { return ReadLayer(r, j); });
  } catch (const detail::JsonReadError&) {
    return {};
  }
  if (!c->Prepare(error)) return {};
  return c;
}

namespace detail {

void RegisterControllerKind() {
  // The static's initialiser runs once, even when several threads call at the same time, so
  // further calls register nothing more.
  static const bool done = [] {
    Resources::RegisterKind(AssetKind::AnimatorController, {".controller.json"},
                            [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
                              auto text = File::ReadText(src.file);
                              if (!text) {
                                error = "cannot read the file";
                                return nullptr;
                              }
                              return ParseControllerJson(*text, &error).shared();
                            });
    return true;
  }();
  (void)done;
}

}  // namespace detail

}  // namespace eng
