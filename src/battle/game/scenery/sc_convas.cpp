/*
 * Describes the canvas's button list under the name "buttons"; nothing here runs per frame.
 */
#include "battle/game/scenery/sc_convas.h"

#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"

void sc_convas::Reflect(eng::TypeBuilder<sc_convas>& t) { t.Field("buttons", &sc_convas::buttons); }
ENG_DEFINE_COMPONENT(sc_convas)
