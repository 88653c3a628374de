#pragma once
// ReadAssetFile: the one way the engine reads a file it ships with. It goes
// through SDL's RWops, which read plain files on the desktop, the preloaded
// files of the web build and, for a relative path, the assets packed into an
// Android package — so callers never open asset files themselves. None of
// these can list a folder portably: asset readers name the files they want.

#include <optional>
#include <string>

namespace engine {

/// The whole content of the file at `path` (bytes as they are), or nothing when it cannot be
/// opened or read. An empty file gives an empty string.
std::optional<std::string> ReadAssetFile(const std::string& path);

/// True when ReadAssetFile(path) would find a readable file there (a folder is not one). Reads
/// at most one byte, so it is cheap for large files too.
bool AssetFileExists(const std::string& path);

/// Marks the files under the folder `prefix` as still on their way (a page loads some of its
/// files after its first frame) or, with false, as arrived. Readers that would remember a
/// missing file ask AssetArriving first.
void SetAssetsArriving(const std::string& prefix, bool arriving);
/// True while `path` lies under a folder marked as arriving and is not there yet.
bool AssetArriving(const std::string& path);
/// How many packages of files have come in since the start (the page's later ones): readers
/// waiting for an arriving file look again when it changes. 0 where nothing arrives later.
int AssetArrivals();
/// Notes that another package of files has come in (its files are readable now).
void NoteAssetsArrived();

} // namespace engine
