// Battle, animation, interface and scene records: construction defaults, stored enumeration
// numbers, the clip-tree walk, and content files read and written back unchanged.
#include <cmath>
#include <fstream>
#include <sstream>

#include "data/records/animation.h"
#include "data/records/battle.h"
#include "data/records/interface.h"
#include "data/records/scene.h"
#include "engine/core/fields.h"
#include "support/engine_fixture.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Json;

// Used through its address in DefaultsRow, so it takes no arguments and makes the record itself.
template <class T>
Json DumpOf() {
  T v;
  return eng::FieldTraits<T>::Dump(v);
}

// Numbers compare as the floats the records hold, so "0.4" in a table matches 0.4f.
bool Same(const Json& a, const Json& b) {
  // Numbers are handled before the type check because 1 and 1.0 are different JSON types, and a
  // table may write either for the same field.
  if (a.is_number() && b.is_number()) return a.get<float>() == b.get<float>();
  // The size check is what makes the one-way walk over objects below sufficient: with equally many
  // keys, and each key of a found in b, b can't have one more.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    // Elements are compared through Same again, so the float rule also holds deep inside lists and
    // objects.
    return true;
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(*it, b[it.key()])) return false;
    return true;
  }
  // Only strings, booleans and null are left at this point, and they compare exactly.
  return a == b;
}

// No object, false, zero, empty text or list, or only zeros (vectors, clear colours).
bool IsZero(const Json& j) {
  // Each branch returns, so the loop at the end sees only lists and objects. It asks the same of
  // their elements: [0, 0, 0, 0] counts as zero, [0, 0, 0, 1] doesn't, and an empty list does.
  if (j.is_null()) return true;
  if (j.is_boolean()) return !j.get<bool>();
  if (j.is_number()) return j.get<double>() == 0;
  if (j.is_string()) return j.get<std::string>().empty();
  for (const auto& e : j)
    if (!IsZero(e)) return false;
  return true;
}

// A row holds only what differs from zero, as JSON text. "{}" is therefore a full claim: every
// field of the record starts as zero, false, empty or null.
struct DefaultsRow {
  std::string record;
  Json (*dump)();
  const char* non_zero;  // the fields whose defaults are not zero or empty
};
template <class T>
DefaultsRow Row(const char* non_zero) {
  // The name comes from the record's type information and the dump from a function pointer, so
  // records of all types fit into one vector.
  return {T::StaticInfo().name, &DumpOf<T>, non_zero};
}

// Every declared field is either listed with its default or zero/empty.
void ExpectDefaults(const std::vector<DefaultsRow>& rows) {
  for (const auto& row : rows) {
    // Adds the record's name to each failure in this round, as the field names alone repeat
    // between records.
    SCOPED_TRACE(row.record);
    Json dump = row.dump();
    Json want = Json::parse(row.non_zero);
    // First pass, from the table to the record: each listed field must exist and have the listed
    // value. A misspelt field name ends the function here, before the rows after it.
    for (auto it = want.begin(); it != want.end(); ++it) {
      ASSERT_TRUE(dump.contains(it.key())) << "no field " << it.key();
      EXPECT_TRUE(Same(dump[it.key()], *it)) << it.key() << " is " << dump[it.key()].dump();
    }
    // Second pass, from the record to the table: a field that isn't listed must be zero. When
    // ClassAudio gains a field that starts at 1, this fails until its row lists that field beside
    // volume.
    for (auto it = dump.begin(); it != dump.end(); ++it)
      EXPECT_TRUE(want.contains(it.key()) || IsZero(*it)) << it.key() << " is " << it->dump();
  }
}

// Keeps the enumerator's source text beside both numbers, so a failure can name it.
struct NumberRow {
  const char* name;
  int value;
  int stored;
};
// clang-format off
#define NUM(e, n) NumberRow{#e, static_cast<int>(e), n}
// clang-format on

void ExpectNumbers(const std::vector<NumberRow>& rows) {
  // Each row is checked even after a failure, which shows how far a shift in the numbering
  // reaches.
  for (const auto& r : rows) EXPECT_EQ(r.value, r.stored) << r.name;
}

