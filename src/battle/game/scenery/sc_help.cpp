// Button highlights until the first press of a version, and the tip of the turn.
#include "battle/game/scenery/sc_help.h"

#include <algorithm>

#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/language_records.h"

namespace {

// Gives null for a position outside the list as well as for an empty reference, so callers need
// one test and button_copy1 may be shorter than button.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int position) {
  return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<size_t>(position)].get()
                                                                   : nullptr;
}

// A button hidden by a parent or disabled gets no highlight.
bool Shows(const gui_button2* b) { return b && b->gameObject()->activeInHierarchy() && b->enabled(); }

}  // namespace

// The version is part of the key, so a new version string makes every highlight start afresh. With
// version "2" and position 3 the key is "2help_button_3"; reordering the list therefore ties old
// presses to other buttons.
std::string sc_button_help::ButtonKey(int position) const {
  return version + "help_button_" + std::to_string(position);
}

std::string sc_button_help::ButtonUiKey(int position) const {
  return version + "help_button_ui_" + std::to_string(position);
}

void sc_button_help::Start() {
  for (int i = 0; i < static_cast<int>(button.size()); ++i) {
    // Only positions without a stored press are watched; the mere presence of the key counts, not
    // its value.
    if (!eng::Settings::HasKey(ButtonKey(i))) help_button.push_back(i);
    // A button and its copy get the same index, so a press on either is stored under the same key.
    if (gui_button2* b = At(button, i)) b->index = i;
    if (gui_button2* c = At(button_copy1, i)) c->index = i;
  }
  // Kept as long as button_ui, gaps included, so that one position serves both lists.
  color_button_ui.assign(button_ui.size(), eng::Color::white());
  for (int i = 0; i < static_cast<int>(button_ui.size()); ++i) {
    eng::UI::PushButton* b = At(button_ui, i);
    if (!b) continue;
    if (eng::Settings::HasKey(ButtonUiKey(i))) {
      button_ui[static_cast<size_t>(i)] = nullptr;  // pressed before: no longer watched
      continue;
    }
    // The normal colour must be saved before the first blink overwrites it, as it is what the
    // button gets back.
    color_button_ui[static_cast<size_t>(i)] = b->colors.normalColor;
    // A weak handle: the button may outlive this component.
    b->onClick.AddListener([self = eng::Ref<sc_button_help>(this), i] {
      if (sc_button_help* h = self.get()) h->ButtonPressed(i);
    });
    help_button_ui.push_back(i);
  }
}

void sc_button_help::Update() {
  // A paused game has no frame time; the blink goes on regardless.
  const float dt = eng::Time::deltaTime();
  // With a frame time of zero each frame counts as 0.016 s, so the blink's pace then follows the
  // frame rate.
  timer += dt == 0 ? 0.016f : dt;
  if (timer >= kBlink) {
    // draw is read before it flips below, so the UI buttons carry the highlight colour in the
    // phases when OnGUI draws nothing.
    for (int i : help_button_ui)
      if (eng::UI::PushButton* b = At(button_ui, i))
        b->colors.normalColor = draw ? color_select : color_button_ui.at(static_cast<size_t>(i));
    timer = 0;
    draw = !draw;
  }
  // Once nothing is left to highlight the component switches itself off and costs no more updates.
  // A press that empties the last list takes effect here on the following Update.
  if (help_button.empty() && help_button_ui.empty()) {
    SetEnabled(false);
    return;
  }
  ActivateHelps();
}

// Polls the watched buttons and their copies for a press, stores the first one found and stops
// watching that position.
void sc_button_help::ActivateHelps() {
  for (auto it = help_button.begin(); it != help_button.end(); ++it) {
    gui_button2* pressed = nullptr;
    if (gui_button2* b = At(button, *it); b && b->down_pressed)
      pressed = b;
    else if (gui_button2* c = At(button_copy1, *it); c && c->down_pressed)
      pressed = c;
    if (!pressed) continue;
    eng::Settings::SetInt(ButtonKey(pressed->index), 1);
    // The erase invalidates the loop's iterator, so the method must return at once. At most one
    // press is handled per call; another button held down at the same time waits for a later
    // frame.
    help_button.erase(it);
    return;
  }
}

