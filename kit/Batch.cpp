/*
 * Collects coloured primitives as vertices plus a list of runs, then replays the runs through GL
 * vertex arrays. Each primitive first calls add to announce its vertex count and then appends
 * exactly that many vertices, which keeps the runs contiguous. A strip instead starts at count 0
 * and grows point by point.
 */
#include "kit/Batch.h"

#include "kit/Draw.h"

#include <GL/gl.h>

namespace kit {

namespace {

bool isLine(Batch::Mode mode)
{
    return mode == Batch::Mode::Lines || mode == Batch::Mode::LineStrip;
}

GLenum glMode(Batch::Mode mode)
{
    switch (mode) {
    case Batch::Mode::Lines:
        return GL_LINES;
    case Batch::Mode::LineStrip:
        return GL_LINE_STRIP;
    case Batch::Mode::Triangles:
        return GL_TRIANGLES;
    case Batch::Mode::Quads:
        break;
    }
    return GL_QUADS;
}

} // namespace

// Clearing the vectors keeps their capacity for the next frame. The strip colour is kept too.
void Batch::clear()
{
    vertices_.clear();
    runs_.clear();
    lineWidth_ = 1.0f;
}

void Batch::lineWidth(float width)
{
    lineWidth_ = width;
}

// Must run before the vertices are appended, because a new run starts at the current vertex count.
// Two lines of one width followed by a rectangle give a Lines run (first 0, count 4) and a Quads
// run (first 4, count 4). Strips are never merged, since GL would join the end of one to the start
// of the next.
void Batch::add(Mode mode, int count)
{
    if (!runs_.empty() && mode != Mode::LineStrip) {
        Run& last = runs_.back();
        if (last.mode == mode && (!isLine(mode) || last.lineWidth == lineWidth_)) {
            last.count += count;
            return;
        }
    }
    runs_.push_back({mode, static_cast<int>(vertices_.size()), count, lineWidth_});
}

void Batch::vertex(const Vec2f& p, const ColorA& c)
{
    vertices_.push_back({p.x, p.y, c.r, c.g, c.b, c.a});
}

void Batch::line(const Vec2f& a, const Vec2f& b, const ColorA& c)
{
    add(Mode::Lines, 2);
    vertex(a, c);
    vertex(b, c);
}

void Batch::beginLineStrip(const ColorA& c)
{
    add(Mode::LineStrip, 0);
    stripColor_ = c;
}

void Batch::stripPoint(const Vec2f& p)
{
    // If another primitive came in between, the strip's run can no longer grow, so a new one
    // starts in the same colour, unconnected to the earlier points.
    if (runs_.empty() || runs_.back().mode != Mode::LineStrip)
        beginLineStrip(stripColor_);
    ++runs_.back().count;
    vertex(p, stripColor_);
}

void Batch::solidRect(const Rectf& r, const ColorA& c)
{
    add(Mode::Quads, 4);
    vertex(Vec2f(r.x1, r.y1), c);
    vertex(Vec2f(r.x2, r.y1), c);
    vertex(Vec2f(r.x2, r.y2), c);
    vertex(Vec2f(r.x1, r.y2), c);
}

void Batch::solidCircle(const Vec2f& centre, float radius, const ColorA& c, int segments)
{
    const int n = circleSegmentCount(radius, segments);
    add(Mode::Triangles, 3 * n);
    Vec2f previous = circlePoint(centre, radius, 0, n);
    const Vec2f first = previous;
    for (int i = 1; i <= n; ++i) {
        // The fan closes on its first outline point again, exactly.
        const Vec2f next = i < n ? circlePoint(centre, radius, i, n) : first;
        vertex(centre, c);
        vertex(previous, c);
        vertex(next, c);
        previous = next;
    }
}

void Batch::draw() const
{
    if (vertices_.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &vertices_[0].r);
    // No run has set a width yet; -1 makes the first line run set its own.
    float width = -1.0f;
    for (const Run& run : runs_) {
        if (run.count == 0)
            continue;
        if (isLine(run.mode) && run.lineWidth != width) {
            width = run.lineWidth;
            glLineWidth(width);
        }
        glDrawArrays(glMode(run.mode), run.first, run.count);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace kit
