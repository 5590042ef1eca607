/*
 * Draws the world in world units under the camera that BrindleApp::draw has set. World::draw
 * paints the border, carcasses, prey, active predators and centroid markers in that order, and a
 * predator in turn has its living target draw the marker around itself. Colour, line width and
 * blending are state shared by all these calls, so each routine sets the colour it needs and puts
 * the line width back to 1. The colour, scale and outline functions only compute values and issue
 * no drawing calls.
 */
#include "app/WorldDrawing.h"

#include "kit/Draw.h"
#include "world/Carcass.h"
#include "world/Colors.h"
#include "world/CollectiveMeasures.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

#include <algorithm>

namespace {

constexpr float bodyScale = 2.25f;            // every body outline, about its newest trail point
constexpr float collisionRingRadius = 4.0f;   // the square root of collisionDistance2
constexpr float targetMarkerSize = 12.0f;     // the square root of singlePredatorCatchDistance2
constexpr float centroidMarkerScale = 6.0f;
constexpr float preyNoseControl = 1.0f / 3.0f;
constexpr float predatorNoseControl = 0.4714f;

kit::Vec2f toKit(const Vec2& v) { return kit::Vec2f(v.x, v.y); }

Vec2 unit(const Vec2& v) { return v / v.length(); }

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
Vec2 normal(const Vec2& v) { return Vec2(-v.y, v.x); }

// Each table row holds three floats, so row 2 starts at element 6. The index is not checked here;
// callers must pass one within the table.
kit::ColorA tableColor(const float* table, int index) {
    return kit::ColorA(table[3 * index], table[3 * index + 1], table[3 * index + 2], 1.0f);
}

// One outline and one path drawer (its tessellator and buffers) serve every body of every frame,
// so that bodies are drawn without allocating; drawing runs on the main thread only.
kit::Path2d bodyShape;
kit::PathDrawer bodyDrawer;
const kit::ColorA darkOrange = kit::webColor("darkorange");

// Drawn about the newest trail point, enlarged 2.25 times, in the current colour.
void drawBody(const std::vector<Vec2>& trail, float s, float k) {
    const kit::Vec2f p0 = toKit(trail.back());
    bodyOutline(trail, s, k, bodyShape);
    kit::pushModelView();
    // Moving to p0, scaling and moving back keeps p0 in place: a point 2 units from it is drawn
    // 4.5 units away. The order of the three calls matters.
    kit::translate(p0);
    kit::scale(bodyScale, bodyScale, 1.0f);
    kit::translate(-p0);
    if (bodyOutlineFilled(trail))
        bodyDrawer.drawSolid(bodyShape, 1.0f);
    else
        bodyDrawer.draw(bodyShape, 1.0f);
    kit::popModelView();
}

// A cross in a hexagonal ring, six units across, in the current colour and width.
void drawCentroidMarker(const Vec2& at) {
    kit::pushMatrices();
    kit::translate(toKit(at));
    // The cross and ring are given in units of 1, so each arm reaches 6 world units from the
    // centroid.
    kit::scale(centroidMarkerScale, centroidMarkerScale, 1.0f);
    kit::drawLine(kit::Vec2f(-1, 0), kit::Vec2f(1, 0));
    kit::drawLine(kit::Vec2f(0, 1), kit::Vec2f(0, -1));
    kit::drawStrokedCircle(kit::Vec2f(0, 0), 1.0f);
    kit::popMatrices();
}

}  // namespace

// Gives the index of the first threshold that is not below the risk, or 6 if there is none, so a
// risk equal to a threshold stays on the lower side of it. NaN ends at 6 as well.
int riskColorIndex(float risk) {
    int index = 0;
    // A NaN risk fails every comparison and so passes every edge.
    while (index < 6 && !(colorScaleThresholds[index] >= risk)) ++index;
    return index;
}

// Group numbers must start at 1, which takes colour 0; numbers above groupColorCount share the
// last colour.
int groupColorIndex(int32_t group) { return std::min(group - 1, groupColorCount - 1); }

// A prey without neighbours is black under group and state colouring, and its group or state is
// then not used as an index. Any other coding value, COLOR_NONE included, gives the first colour
// of the risk scale.
kit::ColorA preyColor(int32_t colorCoding, float risk, bool hasNeighbours, int32_t group, int32_t state) {
    const kit::ColorA black(0, 0, 0, 1);
    switch (colorCoding) {
    case COLOR_RISK: return tableColor(colorScale, riskColorIndex(risk));
    case COLOR_GROUP: return hasNeighbours ? tableColor(groupColors, groupColorIndex(group)) : black;
    case COLOR_STATE: return hasNeighbours ? tableColor(stateColors, state) : black;
    default: return tableColor(colorScale, 0);
    }
}

