/*
 * Each feed keeps a queue of records, oldest first, and a growing pool of line objects, and Update
 * pairs record i with line i. AddElement only appends to the queue and shows the clear button.
 * Update then drops the oldest record when its time is up, adds at most one line object if the
 * pool is short, and otherwise copies the records onto the lines. Lines are hidden and reused, not
 * destroyed. The status line has no queue: Log wakes its object and sets a countdown, and Update
 * closes it when that runs out.
 */
#include "menu/widgets/ui_feeds.h"

#include <algorithm>
#include <string>

#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"

namespace {

void ShowButton(const eng::Ref<eng::Transform>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

// An instance of a feed's line template under `parent`, at scale 1; null (logged once per
// feed) when the template is missing or carries no line.
template <class Line>
Line* CreateLine(eng::Component& feed, const eng::Ref<eng::Transform>& line_template,
                 const eng::Ref<eng::Transform>& parent, std::vector<eng::Ref<Line>>& lines) {
  // The Line component has to sit on the template's own object, since that is where the copy is
  // searched for it too. A failed call adds nothing to `lines`, so Update tries again every frame
  // while records wait, hence the message logged only once.
  if (!line_template || !line_template->gameObject()->GetComponent<Line>()) {
    eng::LogOnce(eng::LogLevel::Error, "Feed " + eng::DumpName(feed.gameObject()) + ": its line template carries no " +
                                           Line::StaticInfo().name + "; lines are not shown");
    return nullptr;
  }
  eng::Object* copy = eng::Instantiate(*line_template->gameObject(), parent.get());
  // Set explicitly so that the line does not keep whatever scale the template was given.
  copy->transform().SetLocalScale(eng::Vector3(1, 1, 1));
  Line* line = copy->GetComponent<Line>();
  // Joining the pool is what ends the growth: Update asks for another line only while the pool is
  // smaller than the queue. The new line is still unfilled and gets its contents on a later pass.
  lines.push_back(line);
  return line;
}

}  // namespace

// ---- ui_info ----

void ui_info::Update() {
  if (!text.empty()) {
    // Whole steps of five messages speed the feed up. With max_timer 3, up to 9 messages give q =
    // 1 and 3 s each, 10 give q = 2 and 1.5 s, and 100 or more give q = 20 and 0.15 s. The size is
    // capped before the cast, so it fits an int.
    const int q = std::clamp(static_cast<int>(std::min<size_t>(text.size(), 100)), 5, 100) / 5;
    // The limit is worked out anew each frame, so a burst can end the oldest message early: at 2 s
    // with 9 queued it would stay, but a tenth lowers the limit to 1.5 s and it leaves on the next
    // Update.
    if (timer >= max_timer / static_cast<float>(q))
      RomoveElement();
    else
      timer += eng::Time::deltaTime();
  }
  // Painting waits until the pool has caught up. Three messages on an empty pool take three frames
  // to get their lines and are written on the fourth.
  if (element.size() < text.size()) {
    CreateElement();
    return;
  }
  for (size_t i = 0; i < element.size(); ++i) {
    ui_info_element* line = element[i].get();
    // An empty slot still counts towards the pool size, so no replacement is made for it and its
    // message is not drawn.
    if (!line) continue;
    eng::Object* object = line->gameObject();
    if (i < text.size()) {
      if (!object->activeSelf()) object->SetActive(true);
      if (line->text && text[i]) {
        line->text->text = text[i]->text;
        line->text->color = text[i]->color;
      }
    } else if (object->activeSelf()) {
      object->SetActive(false);
      if (line->text) {
        line->text->text.clear();
        line->text->color = eng::Color::white();
      }
    }
  }
}

void ui_info::AddElement(const std::string& _text) { AddElement(_text, eng::Color::white()); }

// The new message goes to the back and leaves the timer alone, which belongs to the message at the
// front.
void ui_info::AddElement(const std::string& _text, const eng::Color& color) {
  auto line = std::make_shared<ClassUIInfoElement>();
  line->text = _text;
  line->color = color;
  text.push_back(std::move(line));
  if (button_clear) button_clear->gameObject()->SetActive(true);
}

void ui_info::Clear() {
  text.clear();
  // The lines are hidden at once instead of on the next Update, and they stay in the pool for
  // later messages.
  for (const auto& line : element) {
    if (!line) continue;
    if (line->text) line->text->text.clear();
    line->gameObject()->SetActive(false);
  }
  ShowButton(button_clear, false);
}

void ui_info::RomoveElement() {
  if (!text.empty()) text.erase(text.begin());
  // The timer counts for the front message only, so the next one starts its full time from zero.
  timer = 0;
  if (text.empty()) ShowButton(button_clear, false);
}

ui_info_element* ui_info::CreateElement() { return CreateLine(*this, element_template, parent, element); }

// ---- ui_kills_list ----

void ui_kills_list::Update() {
  if (!element_info.empty()) {
    if (min_elements < 1)
      eng::LogOnce(eng::LogLevel::Warning, "Kills list " + eng::DumpName(gameObject()) + ": min_elements " +
                                               eng::FormatFloat(min_elements) + " is below 1; 1 is used");
    // The limit below divides by the square of this value, so a min_elements of 0 must not reach
    // it.
    const float least = std::max(min_elements, 1.0f);
    const float c = std::clamp(static_cast<float>(std::min<size_t>(element_info.size(), 100)), least, 100.0f);
    // The time falls with the square of the queue. With max_timer 3 and min_elements 5, up to 5
    // kills give 25/25 and 3 s each, 10 give 100/25 = 4 and 0.75 s, and 20 give 16 and about 0.19
    // s.
    if (timer >= max_timer / ((c * c) / (least * least)))
      RomoveElement();
    else
      timer += eng::Time::deltaTime();
  }
  if (element.size() < element_info.size()) {
    CreateElement();
    return;
  }
  for (size_t i = 0; i < element.size(); ++i) {
    ui_kill_list_element* line = element[i].get();
    if (!line) continue;
    eng::Object* object = line->gameObject();
    if (i < element_info.size()) {
      if (!object->activeSelf()) object->SetActive(true);
      const ClassUKLInfoElement* info = element_info[i].get();
      if (!info) continue;
      if (line->name_left) {
        line->name_left->text = info->name_left;
        line->name_left->color = info->color_left;
      }
      if (line->name_right) {
        line->name_right->text = info->name_right;
        line->name_right->color = info->color_right;
      }
      if (line->weapon) line->weapon->sprite = info->weapon;
      // The horse picture is switched on or off for each kill, because the line may have shown a
      // different kill a frame ago.
      if (line->horse) line->horse->SetEnabled(info->horse);
    } else if (object->activeSelf()) {
      // Only the names are emptied. The weapon and horse pictures keep their last state while
      // hidden and are overwritten when the line is used again.
      object->SetActive(false);
      if (line->name_left) line->name_left->text.clear();
      if (line->name_right) line->name_right->text.clear();
    }
  }
}

// The feed shares the record with the caller. Lines are refilled from it every frame, so a change
// made to a queued record shows up on screen.
void ui_kills_list::AddElement(std::shared_ptr<ClassUKLInfoElement> info) {
  if (!info) return;
  element_info.push_back(std::move(info));
  if (button_clear) button_clear->gameObject()->SetActive(true);
}

void ui_kills_list::AddElement(const std::string& name_left, const std::string& name_right,
                               const eng::Color& color_left, const eng::Color& color_right,
                               eng::AssetRef<eng::Sprite> weapon, bool horse) {
  auto info = std::make_shared<ClassUKLInfoElement>();
  info->name_left = name_left;
  info->name_right = name_right;
  info->color_left = color_left;
  info->color_right = color_right;
  info->weapon = std::move(weapon);
  info->horse = horse;
  AddElement(std::move(info));
}

void ui_kills_list::Clear() {
  element_info.clear();
  for (const auto& line : element) {
    if (!line) continue;
    if (line->name_left) line->name_left->text.clear();
    if (line->name_right) line->name_right->text.clear();
    line->gameObject()->SetActive(false);
  }
  ShowButton(button_clear, false);
}

void ui_kills_list::RomoveElement() {
  if (!element_info.empty()) element_info.erase(element_info.begin());
  timer = 0;
  if (element_info.empty()) ShowButton(button_clear, false);
}

ui_kill_list_element* ui_kills_list::CreateElement() { return CreateLine(*this, element_template, parent, element); }

// ---- ui_log ----

void ui_log::Log(const std::string& _text, int _color, float seconds) {
  // CloseLog switches the whole object off, so each message has to wake it first.
  gameObject()->SetActive(true);
  if (text) text->text = _text;
  // Both arrays must hold the index, so background and text change together or not at all. The
  // sign is tested before the casts, which would turn -1 into a huge index.
  const bool known = _color >= 0 && static_cast<size_t>(_color) < color.size() &&
                     static_cast<size_t>(_color) < color_text.size();
  if (known) {
    if (image) image->color = color[static_cast<size_t>(_color)];
    if (text) text->color = color_text[static_cast<size_t>(_color)];
  } else {
    eng::LogWarning("ui_log " + eng::DumpName(gameObject()) + ": no colour " + std::to_string(_color) +
                    "; the colours shown stay");
  }
  // A new message replaces the old one and restarts the countdown. With 0 or less, Update does
  // nothing and the line stays until CloseLog or another Log.
  timer = seconds;
}

void ui_log::CloseLog() {
  gameObject()->SetActive(false);
  timer = 0;
}

void ui_log::Update() {
  if (timer <= 0) return;
  // Scaled frame time stands still during a pause, so a fixed step is taken per frame instead: 3 s
  // lasts 181 paused frames, whatever their real length.
  timer -= eng::Time::timeScale() == 0 ? 0.0166f : eng::Time::deltaTime();
  if (timer <= 0) CloseLog();
}