TEST(RecordsBattle, ConstructWithTheirDefaults) {
  // Lists such as speed_factor are compared element by element and by length, so [1, 0.5] also
  // fixes the number of entries at two.
  ExpectDefaults({
      Row<ClassGameMod>("{}"),
      Row<ClassGameMap>("{}"),
      Row<ClassGameModTeamInfo>("{}"),
      Row<ClassGameModInfo>("{}"),
      Row<ClassGameModSetting>("{}"),
      Row<ClassSpawnArea>("{}"),
      Row<ClassArea>("{}"),
      Row<ClassGSRam>("{}"),
      Row<ClassGSSiegeDefence>("{}"),
      Row<ClassGSSiegeShip>("{}"),
      Row<ClassGSSiegeTower>("{}"),
      Row<ClassGameSetting>(R"({"free_camera": true, "spawn_height": 2.5})"),
      Row<ClassGameSettings>(R"({"animator_base_layer": 4, "animator_kick_layer": 5, "restore_stamina": 70,
                                 "breath_stamina": 30, "speed_man": 3.5, "speed_factor": [1, 0.5]})"),
      Row<ClassGameObjects>("{}"),
      Row<ClassFOLodMan>("{}"),
      Row<ClassFightOpt>(R"({"skip_frame_factor": 4})"),
      Row<ClassQuality>("{}"),
      Row<ClassTeamColor>("{}"),
      Row<ClassTeam>("{}"),
      Row<ClassTeamControll>("{}"),
      Row<ClassModTeamInfo>("{}"),
      Row<ClassTeamInfo>("{}"),
      Row<ClassPlayerInfo>("{}"),
      Row<ClassVotePlayer>("{}"),
      Row<ClassBanListPlayer>("{}"),
      Row<ClassFU>("{}"),
      Row<ClassFUALL>("{}"),
      Row<ClassFS>("{}"),
      Row<ClassFightTeam>("{}"),
      Row<ClassAutoFightUnit>("{}"),
      Row<ClassFIInfo>("{}"),
      Row<ClassFIMessage>("{}"),
      Row<ClassFIHeroInfo>("{}"),
      Row<ClassFIBuildInfo>("{}"),
      Row<ClassArenaRound>("{}"),
      Row<ClassArenaType>("{}"),
      Row<ClassSquadMenu>(R"({"squad": 2, "command": 1})"),
      Row<ClassSquadCommand>("{}"),
      Row<ClassKickDirection>(R"({"damage": 1, "time_kick_start": 0.4, "time_kick_end": 0.6,
                                  "time_kick_middle": 0.5, "time_kick_full": 2.5})"),
      Row<ClassKickType>(R"({"distance": 1})"),
      Row<ClassWeapon>("{}"),
      Row<ClassWeapConHitOb>("{}"),
      Row<ClassCameraType>(R"({"raycast": true, "zoom": 60, "height": 1, "flang": 1, "rotate_speed": 50})"),
  });
}

// Only some positions of each enumeration are checked. An enumerator inserted ahead of one of them
// without a value of its own moves it by one and fails its row.
TEST(RecordsBattle, EnumerationsKeepTheirStoredNumbers) {
  ExpectNumbers({
      NUM(EnumGameMod::Change, -1),
      NUM(EnumGameMod::CustomBattle, 9),
      NUM(EnumGameMod::Empty, 11),
      NUM(EnumCamera::balista_zoom, 10),
      NUM(EnumCamera::free, 11),
      NUM(EnumWeaponLocalType::throwing_axes, 10),
      NUM(EnumWeaponPointType::throwing_axes, 7),
      NUM(EnumSquadCommand::attack, 3),
  });
}

TEST(RecordsAnimation, ConstructWithTheirDefaults) {
  // The ten zeros of anim_event are listed on purpose: as an unlisted field, a zero list of any
  // length would pass. Listing it fixes the length at ten.
  ExpectDefaults({
      Row<ClassAnimMaskBoneLod>("{}"),
      Row<ClassAnimMaskBone>("{}"),
      Row<ClassAnimLayerMask>("{}"),
      Row<ClassAnimTree>("{}"),
      Row<ClassAnimLayer>(R"({"active": true, "anim_event": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})"),
      Row<ClassCustomAnimTree>("{}"),
      Row<CustomAnimTreeArray>("{}"),
      Row<ClassAnimClipBone>("{}"),
      Row<ClassAnimFrame>("{}"),
      Row<ClassAnimBoneLod>("{}"),
      Row<ClassAnimBone>("{}"),
      Row<ClassManAnimSettingBone>("{}"),
      Row<ClassManAnimSetting>("{}"),
      Row<ClassAnimLegasy>("{}"),
      Row<ClassAnimLegasyArray>("{}"),
      Row<ClassAnimAnimal>("{}"),
      Row<ClassAnimAnimalArray>("{}"),
      Row<ClassAnimationClip>("{}"),
      Row<ClassAudio>(R"({"volume": 0.5})"),
      Row<ClassAudioArray>("{}"),
      Row<ClassAudioClip>(R"({"volume": 0.5})"),
      Row<ClassAudioClip2>("{}"),
  });
}

