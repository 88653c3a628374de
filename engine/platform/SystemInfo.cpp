#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::optional<std::string> SystemInfo::UserDataFolder(const std::string& organisation,
                                                      const std::string& application) {
#if defined(__linux__) && !defined(__ANDROID__)
  // An empty or relative XDG_DATA_HOME counts as unset (the folder is then under
  // $HOME/.local/share); SDL would take an empty one as the filesystem root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/')
    unsetenv("XDG_DATA_HOME");
#endif
  char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str());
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
