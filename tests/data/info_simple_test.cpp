// The profile and settings component: the files it makes on a first start, the profile file
// and its stored-settings form, damaged profiles, presets by stored index, controls and
// the scene switch by era.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "support/info_simple_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Prepare = std::function<void(sc_info_simple&)>;

// Holds the record's values by copy, so a test can still compare them once a restart has taken the
// component away. The connection id is not among them; the test at the end of the file reads it
// from the component's own record.
struct Profile {
  std::string id, name;
  int avatar = 0;
  bool ban = false, ban_forever = false;
  int ban_min = 0, ban_time = 0, ban_count = 0;
};

// The braces fill Profile by position, so the order here must follow its declaration. Swapping two
// of the int fields would still compile and would make ExpectFields compare the wrong values.
Profile Of(const ClassPrifileInfo& p) {
  return {p.id, p.name, p.avatar, p.ban, p.ban_forever, p.ban_min, p.ban_time, p.ban_count};
}

// Every field but the id and the name.
void ExpectFields(const Profile& got, const Profile& want) {
  // These are EXPECT checks, so one wrong field does not hide the others: a failing case reports
  // every field that differs.
  EXPECT_EQ(got.avatar, want.avatar);
  EXPECT_EQ(got.ban, want.ban);
  EXPECT_EQ(got.ban_forever, want.ban_forever);
  EXPECT_EQ(got.ban_min, want.ban_min);
  EXPECT_EQ(got.ban_time, want.ban_time);
  EXPECT_EQ(got.ban_count, want.ban_count);
}

// An empty string passes, because the loop finds nothing to reject. The tests therefore check the
// length of 50 separately.
bool IdSymbols(const std::string& id) {
  // The cast in the loop matters for bytes above 127: where char is signed they are negative, and
  // std::isalnum has undefined behaviour for negative values other than EOF.
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Each test works on files in dir_ and on the engine's settings, and can start the component
// several times over the same data. A pointer to a component, or a reference into its record, is
// good only until the next Runtime::Reset.
class InfoSimpleTest : public test::InfoSimpleFixture {
 protected:

  // The component as a scene makes it: fields first, then its creation calls.
  sc_info_simple* Create(const Prepare& setup = {}) {
    eng::Object* o = Make("InfoSimple");
    // The object is inactive while the component is added, which holds back the creation calls
    // until SetActive(true). The setup runs in between, so what it puts in the fields is already
    // there when the profile and the settings are read.
    o->SetActive(false);
    auto* c = o->AddComponent<sc_info_simple>();
    if (setup) setup(*c);
    o->SetActive(true);
    return c;
  }
  // A new run of the game over the same data folder.
  sc_info_simple* Restart(const Prepare& setup = {}) {
    // The old objects go first, then the settings are reloaded, and only then is the new component
    // made, since its creation calls read both the settings and the files. The files in dir_ are
    // left alone, which is what makes this a second run and not a first start.
    eng::Runtime::Reset();
    eng::Settings::Reload();
    return Create(setup);
  }

  fs::path File(const std::string& name) const { return dir_ / name; }
  // Reads in binary mode, so the bytes compare exactly. A file that does not exist gives an empty
  // string, just as an empty file does; where the difference matters the tests ask fs::exists or
  // fs::file_size.
  std::string Text(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is closed at the end of its statement, so the text is in the file before
  // the caller goes on to Create. An existing file is replaced, and an existing folder is no
  // error.
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories(dir_);
    std::ofstream(File(name), std::ios::binary) << text;
  }
  // The root element of the profile file as written.
  pugi::xml_node ProfileRoot(pugi::xml_document& doc) const {
    // The file holds Base64 text, so it is decoded before it is parsed. The returned node is only
    // a handle into doc, which is why the caller supplies the document and must keep it alive
    // while it uses the node.
    std::string xml = sc_info_simple::Decode(Text("SP.xml"));
    EXPECT_TRUE(eng::XmlParseRoot(doc, xml, "root", nullptr)) << xml;
    return doc.document_element();
  }
  // The attributes go into the XML as they are, so a caller must pass them already escaped. The
  // root closes itself and has no children, which makes this a profile without pending rewards.
  static std::string ProfileText(const std::string& attributes) {
    return sc_info_simple::Encode("<?xml version=\"1.0\"?>\n<root " + attributes + " />\n");
  }
};

using ProfileFileTest = InfoSimpleTest;

// ---- first start ----

TEST_F(InfoSimpleTest, AFirstStartMakesTheProfileAndSeventyEmptySlotFilesOnly) {
  // Values other than zero, so that the checks on "av" and "bc" below show that the scene's fields
  // went into the new file.
  sc_info_simple* info = Create([](sc_info_simple& c) {
    c.prifile_info->avatar = 2;
    c.prifile_info->ban_count = 3;
  });
  // One profile file and seven files for each of ten slots: 1 + 7 * 10 = 71. Comparing whole sets
  // also fails on an extra file, such as a stray temporary one.
  std::set<std::string> want = {"SP.xml"};
  for (int slot = 0; slot < 10; ++slot)
    for (const char* prefix : {"SM", "SG", "SUNITS", "SB", "SC", "SCU", "SCH"})
      want.insert(prefix + std::to_string(slot) + ".xml");
  std::set<std::string> have;
  for (const auto& e : fs::directory_iterator(dir_)) have.insert(e.path().filename().string());
  EXPECT_EQ(have, want);
  EXPECT_EQ(want.size(), 71u);
  for (const std::string& f : want)
    if (f != "SP.xml") {
      EXPECT_EQ(fs::file_size(File(f)), 0u) << f;
    }

  const Profile p = Of(*info->prifile_info);  // the component goes with the restart below
  EXPECT_EQ(p.id.size(), 50u);
  EXPECT_TRUE(IdSymbols(p.id)) << p.id;
  ASSERT_EQ(p.name.rfind("Player ", 0), 0u) << p.name;
  // "Player " is seven characters long, so "Player 42" leaves "42". Text that is not a number
  // becomes -1 and fails the range check. The ASSERT before this has made sure that the prefix is
  // there, so substr cannot run past the end.
  int number = eng::ParseInt(p.name.substr(7)).value_or(-1);
  EXPECT_TRUE(number >= 0 && number <= 9999) << p.name;

  pugi::xml_document doc;
  pugi::xml_node root = ProfileRoot(doc);
  std::vector<std::string> names;
  for (pugi::xml_attribute a : root.attributes()) names.push_back(a.name());
  // A vector and not a set, so the order of the attributes is checked too. There is no "cid" among
  // them: at a first start no connection id has been issued yet.
  EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "av", "b", "bf", "bm", "bt", "bc"}));
  EXPECT_EQ(root.attribute("id").value(), p.id);
  EXPECT_STREQ(root.attribute("name").value(), "");  // the drawn name waits for a save
  EXPECT_STREQ(root.attribute("av").value(), "2");
  EXPECT_STREQ(root.attribute("b").value(), "false");
  EXPECT_STREQ(root.attribute("bc").value(), "3");

  // A restart reads the same id back, draws a name again and rewrites nothing.
  const std::string written = Text("SP.xml");
  // The restart destroys the component behind info, so from here on only the copies in p and
  // written may be used.
  sc_info_simple* again = Restart();
  EXPECT_EQ(again->prifile_info->id, p.id);
  EXPECT_EQ(again->prifile_info->name.rfind("Player ", 0), 0u) << again->prifile_info->name;
  EXPECT_EQ(Text("SP.xml"), written);
  EXPECT_FALSE(fs::exists(File("settings.json")));
}