TEST(RecordsAnimation, EnumerationsKeepTheirStoredNumbers) {
  ExpectNumbers({
      NUM(EnumAnimBone::root, -1),
      NUM(EnumAnimBone::calfR, 15),
      NUM(EnumBone::itemR, 13),
      NUM(EnumAnimAnimal::death_1, 15),
      NUM(EnumAnimLegasy::run_back_right, 17),
      NUM(EnumAnimLegasy::idle_sword, 23),
      NUM(EnumAnimLegasy::run_sword_back_right, 39),
      NUM(EnumAnimLegasy::run_axe_back_right, 60),
      NUM(EnumAnimLegasy::cross_bow, 67),
      NUM(EnumAnimLegasy::knight_spear_no_shield, 83),
      NUM(EnumAnimLegasy::defence_axe_right, 95),
  });
}

// A component type with nothing of its own. The tree tests tell clips apart by address alone, so
// no behaviour is needed.
class RecordsTestClip : public eng::Behaviour {
  ENG_COMPONENT(RecordsTestClip, eng::Behaviour)
};
ENG_DEFINE_COMPONENT(RecordsTestClip)

class RecordsAnimationTree : public test::EngineTest {
 protected:
  // root -> [a, inner -> [b, c]]; only leaves hold clips.
  void SetUp() override {
    // The base fixture is set up before anything is made, as the objects below live in its engine.
    EngineTest::SetUp();
    // Each clip sits on an object of its own, so one can be destroyed without touching the others.
    // Positions 0, 1 and 2 are a, b and c.
    for (const char* name : {"a", "b", "c"}) clips.push_back(Make(name)->AddComponent<RecordsTestClip>());
    // The leaf gets a clip and no children; the nodes built without this helper have children and
    // no clip.
    auto leaf = [](eng::Behaviour* clip) {
      auto n = std::make_shared<ClassAnimTree>();
      n->animation = clip;
      return n;
    };
    auto inner = std::make_shared<ClassAnimTree>();
    inner->tree = {leaf(clips[1]), leaf(clips[2])};
    // Choices count from zero among the children, so the params {0} lead to a, {1, 0} to b and {1,
    // 1} to c.
    root.tree = {leaf(clips[0]), inner};
  }
  // Plain pointers to components the runtime destroys: after a Destroy, an entry may no longer be
  // used.
  std::vector<eng::Behaviour*> clips;
  ClassAnimTree root;
};

// GetAnim goes down one level for each param until it meets a node with a clip. A choice with no
// child to match and params that run out both end in std::out_of_range, not in a null clip.
TEST_F(RecordsAnimationTree, GetAnimFollowsTheParamsFromTheGivenLevel) {
  struct Case {
    const char* what;
    std::vector<int> params;
    int start;
    // Doubles as the switch between the two checks in the loop, where a negative number means that
    // the walk must throw.
    int clip;  // index into clips; -1: a range error
  } cases[] = {
      {"a leaf one level down", {0}, 0, 0},
      {"two levels down", {1, 1}, 0, 2},
      {"params read from the start level on", {7, 1, 0}, 1, 1},
      {"choice past the children", {2}, 0, -1},
      {"params run out before a leaf", {1}, 0, -1},
      {"negative choice", {-1}, 0, -1},
      {"negative start level", {0}, -1, -1},
  };
  // With {7, 1, 0} and start 1 the 7 is never used: 1 picks the inner node and 0 its first leaf,
  // clips[1]. With {1} the walk stops at the inner node, which has no clip and no param left. A
  // negative start isn't taken as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new layer for each case, so no params are left over from the one before.
    ClassAnimLayer layer;
    layer.anim_tree_params = c.params;
    if (c.clip < 0)
      EXPECT_THROW(layer.GetAnim(root, c.start), std::out_of_range);
    else
      EXPECT_EQ(layer.GetAnim(root, c.start).get(), clips[c.clip]);
  }
}

