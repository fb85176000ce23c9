#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The engine is left-handed (Y up, +Z forward) and Recast/Detour right-handed
// (Y up). Mirroring Z maps one onto the other; every point and direction that
// crosses the boundary goes through here. Mirroring also turns a triangle's
// winding round, which the mesh builder corrects for.
struct NavCoords {
    static void ToDetour(const Vector3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = -v.z;
    }
    static Vector3 FromDetour(const float* p) { return {p[0], p[1], -p[2]}; }
};

}  // namespace engine
