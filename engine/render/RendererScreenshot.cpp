#include "engine/render/internal/RendererImpl.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {

// Writes `bytes` to `path`; empty when every byte reached the file, else the reason. A file
// left short (a full disk) is removed rather than kept as a picture that does not open.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = written ? 0 : errno;
  if (std::fflush(f) != 0 && !err) err = errno;
  if (std::fclose(f) != 0 && !err) err = errno;
  if (!written || err) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return std::strerror(err ? err : EIO);
  }
  return {};
}

} // namespace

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
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("screenshot: encoding the picture failed");
    return false;
  }
  if (const std::string problem = WriteWholeFile(path, png); !problem.empty()) {
    Log::Error("screenshot: cannot write " + path + ": " + problem);
    return false;
  }
  Log::Info("screenshot written: " + path);
  return true;
}

} // namespace engine