TEST_F(InfoSimpleTest, ExistingFilesAreNeverTouched) {
  Write("SM3.xml", "slot three");
  Write("SCH9.xml", "");
  const std::string profile = ProfileText("id=\"abc\" name=\"Anna\" b=\"false\" bf=\"false\"");
  Write("SP.xml", profile);
  // The time stamp catches a rewrite with the same bytes, which the comparison of the text alone
  // would let through.
  const auto stamp = fs::last_write_time(File("SM3.xml"));
  sc_info_simple* info = Create();
  EXPECT_EQ(Text("SM3.xml"), "slot three");
  EXPECT_EQ(fs::last_write_time(File("SM3.xml")), stamp);
  EXPECT_EQ(Text("SP.xml"), profile);
  EXPECT_EQ(info->prifile_info->id, "abc");
  EXPECT_EQ(info->prifile_info->name, "Anna");
}

TEST_F(InfoSimpleTest, AnUnnamedProfileDrawsANewNameAtEachStartUntilItIsSaved) {
  const std::string unnamed = ProfileText("id=\"abc\" name=\"\" b=\"false\" bf=\"false\"");
  Write("SP.xml", unnamed);
  // The name each seed of the game generator draws first.
  auto drawn = [](uint32_t seed) {
    // Repeats the component's own draw, so the text and the range must stay the same as there. It
    // reseeds the shared generator, so both names are worked out before the first component is
    // made.
    eng::Random::InitState(seed);
    return "Player " + std::to_string(eng::Random::Range(0, 10000));
  };
  const std::string first = drawn(1), second = drawn(2);
  // If both seeds drew the same name, the checks below could not tell a new draw from a stored
  // name.
  ASSERT_NE(first, second);
  // Gives a setup that seeds the generator just before the creation calls, so the component's name
  // is the first number drawn after the seed, as it is in drawn.
  auto seeded = [](uint32_t seed) { return [seed](sc_info_simple&) { eng::Random::InitState(seed); }; };

  EXPECT_EQ(Create(seeded(1))->prifile_info->name, first);
  EXPECT_EQ(Text("SP.xml"), unnamed);
  sc_info_simple* again = Restart(seeded(2));
  EXPECT_EQ(again->prifile_info->id, "abc");
  EXPECT_EQ(again->prifile_info->name, second);
  EXPECT_EQ(Text("SP.xml"), unnamed);

  // Once saved, the drawn name is the player's.
  again->SaveProfile();
  // Seeded with 1, a new draw would give first again. Getting second shows that the name came from
  // the saved file.
  EXPECT_EQ(Restart(seeded(1))->prifile_info->name, second);
}

