// Type descriptions of the types in network.h, compiled once here.
#include "engine/core/fields.h"
#include "engine/net/network.h"

namespace eng {

void NetworkView::Reflect(TypeBuilder<NetworkView>& t) {
  t.Field("view_id", &NetworkView::view_id)
      .Field("owner_actor", &NetworkView::owner_actor)
      .Field("send_rate", &NetworkView::send_rate)
      .Field("reliable_stream", &NetworkView::reliable_stream)
      .Field("observed", &NetworkView::observed);
}
ENG_DEFINE_COMPONENT(NetworkView)

}  // namespace eng