TEST_F(RecordsAnimationTree, ANodeWithAClipEndsTheWalk) {
  ClassAnimLayer layer;  // no params at all
  ClassAnimTree node;
  node.animation = clips[1];
  // The node has children as well as a clip, so the walk could go on. It mustn't: the clip is
  // looked at before the params, which is why an empty params list causes no error.
  node.tree = root.tree;
  EXPECT_EQ(layer.GetAnim(node, 0).get(), clips[1]);

  // A destroyed clip counts as none: the walk goes on from that leaf and fails.
  layer.anim_tree_params = {0};
  // The tree node still refers to the clip afterwards; only the object behind it is destroyed.
  eng::Runtime::Get().Destroy(clips[0]->gameObject());
  // The walk is tried one frame after the Destroy call, so this test says nothing about a walk in
  // the same frame.
  Frames(1);
  // The single param leads to leaf a, which now has neither a live clip nor children, so the next
  // step has no choice to read.
  EXPECT_THROW(layer.GetAnim(root, 0), std::out_of_range);
}

TEST(RecordsInterface, ConstructWithTheirDefaults) {
  // The style is a new one, as a fresh GUIStyle writes itself.
  const std::string text_params =
      Json{{"color_shadow", {0, 0, 0, 1}}, {"gui_style", eng::FieldTraits<eng::GUIStyle>::Dump(eng::GUIStyle{})}}
          .dump();
  // The text for ClassTextParams is a named string because the row keeps only its c_str() pointer,
  // which must stay valid until the rows have been checked.
  ExpectDefaults({
      Row<ClassWindow>(R"({"pause": true})"),
      Row<ClassGWSit>(R"({"pause": true})"),
      Row<ClassGWNTouchLimit>("{}"),
      Row<ClassFGWN>("{}"),
      Row<ClassSimpleWindows>("{}"),
      Row<ClassButton>("{}"),
      Row<ClassButton2>("{}"),
      Row<ClassButtonUnit>("{}"),
      Row<ClassControllInfo>(R"({"bb_orientation": 4})"),
      Row<ClassUpdateScroll>(R"({"can_press": true, "can_press_hor": true, "can_press_ver": true})"),
      Row<ClassTextParams>(text_params.c_str()),
      Row<ClassGuiLabel>("{}"),
      Row<ClassGWNUILangElement>("{}"),
      Row<ClassGLS>("{}"),
      Row<ClassGKL_Element>("{}"),
      Row<ClassGUIList>("{}"),
      Row<ClassGUIListBar>("{}"),
      Row<ClassGUIInventory>("{}"),
      Row<ClassGUIManInventory>("{}"),
      Row<ClassGiuInvList>("{}"),
      Row<ClassGiuInvListST>("{}"),
      Row<ClassICObject>(R"({"color_bar": [1, 1, 1, 1], "color_text_0": [1, 1, 1, 1]})"),
      Row<ClassISObject>(R"({"color": [1, 1, 1, 1]})"),
      Row<ClassISObjectHard>(R"({"color": [1, 1, 1, 1]})"),
      Row<ClassOS>("{}"),
      Row<ClassOSList>("{}"),
      Row<ClassSLObject>("{}"),
      Row<ClassGUITexture>("{}"),
      Row<ClassGUIDamageElement>("{}"),
      Row<ClassTexture2D>("{}"),
      Row<ClassTeamScoreUI>("{}"),
      Row<ClassBSgui>("{}"),
      Row<ClassUIInfoElement>("{}"),
      Row<ClassUKLInfoElement>("{}"),
      Row<ClassTotLink>("{}"),
      Row<ClassTEText>(R"({"type": -1})"),
      Row<ClassTotElement>("{}"),
      Row<ClassWNEText>(R"({"type": -1, "offset": 1})"),
      Row<ClassWhatsNewElement>("{}"),
  });
  // The style is a fresh one of each record, not a shared default.
  ClassTextParams a, b;
  // Both styles have to exist before they are compared: a null pointer beside a real style would
  // also count as different.
  ASSERT_TRUE(a.gui_style && b.gui_style);
  // Two records sharing one style would change each other's text when one of them is resized.
  EXPECT_NE(a.gui_style, b.gui_style);
  EXPECT_EQ(a.shadow, EnumTextShadow::simple);
}

TEST(RecordsInterface, EnumerationsKeepTheirStoredNumbers) {
  ExpectNumbers({
      NUM(EnumWindow::menu_options, 14),
      NUM(EnumLanguageType::global_mod, 18),
      NUM(EnumLanguageType::gwn_info, 34),
      NUM(EnumTextShadow::none, -1),
      NUM(EnumTextShadow::around_cross, 2),
  });
}