TEST_F(InfoSimpleTest, ProfileIdsComeFromTheSystemSourceNotTheGameGenerator) {
  // A bare component, on no object: NewProfileId needs none of the creation calls.
  sc_info_simple info;
  std::set<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    eng::Random::InitState(7);  // the game generator repeats after the same seed
    // Comparing the generator's state around the call shows that making an id draws nothing from
    // it, so ids leave the game's own random sequence as it was.
    const eng::Random::State before = eng::Random::GetState();
    std::string id = info.NewProfileId();
    const eng::Random::State after = eng::Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(before.s), std::end(before.s), std::begin(after.s)));
    EXPECT_EQ(id.size(), 50u);
    EXPECT_TRUE(IdSymbols(id)) << id;
    ids.insert(id);
  }
  // Both rounds start from seed 7, so ids drawn from the game generator would be equal and the set
  // would hold one entry, not two.
  EXPECT_EQ(ids.size(), 2u);
  // The symbol table: digits, lower case, capitals.
  ASSERT_EQ(info.symbol.size(), 62u);
  // Looks at both ends of each range: digits at 0 to 9, lower case at 10 to 35, capitals at 36 to
  // 61, together 10 + 26 + 26 = 62. The entries are strings, so + joins them.
  EXPECT_EQ(info.symbol[0] + info.symbol[9] + info.symbol[10] + info.symbol[35] + info.symbol[36] + info.symbol[61],
            "09azAZ");
}

// ---- the profile file ----

