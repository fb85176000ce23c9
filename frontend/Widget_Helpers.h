#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// The small null-safe steps every screen takes on its template's objects: a
// reference the template left empty (or an object already destroyed) is
// passed over, never dereferenced.
namespace widgets {

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

inline void Set_Text(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

inline void Tint(const engine::Ref<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* i = image.Get()) i->set_color(color);
}

// Sets the named sprite of a sheet, at the sprite's own size when asked; a
// name the sheet lacks logs one warning and leaves the image as it was.
inline void Sprite_From(const engine::Ref<engine::Image>& image,
                        const std::unordered_map<std::string, engine::Sprite>& sheet, const std::string& name,
                        bool native_size) {
    engine::Image* i = image.Get();
    if (!i) return;
    auto found = sheet.find(name);
    if (found == sheet.end()) {
        engine::Log::Warning("no sprite \"" + name + "\"");
        return;
    }
    i->set_sprite(found->second);
    if (native_size) i->SetNativeSize();
}

}  // namespace widgets
