/*
 * Makes the switch known to the canvas, whose raycasts consult it, until it is destroyed.
 */
#include "engine/ui/HitSwitch.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void HitSwitch::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).hitSwitch = this; }

void HitSwitch::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

}  // namespace engine
