#pragma once
// AudioClip: a sound loaded from an OGG or WAV file. Clips are shared and
// cached by path, so every source asking for "sounds/button.ogg" plays the one
// decoded copy. Effects are decoded into memory; music may be streamed.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
  enum class LoadType {
    /// Decoded at load: any number may play at once (effects).
    DecompressOnLoad,
    /// Read from the file while playing: one at a time, for long music.
    Streaming,
  };

  /// The clip at `path`, from the cache when already loaded. Returns nullptr (and logs) when the
  /// file is missing or cannot be decoded. While audio is muted the file is only checked to exist
  /// and the clip is decoded once an output is open.
  static std::shared_ptr<AudioClip> Load(const std::string& path,
                                         LoadType type = LoadType::DecompressOnLoad);
  /// Drops the cache's entries; clips still held elsewhere keep working.
  static void ClearCache();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  LoadType loadType() const { return type_; }
  /// Decoded sample data (or an open stream) is ready to play.
  bool isLoaded() const;
  /// The file is not there yet but on its way (a web page's package after its first frame,
  /// engine/platform/AssetFile.h): Load made the clip anyway, and it decodes once it is in.
  bool arriving() const;
  /// Length in seconds of a decoded clip; 0 when not decoded or streamed.
  float length() const;

  struct Data; // the mixer's objects, kept out of this header
  /// Engine-internal: the mixer data, decoding it first if an output is open.
  Data* data();
  /// Engine-internal: frees the decoded data before the output closes; a later play decodes again.
  void ReleaseData();

private:
  AudioClip(std::string path, LoadType type);
  std::string path_;
  LoadType type_;
  std::unique_ptr<Data> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
