/*
 * Enrols the group in its object's canvas node on creation and withdraws it on destruction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasGroup::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).group = this; }

void CanvasGroup::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

}  // namespace engine
