// The campaign map's content rules on the real content and on broken copies: the scene's
// tables and switches, and the templates the era names, which must lie inside the content
// folder and carry the landscape tags, the sea and the obstacles; and the window table, whose
// every window id has a template.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/asset_rules_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
namespace rules = content_db::asset_rules;

// Gives every broken case its own database and its own folder, so the cases can damage either
// without affecting one another. Run returns the problems as one text, which is empty when the
// rules pass.
class MapRulesTest : public test::AssetRulesTest {
 protected:
  // The content database loaded again and a copy of the map's folders, for one broken case.
  fs::path Fresh(int k) {
    info_ = std::make_unique<sc_info>();
    // An EXPECT and not an ASSERT, because gtest's fatal assertions return without a value and
    // cannot stand in a function that returns a path.
    EXPECT_TRUE(content_db::Load(*info_, fs::path(BANNERET_CONTENT_DIR) / "campaign", simple_.get()).ok());
    const fs::path to = dir_ / ("case" + std::to_string(k));
    // The copy holds these folders and nothing else of the content. A new case that damages a file
    // elsewhere needs its folder added here.
    for (const char* d : {"terrain/global", "scenes", "windows/campaign"}) {
      fs::create_directories(to / d);
      fs::copy(fs::path(BANNERET_CONTENT_DIR) / d, to / d, fs::copy_options::recursive);
    }
    return to;
  }
};

// The window manager's table in the map scene's JSON.
eng::Json& WindowTable(eng::Json& scene) {
  // Returns a reference into the scene, so erasing from the result changes the JSON that Edit was
  // given. The scene must outlive it.
  for (auto& o : scene["objects"])
    if (o["name"] == "GlobalGame")
      for (auto& c : o["children"])
        if (c["name"] == "Windows")
          for (auto& comp : c["components"])
            if (comp["type"] == "global_windows") return comp["fields"]["window"];
  // Throwing makes a renamed object or component show up at once; there is also no table that a
  // reference could be returned to.
  throw std::runtime_error("no window table");
}

TEST_F(MapRulesTest, PassOnTheContent) { EXPECT_EQ(Run(rules::CampaignMap, BANNERET_CONTENT_DIR), ""); }

