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

// Encodes and writes a PNG; empty when it is whole on disk, else the reason.
std::string WritePngFile(const std::string& path, int w, int h, const unsigned char* rgba) {
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba, w * 4)) return "encoding failed";
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return WriteWholeFile(path, png);
}

} // namespace

bool Renderer::Impl::ReadPixels(int w, int h, std::vector<unsigned char>& out) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows run bottom-up; PNG rows top-down. The surface's alpha is not what the player sees.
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
  if (const std::string problem = WritePngFile(path, w, h, rgba.data()); !problem.empty()) {
    Log::Error("picture: cannot write " + path + ": " + problem);
    return false;
  }
  return true;
}

bool Renderer::Impl::Capture(const std::string& path) {
  const int w = device->width(), h = device->height();
  std::vector<unsigned char> flipped;
  if (!ReadPixels(w, h, flipped)) {
    Log::Error("screenshot: reading the frame failed");
    return false;
  }
  if (const std::string problem = WritePngFile(path, w, h, flipped.data()); !problem.empty()) {
    Log::Error("screenshot: cannot write " + path + ": " + problem);
    return false;
  }
  Log::Info("screenshot written: " + path);
  return true;
}

} // namespace engine
