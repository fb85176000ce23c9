#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clip registry: clips by resource path, made once and shared. There are no
// sound files headless, so a clip's length comes from a clip list, a text asset
//   {"clips": [{"path": "200_Sound/BGM_Lobby", "length": 92.5}, ...]}
// The list at kDefaultList is read on first use when it exists; others are read
// with LoadList. A clip that no list names has length 0 (a one-shot of it ends
// at the next frame) and is reported once.
class AudioClips {
  public:
    static constexpr std::string_view kDefaultList = "AudioClipList";

    // The clip at path; nullptr for an empty path.
    static AudioClipPtr Load(std::string_view path);

    // Reads the clip list at a resource path; false (logged) when it is missing
    // or malformed. Lengths it gives also reach clips already made.
    static bool LoadList(std::string_view resourcePath);
    // Reads a parsed clip list; bad entries are logged against `source` and
    // skipped. Returns the number of entries taken.
    static int ReadList(const nlohmann::json& list, std::string_view source);

    // Forgets every clip and list (tests); clips already handed out stay valid.
    static void Clear();
};

}  // namespace engine
