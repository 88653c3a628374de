/*
 * Keeps sprites in one process-wide map, where file paths and caller-chosen keys share the same
 * namespace; Get is GetOrMake with a file loader as its maker.
 */
#include "engine/ui/SpriteCache.h"

#include <map>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/render/AssetPaths.h"

namespace engine {
namespace {
// The std::less<> comparator lets find take a string_view without building a string.
std::map<std::string, SpritePtr, std::less<>>& Cache() {
  static std::map<std::string, SpritePtr, std::less<>> cache;
  return cache;
}
const bool kRegistered = ProcessState::Register("ui.SpriteCache", [] { SpriteCache::Clear(); });
} // namespace

SpritePtr SpriteCache::GetOrMake(std::string_view key, const std::function<SpritePtr()>& make) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  SpritePtr sprite = make();
  // The key is copied into a string because the caller's view may not outlive the call.
  cache.emplace(std::string(key), sprite);
  return sprite;
}

SpritePtr SpriteCache::Get(std::string_view relativePath) {
  return GetOrMake(relativePath, [&] { return Sprite::Load(AssetPaths::Resolve(relativePath)); });
}

void SpriteCache::Clear() {
  Cache().clear();
}

} // namespace engine
