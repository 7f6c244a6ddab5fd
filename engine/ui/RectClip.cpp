/*
 * Registers the component in its object's canvas node on creation and unregisters it on
 * destruction.
 */
#include "engine/ui/RectClip.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectClip::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).rectClip = this; }

void RectClip::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

}  // namespace engine
