#pragma once

namespace engine {

// The camera a pointer event was seen through. The canvas is drawn as an overlay, so the press
// camera is always null; the game still passes it back into the coordinate conversions.
class Camera {};

}  // namespace engine
