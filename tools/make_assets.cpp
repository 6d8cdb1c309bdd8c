// banneret-make-assets [DIR] [--seed N] [--only MODULE]...: writes the generated stand-in
// models, clips, terrains and scenes under DIR (default the checkout's content/). Each module
// clears its own folders first, so a file it no longer makes does not linger.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "assets/assets.h"

int main(int argc, char** argv) {
  assets::Context c;
  c.out = BANNERET_CONTENT_DIR;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      c.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--only" && i + 1 < argc) {
      only.insert(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      c.out = a;
    } else {
      std::fprintf(stderr, "usage: banneret-make-assets [DIR] [--seed N] [--only MODULE]...\n");
      return 2;
    }
  }
  int failed = 0;
  size_t ran = 0;
  for (const auto& m : assets::Modules()) {
    if (!only.empty() && !only.count(m.name)) continue;
    ++ran;
    for (const auto& root : m.roots) {
      std::error_code ec;
      std::filesystem::remove_all(c.out / root, ec);
    }
    if (!m.run(c)) {
      std::fprintf(stderr, "%s: failed\n", m.name.c_str());
      ++failed;
    }
  }
  if (ran != (only.empty() ? assets::Modules().size() : only.size())) {
    std::fprintf(stderr, "unknown module\n");
    return 2;
  }
  std::printf("wrote %zu modules into %s\n", ran, c.out.string().c_str());
  return failed ? 1 : 0;
}
