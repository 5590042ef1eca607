/*
 * Records 2-D paths and turns them into polylines and then into triangles. A path is two parallel
 * streams, segment types and points, which flatten walks together, taking as many points as each
 * type calls for. The polylines go to a Tessellator, which feeds them to GLU; GLU answers through
 * the callbacks, which write into the Output passed as polygon data. Vertex storage must stay in
 * place from the start of a polygon to its end, because GLU holds bare pointers into it.
 */
#include "kit/Path2d.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {

void Path2d::moveTo(const Vec2f& p)
{
    segments.push_back(SegmentType::Move);
    points.push_back(p);
}

// The implied move gives the segment a contour to belong to; flatten relies on a Move coming
// before any Line or Cubic.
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

// Adds no point: flatten only marks the contour as closed, and the start point is not repeated.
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

// Evaluates the Bernstein form of the curve; the four weights add up to 1, with t = 0 giving p0
// and t = 1 giving p3.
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
    // The control polygon is never shorter than the curve, so its length serves as a cheap upper
    // bound. At scale 1, a length of 5 gives 8 segments, 29.5 gives 30 and 100 gives 64.
    const float length = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    const float wanted = std::ceil(length * approximationScale);
    // NaN or tiny curves still get the minimum; huge ones are capped.
    if (!(wanted > 8.0f))
        return 8;
    return wanted > 64.0f ? 64 : static_cast<int>(wanted);
}

void flatten(const Path2d& path, float approximationScale, std::vector<Polyline>& contours)
{
    // Every contour starts with a move (lineTo and curveTo add one to an empty path), so the
    // polylines can be sized first and their points cleared in place, keeping their capacity.
    size_t count = 0;
    for (Path2d::SegmentType type : path.segments)
        if (type == Path2d::SegmentType::Move)
            ++count;
    contours.resize(count);
    size_t p = 0, c = 0;
    Polyline* current = nullptr;
    for (Path2d::SegmentType type : path.segments) {
        switch (type) {
        case Path2d::SegmentType::Move:
            current = &contours[c++];
            current->points.clear();
            current->closed = false;
            current->points.push_back(path.points[p++]);
            break;
        case Path2d::SegmentType::Line:
            current->points.push_back(path.points[p++]);
            break;
        case Path2d::SegmentType::Cubic: {
            // Copied, not referenced: the push_back calls below may reallocate the array that
            // holds it.
            const Vec2f p0 = current->points.back();
            const Vec2f &p1 = path.points[p], &p2 = path.points[p + 1], &p3 = path.points[p + 2];
            const int n = cubicSegmentCount(p0, p1, p2, p3, approximationScale);
            // Starts at 1 because p0 is already in the contour; with p3 appended below, the curve
            // adds exactly n points.
            for (int i = 1; i < n; ++i)
                current->points.push_back(cubicPoint(p0, p1, p2, p3, float(i) / n));
            current->points.push_back(p3); // the end point exactly
            p += 3;
            break;
        }
        case Path2d::SegmentType::Close:
            // A close before any move has no contour to mark and is ignored.
            if (current != nullptr)
                current->closed = true;
            break;
        }
    }
}

std::vector<Polyline> flatten(const Path2d& path, float approximationScale)
{
    std::vector<Polyline> contours;
    flatten(path, approximationScale, contours);
    return contours;
}

namespace {

constexpr size_t combinedBlockSize = 64;

void tessBegin(GLenum, void*) {}
void tessEdgeFlag(GLboolean, void*) {} // registering it makes GLU emit plain triangles
void tessEnd(void*) {}

// Called for each triangle corner with the pointer given to gluTessVertex or made by combine; both
// lead to three doubles, of which z is dropped.
void tessVertex(void* vertex, void* data)
{
    const GLdouble* v = static_cast<const GLdouble*>(vertex);
    static_cast<Tessellator::Output*>(data)->triangles.push_back(
        Vec2f(static_cast<float>(v[0]), static_cast<float>(v[1])));
}

void tessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    *out = static_cast<Tessellator::Output*>(data)->combine(coords[0], coords[1], coords[2]);
}

// GLU reports errors only through this callback, so the code is kept for tessellateEvenOdd to
// check once the polygon has ended.
void tessError(GLenum error, void* data)
{
    static_cast<Tessellator::Output*>(data)->error = error;
}

} // namespace

// Hands out the next free slot, adding a block only when the existing ones are full. The 65th
// vertex (combinedUsed 64) falls in block 1, slot 0. Resetting combinedUsed to 0 lets the next
// polygon reuse the blocks.
double* Tessellator::Output::combine(double x, double y, double z)
{
    const size_t block = combinedUsed / combinedBlockSize;
    if (block == combined.size())
        combined.push_back(std::make_unique<std::array<double, 3>[]>(combinedBlockSize));
    std::array<double, 3>& v = combined[block][combinedUsed % combinedBlockSize];
    ++combinedUsed;
    v = {x, y, z};
    return v.data();
}

namespace {

GLUtesselator* newEvenOddTess()
{
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return nullptr;
    using Callback = void (*)();
    // GLU takes untyped function pointers, so the compiler cannot check the signatures: each must
    // match its _DATA variant, with the user pointer as last argument.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(tessBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(tessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(tessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(tessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(tessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(tessError));
    // A region is filled when its winding number is odd, so a square inside another is a hole
    // whichever way it runs: its winding is 2 or 0.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // All input lies in the plane z = 0; giving the normal spares GLU from working it out from the
    // points.
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    return tess;
}

} // namespace

Tessellator::Tessellator() : tess_(newEvenOddTess()) {}

Tessellator::~Tessellator()
{
    if (tess_ != nullptr)
        gluDeleteTess(tess_);
}

const std::vector<Vec2f>& Tessellator::tessellateEvenOdd(const std::vector<Polyline>& contours)
{
    output_.triangles.clear();
    output_.combinedUsed = 0;
    output_.error = 0;
    // The tessellator is missing after a failed creation or an earlier error; if a new one cannot
    // be made either, the result is empty.
    if (tess_ == nullptr && (tess_ = newEvenOddTess()) == nullptr)
        return output_.triangles;

    // All points first: GLU keeps pointers to them until the polygon ends.
    input_.clear();
    for (const Polyline& contour : contours)
        for (const Vec2f& p : contour.points)
            input_.push_back({p.x, p.y, 0.0});

    gluTessBeginPolygon(tess_, &output_);
    size_t v = 0;
    for (const Polyline& contour : contours) {
        gluTessBeginContour(tess_);
        // The same pointer serves as position and as vertex data, so tessVertex gets the
        // coordinates back. The index v runs on across contours, in the order input_ was filled.
        for (size_t i = 0; i < contour.points.size(); ++i, ++v)
            gluTessVertex(tess_, input_[v].data(), input_[v].data());
        gluTessEndContour(tess_);
    }
    gluTessEndPolygon(tess_);
    if (output_.error != 0) {
        // Triangles delivered before the error are an incomplete fill, so none are returned.
        output_.triangles.clear();
        // GLU may have been left mid-polygon; the next call starts from a fresh one.
        gluDeleteTess(tess_);
        tess_ = nullptr;
    }
    return output_.triangles;
}

std::vector<Vec2f> tessellateEvenOdd(const std::vector<Polyline>& contours)
{
    Tessellator tessellator;
    // The result is copied out of the tessellator before that is destroyed.
    return tessellator.tessellateEvenOdd(contours);
}

} // namespace kit
