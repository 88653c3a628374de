#include "engine/render/internal/RendererImpl.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

bool Renderer::Impl::ReadPixels(int w, int h, std::vector<unsigned char>& out) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.assign(px.size(), 0);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    unsigned char* dst = &out[static_cast<size_t>(h - 1 - y) * row];
    std::copy_n(&px[static_cast<size_t>(y) * row], row, dst);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
  return true;
}

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  if (w < 1 || h < 1 || rgba.size() != size_t(w) * size_t(h) * 4) return false;
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

bool Renderer::Impl::Capture(const std::string& path) {
  const int w = device->width(), h = device->height();
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("screenshot: reading the frame failed");
    return false;
  }
  // GL rows run bottom-up; PNG rows top-down. The surface's alpha is not what the player sees.
  std::vector<unsigned char> flipped(px.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    unsigned char* dst = &flipped[static_cast<size_t>(h - 1 - y) * row];
    std::copy_n(&px[static_cast<size_t>(y) * row], row, dst);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  Log::Info("screenshot written: " + path);
  return true;
}

} // namespace engine
