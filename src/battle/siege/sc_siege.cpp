// The crew seats of a siege engine.
#include "battle/siege/sc_siege.h"

#include "engine/core/fields.h"

void sc_siege::UpdatePlaces() {}
void sc_siege::SetOwner() {}
void sc_siege::SetViewID(eng::NetworkView*, int) {}
void sc_siege::SetViewIDNet(int, int) {}

void sc_siege::ClassPlace::Reflect(eng::TypeBuilder<ClassPlace>&) {}
ENG_DEFINE_RECORD(sc_siege::ClassPlace)
void sc_siege::Reflect(eng::TypeBuilder<sc_siege>&) {}
ENG_DEFINE_COMPONENT(sc_siege)
