#pragma once

// Private to engine/physics: template fields of the physics components go through their setters, so a
// loaded value is checked and reaches a registered body like any other change.

#include <functional>
#include <type_traits>

#include "engine/resource/ComponentRegistry.h"

namespace engine::physics_fields {

template <typename T, typename Owner, typename Got, typename Value>
std::function<void(T&, const nlohmann::json&, FieldContext&)> Property(Got (Owner::*get)() const,
                                                                       void (Owner::*set)(Value)) {
    using Stored = std::decay_t<Value>;
    return [get, set](T& c, const nlohmann::json& json, FieldContext& ctx) {
        Stored value = (c.*get)();  // a value that fails to read leaves the field as it was
        FieldCodec<Stored>::Read(json, value, ctx);
        (c.*set)(value);
    };
}

}  // namespace engine::physics_fields
