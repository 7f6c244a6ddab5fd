/*
 * Fills the graphic slot of its object's canvas node on creation and gives it up on destruction.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).graphic = this; }

void Graphic::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

}  // namespace engine
