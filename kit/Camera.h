#pragma once
// Orthographic camera. Implemented: bounds (left, right, bottom, top, near, far) mapped like
// glOrtho, so left..right and top..bottom land on the window's left..right and top..bottom edges
// (top may be smaller than bottom for a y-down view); a fixed view looking along -z from
// (0, 0, 0.1) towards the origin, so z = 0 lies inside any depth range that starts at 0.
// Not implemented: perspective, moving the eye.

#include <array>

namespace kit {

// Column-major 4 x 4 matrix, as glLoadMatrixf takes it.
using Matrix44 = std::array<float, 16>;

class CameraOrtho {
public:
    CameraOrtho(); // bounds -1..1 in x and y, near 0, far 1000
    CameraOrtho(float left, float right, float bottom, float top, float nearClip, float farClip);
    void setOrtho(float left, float right, float bottom, float top, float nearClip, float farClip);

    Matrix44 projectionMatrix() const; // the glOrtho matrix of the bounds
    Matrix44 viewMatrix() const;       // translation by -eye

    float left = -1.0f, right = 1.0f, bottom = -1.0f, top = 1.0f;
    float nearClip = 0.0f, farClip = 1000.0f;
    float eyeZ = 0.1f; // eye at (0, 0, eyeZ), looking at the origin
};

// Replace both the projection and the model-view matrix by the camera's (needs a GL context).
void setMatrices(const CameraOrtho& camera);
// Replace only the projection matrix; the model-view matrix stays as it is (needs a GL context).
void setProjection(const CameraOrtho& camera);

// Multiplies two column-major matrices (a * b); pure, for tests and the helpers above.
Matrix44 multiply(const Matrix44& a, const Matrix44& b);
// Applies a column-major matrix to the point (x, y, z, 1); returns the first three of the result
// divided by w.
std::array<float, 3> transformPoint(const Matrix44& m, float x, float y, float z);

} // namespace kit
