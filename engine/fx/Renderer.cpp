/*
 * Registers the Renderer component and loads its "colors" object into the renderer's own material.
 */
#include "engine/fx/Renderer.h"

#include "engine/resource/ComponentRegistry.h"

namespace engine {

GRIMHOLD_COMPONENT(Renderer, "Renderer",
                   t.Custom("colors", [](Renderer& r, const nlohmann::json& v, FieldContext& ctx) {
                       if (!v.is_object()) {
                           ctx.Error("expected {\"property\": [r, g, b, a], ...}");
                           return;
                       }
                       for (auto it = v.begin(); it != v.end(); ++it) {
                           // Reading starts from the colour the property has now, or (0, 0, 0, 0)
                           // if it has none. Properties not listed are untouched, so "_Color"
                           // stays white unless given.
                           Color c = r.material().GetColor(it.key());
                           FieldCodec<Color>::Read(it.value(), c, ctx);
                           r.material().SetColor(it.key(), c);
                       }
                   }))

}  // namespace engine
