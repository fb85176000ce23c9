#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/LayerMask.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

// A perspective camera, headless: what it sees and how screen points map to the
// world. It looks down its transform's +Z with +Y up; its viewport is the whole
// screen of the device, so its pixel size is the screen's. Screen points are in
// pixels with the origin bottom-left; viewport points run from 0 to 1 over the
// same area. A scene may hold several cameras (a play camera and one that draws
// the weapon over it); depth orders them, lower drawn first.
//
// Template fields: "fieldOfView" (vertical, degrees, above 0 and below 180),
// "nearClipPlane" (above 0), "farClipPlane" (beyond the near plane),
// "cullingMask" (a whole number; -1 is every layer), "depth".
class Camera : public Component {
  public:
    std::string_view TypeName() const override { return "Camera"; }

    // Enabled cameras on active objects, lowest depth first (ties in creation order).
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }
    // Kept within [kMinFieldOfView, kMaxFieldOfView].
    void set_fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    // Kept above zero; the far plane is pushed out to stay beyond it.
    void set_nearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    // Kept beyond the near plane.
    void set_farClipPlane(float distance);
    uint32_t cullingMask() const { return cullingMask_; }
    void set_cullingMask(uint32_t mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Vector3 forward() const;

    // x and y in pixels from the bottom-left corner; z is the signed distance in
    // front of the camera along its forward axis (negative behind it, where x and
    // y come out mirrored, as a perspective divide gives them).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    // The same for a viewport point: (0, 0) bottom-left, (1, 1) top-right.
    Ray ViewportPointToRay(const Vector3& viewport) const;

    static constexpr float kMinFieldOfView = 0.00001f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kMinNearClip = 0.00001f;

  private:
    friend struct CameraFields;
    // Direction in camera space (+Z forward, unscaled) through a viewport point.
    Vector3 LocalDirectionThrough(float viewportX, float viewportY) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    uint32_t cullingMask_ = kAllLayers;
    float depth_ = 0.0f;
};

}  // namespace engine
