#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which. Symmetric; every pair collides until told otherwise.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix();

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layers (as a mask) that layer `layer` collides with.
    uint32_t CollidesWith(int layer) const { return collides_[layer & 31]; }
    // Some layer of maskA collides with some layer of maskB.
    bool AnyCollide(uint32_t maskA, uint32_t maskB) const;

  private:
    std::array<uint32_t, 32> collides_;
};

}  // namespace engine