TEST(RecordsScene, ConstructWithTheirDefaults) {
  // 1.3 has no exact binary form. The row passes because Same takes both the table's double and
  // the field's value as float.
  ExpectDefaults({
      Row<ClassLandscape>(R"({"light_intensity": 1})"),
      Row<ClassLSCastle>(R"({"light_intensity": 1.3})"),
      Row<ClassLevelInfo>("{}"),
      Row<ClassSetShader>("{}"),
      Row<ClassGate>("{}"),
      Row<ClassStoneEffect>("{}"),
      Row<ClassTownInterior>("{}"),
      Row<ClassTownMan>("{}"),
      Row<ClassCBInteriorObject>("{}"),
      Row<ClassCBInteriorObjectArray>("{}"),
      Row<ClassInteriorType>("{}"),
      Row<ClassInteriorDoing>("{}"),
      Row<ClassInteriorMan>("{}"),
      Row<ClassInteriorPoint>("{}"),
      Row<ClassTakeObject>("{}"),
      Row<ClassTakeObjectMan>("{}"),
      Row<ClassTransform>("{}"),
      Row<ClassTransformList>("{}"),
      Row<ClassMan>("{}"),
  });
}

TEST(RecordsScene, EnumerationsKeepTheirStoredNumbers) {
  ExpectNumbers({
      NUM(EnumInteriorType::none, -1),
      NUM(EnumInteriorType::hall, 2),
      NUM(EnumManTownType::man, 6),
  });
}

// ---- content files ----

class FileContext : public eng::LoadContext {
 public:
  // Keeps the name of the content, so an error from several files in one test tells which of them
  // it came from.
  explicit FileContext(std::string file) : file_(std::move(file)) {}
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  // Puts the file's name before the place in it. The parts armor, [1], value read from x.json give
  // "x.json: armor[1].value: " and the message.
  std::string Describe(const std::string& message) const override {
    std::string where;
    // A dot goes before a part only if something stands before it and it isn't a list position.
    for (const auto& p : path) where += (where.empty() || p[0] == '[' ? "" : ".") + p;
    return file_ + ": " + where + ": " + message;
  }

 private:
  std::string file_;
};

// Reads the file into a fresh record, writes it, reads that back and writes again.
template <class T>
void ExpectRoundTrip(const std::string& name) {
  SCOPED_TRACE(name);
  std::ifstream in(std::string(BANNERET_TEST_DATA) + "/records/" + name);
  // Stops here when the file can't be opened, so the parser isn't given an empty text and the
  // failure names the real cause.
  ASSERT_TRUE(in) << "missing test file";
  std::stringstream text;
  text << in.rdbuf();
  Json file = Json::parse(text.str());
  FileContext ctx(name);
  T first;
  eng::FieldTraits<T>::Read(first, file, ctx);
  Json written = eng::FieldTraits<T>::Dump(first);
  // Same asks for equal key sets, so the file has to give each field that the dump writes,
  // defaults included. A field added to one of these records needs a line in its content file.
  EXPECT_TRUE(Same(written, file)) << written.dump(2);  // every field was read
  // A new record, so a field the second read loses falls back to its default and shows up, instead
  // of being hidden by the first read.
  T second;
  eng::FieldTraits<T>::Read(second, written, ctx);
  // Exact equality is enough here: both sides come from Dump, so the float values have already
  // been rounded in the same way.
  EXPECT_EQ(eng::FieldTraits<T>::Dump(second), written);
}

TEST(RecordsBattle, ContentFilesReadAndWriteBackUnchanged) {
  ExpectRoundTrip<ClassKickType>("b_kick_type.json");
  ExpectRoundTrip<ClassGameMap>("b_game_map.json");
}

TEST(RecordsInterface, ContentFilesReadAndWriteBackUnchanged) { ExpectRoundTrip<ClassTotElement>("b_tutorial.json"); }

TEST(RecordsScene, ContentFilesReadAndWriteBackUnchanged) { ExpectRoundTrip<ClassTakeObject>("b_take_object.json"); }

// ---- assets named by content ----

using RecordsInterfaceAssets = test::ResourceContentTest;

