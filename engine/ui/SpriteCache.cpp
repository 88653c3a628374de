/*
 * Keeps one process-wide map of shared sprites, in which file paths and the keys of sprites made
 * at run time share a single namespace.
 */
#include "engine/ui/SpriteCache.h"

#include <map>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/AssetPaths.h"

namespace engine {
namespace {
// Built on the first call, so static initialisation order does not matter; std::less<> lets a
// string_view be looked up without building a string.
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
  // A null result is stored too, so a failed load is not retried until Clear.
  cache.emplace(std::string(key), sprite);
  return sprite;
}

SpritePtr SpriteCache::Get(std::string_view relativePath) {
  // Checked first, so a hit skips path resolution and the arrival check.
  if (auto it = Cache().find(relativePath); it != Cache().end()) return it->second;
  const std::string path = AssetPaths::Resolve(relativePath);
  // A picture still on its way is not remembered as missing: the next ask may find it.
  if (AssetArriving(path)) return nullptr;
  return GetOrMake(relativePath, [&] { return Sprite::Load(path); });
}

void SpriteCache::Clear() {
  // Drops only the map's references; a sprite still held elsewhere lives on.
  Cache().clear();
}

} // namespace engine
