/*
 * Keeps one process-wide table of clips and one of listed lengths, both keyed by full resource
 * path. Load answers from the clip table or makes a clip with the listed length, after trying the
 * default list once. LoadList checks a text asset's shape and hands it to ReadList, which fills
 * the length table and corrects clips already made, so lists and clips may arrive in either order.
 */
#include "engine/audio/AudioClips.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

namespace engine {
namespace {

struct Registry {
    // Held as non-const so that ReadList can still change a length; callers only get pointers to
    // const.
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::unordered_map<std::string, float> lengths;
    std::unordered_set<std::string> reportedUnlisted;
    bool defaultListTried = false;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// "200_Sound/BGM_Lobby" has its last slash at index 9, so the name starts at 10: "BGM_Lobby". A
// path without a slash is its own name.
std::string NameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void TryDefaultList() {
    Registry& r = State();
    if (r.defaultListTried) return;
    // Set before the lookup so that a missing list is not searched for again on each Load.
    r.defaultListTried = true;
    if (TextAssets::Find(AudioClips::kDefaultList)) AudioClips::LoadList(AudioClips::kDefaultList);
}

}  // namespace

AudioClipPtr AudioClips::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    TryDefaultList();
    Registry& r = State();
    std::string key(path);
    if (auto it = r.clips.find(key); it != r.clips.end()) return it->second;
    float length = 0.0f;
    if (auto it = r.lengths.find(key); it != r.lengths.end()) {
        length = it->second;
    } else if (r.reportedUnlisted.insert(key).second) {
        Log::Warning("audio clip '" + key + "' is in no clip list; it plays as 0 seconds long");
    }
    auto clip = std::make_shared<AudioClip>(NameOf(path), length, key);
    r.clips.emplace(key, clip);
    return clip;
}

bool AudioClips::LoadList(std::string_view resourcePath) {
    std::optional<std::string> text = TextAssets::Load(resourcePath);
    if (!text) {
        Log::Error("clip list not found: " + std::string(resourcePath));
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded()) {
        Log::Error("clip list " + std::string(resourcePath) + ": malformed JSON");
        return false;
    }
    if (!list.is_object() || !list.contains("clips") || !list["clips"].is_array()) {
        Log::Error("clip list " + std::string(resourcePath) + ": expected {\"clips\": [...]}");
        return false;
    }
    // Entries that ReadList skips do not change the result: true means that the list had the right
    // shape.
    ReadList(list, resourcePath);
    return true;
}

int AudioClips::ReadList(const nlohmann::json& list, std::string_view source) {
    Registry& r = State();
    // Takes either the wrapping object or a bare array; an object without "clips" falls through to
    // the array check and is refused.
    const nlohmann::json* entries = list.is_object() && list.contains("clips") ? &list["clips"] : &list;
    if (!entries->is_array()) {
        Log::Error("clip list " + std::string(source) + ": expected an array of clips");
        return 0;
    }
    int taken = 0;
    for (size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& e = (*entries)[i];
        std::string where = "clip list " + std::string(source) + ": entry " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("path") || !e["path"].is_string() ||
            e["path"].get<std::string>().empty()) {
            Log::Error(where + "needs a \"path\"");
            continue;
        }
        if (!e.contains("length") || !e["length"].is_number() || e["length"].get<float>() < 0.0f) {
            Log::Error(where + "needs a \"length\" of 0 seconds or more");
            continue;
        }
        std::string path = e["path"].get<std::string>();
        float length = e["length"].get<float>();
        // The entry read last wins, within a list and across lists.
        r.lengths[path] = length;
        // Holders share this object, so a source playing the clip sees the new length at its next
        // Advance.
        if (auto it = r.clips.find(path); it != r.clips.end()) it->second->length_ = length;
        ++taken;
    }
    return taken;
}

// Loading a path again after this makes a new clip object, and lists read later no longer reach
// the old one.
void AudioClips::Clear() {
    Registry& r = State();
    r.clips.clear();
    r.lengths.clear();
    r.reportedUnlisted.clear();
    r.defaultListTried = false;
}

}  // namespace engine
