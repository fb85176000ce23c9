/*
 * Keeps one 32-bit mask per layer and writes each change into the masks of both layers, which is
 * what keeps the matrix symmetric.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <bit>

#include "engine/math/LayerMask.h"

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() {
    collides_.fill(kAllLayers);
}

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        collides_[a] &= ~LayerBit(b);
        collides_[b] &= ~LayerBit(a);
    } else {
        collides_[a] |= LayerBit(b);
        collides_[b] |= LayerBit(a);
    }
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int a, int b) const {
    return (collides_[a & 31] & LayerBit(b)) == 0;
}

bool LayerCollisionMatrix::AnyCollide(uint32_t maskA, uint32_t maskB) const {
    // m &= m - 1 clears the lowest set bit, so a maskA of 0b1010 looks at layers 1 and 3 and then
    // stops. An empty mask on either side gives false.
    for (uint32_t m = maskA; m != 0; m &= m - 1)
        if (collides_[std::countr_zero(m)] & maskB) return true;
    return false;
}

}  // namespace engine
