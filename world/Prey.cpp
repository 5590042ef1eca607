#include "world/Prey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "fuzzy/Variable.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Random.h"
#include "world/Steering.h"
#include "world/World.h"

namespace {

using steering::angleOver;
using steering::feed;
using steering::findVariable;
using steering::pi;

// Roulette weights of one update; per thread, so the parallel update allocates only
// until the largest neighbourhood has been seen.
thread_local std::vector<float> rouletteWeights;

float sign(float v)
{
    return static_cast<float>((v > 0.0f) - (v < 0.0f));
}

}  // namespace

Prey::Prey(int32_t id_, std::string kbPath)
{
    id = id_;
    energy = startingPreyEnergy;

    // Draw order a1, a2, r is part of the reproducibility of a seeded world.
    const float a1 = randomFloat(-pi, pi);
    heading = Vec2(std::sin(a1), std::cos(a1));
    const float a2 = randomFloat(-pi, pi);
    const float r = randomFloat(0.0f, preySpawnSize);
    position = Vec2(r * std::sin(a2), r * std::cos(a2));

    speed = preySpeed;

    fuzzyEngine.loadFile(std::move(kbPath));
    if (!fuzzyEngine.valid) {
        std::printf("prey %d: Invalid fuzzyEngine\n", id);
        std::fflush(stdout);
    }
    bindVariables();
}

void Prey::bindVariables()
{
    preyD = findVariable(fuzzyEngine, "preyD");
    preyP = findVariable(fuzzyEngine, "preyP");
    preyH = findVariable(fuzzyEngine, "preyH");
    predD = findVariable(fuzzyEngine, "predD");
    predP = findVariable(fuzzyEngine, "predP");
    predH = findVariable(fuzzyEngine, "predH");
    aqD = findVariable(fuzzyEngine, "aqD");
    aqP = findVariable(fuzzyEngine, "aqP");
    aqH = findVariable(fuzzyEngine, "aqH");
    Hc = findVariable(fuzzyEngine, "Hc");
}

