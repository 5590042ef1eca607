#pragma once
// Batched fixed-function drawing: primitives, each in a colour of its own, collected into one
// client-side vertex array (position and colour per vertex) and drawn with glDrawArrays, in the
// order they were added. Consecutive independent lines of one width, triangles and quads share
// one draw call; every line strip is a draw of its own. A batch is meant to be cleared and
// refilled every frame: once its arrays have grown, refilling allocates nothing.
// Building a batch is pure (no GL context); draw needs one.

#include "kit/Color.h"
#include "kit/Vec.h"

#include <vector>

namespace kit {

class Batch {
public:
    enum class Mode { Lines, LineStrip, Triangles, Quads };
    struct Vertex {
        float x, y;
        float r, g, b, a;
    };
    // Vertices first .. first + count - 1, drawn by one glDrawArrays; lineWidth counts for lines only.
    struct Run {
        Mode mode;
        int first;
        int count;
        float lineWidth;
    };

    void clear();
    // Width in pixels of the lines added from now on (1 in a new or cleared batch).
    void lineWidth(float width);

    void line(const Vec2f& a, const Vec2f& b, const ColorA& c);
    // Starts an open polyline in the colour; stripPoint adds its points in order.
    void beginLineStrip(const ColorA& c);
    void stripPoint(const Vec2f& p);
    // Corners (x1, y1), (x2, y1), (x2, y2), (x1, y2), as drawSolidRect gives them.
    void solidRect(const Rectf& r, const ColorA& c);
    // The triangles of drawSolidCircle's fan (centre, outline point i, point i + 1), one after
    // the other, so several circles share a draw; segments 0 chooses circleSegmentCount(radius).
    void solidCircle(const Vec2f& centre, float radius, const ColorA& c, int segments = 0);

    // Draws every run in order. Sets the line width of each line run, so it leaves the width of
    // the last one; leaves the vertex and colour arrays disabled and, as GL says after drawing
    // with a colour array, the current colour undefined: set it again before drawing without one.
    void draw() const;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    void add(Mode mode, int count); // opens a run for count more vertices or extends the last
    void vertex(const Vec2f& p, const ColorA& c);

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    float lineWidth_ = 1.0f;
    ColorA stripColor_;
};

} // namespace kit
