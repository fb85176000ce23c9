/*
 * Registers the Light component and ties its template fields to its members, with a reader of its
 * own only for the culling mask.
 */
#include "engine/fx/Light.h"

#include "engine/resource/ComponentRegistry.h"

namespace engine {

struct LightFields {
    static void Register(ComponentTypeBuilder<Light>& t) {
        // The number is read as signed 64-bit and cut to its low 32 bits, so -1 becomes
        // 0xFFFFFFFF. A value such as 1.0 is not an integer in JSON and is reported, leaving the
        // mask alone.
        t.Custom("cullingMask",
                 [](Light& l, const nlohmann::json& v, FieldContext& ctx) {
                     // Authored masks are signed like the engine's (-1 = every layer).
                     if (v.is_number_integer())
                         l.set_cullingMask(static_cast<uint32_t>(v.get<int64_t>()));
                     else
                         ctx.Error("expected a whole number");
                 })
            .Field("intensity", &Light::intensity_)
            .Field("color", &Light::color_)
            .Field("range", &Light::range_)
            .Field("shadows", &Light::shadows_);
    }
};

GRIMHOLD_COMPONENT(Light, "Light", LightFields::Register(t))

}  // namespace engine
