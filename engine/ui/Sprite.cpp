#include "engine/ui/Sprite.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/ImGuiLayer.h"

namespace engine {
namespace {
// GL exists exactly when the ImGui layer has uploaded its font atlas; headless it has not.
bool HasGL() {
  ImGuiLayer* layer = ImGuiLayer::Current();
  return layer && layer->atlasTexture() != 0;
}
} // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Sprite: cannot load " + path + ": " + stbi_failure_reason());
    return nullptr;
  }
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return FromPixels(w, h, std::move(px));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Sprite: pixel buffer does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->width_ = width;
  s->height_ = height;
  s->pixels_ = std::move(rgba);
  return s;
}

Sprite::~Sprite() {
  // A texture of an earlier context went with that context.
  if (texture_ && HasGL() && generation_ == ImGuiLayer::Generation())
    glDeleteTextures(1, &texture_);
}

void Sprite::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) {
    Log::Error("Sprite: SetPixels with a different size ignored");
    return;
  }
  pixels_ = std::move(rgba);
  dirty_ = true;
}

uint32_t Sprite::TextureId() {
  // A sprite kept across graphics devices (a cache outliving a runtime) uploads itself again.
  if (generation_ != ImGuiLayer::Generation()) {
    texture_ = 0;
    dirty_ = true;
  }
  if (!dirty_) return texture_;
  if (!HasGL()) return 0;
  generation_ = ImGuiLayer::Generation();
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels_.data());
  // Icons are drawn well below their file size on small screens: mipmaps keep them smooth.
  glGenerateMipmap(GL_TEXTURE_2D);
  dirty_ = false;
  return texture_;
}

} // namespace engine
