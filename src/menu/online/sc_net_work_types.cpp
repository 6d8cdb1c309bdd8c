// Type descriptions of the connection logic, compiled once here.
#include "engine/core/fields.h"
#include "menu/online/sc_net_work.h"

void ClassBanList::Reflect(eng::TypeBuilder<ClassBanList>& t) {
  t.Field("name", &ClassBanList::name).Field("id", &ClassBanList::id);
}
ENG_DEFINE_RECORD(ClassBanList)

void sc_net_work::Reflect(eng::TypeBuilder<sc_net_work>& t) {
  t.Field("admin", &sc_net_work::admin)
      .Field("color_network", &sc_net_work::color_network)
      .Field("ban_list", &sc_net_work::ban_list);
}
ENG_DEFINE_COMPONENT(sc_net_work)
