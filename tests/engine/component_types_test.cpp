// Every component type the engine and the game declare is found by name, as scene files
// name them. Types are defined in one source file each, and the engine is linked as a
// static library, so a type left out of the link or never registered would be missing.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// The names given to ENG_COMPONENT in class bodies in the headers under `dir` (not the
// macro's own definition or comments).
std::set<std::string> DeclaredComponents(const fs::path& dir) {
  // An indented "ENG_COMPONENT(Name," (no <regex>: GCC 12's regex trips its own
  // may-be-uninitialised warning in the sanitizer build).
  static const std::string kMacro = "ENG_COMPONENT(";
  auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".h") continue;
    std::istringstream text(test::ReadRaw(entry.path()));
    for (std::string line; std::getline(text, line);) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == 0 || start == std::string::npos || line.compare(start, kMacro.size(), kMacro) != 0) continue;
      size_t end = start + kMacro.size();
      while (end < line.size() && is_word(line[end])) ++end;
      if (end > start + kMacro.size() && end < line.size() && line[end] == ',')
        names.insert(line.substr(start + kMacro.size(), end - start - kMacro.size()));
    }
  }
  return names;
}

const fs::path kSourceRoot = fs::path(BANNERET_CONTENT_DIR).parent_path();

TEST(ComponentTypes, EveryDeclaredTypeIsFoundByName) {
  for (const char* dir : {"engine", "src"}) {
    const auto names = DeclaredComponents(kSourceRoot / dir);
    EXPECT_FALSE(names.empty()) << dir;
    for (const std::string& name : names) {
      const eng::TypeInfo* info = eng::FindComponentType(name);
      ASSERT_NE(info, nullptr) << dir << ": " << name;
      EXPECT_EQ(info->name, name);
      EXPECT_TRUE(info->IsA(eng::Component::StaticInfo())) << name;
    }
  }
}

// The list is what keeps an engine type in a program that only meets it in a scene file.
TEST(ComponentTypes, EngineListNamesEveryEngineType) {
  std::set<std::string> listed;
  for (const eng::TypeInfo* info : eng::detail::EngineComponentTypes()) listed.insert(info->name);
  EXPECT_EQ(listed, DeclaredComponents(kSourceRoot / "engine"));
}

class ComponentTypesTest : public test::EngineTest {};

// Found by name, a type makes a component of its own kind; an abstract one makes none.
TEST_F(ComponentTypesTest, TypesFoundByNameCreateTheirOwnKind) {
  struct Case {
    const char* name;
    bool creates;
  };
  const Case cases[] = {{"BoxCollider", true}, {"Collider", false}, {"Dropdown", true}, {"sc_point_radius", true}};
  eng::Object* o = eng::Runtime::Get().CreateObject("o");
  for (const auto& c : cases) {
    const eng::TypeInfo* info = eng::FindComponentType(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    eng::Component* made = o->AddComponentByType(*info);
    ASSERT_EQ(made != nullptr, c.creates) << c.name;
    if (made) {
      EXPECT_EQ(&made->Info(), info) << c.name;
    }
  }
}

}  // namespace
