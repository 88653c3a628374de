#pragma once
// Engine-internal helpers of the graphics device shared with the renderer.

#include <cstdint>

namespace engine {

class GraphicsDevice;

/// Identifies the device's GL context (0 without one): GPU objects are tied to it.
uint64_t ContextSerial(const GraphicsDevice& device);
/// Pixels per point of a virtual (offscreen or headless) screen of that size.
float VirtualDpi(int width, int height);

} // namespace engine
