// The frame-rate counter.
#include "battle/game/scenery/sc_fps.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"

void sc_fps::DrawFPS() {
  // Only a stored 1 switches the counter on; any other value hides it.
  draw_fps = eng::Settings::GetInt(kSettingKey) == 1;
  if (eng::UI::Text* label = lab_fps.get()) label->SetEnabled(draw_fps);
}

std::string sc_fps::SelectColor() const {
  // The bounds belong to the better colour: 20 is already yellow and 50 already lime.
  if (fps < 20) return "red";
  if (fps < 50) return "yellow";
  return "lime";
}

void sc_fps::Start() {
  DrawFPS();
  // The call goes by name, and Reflect lists the method under the same string, so the two must
  // stay alike.
  Invoke("StartLowFPS", kLowDelay);
}

void sc_fps::Update() {
  if (!draw_fps) return;
  // Real frame time: a paused battle stands its clock still but still draws frames.
  const float dt = eng::Time::unscaledDeltaTime();
  // A frame without measured time is not counted, which also avoids a division by zero.
  if (dt > 0) {
    // The sum is of rates, not of times: a frame of 0.02 s adds 50.5, and a hundred of them show
    // as 50 once the fraction is cut.
    fps_full += 1.01f / dt;
    ++fps_count;
    // At least one frame makes an average, so a zero or negative setting cannot divide by zero.
    const float frames = std::max(fps_count_max, 1.0f);
    if (static_cast<float>(fps_count) >= frames) {
      // The clamp comes before the cast because converting a float beyond int's range is
      // undefined.
      fps = static_cast<int>(std::clamp(fps_full / frames, 0.0f, 1e9f));
      fps_full = 0;
      fps_count = 0;
    }
  }
  // While fps_low is still 0 the minimum stays 0; StartLowFPS lifts it to 1000, and from then on
  // the averages can lower it.
  if (draw_low_fps) fps_low = std::min(fps_low, static_cast<float>(fps));
  eng::UI::Text* label = lab_fps.get();
  if (!label) return;
  std::string shown = "FPS: <color=" + SelectColor() + ">" + std::to_string(fps) + "</color>";
  if (draw_low_fps) shown += " L " + std::to_string(static_cast<int>(std::ceil(fps_low)));
  label->text = shown;
}

void sc_fps::Reflect(eng::TypeBuilder<sc_fps>& t) {
  using T = sc_fps;
  t.Field("draw_fps", &T::draw_fps)
      .Field("draw_low_fps", &T::draw_low_fps)
      .Field("fps", &T::fps)
      .Field("fps_count_max", &T::fps_count_max)
      .Field("fps_low", &T::fps_low)
      .Field("fps_full", &T::fps_full)
      .Field("fps_count", &T::fps_count)
      .Field("lab_fps", &T::lab_fps)
      .Method("DrawFPS", &T::DrawFPS)
      .Method("StartLowFPS", &T::StartLowFPS);
}
ENG_DEFINE_COMPONENT(sc_fps)