TEST_F(ProfileFileTest, AttributesReadAsWrittenAndOptionalOnesKeepTheSceneValues) {
  struct Case {
    const char* what;
    const char* attributes;
    Profile want;
  };
  // The scene's values before reading: avatar 5, ban_min 6, ban_time 7, ban_count 8.
  const Case cases[] = {
      {"all",
       R"(id="x1" name="Ivo" av="1" b="true" bf="false" bm="30" bt="1200" bc="2")",
       {"x1", "Ivo", 1, true, false, 30, 1200, 2}},
      {"optional ones left out", R"(id="x2" name="Ola" b="False" bf="TRUE")", {"x2", "Ola", 5, false, true, 6, 7, 8}},
      {"negative and spaced numbers",
       R"(id="x3" name="Tom" av="0" b="false" bf="false" bm="-5" bt=" 9" bc="0")",
       {"x3", "Tom", 0, false, false, -5, 9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    Write("SP.xml", ProfileText(c.attributes));
    // None of these is zero, so a value kept from the scene cannot be mistaken for a default. In
    // the second case "av", "bm", "bt" and "bc" are left out and 5, 6, 7 and 8 survive, while
    // "False" and "TRUE" are read whatever their letter case.
    sc_info_simple* info = Create([](sc_info_simple& s) {
      s.prifile_info->avatar = 5;
      s.prifile_info->ban_min = 6;
      s.prifile_info->ban_time = 7;
      s.prifile_info->ban_count = 8;
    });
    Profile got = Of(*info->prifile_info);
    EXPECT_EQ(got.id, c.want.id);
    EXPECT_EQ(got.name, c.want.name);
    ExpectFields(got, c.want);
  }
}

TEST_F(ProfileFileTest, SavedProfilesReadBackWhole) {
  sc_info_simple* info = Create();
  ClassPrifileInfo& p = *info->prifile_info;
  // Combines characters that XML must escape with letters that take several bytes in UTF-8, so the
  // name comes back whole only if both the escaping and the encoding survive the round trip.
  p.name = "Ærøskøbing <&\"> 名前";
  p.avatar = 4;
  p.ban = true;
  p.ban_forever = true;
  p.ban_min = 60;
  p.ban_time = 43199;
  p.ban_count = 12;
  info->SaveProfile();
  // Copied before the restart: p refers to the record of the old component and must not be used
  // after it.
  const Profile a = Of(p);
  sc_info_simple* again = Restart();
  const Profile b = Of(*again->prifile_info);
  EXPECT_EQ(b.id, a.id);
  EXPECT_EQ(b.name, a.name);
  EXPECT_EQ(b.avatar, 4);
  EXPECT_TRUE(b.ban && b.ban_forever);
  EXPECT_EQ(b.ban_min, 60);
  EXPECT_EQ(b.ban_time, 43199);
  EXPECT_EQ(b.ban_count, 12);
}

// A field that does not read falls back alone, logged: the id, the name and the ban state
// that read well stay, and the file is not set aside.
TEST_F(ProfileFileTest, OneBadFieldFallsBackAloneAndTheRestIsKept) {
  struct Case {
    const char* what;
    const char* attributes;
    // A part of the log line that the case must produce, not the whole line.
    const char* why;
    Profile want;
  };
  // The scene's values before reading: avatar 3, the rest as a new record has them.
  const Case cases[] = {
      {"an avatar that is no number", R"(id="a" name="b" av="x" b="true" bf="true" bm="30")",
       "\"av\" is not a whole number", {"a", "b", 3, true, true, 30, 0, 0}},
      {"a ban minute that is no number", R"(id="a" name="b" av="1" b="true" bf="false" bm="1.5" bc="4")",
       "\"bm\" is not a whole number", {"a", "b", 1, true, false, 0, 0, 4}},
      {"a flag that is no bool", R"(id="a" name="b" b="yes" bf="true" bt="9")", "\"b\" is not true or false",
       {"a", "b", 3, false, true, 0, 9, 0}},
      {"no ban flag", R"(id="a" name="b" bf="true")", "\"b\" is missing", {"a", "b", 3, false, true, 0, 0, 0}},
      {"no name", R"(id="a" b="true" bf="true")", "\"name\" is missing", {"a", "", 3, true, true, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    // Cleared for each case, or a line logged by an earlier case could satisfy LogHas.
    log.clear();
    Write("SP.xml", ProfileText(c.attributes));
    // Avatar 3 shows what falling back means. With av="x" the scene's 3 stays, while the second
    // case reads its good av="1". There bm="1.5" is not rounded but leaves 0, and the "bc" after
    // it still reads as 4.
    sc_info_simple* info = Create([](sc_info_simple& s) { s.prifile_info->avatar = 3; });
    EXPECT_TRUE(LogHas(c.why)) << (log.empty() ? "" : log.front());
    EXPECT_FALSE(fs::exists(File("SP.xml.damaged-1")));
    const Profile got = Of(*info->prifile_info);
    EXPECT_EQ(got.id, c.want.id);
    // An empty name in the table stands for one that is drawn at the start. Its text is not known
    // here, so the check is only that there is one.
    if (!c.want.name.empty()) {
      EXPECT_EQ(got.name, c.want.name);
    } else {
      EXPECT_FALSE(got.name.empty()) << "a drawn name stands in";
    }
    ExpectFields(got, c.want);
  }
  // Without an id the profile gets a new one, and keeps the ban that read well.
  eng::Runtime::Reset();
  // Only the id is left out. The record is not rebuilt from nothing: the ban flags and the name
  // are taken from the file and only the id is made anew.
  Write("SP.xml", ProfileText(R"(name="b" b="true" bf="true")"));
  sc_info_simple* info = Create();
  EXPECT_EQ(info->prifile_info->id.size(), 50u);
  EXPECT_TRUE(info->prifile_info->ban && info->prifile_info->ban_forever);
  EXPECT_EQ(info->prifile_info->name, "b");
}

TEST_F(ProfileFileTest, ADamagedFileIsReportedKeptAsideAndReplacedByANewProfile) {
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"not Base64", "this is not base64!", "not Base64"},
      {"not XML", sc_info_simple::Encode("id=abc name=Anna"), "SP.xml is damaged"},
      {"torn XML", sc_info_simple::Encode("<root id=\"a\" name=\"b\" b=\"true\""), "SP.xml is damaged"},
      {"another root", sc_info_simple::Encode("<profile id=\"a\" name=\"b\" b=\"true\" bf=\"true\"/>"),
       "SP.xml is damaged"},
  };
  // Counts the files set aside so far. The data folder is not emptied between cases, so the
  // numbers go on from case to case.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    log.clear();
    Write("SP.xml", c.text);
    sc_info_simple* info = Create([](sc_info_simple& s) { s.prifile_info->avatar = 3; });
    ++n;
    EXPECT_TRUE(LogHas(c.why)) << (log.empty() ? "" : log.front());
    // Earlier copies are not overwritten: the first case gives "SP.xml.damaged-1", and the third
    // finds two copies there and gives "SP.xml.damaged-3".
    const std::string aside = "SP.xml.damaged-" + std::to_string(n);
    ASSERT_TRUE(fs::exists(File(aside)));
    // The copy holds the bytes as they were found, so nothing of the damaged profile is lost when
    // the new one takes its name.
    EXPECT_EQ(Text(aside), c.text);
    EXPECT_TRUE(LogHas(aside));
    // A new profile, in a new file, with the scene's other values.
    const ClassPrifileInfo& p = *info->prifile_info;
    EXPECT_EQ(p.id.size(), 50u);
    // Two of the damaged texts contain id="a" in plain sight. A reader that picked attributes out
    // of torn XML, or accepted a root other than "root", would bring that id back.
    EXPECT_NE(p.id, "a");
    EXPECT_EQ(p.avatar, 3);
    pugi::xml_document doc;
    EXPECT_EQ(ProfileRoot(doc).attribute("id").value(), p.id);
  }
  // A profile that cannot be read at all (here a folder in its place) goes aside the same way.
  eng::Runtime::Reset();
  // The last case has left a good new profile here. It must go first, because a folder cannot be
  // made under a name that a file holds.
  fs::remove(File("SP.xml"));
  fs::create_directory(File("SP.xml"));
  sc_info_simple* info = Create();
  // Four cases ran before this, so the folder becomes "SP.xml.damaged-5". It is renamed as a
  // folder, not copied as text.
  EXPECT_TRUE(fs::is_directory(File("SP.xml.damaged-" + std::to_string(n + 1))));
  EXPECT_EQ(info->prifile_info->id.size(), 50u);
  pugi::xml_document doc;
  EXPECT_EQ(ProfileRoot(doc).attribute("id").value(), info->prifile_info->id);
}

// ---- the stored-settings form ----

TEST_F(ProfileFileTest, AnEmptyFileTakesTheStoredKeysAndLeavesMissingOnesAlone) {
  // This test writes no SP.xml, so the start makes an empty one; a profile file without content
  // sends the reading to these keys.
  eng::Settings::SetString("p_id", "stored-id");
  eng::Settings::SetString("p_n", "Stored");
  eng::Settings::SetInt("p_a", 2);
  eng::Settings::SetString("p_b", "True");
  eng::Settings::SetString("p_bf", "false");
  eng::Settings::SetInt("p_bc", 4);
  eng::Settings::SetString("p_bm", "not a number");  // of the wrong type: ignored
  sc_info_simple* info = Create([](sc_info_simple& s) {
    // Nothing usable is stored for these two: "p_bm" has the wrong type and "p_bt" is absent. So 9
    // and 10 must come through unchanged.
    s.prifile_info->ban_min = 9;
    s.prifile_info->ban_time = 10;
  });
  Profile p = Of(*info->prifile_info);
  EXPECT_EQ(p.id, "stored-id");
  EXPECT_EQ(p.name, "Stored");
  EXPECT_EQ(p.avatar, 2);
  EXPECT_TRUE(p.ban);
  EXPECT_FALSE(p.ban_forever);
  EXPECT_EQ(p.ban_min, 9);
  EXPECT_EQ(p.ban_time, 10);
  EXPECT_EQ(p.ban_count, 4);
  EXPECT_EQ(fs::file_size(File("SP.xml")), 0u);  // id and name were there: nothing saved
  // The next save moves the profile into the file.
  info->SaveProfile();
  // An empty file is enough for SaveProfile to write into it. Only when the file is absent do
  // saves go to the keys, as WithoutAFileSavesGoToTheStoredKeys shows.
  pugi::xml_document doc;
  EXPECT_STREQ(ProfileRoot(doc).attribute("id").value(), "stored-id");
}

TEST_F(ProfileFileTest, WithTheOldTypeSwitchTheFileIsNeitherReadNorWritten) {
  const std::string profile = ProfileText("id=\"file-id\" name=\"File\" b=\"false\" bf=\"false\"");
  Write("SP.xml", profile);
  eng::Settings::SetString("p_id", "key-id");
  // The file and the keys hold different ids, so the id shows which of the two was read.
  sc_info_simple* info = Create([](sc_info_simple& s) { s.save_old_type = true; });
  EXPECT_EQ(info->prifile_info->id, "key-id");
  EXPECT_EQ(info->prifile_info->name.rfind("Player ", 0), 0u);  // drawn, not yet stored
  EXPECT_FALSE(eng::Settings::HasKey("p_n"));
  info->prifile_info->ban = true;
  info->SaveProfile();
  EXPECT_EQ(Text("SP.xml"), profile);
  // The flags are stored as the words "True" and "False", not as numbers, and with a capital,
  // unlike the "false" in the profile file.
  EXPECT_EQ(eng::Settings::GetString("p_b"), "True");
  EXPECT_EQ(eng::Settings::GetString("p_bf"), "False");
  EXPECT_EQ(eng::Settings::GetString("p_n"), info->prifile_info->name);
  // Stored by the save, so a restart finds it.
  const std::string name = info->prifile_info->name;
  // The switch is a field of the scene and is not stored, so each start has to set it again.
  // Without it this start would read the file and find "file-id".
  sc_info_simple* again = Restart([](sc_info_simple& s) { s.save_old_type = true; });
  EXPECT_EQ(again->prifile_info->name, name);
  EXPECT_TRUE(again->prifile_info->ban);
}

TEST_F(ProfileFileTest, WithoutAFileSavesGoToTheStoredKeys) {
  sc_info_simple* info = Create();
  // Removed only after the start, since a start without the file would make it again.
  fs::remove(File("SP.xml"));
  info->prifile_info->ban_count = 7;
  info->SaveProfile();
  EXPECT_FALSE(fs::exists(File("SP.xml")));
  EXPECT_EQ(eng::Settings::GetString("p_id"), info->prifile_info->id);
  EXPECT_EQ(eng::Settings::GetInt("p_bc"), 7);
}

// ---- pending rewards ----

TEST_F(ProfileFileTest, AConsumableRewardWaitsInTheProfileUntilTheNextStart) {
  // The first and the last product share an id but differ in consume, so the result of AddP tells
  // which of them it found.
  const Prepare products = [](sc_info_simple& s) {
    for (auto [id, consume] : std::vector<std::pair<const char*, bool>>{
             {"vh2_money_free1000", true}, {"avatars", false}, {"vh2_money_free1000", false}}) {
      s.p.push_back(std::make_shared<ClassRewardProduct>());
      s.p.back()->id = id;
      s.p.back()->consume = consume;
    }
  };
  for (bool old_type : {false, true}) {
    SCOPED_TRACE(old_type ? "stored settings" : "profile file");
    eng::Runtime::Reset();
    // Clears what the round before left in the settings and in the file, so that each form of
    // storage is tested from an empty state. fs::remove accepts a file that does not exist.
    eng::Settings::DeleteAll();
    fs::remove(File("SP.xml"));
    const Prepare setup = [&](sc_info_simple& s) {
      products(s);
      s.save_old_type = old_type;
    };
    sc_info_simple* info = Create(setup);
    // Both refusals return null and leave cp as it was, so a caller can tell from the result
    // whether a reward was recorded.
    EXPECT_EQ(info->AddP("avatars"), nullptr);  // not consumable
    EXPECT_EQ(info->AddP("unknown"), nullptr);
    EXPECT_TRUE(info->cp.empty());
    // The first match decides, and the record is the product itself.
    EXPECT_EQ(info->AddP("vh2_money_free1000"), info->p[0]);
    EXPECT_EQ(info->AddP("vh2_money_free1000"), info->p[0]);
    // The same reward granted twice is two entries. They are not merged, so each can be given out
    // on its own.
    ASSERT_EQ(info->cp.size(), 2u);
    if (!old_type) {
      pugi::xml_document doc;
      pugi::xml_node root = ProfileRoot(doc);
      EXPECT_STREQ(root.child("cp").attribute("id").value(), "vh2_money_free1000");
      EXPECT_EQ(root.attribute("id").value(), info->prifile_info->id);  // the attributes stay as they were
    }
    sc_info_simple* again = Restart(setup);
    ASSERT_EQ(again->cp.size(), 2u);
    // Only the id is needed to find the product again: the entries point to the new component's
    // own product, not to a copy, and both to the same one. The order and the count are kept as
    // well.
    EXPECT_EQ(again->cp[0], again->p[0]);
    EXPECT_EQ(again->cp[1], again->p[0]);
    // A pending reward whose product left the content is kept, not dropped.
    sc_info_simple* changed = Restart([&](sc_info_simple& s) { s.save_old_type = old_type; });
    ASSERT_EQ(changed->cp.size(), 2u);
    // This start has no products at all, so there is nothing for the id to match. The entry
    // becomes a record of its own with the stored id, and it still counts as consumable.
    EXPECT_EQ(changed->cp[0]->id, "vh2_money_free1000");
    EXPECT_TRUE(changed->cp[0]->consume);
  }
}

TEST_F(ProfileFileTest, AFileWithoutPendingRewardsReadsAsNone) {
  Write("SP.xml", ProfileText(R"(id="x1" name="Ivo" b="false" bf="false")"));
  sc_info_simple* info = Create();
  EXPECT_TRUE(info->cp.empty());
  EXPECT_EQ(info->prifile_info->name, "Ivo");
}

// ---- presets, avatar, controls ----

TEST_F(InfoSimpleTest, StoredIndexesPickTheirEntryOrFallBackToTheFirst) {
  struct Case {
    const char* what;
    int entries;
    std::optional<int> stored;  // the setting, absent when empty
    int scene_fo;
    int want;  // -1: none
  };
  const Case cases[] = {
      {"absent", 3, std::nullopt, 2, 2}, {"in range", 3, 1, 2, 1},    {"past the end", 3, 3, 0, 0},
      {"negative", 3, -1, 1, 0},         {"empty list", 0, 0, 0, -1}, {"empty, absent", 0, std::nullopt, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    if (c.stored) {
      eng::Settings::SetInt("graphics", *c.stored);
      // One index goes to both settings, and both lists have the same length, so each case tests
      // the two lookups together.
      eng::Settings::SetInt("fight_opt", *c.stored);
    }
    sc_info_simple* info = Create([&](sc_info_simple& s) {
      for (int i = 0; i < c.entries; ++i) {
        s.quality.push_back(std::make_shared<ClassQuality>());
        s.quality.back()->name = "q" + std::to_string(i);
        s.fight_opt.push_back(std::make_shared<ClassFightOpt>());
        s.fight_opt.back()->skip_frame_factor = 10 + i;
        s.fight_opt.back()->lod_man.push_back(std::make_shared<ClassFOLodMan>());
      }
      s.current_fo = c.scene_fo;
      s.avatar.clear();
    });
    // With an empty list there is no first entry to fall back to, so the result is null, whatever
    // index was stored.
    if (c.want < 0) {
      EXPECT_EQ(sc_info_simple::current_quality, nullptr);
      EXPECT_EQ(info->current_fight_opt, nullptr);
      continue;
    }
    // "graphics" absent reads as 0, "fight_opt" absent keeps the scene's index.
    const int want_quality = c.stored ? c.want : 0;
    EXPECT_EQ(sc_info_simple::current_quality, info->quality[want_quality]);
    EXPECT_EQ(info->GetQuality(), info->quality[want_quality]);
    EXPECT_EQ(info->current_fight_opt, info->fight_opt[c.want]);  // the entry itself, not a copy
    // The index is corrected along with the pointer: a stored -1 leaves current_fo at 0, so code
    // that indexes the list with it stays in range.
    EXPECT_EQ(info->current_fo, c.want);
    EXPECT_FALSE(info->fight_opt[0]->lod_man[0]->audio);  // offline the presets stay as authored
  }
}

TEST_F(InfoSimpleTest, OnlineEveryLevelOfDetailPlaysSounds) {
  // Must come before Create, because the presets are changed by the creation calls, which look at
  // the connection at that moment.
  eng::NetworkMirror::SetConnected(true);
  sc_info_simple* info = Create([](sc_info_simple& s) {
    for (int i = 0; i < 2; ++i) {
      s.fight_opt.push_back(std::make_shared<ClassFightOpt>());
      for (int j = 0; j < 2; ++j) s.fight_opt.back()->lod_man.push_back(std::make_shared<ClassFOLodMan>());
    }
  });
  for (const auto& preset : info->fight_opt)
    for (const auto& lod : preset->lod_man) EXPECT_TRUE(lod->audio);
}

TEST_F(InfoSimpleTest, GetAvatarFallsBackToTheFirstAvatar) {
  sc_info_simple* info = Create([](sc_info_simple& s) {
    for (int i = 0; i < 2; ++i) s.avatar.push_back(std::make_shared<ClassAvatar>());
  });
  for (auto [index, want] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {2, 0}, {-4, 0}}) {
    // The index is changed after the start, so this also shows that GetAvatar looks it up at each
    // call. With two avatars, 2 is just past the end and -4 is below the start; both give the
    // first.
    info->prifile_info->avatar = index;
    EXPECT_EQ(info->GetAvatar(), info->avatar[want]) << index;
  }
  info->avatar.clear();
  EXPECT_EQ(info->GetAvatar(), nullptr);
}

TEST_F(InfoSimpleTest, ControlScaleAndTheTouchSwitchAreShared) {
  eng::Settings::SetInt("bb_sc", -3);
  Create();
  // A negative scale is taken as stored, with no clamping to zero.
  EXPECT_EQ(sc_info_simple::controll_info->bb_scale, -3);
  EXPECT_EQ(sc_info_simple::controll_info->bb_orientation, 4);
  sc_info_simple::controll_info->bb_scale = 5;
  eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>()->SaveControllInfo();
  EXPECT_EQ(eng::Settings::GetInt("bb_sc"), 5);
  // Overwrites the shared value without saving it, so the 5 found after the next Create can only
  // have come from the settings.
  sc_info_simple::controll_info->bb_scale = 0;
  Create();  // the next scene reads it back
  EXPECT_EQ(sc_info_simple::controll_info->bb_scale, 5);

  // Written through one name and read through the other, in both directions: the two are one
  // variable, not copies kept in step. The second write also leaves the switch on for the tests
  // that follow.
  sc_info_simple::gui_enable = false;
  EXPECT_FALSE(Functions::gui_enable);
  Functions::gui_enable = true;
  EXPECT_TRUE(sc_info_simple::gui_enable);
}

// ---- scenes and content ----

TEST_F(InfoSimpleTest, LoadSceneOpensTheErasSceneAtFullSpeed) {
  // Static, so that the lambda below can count without a capture.
  static int built = 0;
  eng::SceneManager::Register("InfoSimpleTestMenu", [] {});
  eng::SceneManager::Register("InfoSimpleTestLoading", [] { ++built; });
  sc_info_simple* info = Create([](sc_info_simple& s) {
    for (int i = 0; i < 2; ++i) s.mod.push_back(std::make_shared<ClassMenuMod>());
    // The era picks the entry of mod and the scene picks the name inside it: World_13th takes
    // mod[1], and loading takes its second name.
    s.mod[1]->scene = {"InfoSimpleTestMenu", "InfoSimpleTestLoading"};
    s.current_mod = EnumMod::World_13th;
  });
  // As in a paused game. LoadScene has to set the scale back to 1, or the new scene would start
  // with time standing still.
  eng::Time::SetTimeScale(0);
  info->LoadScene(EnumScene::loading);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "InfoSimpleTestLoading");
  EXPECT_EQ(built, 1);
  EXPECT_EQ(eng::Runtime::Get().time_scale, 1.0f);

  // First the only era has no scene names, then current_mod points past the one era there is. Both
  // lookups are range-checked and throw instead of reading outside the lists.
  info = Create([](sc_info_simple& s) { s.mod.push_back(std::make_shared<ClassMenuMod>()); });
  EXPECT_THROW(info->LoadScene(EnumScene::global_map), std::out_of_range);
  info->current_mod = EnumMod::World_13th;
  EXPECT_THROW(info->LoadScene(EnumScene::menu), std::out_of_range);
}