// Content names the record's textures and sprites by path; the dump writes the same paths
// and reading the dump gives the same record again.
template <class T>
void ExpectAssetsRead(const char* text) {
  // One test calls this for many records, and the type's name tells which of them failed.
  SCOPED_TRACE(T::StaticInfo().name);
  const Json file = Json::parse(text);
  FileContext ctx("content");
  T first;
  eng::FieldTraits<T>::Read(first, file, ctx);
  const Json written = eng::FieldTraits<T>::Dump(first);
  // Only the fields named in the text are compared, so a short text is enough and the rest may
  // hold defaults. A field absent from the dump becomes null and is reported, not thrown.
  for (auto it = file.begin(); it != file.end(); ++it)
    EXPECT_TRUE(Same(written.value(it.key(), Json()), *it)) << it.key() << " is " << written.value(it.key(), Json());
  T second;
  eng::FieldTraits<T>::Read(second, written, ctx);
  // Compares whole dumps, so it also covers the fields that the text left out.
  EXPECT_EQ(eng::FieldTraits<T>::Dump(second), written);
}

// The fixture supplies the content behind paths such as textures/quad, which the plain TEST cases
// above don't have.
TEST_F(RecordsInterfaceAssets, TexturesSpritesAndStylesAreSetFromContent) {
  // Each text mixes asset paths with plain fields where the record has both, so a path that
  // resolves mustn't disturb its neighbours.
  ExpectAssetsRead<ClassGKL_Element>(R"({"texture": "textures/quad", "text1": "Ivo", "horse": true})");
  ExpectAssetsRead<ClassGUIInventory>(R"({"texture": "textures/grey"})");
  ExpectAssetsRead<ClassGUIManInventory>(R"({"texture_0": "textures/quad", "texture_1": "textures/grey"})");
  ExpectAssetsRead<ClassGiuInvList>(R"({"texture": "textures/grey", "text_0": "12"})");
  ExpectAssetsRead<ClassISObject>(R"({"index": 3, "image": "textures/quad", "price": 40})");
  ExpectAssetsRead<ClassISObjectHard>(R"({"image": "textures/quad", "image2": "textures/grey"})");
  ExpectAssetsRead<ClassOS>(R"({"texture": "textures/grey", "type": 2})");
  ExpectAssetsRead<ClassGUIDamageElement>(R"({"image": "textures/quad", "text": "-7"})");
  ExpectAssetsRead<ClassUKLInfoElement>(R"({"weapon": "textures/quad", "horse": true})");

  // The handle is the registry's asset; a copy holds the same one.
  FileContext ctx("content");
  ClassGKL_Element row;
  eng::FieldTraits<ClassGKL_Element>::Read(row, Json::parse(R"({"texture": "textures/quad"})"), ctx);
  ASSERT_TRUE(row.texture);
  // Loading the same path again gives the same object, so records that name one texture share it
  // and don't each hold a copy.
  EXPECT_EQ(row.texture.get(), eng::Resources::Load<eng::Texture>("textures/quad").get());
  // Cloning a record copies the handle and not the texture. The style further down is treated the
  // other way: the clone gets its own.
  EXPECT_EQ(eng::Clone(row)->texture.get(), row.texture.get());

  // A style from a base style of the default skin, with its own changes.
  ClassTextParams params;
  // The base style supplies whatever the text leaves out, and the named fields are written over
  // it.
  eng::FieldTraits<ClassTextParams>::Read(
      params, Json::parse(R"({"size": 3, "gui_style": {"base": "label", "fontSize": 17, "wordWrap": true}})"), ctx);
  ASSERT_TRUE(params.gui_style);
  EXPECT_EQ(params.gui_style->fontSize, 17);
  EXPECT_TRUE(params.gui_style->wordWrap);
  // The text doesn't give an alignment, so it has to come from the default skin's label style.
  EXPECT_EQ(params.gui_style->alignment, eng::Resources::DefaultSkin()->label.alignment);
  const Json written = eng::FieldTraits<ClassTextParams>::Dump(params);
  ClassTextParams again;
  eng::FieldTraits<ClassTextParams>::Read(again, written, ctx);
  // The dump must hold enough to rebuild the style, both what came from the base and the two
  // changes.
  EXPECT_EQ(eng::FieldTraits<ClassTextParams>::Dump(again), written);
  // A copy resizes a style of its own.
  auto copy = eng::Clone(params);
  ASSERT_TRUE(copy->gui_style);
  // The clone needs a separate style, since a new font size set through a shared one would also
  // change the record it was copied from.
  EXPECT_NE(copy->gui_style, params.gui_style);
  EXPECT_EQ(copy->gui_style->fontSize, 17);
  // null is no style.
  eng::FieldTraits<ClassTextParams>::Read(params, Json::parse(R"({"gui_style": null})"), ctx);
  // The record still had its style from the first read, so an explicit null clears a value, while
  // a field that isn't named at all is left alone.
  EXPECT_EQ(params.gui_style, nullptr);
}

}  // namespace
