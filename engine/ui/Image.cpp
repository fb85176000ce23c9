/*
 * Holds the sprite and fill settings of a drawn image and reads them from component data. A sprite
 * arrives either from code through SetSprite or from JSON through ReadSprite, and both look it up
 * by name on a loaded SpriteSheet. A failed lookup leaves the earlier sprite in place on either
 * path. Numeric and enum settings are registered with their setters, so loaded values pass the
 * same checks as values set in code.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Image::set_fillAmount(float amount) {
    // NaN is caught first because it compares false with both bounds and could pass through a
    // clamp.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

bool Image::SetSprite(std::string_view sheetPath, std::string_view name) {
    auto sheet = SpriteSheet::Load(sheetPath);
    if (!sheet) return false;
    const Sprite* s = sheet->Find(name);
    if (!s) {
        Log::Error("sprite sheet " + std::string(sheetPath) + " has no sprite \"" + std::string(name) + "\"");
        return false;
    }
    // The sprite is copied out of the sheet, so the image does not depend on the local sheet
    // handle after returning.
    sprite_ = *s;
    return true;
}

void Image::SetNativeSize() {
    // An image without a sprite keeps the size it has.
    if (sprite_.empty()) return;
    // Only the size of the sprite's rectangle is used; its position on the sheet plays no part.
    rectTransform().set_sizeDelta(sprite_.rect.size());
}

namespace {

// "sprite": {"sheet": "101_Image/SpritePacker_UI", "name": "icon_coin"}, a plain
// name (resolved by the game's own sprite maps), or null for none.
void ReadSprite(Image& image, const nlohmann::json& v, FieldContext& ctx) {
    if (v.is_null()) {
        image.set_sprite({});
    } else if (v.is_string()) {
        // The name is stored as given with an empty sheet path. Nothing is looked up here, so an
        // unknown name raises no error at this point.
        image.set_sprite(Sprite{"", v.get<std::string>(), {}});
    } else if (v.is_object() && v.contains("sheet") && v["sheet"].is_string() && v.contains("name") &&
               v["name"].is_string()) {
        // The condition above tests contains before indexing, because operator[] on a const JSON
        // object requires the key to exist.
        std::string sheetPath = v["sheet"].get<std::string>();
        std::string name = v["name"].get<std::string>();
        // This is the same lookup as in SetSprite, but failures are reported through ctx,
        // alongside the other errors of the data being read.
        auto sheet = SpriteSheet::Load(sheetPath);
        if (!sheet) {
            ctx.Error("sprite sheet \"" + sheetPath + "\" not found");
            return;
        }
        const Sprite* s = sheet->Find(name);
        if (!s)
            ctx.Error("sprite sheet \"" + sheetPath + "\" has no sprite \"" + name + "\"");
        else
            image.set_sprite(*s);
    } else {
        ctx.Error("expected a sprite name or {\"sheet\": \"...\", \"name\": \"...\"}");
    }
}

}  // namespace

namespace uf = ui_fields;
// A fillAmount of 1.5 in the data is stored as 1 because it goes through set_fillAmount.
GRIMHOLD_COMPONENT(
    Image, "Image",
    t.Custom("sprite", ReadSprite)
        .Custom("color", uf::Property<Color, Image>(&Image::color, &Image::set_color))
        // "type" itself names the component in a template, so the image type goes by another name.
        .Custom("imageType", uf::EnumProperty<Image::Type, Image>(&Image::type, &Image::set_type,
                                                                  {{"Simple", Image::Type::Simple},
                                                                   {"Sliced", Image::Type::Sliced},
                                                                   {"Tiled", Image::Type::Tiled},
                                                                   {"Filled", Image::Type::Filled}}))
        .Custom("fillAmount", uf::Property<float, Image>(&Image::fillAmount, &Image::set_fillAmount))
        .Custom("fillMethod",
                uf::EnumProperty<Image::FillMethod, Image>(&Image::fillMethod, &Image::set_fillMethod,
                                                           {{"Horizontal", Image::FillMethod::Horizontal},
                                                            {"Vertical", Image::FillMethod::Vertical},
                                                            {"Radial90", Image::FillMethod::Radial90},
                                                            {"Radial180", Image::FillMethod::Radial180},
                                                            {"Radial360", Image::FillMethod::Radial360}}))
        .Custom("fillOrigin", uf::Property<int, Image>(&Image::fillOrigin, &Image::set_fillOrigin))
        .Custom("fillClockwise", uf::Property<bool, Image>(&Image::fillClockwise, &Image::set_fillClockwise))
        .Custom("raycastTarget", uf::Property<bool, Image>(&Image::raycastTarget, &Image::set_raycastTarget)))

}  // namespace engine
