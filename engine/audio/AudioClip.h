#pragma once

#include <memory>
#include <string>

#include "engine/resource/ComponentRegistry.h"

namespace engine {

class AudioClip;
// Clips are shared assets: sources and tables hold them by shared pointer.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound asset. Headless it carries only what playback bookkeeping needs: a
// name (the last part of its resource path), the path itself (for a backend
// that loads the sound) and its length in seconds.
class AudioClip {
  public:
    AudioClip(std::string name, float length, std::string path = {});

    // A clip made in code (tests, generated sounds); lengths below 0 count as 0.
    static AudioClipPtr Create(std::string name, float length, std::string path = {});

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float length() const { return length_; }

  private:
    friend class AudioClips;  // a clip list read later may give the length
    std::string name_;
    std::string path_;
    float length_;
};

// Template fields holding a clip name it by resource path ("200_Sound/BGM_Lobby");
// null leaves the field empty.
template <>
struct FieldCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& v, AudioClipPtr& out, FieldContext& ctx);
};

}  // namespace engine
