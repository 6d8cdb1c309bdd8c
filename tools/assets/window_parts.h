#pragma once
// The pieces every window template generator builds with: a full-canvas root, widgets
// placed by their local position and sized by their scale in screen fractions, and label
// styles.
#include <string>
#include <vector>

#include "assets.h"

namespace assets::window_parts {

// The window's root, stretched over the canvas it is instanced under.
Obj Root(const std::string& name);
// A layout that stacks a feed's lines downwards from the corner `alignment` names (a
// TextAnchor number): without it every line a feed adds lands on the same spot.
Json StackedLines(int alignment = 0);
// A widget with an id the window's components refer to.
Obj Widget(const std::string& id, const eng::Vector3& at, const eng::Vector3& size);
Json Vec2(float x, float y);
// A label style with the font size given, and one that keeps the widget's own size.
Json Style(int font_size, const std::string& alignment = "MiddleCenter", const eng::Color& color = eng::Color::white());
Json Style(const std::string& alignment = "MiddleCenter", const eng::Color& color = eng::Color::white());

// A dim plate behind the window's widgets, drawn first and deepest so the scene behind does
// not swallow the texts; its label style is `style` with the HUD's panel picture.
Obj Backdrop(const eng::Vector3& at, const eng::Vector3& size, Json style = Style(0));
// An immediate-mode button on the HUD's window button picture, its caption in `text_style`.
Obj Button(const std::string& id, const eng::Vector3& at, const std::string& text,
           const eng::Vector3& size = {0.16f, 0.08f, 1}, const Json& text_style = Style(0));

// The canvas texts of `o` shrink to their rectangle, from `max_size` down to `min_size`,
// rather than run out of it (long names on fixed plates).
void ShrinkToFit(Obj& o, int min_size, int max_size);

// Tables a window's caption filler reads (EnumLanguageType).
enum class Table { gwn_town = 1, gwn_other = 4, menu = 8, game_menu = 10, menu_button = 16 };
// One caption of a filler: the `widget` field ("label", "button", "new_label", "new_button" or
// "tumbler") names object `id`'s component `type`, which takes row `row` of the table.
Json CaptionEntry(const std::string& id, const char* widget, const char* type, Table table, int row);
// A button's caption from row `row`.
Json ButtonCaption(const std::string& id, Table table, int row);
// The filler (gwn_language_elements) that puts those captions in at start and each opening,
// for texts the window's own code never sets.
Json CaptionFiller(const Json& entries);

// References to the `type` component of each object id, in order (a window's list of buttons).
Json Refs(const std::vector<std::string>& ids, const std::string& type);
// A campaign window's picture button (gui_new_button) on the HUD's window button.
Obj MapNewButton(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const std::string& text);
// A campaign window's label: centred on its place, shadowed, drawn at `depth`.
Obj MapLabel(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const std::string& text,
             float font_size, const std::string& alignment = "MiddleCenter", const eng::Color& color = eng::Color::white(),
             int depth = 4);
// A campaign window's bar: the HUD's fill over the enemy bar's back, its caption in
// `font_size`, drawn in front at depth 4.
Obj MapBar(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const eng::Color& fill,
           float font_size);

}  // namespace assets::window_parts
