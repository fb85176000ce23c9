#include "engine/fx/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {
namespace {

// A point on the camera plane has no screen position; dividing by a tiny depth of
// the same sign sends it far off screen instead of to infinity or NaN.
constexpr float kMinDepth = 1e-6f;

// The nearest usable far plane for a near plane: strictly beyond it at any size.
float JustBeyond(float nearPlane) {
    return std::max(nearPlane + Camera::kMinNearClip, std::nextafter(nearPlane, INFINITY));
}

}  // namespace

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Transform* root : World::Current().Roots())
        for (Camera* c : root->gameObject().GetComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->Serial() < b->Serial();
    });
    return out;
}

void Camera::set_fieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::set_nearClipPlane(float distance) {
    near_ = std::max(distance, kMinNearClip);
    if (far_ <= near_) far_ = JustBeyond(near_);
}

void Camera::set_farClipPlane(float distance) {
    far_ = std::max(distance, JustBeyond(near_));
}

int Camera::pixelWidth() const {
    return std::max(1, Device::screenWidth());
}
int Camera::pixelHeight() const {
    return std::max(1, Device::screenHeight());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::forward() const {
    return transform().forward();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float w = local.z;
    if (std::fabs(w) < kMinDepth) w = std::signbit(w) ? -kMinDepth : kMinDepth;
    const float ndcX = local.x / (w * halfHeight * aspect());
    const float ndcY = local.y / (w * halfHeight);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Vector3 Camera::LocalDirectionThrough(float viewportX, float viewportY) const {
    const float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    return {(viewportX * 2.0f - 1.0f) * halfHeight * aspect(), (viewportY * 2.0f - 1.0f) * halfHeight, 1.0f};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 local = LocalDirectionThrough(viewport.x, viewport.y);
    // The local direction has z = 1, so scaling it by the near distance lands on the near plane.
    return Ray(t.position() + rotation * (local * near_), rotation * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0});
}

struct CameraFields {
    // A number within (low, high) for a field, else a load error.
    static bool ReadBetween(const nlohmann::json& v, float low, float high, FieldContext& ctx, float& out) {
        if (!v.is_number()) {
            ctx.Error("expected a number");
            return false;
        }
        const float f = v.get<float>();
        if (!(f > low && f < high)) {
            ctx.Error("out of range: " + v.dump());
            return false;
        }
        out = f;
        return true;
    }

    // The two planes may come in either order, so they are checked together once
    // the object is read; a bad pair is reported once and the far plane pushed out.
    static void CheckPlanesOnceBuilt(Camera& c, FieldContext& ctx) {
        ctx.Defer([&c, &ctx] {
            if (c.far_ > c.near_) return;
            ctx.Error("the far plane must lie beyond the near plane");
            c.set_farClipPlane(c.far_);
        });
    }

    static void Register(ComponentTypeBuilder<Camera>& t) {
        t.Custom("fieldOfView",
                 [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
                     float f;
                     if (ReadBetween(v, 0.0f, 180.0f, ctx, f)) c.set_fieldOfView(f);
                 })
            .Custom("nearClipPlane",
                    [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
                        float f;
                        if (!ReadBetween(v, 0.0f, INFINITY, ctx, f)) return;
                        c.near_ = f;
                        CheckPlanesOnceBuilt(c, ctx);
                    })
            .Custom("farClipPlane",
                    [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
                        float f;
                        if (!ReadBetween(v, 0.0f, INFINITY, ctx, f)) return;
                        c.far_ = f;
                        CheckPlanesOnceBuilt(c, ctx);
                    })
            .Custom("cullingMask",
                    [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
                        // Authored masks are signed like the engine's (-1 = every layer).
                        if (v.is_number_integer())
                            c.set_cullingMask(static_cast<uint32_t>(v.get<int64_t>()));
                        else
                            ctx.Error("expected a whole number");
                    })
            .Field("depth", &Camera::depth_);
    }
};

GRIMHOLD_COMPONENT(Camera, "Camera", CameraFields::Register(t))

}  // namespace engine
