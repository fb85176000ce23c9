/*
 * Constructs clips with lengths floored at 0 and turns a template's resource path into a clip from
 * the registry.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioClips.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length, std::string path)
    : name_(std::move(name)), path_(std::move(path)), length_(std::max(0.0f, length)) {}

AudioClipPtr AudioClip::Create(std::string name, float length, std::string path) {
    return std::make_shared<const AudioClip>(std::move(name), length, std::move(path));
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& v, AudioClipPtr& out, FieldContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    // A wrong type or an empty string is reported and leaves out as it was; only null clears it.
    if (!v.is_string() || v.get<std::string>().empty()) {
        ctx.Error("expected a clip's resource path");
        return;
    }
    out = AudioClips::Load(v.get<std::string>());
}

}  // namespace engine
