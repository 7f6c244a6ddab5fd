/*
 * Puts the engine's own audio, animation and UI components into ComponentRegistry in one call,
 * which must run before Create is asked for them by name, since Create returns null for an unknown
 * name.
 */
#pragma once

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TabGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

// The engine's components that prefab files may name, under their class names.
inline void RegisterEngineComponents() {
    // A second call changes nothing, because Register returns early for a known pair of name and
    // type.
    RegisterComponents<AudioSource, Button, CanvasGroup, GridLayout, HitSwitch, HorizontalLayout, Image, LayoutElement, Mask,
                       RectClip, ScrollView, SkeletonGraphic, TabGroup, Text, Toggle, VerticalLayout>();
}

}  // namespace engine
