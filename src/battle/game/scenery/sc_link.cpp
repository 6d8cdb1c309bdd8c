/*
 * Hands configured web addresses to the device: one component picks from a list by number, the
 * other holds a single link and does nothing while it is empty.
 */
#include "battle/game/scenery/sc_link.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"

void sc_link::OpenURL(int index) {
  // The sign is tested before the cast, since -1 would become a huge unsigned index.
  if (index < 0 || index >= static_cast<int>(link.size())) {
    eng::LogError("sc_link.OpenURL on " + eng::DumpName(gameObject()) + ": no link " + std::to_string(index) + " of " +
                  std::to_string(link.size()));
    return;
  }
  eng::Device::OpenUrl(link[static_cast<size_t>(index)]);
}

void sc_link::Reflect(eng::TypeBuilder<sc_link>& t) {
  t.Field("link", &sc_link::link).Method("OpenURL", &sc_link::OpenURL);
}
ENG_DEFINE_COMPONENT(sc_link)

void sc_link_simple::OpenURL() {
  if (!link.empty()) eng::Device::OpenUrl(link);
}

void sc_link_simple::Reflect(eng::TypeBuilder<sc_link_simple>& t) {
  t.Field("link", &sc_link_simple::link).Method("OpenURL", &sc_link_simple::OpenURL);
}
ENG_DEFINE_COMPONENT(sc_link_simple)