TEST_F(InfoSimpleTest, ASceneFileFillsTheListsBeforeTheCreationCalls) {
  // Stored before the scene is loaded, because the index is used during loading. It picks "high"
  // only if the list from the file is already filled by then. No fight preset is stored, so
  // "current_fo": 1 picks the one with 8.
  eng::Settings::SetInt("graphics", 1);
  auto result = eng::LoadSceneText(R"({"objects": [{"name": "InfoSimple", "components": [{"type": "sc_info_simple",
      "fields": {"quality": [{"name": "low"}, {"name": "high", "shadows": true}],
                 "fight_opt": [{"skip_frame_factor": 2}, {"skip_frame_factor": 8}], "current_fo": 1,
                 "p_avatar": [{"pack": 0, "name": "Free"}, {"pack": 2, "name": "Animals"}],
                 "buy_products": [{"value": [3, 4]}, {"value": []}],
                 "prifile_info": {"avatar": 1}}}]}]})",
                                   "info_simple.json");
  ASSERT_TRUE(result.ok()) << result.error;
  auto* info = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
  ASSERT_TRUE(info);
  EXPECT_EQ(sc_info_simple::current_quality->name, "high");
  EXPECT_EQ(info->current_fight_opt->skip_frame_factor, 8);
  EXPECT_EQ(info->p_avatar.at(1)->pack, EnumAvatar::pack_animals);
  EXPECT_EQ(info->buy_products.at(0)->value, (std::vector<int>{3, 4}));
  // The file gives only the avatar of the nested record. The id is then made by the creation
  // calls, as at any first start.
  EXPECT_EQ(info->prifile_info->avatar, 1);
  EXPECT_EQ(info->prifile_info->id.size(), 50u);
}

