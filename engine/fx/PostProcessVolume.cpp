/*
 * Registers the post-processing volume and keeps its weight within 0 to 1.
 */
#include "engine/fx/PostProcessVolume.h"

#include "engine/math/Mathf.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

GRIMHOLD_COMPONENT(PostProcessVolume, "PostProcessVolume",
                   t.Custom("weight", [](PostProcessVolume& p, const nlohmann::json& v, FieldContext& ctx) {
                       float w = p.weight();
                       FieldCodec<float>::Read(v, w, ctx);
                       // The template value takes the same path as a runtime change, so an
                       // authored 1.5 is stored as 1.
                       p.set_weight(w);
                   }))

void PostProcessVolume::set_weight(float weight) {
    weight_ = Mathf::Clamp01(weight);
}

}  // namespace engine
