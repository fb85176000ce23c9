/*
 * Registers the line's template fields and gives bounds-checked access to its points. The list has
 * to be long enough before points are written one by one, since SetPosition never grows it.
 */
#include "engine/fx/LineRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

struct LineRendererFields {
    static void Register(ComponentTypeBuilder<LineRenderer>& t) {
        t.Field("positions", &LineRenderer::positions_)
            .Field("startWidth", &LineRenderer::startWidth_)
            .Field("endWidth", &LineRenderer::endWidth_)
            .Field("startColor", &LineRenderer::startColor_)
            .Field("endColor", &LineRenderer::endColor_);
    }
};

GRIMHOLD_COMPONENT(LineRenderer, "LineRenderer", LineRendererFields::Register(t))

void LineRenderer::set_positionCount(int count) {
    // A negative count empties the list. Without the clamp, -1 would turn into a huge size_t and
    // the resize would throw.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // The test is done on the signed index, before the cast. With 2 points, indexes 0 and 1 pass
    // and 2 is refused.
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + gameObject().name() + "': no point " + std::to_string(index) +
                   " of " + std::to_string(positionCount()));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + gameObject().name() + "': no point " + std::to_string(index) +
                   " of " + std::to_string(positionCount()));
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

}  // namespace engine
