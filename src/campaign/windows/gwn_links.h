#pragma once
// How a campaign window made from a template finds what it works with: a template names
// nothing of the scene, so an empty link is filled from the manager, else from the scene.
#include <memory>
#include <string>

#include "engine/core/object.h"

class global_windows;
class sc_language;
class sc_info;
class sc_global_game;
class ClassLanguage;

namespace gwn {

global_windows* Manager(eng::Ref<global_windows>& link);
sc_language* Language(eng::Ref<sc_language>& link, const global_windows* manager);
sc_info* Info(eng::Ref<sc_info>& link, const global_windows* manager);
sc_global_game* Game(eng::Ref<sc_global_game>& link);

// The caption of a table type's row, or `fallback` when the
// store or the row is missing: logged once per type and row, never thrown.
std::string Caption(const sc_language* language, int type, int row, int element, const std::string& fallback);

}  // namespace gwn
