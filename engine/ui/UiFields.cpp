/*
 * Supplies the two non-template helpers of the field readers: the name list for text anchors and
 * the padding parser.
 */
#include "engine/ui/UiFields.h"

namespace engine::ui_fields {

// EnumProperty takes its numeric range from the length of this list, so nine names allow 0 to 8.
std::vector<std::pair<std::string, TextAnchor>> TextAnchorNames() {
    return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
}

bool ReadRectOffset(const nlohmann::json& v, RectOffset& out, FieldContext& ctx) {
    // Parts are read into a copy, so a bad value halfway leaves out untouched.
    RectOffset r = out;
    if (v.is_array() && v.size() == 4) {
        int* parts[4] = {&r.left, &r.right, &r.top, &r.bottom};
        for (size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number_integer()) {
                ctx.Error("padding must be whole numbers");
                return false;
            }
            *parts[i] = v[i].get<int>();
        }
    } else if (v.is_object()) {
        std::pair<const char*, int*> parts[4] = {
            {"left", &r.left}, {"right", &r.right}, {"top", &r.top}, {"bottom", &r.bottom}};
        // Members may be left out and keep their current value: {"top": 9} over 1, 2, 3, 4 (left,
        // right, top, bottom) gives 1, 2, 9, 4.
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (auto& [name, slot] : parts)
                if (it.key() == name) {
                    known = true;
                    if (!it.value().is_number_integer()) {
                        ctx.Error(std::string("padding \"") + name + "\" must be a whole number");
                        return false;
                    }
                    *slot = it.value().get<int>();
                }
            // A misspelt name fails the whole padding instead of being skipped silently.
            if (!known) {
                ctx.Error("unknown padding member \"" + it.key() + "\"");
                return false;
            }
        }
    } else {
        ctx.Error("expected padding [left, right, top, bottom]");
        return false;
    }
    out = r;
    return true;
}

}  // namespace engine::ui_fields