// Uses the same lookup as preyColor, so that a group's marker matches its members.
kit::ColorA groupColor(int32_t group) { return tableColor(groupColors, groupColorIndex(group)); }

// Fades with the energy: 30 gives 0.5, and 60 or more is opaque.
float carcassAlpha(float energy) { return std::min(energy / 60.0f, 1.0f); }

float carcassScale(bool killed) { return killed ? 6.0f : 2.0f; }

// Returns a new path on each call; drawBody uses the other overload to refill one shared path.
kit::Path2d bodyOutline(const std::vector<Vec2>& trail, float s, float k) {
    kit::Path2d path;
    bodyOutline(trail, s, k, path);
    return path;
}

// Needs at least four trail points, which the draw methods check before they call drawBody. The
// body is widest at p0 and narrows towards the tail: for s = 1 it is 2 units wide at p0, 1.6 at p1
// and 0.5 at p2, and ends in the point p3.
void bodyOutline(const std::vector<Vec2>& trail, float s, float k, kit::Path2d& path) {
    const size_t n = trail.size();
    const Vec2 p0 = trail[n - 1], p1 = trail[n - 2], p2 = trail[n - 3], p3 = trail[n - 4];
    const Vec2 U = unit(p1 - p0) * s;  // from the head backwards
    const Vec2 N = normal(U);
    // The sides at p1 are set square to the line between p0 and p2, and those at p2 to the line
    // between p1 and p3, so the flanks follow a bend in the trail.
    const Vec2 NV = normal(unit(p2 - p0) * s);
    const Vec2 NW = normal(unit(p3 - p1) * s);

    path.clear();
    path.moveTo(toKit(p0 - U));  // tip of the nose
    // k sets how far the control points lie from the curve's ends: 0 would give a straight edge,
    // and a larger k a rounder nose.
    path.curveTo(toKit(p0 - U + N * k), toKit(p0 - U * k + N), toKit(p0 + N));
    path.lineTo(toKit(p1 + NV * 0.8f));
    path.lineTo(toKit(p2 + NW * 0.25f));
    path.lineTo(toKit(p3));  // tail
    path.lineTo(toKit(p2 - NW * 0.25f));
    path.lineTo(toKit(p1 - NV * 0.8f));
    path.lineTo(toKit(p0 - N));
    // Mirrors the first curve with its control points in reverse order, because the outline now
    // runs from the flank back to the tip.
    path.curveTo(toKit(p0 - U * k - N), toKit(p0 - U - N * k), toKit(p0 - U));
    path.close();
}

// Compares the points that bodyOutline calls p3 and p1. If they coincide, the line that gives NW
// its direction has no length, and drawBody uses draw instead of drawSolid.
bool bodyOutlineFilled(const std::vector<Vec2>& trail) {
    const size_t n = trail.size();
    return trail[n - 4] != trail[n - 2];
}

// The tip points from the predator through the prey: with the predator at (0, 0) and the prey at
// (10, 0) the corners are (1, 0), (-1, -1) and (-1, 1), relative to the prey and before scaling.
// Equal positions have no direction, so the zero vector avoids a division by zero and all three
// corners fall on the prey.
std::array<kit::Vec2f, 3> targetTriangle(const Vec2& preyPosition, const Vec2& predatorPosition) {
    const Vec2 d = preyPosition - predatorPosition;
    const Vec2 u = d == Vec2(0, 0) ? Vec2(0, 0) : unit(d);
    const Vec2 n = normal(u);
    return {toKit(u), toKit(-u - n), toKit(-u + n)};
}

