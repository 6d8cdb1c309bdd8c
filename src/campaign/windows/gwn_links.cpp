/*
 * Fills a window's empty links on first use and keeps what it finds, so later calls only read the
 * link. Manager comes first, because Language and Info prefer the manager's own links to the wider
 * search. A link can still come back null, so callers test it, while Caption always has its
 * fallback text.
 */
#include "campaign/windows/gwn_links.h"

#include <set>
#include <stdexcept>
#include <tuple>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "language/sc_language.h"

namespace gwn {

global_windows* Manager(eng::Ref<global_windows>& link) {
  if (!link) link = eng::Runtime::Get().FindObjectOfType<global_windows>();
  return link.get();
}

sc_language* Language(eng::Ref<sc_language>& link, const global_windows* manager) {
  if (!link) link = manager && manager->language ? manager->language : sc_language::instance;
  return link.get();
}

sc_info* Info(eng::Ref<sc_info>& link, const global_windows* manager) {
  if (!link) {
    if (manager && manager->script_info)
      link = manager->script_info;
    else
      link = eng::Runtime::Get().FindObjectOfType<sc_info>();
  }
  return link.get();
}

sc_global_game* Game(eng::Ref<sc_global_game>& link) {
  if (!link) link = sc_global_game::instance;
  return link.get();
}

std::string Caption(const sc_language* language, int type, int row, int element, const std::string& fallback) {
  if (!language) return fallback;
  try {
    return language->GetLanguageType(static_cast<EnumLanguageType>(type), row, element);
  } catch (const std::out_of_range&) {
    // Shared by all callers for the whole run, so a window that asks for a missing row on every
    // update logs it only once.
    static std::set<std::tuple<int, int, int>> told;
    if (told.insert({type, row, element}).second)
      eng::LogWarning("campaign window: no text row " + std::to_string(row) + " of table type " + std::to_string(type) +
                      " element " + std::to_string(element) + "; the caption stays");
    return fallback;
  }
}

}  // namespace gwn
