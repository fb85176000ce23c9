#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix, column-major: m[col * 4 + row], so a column is four consecutive floats. Vectors are
// columns multiplied on the right (M * v); TRS(t, r, s) applies scale, then rotation, then translation.
//
// Camera convention (as the engine's cameras use it):
//  - the world is left-handed and a camera looks down its +Z, with +Y up;
//  - camera space is the OpenGL one, right-handed and looking down -Z:
//    worldToCamera = Scale(1, 1, -1) * cameraLocalToWorld.inverse()  (see WorldToCamera);
//  - Perspective gives OpenGL clip space: after the divide x, y and z are in [-1, 1], z = -1 on the
//    near plane and +1 on the far plane, +x right, +y up;
//  - a screen point is ((ndc.x + 1) / 2 * width, (ndc.y + 1) / 2 * height), origin bottom-left.
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) {
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Projection for a vertical field of view in degrees, mapping camera space (looking down -Z)
    // to OpenGL clip space.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // The local-to-world matrix of an object at from looking at to (not a view matrix):
    // TRS(from, LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // The view matrix of a camera at position with rotation, in the convention above.
    static Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);

    float determinant() const;
    // A singular matrix has no inverse and gives zero().
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation and scale of the upper 3x3, assuming it holds no shear.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full projective transform of a point, divided by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (ignores the bottom row); the fast path for object transforms.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
// Exact element compare.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
