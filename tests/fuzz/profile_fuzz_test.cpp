// Mutation fuzz of the player profile "SP.xml": whatever the file holds, the start does
// not crash, and either the file is set aside as damaged and a new profile made, or the
// profile loads; a loaded profile, saved, loads back the same and saves the same file.
#include <filesystem>
#include <string>
#include <vector>

#include "data/sc_info_simple.h"
#include "support/info_simple_fixture.h"
#include "support/fuzz_edit.h"
#include "support/mutator.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// What the profile file carries, comparable.
struct Profile {
  std::string id, name;
  int avatar, ban_min, ban_time, ban_count;
  bool ban, ban_forever;
  std::vector<std::pair<std::string, bool>> pending;  // id, consumable
  bool operator==(const Profile&) const = default;
};

std::string Show(const Profile& p) {
  std::string s = "id \"" + p.id + "\" name \"" + p.name + "\" av " + std::to_string(p.avatar) + " b " +
                  std::to_string(p.ban) + " bf " + std::to_string(p.ban_forever) + " bm " + std::to_string(p.ban_min) +
                  " bt " + std::to_string(p.ban_time) + " bc " + std::to_string(p.ban_count) + " cp";
  for (const auto& [id, consume] : p.pending) s += " " + id + (consume ? "" : "(kept)");
  return s;
}

class ProfileFuzzTest : public test::InfoSimpleFixture {
 protected:

  // A new start of the game over the same data folder, with two consumable rewards and
  // one that is not in the content.
  sc_info_simple* Start() {
    eng::Runtime::Reset();
    eng::Settings::Reload();
    eng::Object* o = Make("InfoSimple");
    o->SetActive(false);
    auto* c = o->AddComponent<sc_info_simple>();
    for (auto [id, consume] :
         {std::pair{"gold_small", true}, std::pair{"avatars", false}, std::pair{"gold_big", true}}) {
      c->p.push_back(std::make_shared<ClassRewardProduct>());
      c->p.back()->id = id;
      c->p.back()->consume = consume;
    }
    o->SetActive(true);
    return c;
  }

  static Profile Of(const sc_info_simple& s) {
    const ClassPrifileInfo& i = *s.prifile_info;
    Profile p{i.id, i.name, i.avatar, i.ban_min, i.ban_time, i.ban_count, i.ban, i.ban_forever, {}};
    for (const auto& r : s.cp) p.pending.emplace_back(r ? r->id : "<null>", r && r->consume);
    return p;
  }

  std::string ProfileText() const { return eng::File::ReadText(sc_info_simple::kProfileFile).value_or("<missing>"); }

  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("SP.xml.damaged-")) out.push_back(e.path());
    return out;
  }

  // Starts over the profile file `text` and checks the invariants; "" when they hold.
  std::string StartAndCheck(const std::string& text) {
    for (const fs::path& p : AsideFiles()) fs::remove_all(p);
    eng::Settings::DeleteAll();
    eng::Settings::Save();
    eng::File::WriteText(sc_info_simple::kProfileFile, text);
    log.clear();
    sc_info_simple* s = Start();
    const bool damaged = LogHas("is damaged");
    const std::vector<fs::path> aside = AsideFiles();
    if (damaged) {
      if (aside.size() != 1 || aside[0].filename() != "SP.xml.damaged-1")
        return "a damaged profile was not set aside as SP.xml.damaged-1";
      if (eng::File::ReadText(aside[0].filename().string()) != text)
        return "the file set aside is not the damaged profile";
      if (s->prifile_info->id.size() != 50) return "no new profile id after a damaged profile: " + s->prifile_info->id;
      if (sc_info_simple::Decode(ProfileText()).find("id=\"" + s->prifile_info->id + "\"") == std::string::npos)
        return "the new profile after a damaged one is not in SP.xml";
    } else if (!aside.empty()) {
      return "a profile that loaded was set aside";
    }
    if (s->prifile_info->id.empty()) return "the profile has no id after the start";

    s->SaveProfile();
    const Profile saved = Of(*s);
    const std::string saved_text = ProfileText();
    log.clear();
    s = Start();
    if (LogHas("is damaged")) return "the saved profile is damaged at the next start: " + log.front();
    if (Of(*s) != saved) return "the saved profile loads back as " + Show(Of(*s)) + ", not " + Show(saved);
    s->SaveProfile();
    if (ProfileText() != saved_text)
      return "load and save are not stable: " + test::Difference(saved_text, ProfileText());
    return {};
  }
};

// Mostly the decoded document is mutated (half of the runs keep it well-formed); one run
// in eight mutates the Base64 text.
TEST_F(ProfileFuzzTest, MutatedProfileIsSetAsideOrLoadsStably) {
  eng::Random::InitState(test::FuzzSeed());  // the drawn "Player N" names
  sc_info_simple* s = Start();
  ClassPrifileInfo& p = *s->prifile_info;
  p.name = "Ærø <&\"> 名前";
  p.avatar = 2;
  p.ban = true;
  p.ban_min = 30;
  p.ban_time = 1200;
  p.ban_count = 3;
  s->AddP("gold_small");
  s->AddP("gold_big");
  s->AddP("gold_small");
  s->SaveProfile();
  const std::string seed = ProfileText();
  const std::string seed_xml = sc_info_simple::Decode(seed);
  ASSERT_NE(seed_xml.find("<cp id=\"gold_big\""), std::string::npos) << seed_xml;
  ASSERT_EQ(StartAndCheck(seed), "");

  test::Mutator mutator(test::FuzzSeed());
  const int runs = test::FuzzRuns(300);
  for (int run = 0; run < runs; ++run) {
    const int mode = mutator.Below(8);
    const bool raw = mode == 0;
    const std::string mutated = raw        ? mutator.Mutate(seed)
                                : mode < 4 ? mutator.Mutate(seed_xml)
                                           : test::MutateValues(seed_xml, mutator);
    const std::string failure = StartAndCheck(raw ? mutated : sc_info_simple::Encode(mutated));
    if (!failure.empty())
      ADD_FAILURE() << "SP.xml, run " << run << " (seed " << test::FuzzSeed() << "): " << failure << "\n  input: "
                    << (raw ? "raw " + test::Difference(seed, mutated) : test::Difference(seed_xml, mutated));
  }
}

}  // namespace