void Prey::update(const World& world, bool collisionsOn)
{
    if (dead)
        return;

    collisions = 0;
    neighbourCount = 0;
    nnd = FLT_MAX;
    group = -1;
    state = STATE_TRANSITION;

    if (!fuzzyEngine.valid)
        return;

    acceleration = Vec2(0.0f, 0.0f);
    peripherality = FLT_MAX;
    chosenNeighbour = -1;
    neighbours.clear();
    neighbourOffsets.clear();
    std::vector<float>& weights = rouletteWeights;
    weights.clear();
    Vec2 offsetSum(0.0f, 0.0f);
    const Vec2 h = heading;

    // Neighbours: every other prey closer than the sensing radius.
    for (Prey* p : world.prey) {
        if (p->id == id)
            continue;
        const Vec2 o = p->position - position;
        const float d2 = o.x * o.x + o.y * o.y;
        if (d2 < nnd)
            nnd = d2;
        if (d2 < preyVisibility2) {
            neighbourCount += 1;
            neighbours.push_back(p);
            weights.push_back(d2);
            neighbourOffsets.push_back(o);
            offsetSum += o;
        }
        if (collisionsOn && d2 < collisionDistance2) {
            collisions += 1;
            energy -= preyCollisionPenalty;
        }
    }

    // The sensed neighbour: nearer neighbours are more likely.
    if (neighbourCount == 0) {
        feed(preyD, noInput);
        feed(preyP, noInput);
        feed(preyH, noInput);
    } else {
        const Vec2 m = offsetSum / static_cast<float>(neighbourCount);
        peripherality = m.length();
        chosenNeighbour = 0;
        if (neighbourCount >= 2) {
            float total = 0.0f;
            for (float& w : weights) {
                w = preyVisibility2 - w;
                total += w;
            }
            const float r = randomFloat(0.0f, total);
            float c = weights[0];
            int32_t i = 0;
            // The index stops at the last neighbour even when rounding leaves r above the sum.
            while (r > c && i < neighbourCount - 1) {
                i += 1;
                c += weights[i];
            }
            chosenNeighbour = i;
        }
        const Vec2 o = neighbourOffsets[chosenNeighbour];
        const Vec2 n = neighbours[chosenNeighbour]->heading;
        feed(preyD, std::min(o.length() / preyVisibility, 1.0f));
        feed(preyP, angleOver(h, o));
        feed(preyH, angleOver(h, n));
    }

    // Nearest active predator, at any distance; the first in list order wins ties.
    const Predator* nearest = nullptr;
    float nearestD2 = FLT_MAX;
    Vec2 q;
    for (const Predator* predator : world.predators) {
        if (predator->inactive)
            continue;
        const Vec2 offset = predator->position - position;
        const float d2 = offset.lengthSquared();
        if (d2 < nearestD2) {
            nearestD2 = d2;
            nearest = predator;
            q = offset;
        }
    }

    if (nearest == nullptr) {
        risk = 0.0f;
    } else if (nearest->sweep) {
        risk = static_cast<float>(neighbourCount);
    } else {
        switch (nearest->strategy) {
        case TARGET_PERIPHERAL:
            risk = peripherality;
            break;
        case TARGET_CENTRAL:
            risk = -peripherality;
            break;
        case TARGET_NEAREST:
            risk = std::max(0.0f, 1.0f - std::sqrt(nearestD2 / predatorVisibility2));
            break;
        case TARGET_DISPERSE:
            risk = (nearest->target != nullptr && nearest->dispersePhase) ? peripherality : -peripherality;
            break;
        default:
            // Random and tfs predators leave the risk of the previous step in place.
            break;
        }
    }

    if (nearest != nullptr && nearestD2 < preyVisibility2) {
        feed(predD, std::min(std::sqrt(nearestD2) / preyVisibility, 1.0f));
        feed(predP, angleOver(h, q));
        feed(predH, angleOver(h, nearest->heading));
    } else {
        feed(predD, noInput);
        feed(predP, noInput);
        feed(predH, noInput);
    }

    // Nearest wall.
    const float x = position.x;
    const float y = position.y;
    const float dx = std::min(std::fabs(aquariumSizeX - x), std::fabs(-aquariumSizeX - x));
    const float dy = std::min(std::fabs(aquariumSizeY - y), std::fabs(-aquariumSizeY - y));
    const float z = dx <= dy ? dx : dy;
    if (std::fabs(x) >= aquariumSizeX || std::fabs(y) >= aquariumSizeY)
        energy -= aquariumEnergyLoss;
    if (z > preyVisibility) {
        feed(aqD, noInput);
        feed(aqP, noInput);
        feed(aqH, noInput);
    } else {
        feed(aqD, z / preyVisibility);
        Vec2 w;
        Vec2 t;
        // A corner diagonal (dx == dy) counts as the top or bottom wall. On a wall line the
        // normal has no direction and the NaN clears the input like noInput.
        if (dy > dx) {
            w = Vec2(sign(x) * dx, 0.0f);
            t = Vec2(0.0f, h.y);
        } else {
            w = Vec2(0.0f, sign(y) * dy);
            t = Vec2(h.x, 0.0f);
        }
        w = w / w.length();
        t = t / t.length();
        feed(aqP, angleOver(h, w));
        feed(aqH, angleOver(h, t));
    }

    // Steering: the heading turned counter-clockwise by Hc * 90 degrees, minus the heading.
    // Without an "Hc" variable the acceleration stays zero.
    if (Hc != nullptr) {
        acceleration = steering::turnAcceleration(h, speed, Hc->defuzzify());
    }

    nnd = std::sqrt(nnd);
}

void Prey::move()
{
    if (dead)
        return;

    steering::capAndAdvance(*this, maxPreyAcceleration);
    energy += preyEnergyGain;

    steering::advanceTrail(*this);
}
