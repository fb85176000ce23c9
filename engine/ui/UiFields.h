#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

// Template field readers for the interface components, whose settings go
// through setters (clamping, re-layout) rather than straight into members.
namespace engine::ui_fields {

// Reads a value of type F and hands it to the setter; on a bad value the
// current value is kept (the reader has already logged the error).
template <typename F, typename T, typename Get, typename Set>
auto Property(Get get, Set set) {
    return [get, set](T& c, const nlohmann::json& v, FieldContext& ctx) {
        F value = std::invoke(get, c);
        FieldCodec<F>::Read(v, value, ctx);
        std::invoke(set, c, value);
    };
}

// A reference to another object of the template: resolved once the whole tree
// exists, then handed to the setter.
template <typename R, typename T, typename Set>
auto RefProperty(Set set) {
    return [set](T& c, const nlohmann::json& v, FieldContext& ctx) {
        auto slot = std::make_shared<R>();
        FieldCodec<R>::Read(v, *slot, ctx);
        // Deferred work runs in order, so this runs after the reader filled the slot.
        T* target = &c;
        ctx.Defer([slot, target, set] { std::invoke(set, *target, *slot); });
    };
}

// An enumeration written as its member name ("MiddleCenter") or its number.
template <typename E, typename T, typename Get, typename Set>
auto EnumProperty(Get get, Set set, std::vector<std::pair<std::string, E>> names) {
    return [get, set, names](T& c, const nlohmann::json& v, FieldContext& ctx) {
        E value = std::invoke(get, c);
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            bool found = false;
            for (const auto& [name, e] : names)
                if (name == s) {
                    value = e;
                    found = true;
                }
            if (!found) {
                ctx.Error("unknown value \"" + s + "\"");
                return;
            }
        } else if (v.is_number_integer() && v.get<int>() >= 0 &&
                   v.get<int>() < static_cast<int>(names.size())) {
            value = static_cast<E>(v.get<int>());
        } else {
            ctx.Error("expected one of the value names or a whole number from 0 to " +
                      std::to_string(names.size() - 1));
            return;
        }
        std::invoke(set, c, value);
    };
}

std::vector<std::pair<std::string, TextAnchor>> TextAnchorNames();

// Padding as [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
bool ReadRectOffset(const nlohmann::json& v, RectOffset& out, FieldContext& ctx);

template <typename T, typename Get, typename Set>
auto PaddingProperty(Get get, Set set) {
    return [get, set](T& c, const nlohmann::json& v, FieldContext& ctx) {
        RectOffset value = std::invoke(get, c);
        if (ReadRectOffset(v, value, ctx)) std::invoke(set, c, value);
    };
}

}  // namespace engine::ui_fields
