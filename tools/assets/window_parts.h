#pragma once
// The pieces every window template generator builds with: a full-canvas root, widgets
// placed by their local position and sized by their scale in screen fractions, and label
// styles.
#include <string>

#include "assets.h"

namespace assets::window_parts {

// The window's root, stretched over the canvas it is instanced under.
Obj Root(const std::string& name);
// A widget with an id the window's components refer to.
Obj Widget(const std::string& id, const eng::Vector3& at, const eng::Vector3& size);
Json Vec2(float x, float y);
// A label style with the font size given, and one that keeps the widget's own size.
Json Style(int font_size, const std::string& alignment = "MiddleCenter", const eng::Color& color = eng::Color::white());
Json Style(const std::string& alignment = "MiddleCenter", const eng::Color& color = eng::Color::white());

}  // namespace assets::window_parts
