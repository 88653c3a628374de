/*
 * Wraps SDL's system queries, copying each result into standard strings before freeing SDL's
 * memory, so callers own what they get.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> SystemInfo::UserDataFolder(const std::string& organisation,
                                                      const std::string& application) {
  char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  // Checked first because building a std::string from null is undefined.
  if (!p) return std::nullopt;
  std::string dir = p;
  SDL_free(p);
  return dir;
}

std::string SystemInfo::ExecutableFolder() {
  // SDL_GetBasePath needs no SDL_Init and works on every platform SDL supports.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
}

std::vector<std::string> SystemInfo::PreferredLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* l = SDL_GetPreferredLocales()) {
    // The array ends at an entry with a null language; a null country leaves just "en".
    for (SDL_Locale* it = l; it->language; ++it)
      out.push_back(std::string(it->language) +
                    (it->country ? std::string("_") + it->country : ""));
    // One free releases the array and its strings together.
    SDL_free(l);
  }
  return out;
}

} // namespace engine
