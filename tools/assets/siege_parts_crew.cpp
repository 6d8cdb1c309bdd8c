// The network parts of a crewed siege engine: online it is an object of the room whose view
// streams its state (sc_siege_network); offline both remove themselves.
#include "siege_internal.h"

namespace assets::siege {

void AddStream(Obj& root) {
  root.components.push_back(Component("NetworkView", {{"send_rate", 10.0}}));
  root.components.push_back(Component("sc_siege_network"));
}

}  // namespace assets::siege