TEST_F(InfoSimpleTest, EncodeAndDecodeAreBase64OfUtf8) {
  // Six Cyrillic letters take two bytes each in UTF-8, and 12 bytes make 16 Base64 characters
  // without padding. Any other text encoding would give a different string.
  EXPECT_EQ(sc_info_simple::Encode("Привет"), "0J/RgNC40LLQtdGC");
  EXPECT_EQ(sc_info_simple::Decode("0J/RgNC40LLQtdGC"), "Привет");
  EXPECT_EQ(sc_info_simple::Decode(""), "");
  // Malformed text gives the same empty result as empty text, so the result alone does not tell
  // them apart. Reading the profile does need the difference: a damaged file is set aside, while
  // an empty one leads to the stored keys.
  EXPECT_EQ(sc_info_simple::Decode("%%%"), "");
}

}  // namespace

namespace BANNERET_UNIT {

// The room server's id for this player: kept in the profile when it is issued, handed to
// the network at the next start; profiles from before it read as having none.
TEST_F(ProfileFileTest, TheIssuedConnectionIdIsKeptAndGivenToTheNetworkAtTheNextStart) {
  Write("SP.xml", ProfileText(R"(id="x1" name="Ivo" b="false" bf="false")"));
  sc_info_simple* info = Create();
  EXPECT_EQ(info->prifile_info->connection_id, "");
  EXPECT_EQ(eng::Network::connectionId(), "");
  EXPECT_EQ(info->prifile_info->name, "Ivo") << "an old profile loads whole";

  eng::Network::SetConnectionId("0123abcd");  // as the server's Welcome leaves it
  // No SaveProfile call follows: OnConnected itself takes the id from the network into the profile
  // and writes the file, so the id is kept even if the game ends right after connecting.
  info->OnConnected();
  pugi::xml_document doc;
  EXPECT_STREQ(ProfileRoot(doc).attribute("cid").value(), "0123abcd");

  Restart();
  EXPECT_EQ(eng::Network::connectionId(), "0123abcd");
  // The stored-settings form keeps it too.
  sc_info_simple* old_type = Restart([](sc_info_simple& s) { s.save_old_type = true; });
  // Set in the record directly, since this part is about SaveProfile alone: with the old-type
  // switch the id goes to the key "p_cid" and not to the "cid" attribute.
  old_type->prifile_info->connection_id = "feed";
  old_type->SaveProfile();
  EXPECT_EQ(eng::Settings::GetString("p_cid"), "feed");
}

}  // namespace
