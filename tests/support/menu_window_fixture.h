#pragma once
// A menu controller of its own, on an object named "Menu" with a canvas, whose window
// switch makes window `id` from the template at `path`: how a test opens one menu window
// as the menu does, without the rest of the menu scene.
#include <memory>
#include <string>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/core/runtime.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

namespace test {

inline sc_main_menu* MenuWithWindow(EnumMenuWindow id, const std::string& path) {
  eng::Runtime& rt = eng::Runtime::Get();
  eng::Object* o = rt.CreateObject("Menu");
  o->SetActive(false);
  auto* menu = o->AddComponent<sc_main_menu>();
  menu->language = sc_language::instance;
  if (eng::Object* simple = eng::Object::Find("InfoSimple")) menu->script_info_simple = simple->GetComponent<sc_info_simple>();
  menu->canvas = &rt.CreateObject("Canvas", &o->transform())->transform();
  menu->window_res.resize(kMenuWindowCount);
  auto res = std::make_shared<ResourcesTransform>();
  res->path = path;
  menu->window_res[static_cast<size_t>(id)] = res;
  o->SetActive(true);
  return menu;
}

}  // namespace test
