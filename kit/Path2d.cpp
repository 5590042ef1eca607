#include "kit/Path2d.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace kit {

void Path2d::moveTo(const Vec2f& p)
{
    segments.push_back(SegmentType::Move);
    points.push_back(p);
}

void Path2d::lineTo(const Vec2f& p)
{
    if (points.empty())
        moveTo(Vec2f(0.0f, 0.0f));
    segments.push_back(SegmentType::Line);
    points.push_back(p);
}

void Path2d::curveTo(const Vec2f& control1, const Vec2f& control2, const Vec2f& end)
{
    if (points.empty())
        moveTo(Vec2f(0.0f, 0.0f));
    segments.push_back(SegmentType::Cubic);
    points.push_back(control1);
    points.push_back(control2);
    points.push_back(end);
}

void Path2d::close()
{
    segments.push_back(SegmentType::Close);
}

void Path2d::clear()
{
    segments.clear();
    points.clear();
}

namespace {

float distance(const Vec2f& a, const Vec2f& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

Vec2f cubicPoint(const Vec2f& p0, const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, float t)
{
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

} // namespace

int cubicSegmentCount(const Vec2f& p0, const Vec2f& p1, const Vec2f& p2, const Vec2f& p3,
                      float approximationScale)
{
    const float length = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    const float wanted = std::ceil(length * approximationScale);
    // NaN or tiny curves still get the minimum; huge ones are capped.
    if (!(wanted > 8.0f))
        return 8;
    return wanted > 64.0f ? 64 : static_cast<int>(wanted);
}

std::vector<Polyline> flatten(const Path2d& path, float approximationScale)
{
    std::vector<Polyline> contours;
    size_t p = 0;
    for (Path2d::SegmentType type : path.segments) {
        switch (type) {
        case Path2d::SegmentType::Move:
            contours.push_back({{path.points[p++]}, false});
            break;
        case Path2d::SegmentType::Line:
            contours.back().points.push_back(path.points[p++]);
            break;
        case Path2d::SegmentType::Cubic: {
            const Vec2f p0 = contours.back().points.back();
            const Vec2f &p1 = path.points[p], &p2 = path.points[p + 1], &p3 = path.points[p + 2];
            const int n = cubicSegmentCount(p0, p1, p2, p3, approximationScale);
            for (int i = 1; i < n; ++i)
                contours.back().points.push_back(cubicPoint(p0, p1, p2, p3, float(i) / n));
            contours.back().points.push_back(p3); // the end point exactly
            p += 3;
            break;
        }
        case Path2d::SegmentType::Close:
            if (!contours.empty())
                contours.back().closed = true;
            break;
        }
    }
    return contours;
}

namespace {

struct TessState {
    std::vector<Vec2f> triangles;
    std::deque<std::array<GLdouble, 3>> vertices; // stable addresses for the tessellator
    GLenum error = 0;
};

void tessBegin(GLenum, void*) {}
void tessEdgeFlag(GLboolean, void*) {} // registering it makes GLU emit plain triangles
void tessEnd(void*) {}

void tessVertex(void* vertex, void* data)
{
    const GLdouble* v = static_cast<const GLdouble*>(vertex);
    static_cast<TessState*>(data)->triangles.push_back(
        Vec2f(static_cast<float>(v[0]), static_cast<float>(v[1])));
}

void tessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    TessState* state = static_cast<TessState*>(data);
    state->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = state->vertices.back().data();
}

void tessError(GLenum error, void* data)
{
    static_cast<TessState*>(data)->error = error;
}

} // namespace

std::vector<Vec2f> tessellateEvenOdd(const std::vector<Polyline>& contours)
{
    TessState state;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return {};
    using Callback = void (*)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(tessBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(tessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(tessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(tessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(tessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(tessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    for (const Polyline& contour : contours)
        for (const Vec2f& p : contour.points)
            state.vertices.push_back({p.x, p.y, 0.0});

    gluTessBeginPolygon(tess, &state);
    size_t v = 0;
    for (const Polyline& contour : contours) {
        gluTessBeginContour(tess);
        for (size_t i = 0; i < contour.points.size(); ++i, ++v)
            gluTessVertex(tess, state.vertices[v].data(), state.vertices[v].data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (state.error != 0)
        return {};
    return state.triangles;
}

} // namespace kit
