#include "menu/widgets/ui_feeds.h"

#include "engine/core/object.h"

void ui_info::Update() {}

void ui_info::AddElement(const std::string& _text) { AddElement(_text, eng::Color::white()); }

void ui_info::AddElement(const std::string& _text, const eng::Color& color) {
  auto line = std::make_shared<ClassUIInfoElement>();
  line->text = _text;
  line->color = color;
  text.push_back(std::move(line));
  if (button_clear) button_clear->gameObject()->SetActive(true);
}

void ui_kills_list::Update() {}

void ui_kills_list::AddElement(std::shared_ptr<ClassUKLInfoElement> info) {
  if (!info) return;
  element_info.push_back(std::move(info));
  if (button_clear) button_clear->gameObject()->SetActive(true);
}