void World::draw() const {
    // Without prey nothing at all is drawn, not even the border, carcasses or predators.
    if (prey.empty()) return;

    kit::lineWidth(2);
    kit::color(1, 1, 1, 1);
    kit::drawStrokedRect(kit::Rectf(-aquariumSizeX, aquariumSizeY, aquariumSizeX, -aquariumSizeY));
    kit::lineWidth(1);

    for (const Carcass* c : carcasses) c->draw();
    for (const Prey* p : prey) p->draw(drawInteractions, colorCoding);
    for (const Predator* p : predators)
        if (!p->inactive) p->draw(drawInteractions);

    if (centroidMode == CENTROID_PREY) {
        kit::color(0, 0, 0, 1);
        kit::lineWidth(1);
        drawCentroidMarker(centroid);
        kit::lineWidth(1);
    } else if (centroidMode == CENTROID_GROUP) {
        kit::lineWidth(1);
        kit::color(0, 0, 0, 1);
        // Not reset between records: black for every marker unless coloured by group.
        for (const GroupRecord& g : groupRecords) {
            if (colorCoding == COLOR_GROUP) kit::color(groupColor(g.id));
            drawCentroidMarker(g.centroid);
        }
        kit::lineWidth(1);
    }
}

void Prey::draw(bool drawInteractions, int32_t colorCoding) const {
    kit::color(preyColor(colorCoding, risk, !neighbours.empty(), group, state));
    if (collisions != 0) {
        // The colour stays dark orange, so a colliding prey's body is dark orange too.
        kit::lineWidth(1);
        kit::color(darkOrange);
        kit::drawStrokedCircle(toKit(position), collisionRingRadius);
    }
    if (trail.size() < 4)
        kit::drawSolidCircle(toKit(position), 1.0f);
    else
        drawBody(trail, 1.0f, preyNoseControl);
    if (drawInteractions) {
        kit::color(0.8f, 0.8f, 0.8f, 1);
        kit::lineWidth(1);
        // -1 stands for no chosen neighbour and must not be used as an index.
        if (chosenNeighbour != -1)
            kit::drawLine(toKit(position), toKit(position + neighbourOffsets[chosenNeighbour]));
    }
}

// Predator::draw calls this for its target. Translating to the prey first makes the rotation and
// scaling act about the prey; the triangle replaces the diamond while the predator disperses or
// sweeps.
void Prey::drawTargetMarker(const Predator* predator, bool dispersePhase) const {
    if (dead) return;
    kit::pushMatrices();
    kit::translate(toKit(position));
    kit::color(tableColor(colorScale, colorScaleCount - 1));
    kit::lineWidth(2);
    if (!dispersePhase && !predator->sweep) {
        // Diamond: its corners lie 12 x sqrt(2) from the prey.
        kit::rotate(kit::Vec3f(0, 0, 45));
        kit::scale(targetMarkerSize, targetMarkerSize, 1.0f);
        kit::drawStrokedRect(kit::Rectf(-1, -1, 1, 1));
    } else {
        kit::scale(targetMarkerSize, targetMarkerSize, 1.0f);
        const std::array<kit::Vec2f, 3> t = targetTriangle(position, predator->position);
        kit::drawStrokedTriangle(t[0], t[1], t[2]);
    }
    kit::lineWidth(1);
    kit::popMatrices();
}

void Predator::draw(bool drawInteractions) const {
    if (dispersePhase)
        kit::color(1, 0, 1, 1);
    else
        kit::color(1, 0, 0, 1);
    // Until four points exist there is no outline, so a dot stands in; size is its radius and
    // otherwise the outline's half width.
    if (trail.size() < 4)
        kit::drawSolidCircle(toKit(position), size);
    else
        drawBody(trail, size, predatorNoseControl);
    if (target != nullptr && !target->dead) target->drawTargetMarker(this, dispersePhase);
    if (drawInteractions) {
        // The target marker may have changed the colour, so red is set again for the line.
        kit::color(1, 0, 0, 1);
        kit::lineWidth(2);
        if (target != nullptr) kit::drawLine(toKit(position), toKit(position + targetOffset));
        kit::lineWidth(1);
    }
}

// Blending is needed for the faded alpha and is switched off again because the prey are drawn
// next.
void Carcass::draw() const {
    kit::enableAlphaBlending();
    kit::color(1, 0, 0, carcassAlpha(energy));
    kit::lineWidth(4);
    kit::pushMatrices();
    kit::translate(toKit(position));
    const float s = carcassScale(killed);
    kit::scale(s, s, 1.0f);
    kit::drawLine(kit::Vec2f(-1, -1), kit::Vec2f(1, 1));
    kit::drawLine(kit::Vec2f(-1, 1), kit::Vec2f(1, -1));
    kit::popMatrices();
    kit::lineWidth(1);
    kit::disableAlphaBlending();
}
