#include "engine/ui/LayoutElement.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void LayoutElement::OnCreate() { Canvas::Of(GetEngine()).NodeOf(GetObject()).layoutElement = this; }

void LayoutElement::OnDestroy() { Canvas::Of(GetEngine()).Forget(GetObject(), this); }

}  // namespace engine
