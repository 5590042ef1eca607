/*
 * Turns orthographic bounds into column-major matrices and loads them into GL's fixed-function
 * stacks. The matrix functions need no context; setMatrices and setProjection load their results,
 * and both leave GL_MODELVIEW as the current mode.
 */
#include "kit/Camera.h"

#include <GL/gl.h>

namespace kit {

CameraOrtho::CameraOrtho() = default;

CameraOrtho::CameraOrtho(float l, float r, float b, float t, float n, float f)
{
    setOrtho(l, r, b, t, n, f);
}

void CameraOrtho::setOrtho(float l, float r, float b, float t, float n, float f)
{
    left = l;
    right = r;
    bottom = b;
    top = t;
    nearClip = n;
    farClip = f;
}

// Opposite bounds must differ, as each difference is a divisor. With bottom 480 and top 0, m[5] is
// -2/480 and m[13] is 1, so y = 0 maps to 1 and y = 480 to -1.
Matrix44 CameraOrtho::projectionMatrix() const
{
    // The glOrtho matrix, column-major.
    Matrix44 m{};
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (farClip - nearClip);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farClip + nearClip) / (farClip - nearClip);
    m[15] = 1.0f;
    return m;
}

Matrix44 CameraOrtho::viewMatrix() const
{
    Matrix44 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    m[14] = -eyeZ;
    return m;
}

// Element (row, col) sits at col * 4 + row. Applied to a point, the product acts as b first, then
// a.
Matrix44 multiply(const Matrix44& a, const Matrix44& b)
{
    Matrix44 m{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[col * 4 + k];
            m[col * 4 + row] = s;
        }
    return m;
}

std::array<float, 3> transformPoint(const Matrix44& m, float x, float y, float z)
{
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void setMatrices(const CameraOrtho& camera)
{
    // The load below replaces the model-view matrix, so any earlier translation or rotation is
    // dropped.
    setProjection(camera);
    const Matrix44 view = camera.viewMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.data());
}

void setProjection(const CameraOrtho& camera)
{
    const Matrix44 projection = camera.projectionMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
}

} // namespace kit
