/*
 * Reads sprite sheets from JSON text and keeps the loaded ones in a process-wide cache keyed by
 * path. Load looks in the cache, then fetches the text and hands it to Parse, which builds a list
 * of sprites and a name index into it for Find. A broken document yields no sheet, while a broken
 * entry costs only itself.
 */
#include "engine/ui/SpriteSheet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
std::unordered_map<std::string, std::shared_ptr<const SpriteSheet>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SpriteSheet>> cache;
    return cache;
}

bool ReadRect(const nlohmann::json& v, Rect& out) {
    if (!v.is_array() || v.size() != 4) return false;
    float f[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return false;
        f[i] = v[i].get<float>();
        if (!std::isfinite(f[i])) return false;
    }
    if (f[2] < 0 || f[3] < 0) return false;
    // Written only after all four numbers pass, so a failed read leaves the caller's rectangle
    // untouched. A zero width or height is accepted.
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string path) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("sprite sheet " + path + ": malformed JSON: " + e.what());
        return nullptr;
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array()) {
        Log::Error("sprite sheet " + path + ": expected {\"image\": ..., \"sprites\": [...]}");
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = path;
    if (root.contains("image")) {
        // A wrong image entry is logged but does not reject the sheet; the image name stays empty.
        if (root["image"].is_string())
            sheet->image_ = root["image"].get<std::string>();
        else
            Log::Error("sprite sheet " + path + ": \"image\" must be a file name");
    }
    const auto& list = root["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = "sprite sheet " + path + ": sprite " + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            e["name"].get<std::string>().empty()) {
            Log::Error(where + ": needs a \"name\"");
            continue;
        }
        Sprite s{path, e["name"].get<std::string>(), {}};
        if (!e.contains("rect") || !ReadRect(e["rect"], s.rect)) {
            Log::Error(where + " (" + s.name +
                       "): \"rect\" must be [x, y, width, height] with a size of 0 or more");
            continue;
        }
        // The index is the slot the sprite is about to take. For a repeated name emplace keeps the
        // old index, so the newer sprite overwrites that slot and the order of first appearance
        // holds.
        auto [it, added] = sheet->byName_.emplace(s.name, sheet->sprites_.size());
        if (added)
            sheet->sprites_.push_back(std::move(s));
        else
            sheet->sprites_[it->second] = std::move(s);
    }
    return sheet;
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto text = TextAssets::Load(path);
    if (!text) {
        Log::Error("sprite sheet not found: " + std::string(path));
        return nullptr;
    }
    std::shared_ptr<const SpriteSheet> sheet = Parse(*text, std::string(path));
    // Failures are not cached, so a later call tries the resource again.
    if (sheet) cache[std::string(path)] = sheet;
    return sheet;
}

void SpriteSheet::ClearCache() {
    // Drops only the cache's own references; sheets still held elsewhere live on.
    Cache().clear();
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    // The pointer refers into the sheet's own list, so the caller must keep the sheet alive while
    // using it.
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace engine
