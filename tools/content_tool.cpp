// banneret-content: the content authoring tool. Loads the campaign's content database, runs
// the named authoring commands on it in order and writes the result back; or checks it.
//
//   banneret-content [--content-dir DIR] [--seed N] [--copy-clan N] [--paste-clan N] run COMMAND...
//   banneret-content [--content-dir DIR] check
//   banneret-content list
//
// DIR is the game's content folder (the database is DIR/campaign, the text tables
// DIR/language). --copy-clan and --paste-clan set the database's editor fields the clan
// copying commands read (CopyClan, AddSquadType, CopyHistory, ...). A command that refuses (the content is too small
// for it) stops the run and nothing is written. The files are written to a staging folder first, read back, and only
// then moved over the old ones, each in one step.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "data/comander.h"
#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/engine.h"

namespace {

constexpr const char* kUsage =
    "usage: banneret-content [--content-dir DIR] [--seed N] [--copy-clan N] [--paste-clan N] run COMMAND...\n"
    "       banneret-content [--content-dir DIR] check\n"
    "       banneret-content list\n";

int Fail(const std::string& message) {
  std::cerr << "banneret-content: " << message << "\n" << kUsage;
  return 2;
}

// The database's object as the editor has it: the database, its copying tool, and the
// helper that points at the profile (the mode armour command needs it).
struct Holders {
  eng::Object* info_object = nullptr;
  sc_info* info = nullptr;
  Comander* comander = nullptr;
  sc_info_simple* profile = nullptr;
};

Holders MakeHolders() {
  Holders h;
  // Inactive: the game's start-up steps of these components must not run here.
  eng::Object* simple = eng::Runtime::Get().CreateObject("InfoSimple");
  simple->SetActive(false);
  h.profile = simple->AddComponent<sc_info_simple>();
  h.info_object = eng::Runtime::Get().CreateObject("Info");
  h.info_object->SetActive(false);
  h.info = h.info_object->AddComponent<sc_info>();
  h.comander = h.info_object->AddComponent<Comander>();
  h.info_object->AddComponent<CommanderHelper>()->script_info_simple = h.profile;
  return h;
}

bool Report(const content_db::LoadResult& r, const char* what) {
  for (const std::string& e : r.errors) std::cerr << "banneret-content: " << what << ": " << e << "\n";
  return r.ok();
}

// Writes the database to a staging folder beside the files, reads it back, then moves each
// file over the old one. False, with the old files left as they were, when any step fails.
bool WriteBack(const Holders& h, const std::filesystem::path& dir) {
  const std::filesystem::path staging = dir / ".banneret-content-staging";
  std::error_code ec;
  std::filesystem::remove_all(staging, ec);
  std::filesystem::create_directories(staging, ec);
  if (ec) {
    std::cerr << "banneret-content: could not make " << staging.string() << ": " << ec.message() << "\n";
    return false;
  }
  bool ok = Report(content_db::Save(*h.info, staging, h.profile), "write");
  if (ok) {
    // What was written must read back before it replaces anything.
    Holders check = MakeHolders();
    ok = Report(content_db::Load(*check.info, staging, check.profile), "reading back the written files");
  }
  if (ok)
    for (const auto& entry : std::filesystem::directory_iterator(staging)) {
      std::filesystem::rename(entry.path(), dir / entry.path().filename(), ec);
      if (ec) {
        std::cerr << "banneret-content: could not replace " << (dir / entry.path().filename()).string() << ": "
                  << ec.message() << "\n";
        ok = false;
        break;
      }
    }
  std::filesystem::remove_all(staging, ec);
  return ok;
}

struct Options {
  bool seeded = false;
  uint32_t seed = 0;
  std::optional<int> copy_clan, paste_clan;
};

int Run(const std::vector<std::string>& names, const std::filesystem::path& content, Options o) {
  std::vector<const ContentCommand*> commands;
  bool random = false;
  for (const std::string& n : names) {
    const ContentCommand* c = FindContentCommand(n);
    if (!c) return Fail("unknown command \"" + n + "\" (banneret-content list names them)");
    commands.push_back(c);
    random = random || c->random;
  }
  if (commands.empty()) return Fail("run needs at least one command");

  const std::filesystem::path dir = content / "campaign";
  Holders h = MakeHolders();
  if (!Report(content_db::Load(*h.info, dir, h.profile), "load")) return 1;
  if (o.copy_clan) h.info->copy_clan = *o.copy_clan;
  if (o.paste_clan) h.info->paste_clan = *o.paste_clan;

  if (random) {
    if (!o.seeded) o.seed = std::random_device{}();
    std::cout << "seed " << o.seed << (o.seeded ? "" : " (give --seed to repeat this run)") << "\n";
  }
  eng::Random::InitState(o.seed);
  for (const ContentCommand* c : commands) {
    c->run(*h.info, *h.comander);
    if (!h.info->command_refusal.empty()) {
      std::cerr << "banneret-content: " << c->name << " refused: " << h.info->command_refusal
                << "; nothing was written\n";
      return 1;
    }
  }
  if (!WriteBack(h, dir)) return 1;
  std::cout << "wrote " << dir.string() << "\n";
  // The commands may leave content the game cannot use; say so, the run itself stands.
  const auto problems = content_db::Check(*h.info, h.profile, content / "language");
  if (!problems.empty())
    std::cerr << "banneret-content: the content now has " << problems.size()
              << " check problems (banneret-content check lists them)\n";
  return 0;
}

int Check(const std::filesystem::path& content) {
  const auto problems = content_db::CheckContentDir(content);
  for (const auto& p : problems) std::cerr << "check: " << p.Text() << "\n";
  if (!problems.empty()) {
    std::cerr << "banneret-content: " << problems.size() << " problems in " << content.string() << "\n";
    return 1;
  }
  std::cout << "content is sound: " << content.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content_dir, verb;
  std::vector<std::string> names;
  Options options;
  // A whole number from 0 to `hi`, or nullopt.
  auto number = [](const char* text, unsigned long long hi) -> std::optional<unsigned long long> {
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (!*text || !end || *end || text[0] == '-' || v > hi) return std::nullopt;
    return v;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content-dir" || a == "--seed" || a == "--copy-clan" || a == "--paste-clan") {
      if (i + 1 >= argc) return Fail(a + " needs a value");
      const char* v = argv[++i];
      if (a == "--content-dir") {
        content_dir = v;
      } else if (a == "--seed") {
        auto n = number(v, UINT32_MAX);
        if (!n) return Fail("--seed takes a whole number from 0 to 4294967295");
        options.seed = static_cast<uint32_t>(*n);
        options.seeded = true;
      } else {
        auto n = number(v, 1000000);
        if (!n) return Fail(a + " takes a clan index");
        (a == "--copy-clan" ? options.copy_clan : options.paste_clan) = static_cast<int>(*n);
      }
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown flag \"" + a + "\"");
    } else if (verb.empty()) {
      verb = a;
    } else {
      names.push_back(a);
    }
  }

  if (verb == "list") {
    for (const ContentCommand& c : ContentCommands()) std::cout << c.name << (c.random ? " (random)" : "") << "\n";
    return 0;
  }
  if (verb != "run" && verb != "check")
    return Fail(verb.empty() ? "name run, check or list" : "unknown verb \"" + verb + "\"");
  if (verb == "check" && !names.empty()) return Fail("check takes no commands");

  if (!content_dir.empty())
    eng::SetContentDir(content_dir);
  else if (!std::getenv("BANNERET_CONTENT_DIR"))
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  // Nothing of a run is kept but the content: settings and the log go to a throwaway folder.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("banneret-content-" + std::to_string(getpid()));
  eng::SetDataDir(data);
  eng::SetLogSink([](eng::LogLevel level, std::string_view m) {
    (level == eng::LogLevel::Info ? std::cout : std::cerr)
        << (level == eng::LogLevel::Info ? "" : "log: ") << m << "\n";
  });
  const std::filesystem::path content = eng::ContentDir();
  const int code = verb == "check" ? Check(content) : Run(names, content, options);
  eng::SetLogSink({});
  eng::SetDataDir({});
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return code;
}
