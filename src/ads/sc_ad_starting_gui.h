#pragma once
// The countdown overlay before an advert: darkens the screen and shows the seconds left,
// in front of every widget. It sits on the first child of the advert manager's object and
// is inactive except during a countdown, when it takes every pointer and key event.
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace M_Ads {

class sc_ad_starting_gui : public eng::Behaviour {
  ENG_COMPONENT(sc_ad_starting_gui, eng::Behaviour)
 public:
  static constexpr const char* kBackground = "ad_white_fon";

  eng::AssetRef<eng::Texture> texture_fon;
  std::string text = " ";
  float time = 0;

  void Activate(bool _activate, float _time);
  void Activate(bool _activate);
  // What the overlay reads: `text` and the seconds rounded to a whole number.
  std::string Caption() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_ad_starting_gui>& t);

 private:
  std::unique_ptr<eng::InputCapture> capture_;
};

}  // namespace M_Ads
