/*
 * Looks up card sprites and rank colours by name in shared tables, with a fallback for names the
 * tables lack.
 */
#include "modes/Survival_Card_Art.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"

void Survival_Card_Art::Card_Sprite(engine::Image* image, const std::string& name, bool native_size) {
    if (!image) return;
    const auto& sprites = Link_Script::i()->Sprite_Card_Img;
    auto sprite = sprites.find(name);
    if (sprite == sprites.end()) {
        engine::Log::Warning("survival screens: no card sprite \"" + name + "\"");
        return;
    }
    image->set_sprite(sprite->second);
    if (native_size) image->SetNativeSize();
}

engine::Color Survival_Card_Art::Rank_Colour(const std::string& rank, int alpha) {
    auto colour = ALLDATA::Rank_Color.find(rank);
    const ALLDATA::Color32 c =
        colour == ALLDATA::Rank_Color.end() ? ALLDATA::Color32{255, 255, 255, 255} : colour->second;
    // Bytes become fractions of 1: alpha 128 gives about 0.5, and -1 takes the table's alpha. An
    // alpha of 0 counts as given, so the colour is fully transparent.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, (alpha < 0 ? c.a : alpha) / 255.0f};
}
