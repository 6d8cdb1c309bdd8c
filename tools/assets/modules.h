#pragma once
// Each module's entry points; the registry in modules.cpp lists them with their folders.
#include "assets.h"

namespace assets {

bool RunShapes(const Context& c);
bool RunFigures(const Context& c);
bool RunClips(const Context& c);
bool RunHorse(const Context& c);
bool RunWeapons(const Context& c);
bool RunSiege(const Context& c);
bool RunSiegeOld(const Context& c);
bool RunTerrain(const Context& c);
bool RunBattle(const Context& c);

void LinkFigures(sc_info& info);
void LinkHorse(sc_info& info);
void LinkWeapons(sc_info& info);
void LinkSiege(sc_info& info);
void LinkGlobalMap(sc_info& info);

}  // namespace assets
