#pragma once

// Private to engine/physics: template fields of the physics components go through their setters, so a
// loaded value is checked and reaches a registered body like any other change.

#include <functional>
#include <memory>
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

// A reference to a component of the same template ({"ref": "path"}), handed to the setter once the
// whole template exists. Both steps are deferred, in order: the codec resolves the path, then the
// setter receives what it found (nothing when the path was missing).
template <typename T, typename C, typename Owner>
std::function<void(T&, const nlohmann::json&, FieldContext&)> Reference(void (Owner::*set)(C*)) {
    return [set](T& c, const nlohmann::json& json, FieldContext& ctx) {
        auto found = std::make_shared<Ref<C>>();
        FieldCodec<Ref<C>>::Read(json, *found, ctx);
        Ref<T> self(&c);
        ctx.Defer([self, found, set] {
            if (T* owner = self.Get(); owner && found->Get()) (owner->*set)(found->Get());
        });
    };
}

}  // namespace engine::physics_fields