// Runs from the click listener that Start added, not from polling as for the other buttons.
void sc_button_help::ButtonPressed(int index) {
  auto it = std::find(help_button_ui.begin(), help_button_ui.end(), index);
  // The listener stays on the button after the first press, so later clicks arrive here too and
  // must do nothing.
  if (it == help_button_ui.end()) return;  // not watched (any more)
  eng::Settings::SetInt(ButtonUiKey(index), 1);
  // The saved colour goes back before the reference is cleared; afterwards Update could no longer
  // reach the button, and it might stay in the highlight colour.
  if (eng::UI::PushButton* b = At(button_ui, index))
    b->colors.normalColor = color_button_ui.at(static_cast<size_t>(index));
  button_ui[static_cast<size_t>(index)] = nullptr;
  help_button_ui.erase(it);
}

// The button itself is preferred and its copy is used only when the first is not showing, so one
// position never gets two highlights.
gui_button2* sc_button_help::Shown(int position) const {
  if (gui_button2* b = At(button, position); Shows(b)) return b;
  if (gui_button2* c = At(button_copy1, position); Shows(c)) return c;
  return nullptr;
}

void sc_button_help::OnGUI() {
  // Draws only in the blink's lit phase, over the rectangle each visible button has at that
  // moment.
  if (help_button.empty() || !draw || !texture) return;
  eng::GUI::depth = kDepth;
  for (int i : help_button)
    if (const gui_button2* b = Shown(i)) eng::GUI::DrawTexture(b->rect, texture);
}

void sc_button_help::Reflect(eng::TypeBuilder<sc_button_help>& t) {
  using T = sc_button_help;
  t.Field("button", &T::button)
      .Field("button_copy1", &T::button_copy1)
      .Field("button_ui", &T::button_ui)
      .Field("texture", &T::texture)
      .Field("color_select", &T::color_select)
      .Field("version", &T::version)
      .Field("help_button", &T::help_button)
      .Field("help_button_ui", &T::help_button_ui)
      .Field("color_button_ui", &T::color_button_ui)
      .Field("timer", &T::timer)
      .Field("draw", &T::draw)
      .Method("ButtonPressed", &T::ButtonPressed)
      .Method("ActivateHelps", &T::ActivateHelps);
}
ENG_DEFINE_COMPONENT(sc_button_help)

void sc_help::Awake() {
  // Gives null for a language outside the list or one with an empty entry, so a bad language
  // setting leads to the fallback below.
  auto tips_of = [this](int language) -> const std::vector<std::string>* {
    if (language < 0 || language >= static_cast<int>(text.size()) || !text[static_cast<size_t>(language)])
      return nullptr;
    return &text[static_cast<size_t>(language)]->text;
  };
  // The first language's list sets the length of the cycle for all languages, so the stored turn
  // means the same position after a change of language. It is also the fallback, so without it
  // nothing can be shown.
  const std::vector<std::string>* first = tips_of(0);
  const int count = first ? static_cast<int>(first->size()) : 0;
  if (count == 0) {
    eng::LogWarning("tips on " + eng::DumpName(gameObject()) + ": no tips to show");
    return;
  }
  int turn = eng::Settings::GetInt(kTurnKey);
  if (turn < 0 || turn >= count) turn = 0;  // a turn left from a longer list, or a damaged setting
  const int language = eng::Settings::GetInt("language");
  const std::vector<std::string>* tips = tips_of(language);
  if (!tips || turn >= static_cast<int>(tips->size())) {
    // A language without tips, or with fewer than English, shows the English one.
    eng::LogWarning("tips on " + eng::DumpName(gameObject()) + ": language " + std::to_string(language) +
                    " has no tip " + std::to_string(turn) + "; showing the English one");
    tips = first;
  }
  if (gui_label* label = GetComponent<gui_label>())
    label->text = (*tips)[static_cast<size_t>(turn)];
  else
    eng::LogWarning("tips on " + eng::DumpName(gameObject()) + ": no label to show them on");
  // Each Awake that has tips moves the turn on, even when no label was found. With 5 tips a turn
  // of 3 stores 4, and 4 wraps to 0.
  eng::Settings::SetInt(kTurnKey, turn + 1 >= count ? 0 : turn + 1);
}

void sc_help::Reflect(eng::TypeBuilder<sc_help>& t) { t.Field("text", &sc_help::text); }
ENG_DEFINE_COMPONENT(sc_help)