TEST_F(MapRulesTest, BrokenMapsAreNamed) {
  struct Case {
    const char* name;
    // Receives both the loaded database and the root of the copied files, since a case may damage
    // one, the other or, as with old clan 7, the two together.
    std::function<void(sc_info&, const fs::path&)> brake;
    const char* problem;
  } cases[] = {
      {"a map path out of the content folder",
       [](sc_info& in, const fs::path&) { in.global_map[0]->global_map = "../../etc/map"; },
       "\"../../etc/map\" is not a path inside the content folder"},
      {"an absolute buildings path", [](sc_info& in, const fs::path&) { in.mod_type[0]->buildings = "/tmp/b"; },
       "\"/tmp/b\" is not a path inside the content folder"},
      {"a missing map", [](sc_info& in, const fs::path&) { in.global_map[0]->global_map = "terrain/global/none"; },
       "the template terrain/global/none.json is missing"},
      {"an era naming no map", [](sc_info& in, const fs::path&) { in.mod_type[0]->global_map = 4; },
       "names map 4, which is not there"},
      {"a landscape without its ground",
       [](sc_info&, const fs::path& root) {
         // Runs through all the tiles without stopping at the first match, since a single
         // remaining "ls_em_g2" tile would still count as ground.
         Edit(root / "terrain/global/map.json", [](eng::Json& j) {
           for (auto& tile : j["objects"][0]["children"][0]["children"])
             if (tile["tag"] == "ls_em_g2") tile["tag"] = "ls_g";
         });
       },
       "no ground collider tagged \"ls_em_g2\""},
      {"a developer switch on",
       [](sc_info&, const fs::path& root) {
         Edit(root / "scenes/GlobalMap_2.json", [](eng::Json& j) {
           for (auto& o : j["objects"])
             if (o["name"] == "GlobalGame") o["components"][0]["fields"]["start_money"] = true;
         });
       },
       "GlobalGame.start_money: a developer switch left on"},
      {"too few info colours",
       [](sc_info&, const fs::path& root) {
         Edit(root / "scenes/GlobalMap_2.json", [](eng::Json& j) {
           for (auto& o : j["objects"])
             if (o["name"] == "GlobalGame") o["components"][0]["fields"]["color_info"].erase(0);
         });
       },
       "the info lines need 12 colours"},
      {"a clan with armies but no seat",
       [](sc_info&, const fs::path& root) {
         // Hands every marker of clan 11 in this group to clan 4. The clan's armies are left as
         // they were, which makes the mismatch the rule looks for.
         Edit(root / "terrain/global/buildings.json", [](eng::Json& j) {
           for (auto& m : j["objects"][0]["children"][0]["children"]) {
             auto& u = m["components"][0]["fields"]["unit"];
             if (u["clan"] == 11) u["clan"] = 4;
           }
         });
       },
       "clan 11 has armies but no town or castle"},
      {"no port",
       [](sc_info&, const fs::path& root) {
         Edit(root / "terrain/global/buildings.json", [](eng::Json& j) { j["objects"][0]["children"].erase(2); });
       },
       "no port (type 3, type_level 8)"},
      {"a type_level naming no battle scene",
       [](sc_info&, const fs::path& root) {
         Edit(root / "terrain/global/buildings.json", [](eng::Json& j) {
           j["objects"][0]["children"][1]["children"][0]["components"][0]["fields"]["unit"]["type_level"] = 7;
         });
       },
       "type_level 7 names no battle scene"},
      {"a town whose old clan has no volunteer type",
       [](sc_info& in, const fs::path&) { in.clan[1]->units[0] = nullptr; },
       "old clan 1 has no unit type 0 for its volunteers"},
      {"a town whose marker names an old clan without units",
       [](sc_info& in, const fs::path& root) {
         // The marker is pointed at a clan whose unit list is empty, so the rule has to follow the
         // marker's old_clan into the database. The case before has a slot 0 that holds null; here
         // there is no slot 0 at all.
         in.clan[7]->units.clear();
         Edit(root / "terrain/global/buildings.json", [](eng::Json& j) {
           j["objects"][0]["children"][0]["children"][0]["components"][0]["fields"]["unit"]["old_clan"] = 7;
         });
       },
       "old clan 7 has no unit type 0 for its volunteers"},
      {"no wander area",
       [](sc_info&, const fs::path& root) {
         // Erasing from a JSON array invalidates its iterators, so the loop goes by index and
         // reads the size again on each pass.
         Edit(root / "terrain/global/map.json", [](eng::Json& j) {
           auto& c = j["objects"][0]["children"];
           for (size_t i = 0; i < c.size(); ++i)
             if (c[i]["name"] == "Places") c.erase(i);
         });
       },
       "the map has no wander area"},
      {"a map unit without its body",
       [](sc_info&, const fs::path& root) {
         Edit(root / "terrain/global/map_unit.json", [](eng::Json& j) { j["objects"][0]["children"].erase(0); });
       },
       "no child \"body\""},
      {"heroes of a clan without a native town",
       [](sc_info& in, const fs::path&) {
         // Unit slots can be null, hence the check before hero is read. The first hero is followed
         // from its unit to its unit_info entry, whose building_clan becomes 0; one such hero is
         // enough. The expected text ends at "(character" because what follows depends on the
         // data.
         for (const auto& t : in.clan[4]->units)
           if (t && t->hero) {
             in.unit_info[static_cast<size_t>(in.unit[static_cast<size_t>(t->unit)]->unit_info)]->building_clan = 0;
             break;
           }
       },
       "clan 0 has heroes (character"},
      {"a window without a template",
       [](sc_info&, const fs::path& root) {
         Edit(root / "scenes/GlobalMap_2.json", [](eng::Json& j) { WindowTable(j)[30].erase("window_ui"); });
       },
       "global_windows.window[30]: window army has no template"},
      {"a table short of a window id",
       [](sc_info&, const fs::path& root) {
         // Ids run from 0 to 83, so removing entry 83 takes the last one and leaves 83 of the 84
         // needed, without shifting the other windows.
         Edit(root / "scenes/GlobalMap_2.json", [](eng::Json& j) { WindowTable(j).erase(83); });
       },
       "the table needs 84 entries"},
      {"a template file missing",
       [](sc_info&, const fs::path& root) { fs::remove(root / "windows/campaign/help.json"); },
       "the template windows/campaign/help.json is missing"},
      {"a clan's figure past the list", [](sc_info& in, const fs::path&) { in.clan[3]->icon_man = {48}; },
       "clan[3].icon_man: 48 names no template"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh replaces info_, so it must run before *info_ is handed to the case; a reference taken
    // earlier would point to the destroyed database. Counting k up gives the folders case0, case1
    // and so on.
    const fs::path root = Fresh(k++);
    c.brake(*info_, root);
    const std::string problems = Run(rules::CampaignMap, root);
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

}  // namespace
