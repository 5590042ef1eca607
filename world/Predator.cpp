/*
 * Runs a predator as a cycle of waiting, hunting and waiting again. While it hunts, update picks
 * or keeps a prey as target, marks struck prey dead, and feeds distance and angles to the fuzzy
 * controller, whose output becomes an acceleration; move then applies it. The inactive flag links
 * the two: a strike or an expired hunt sets it, and update clears it once the respawn delay has
 * run out. Sweeping predators kill whatever comes close and re-aim constantly, while the others
 * hold one target and end the hunt with their strike.
 */
#include "world/Predator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "fuzzy/Variable.h"
#include "world/Constants.h"
#include "world/Prey.h"
#include "world/Random.h"
#include "world/Steering.h"
#include "world/World.h"

namespace {

using steering::angleOver;
using steering::feed;
using steering::findVariable;
using steering::pi;

constexpr float infinity = std::numeric_limits<float>::infinity();

// Looks in the neighbour list of the second prey, so swapping the arguments asks a different
// question.
bool isNeighbourOf(const Prey* p, const Prey* of)
{
    return std::find(of->neighbours.begin(), of->neighbours.end(), p) != of->neighbours.end();
}

}  // namespace

Predator::Predator(std::string kbPath, int strategy_, bool confusion_, float speed_)
{
    // Remembered separately because respawn overwrites strategy with the drawn one.
    randomStrategy = (strategy_ == TARGET_RANDOM_STRATEGY);
    inactive = true;
    targetOffset = Vec2();
    confusionCount = 0;
    dispersePhase = false;
    respawnTimer = 0.0f;
    id = 1;
    strategy = strategy_;
    sweep = (strategy == TARGET_HDAA);
    energy = startingPredatorEnergy;
    huntTimer = singlePredatorHuntDuration;

    if (sweep) {
        confusion = false;
        size = sweepPredatorSize;
        maxAcceleration = maxSweepPredatorAcceleration;
        speed = sweepPredatorSpeed;
    } else {
        confusion = confusion_;
        size = singlePredatorSize;
        maxAcceleration = maxSinglePredatorAcceleration;
        speed = singlePredatorSpeed;
    }
    // The respawn below sets the kind's speed again; the schedule passes -1 anyway.
    if (speed_ != -1.0f)
        speed = speed_;

    fuzzyEngine.loadFile(std::move(kbPath));
    if (!fuzzyEngine.valid) {
        std::printf("predator %d: Invalid fuzzyEngine\n", id);
        std::fflush(stdout);
    }
    // Must follow the load, since the variables are looked up by name in the loaded engine; update
    // then uses the stored pointers.
    bindVariables();
    // Places the predator but leaves it inactive, so it first waits out the drawn delay unless the
    // caller clears the flag, as the scheduled introduction does.
    respawn();
}

void Predator::bindVariables()
{
    preyD = findVariable(fuzzyEngine, "preyD");
    preyP = findVariable(fuzzyEngine, "preyP");
    preyH = findVariable(fuzzyEngine, "preyH");
    Hc = findVariable(fuzzyEngine, "Hc");
}

void Predator::respawn()
{
    // The draws come in this order: strategy (only when random), position angle, delay.
    trail.clear();
    // The kind is worked out again from the drawn strategy before the block below, which takes
    // timer, size, acceleration limit and speed from it.
    if (randomStrategy) {
        const int32_t last = static_cast<int32_t>(randomPredatorStrategies.size()) - 1;
        strategy = randomPredatorStrategies[static_cast<size_t>(randomInt(last))];
        sweep = (strategy == TARGET_HDAA);
    }
    if (sweep) {
        huntTimer = sweepPredatorHuntDuration;
        size = sweepPredatorSize;
        maxAcceleration = maxSweepPredatorAcceleration;
        speed = sweepPredatorSpeed;
    } else {
        huntTimer = singlePredatorHuntDuration;
        size = singlePredatorSize;
        maxAcceleration = maxSinglePredatorAcceleration;
        speed = singlePredatorSpeed;
    }

    // An angle of 0 gives position (0, 800) and heading (0, -1): outside the wall at 700, facing
    // the centre.
    const float a = randomFloat(-pi, pi);
    const float s = std::sin(a);
    const float c = std::cos(a);
    position = Vec2(predatorSpawnSize * s, predatorSpawnSize * c);
    heading = Vec2(-s, -c);  // towards the centre

    target = nullptr;
    // After a respawn from update, this delay is not counted down until the coming hunt has ended.
    respawnTimer = randomFloat(predatorMinRespawnTime, predatorMaxRespawnTime);
}

void Predator::update(World& world)
{
    if (!fuzzyEngine.valid)
        return;

    if (inactive) {
        // The timer keeps running below 0 while predators are disabled, so the respawn
        // follows in the first update after they are enabled again.
        respawnTimer -= 1.0f;
        // The respawning update returns without choosing a target; the choice starts with the next
        // one.
        if (respawnTimer < 0.0f && world.predatorsEnabled) {
            respawn();
            inactive = false;
        }
        return;
    }

    huntTimer -= 1.0f;
    // A timer of 600 allows 600 hunting updates: the last leaves 0, and the next reaches -1 and
    // stops.
    if (huntTimer < 0.0f) {
        inactive = true;
        return;
    }

    acceleration = Vec2();
    confusionCount = 0;
    Prey* candidate = nullptr;
    // The start values decide who can qualify: a peripherality or neighbour count must exceed 0 to
    // be the largest, while any finite value beats infinity.
    float largestPeripherality = 0.0f;
    float smallestPeripherality = infinity;
    float smallestDistance2 = infinity;
    int32_t largestCount = 0;

    const bool disperse = (strategy == TARGET_DISPERSE);
    Prey* nearest = nullptr;
    // The disperse strategy alternates: with the phase off it aims at the least peripheral
    // neighbour of the nearest prey, and once within 50 units of it, at the most peripheral prey
    // within 250 units.
    if (disperse) {
        if (target != nullptr) {
            if (dispersePhase && (target->position - position).lengthSquared() < lockOnRadius2)
                target = nullptr;  // charged through; the most peripheral prey near by comes next
        } else {
            float best = infinity;
            for (Prey* p : world.prey) {
                const float d2 = (p->position - position).lengthSquared();
                if (d2 < best) {
                    best = d2;
                    nearest = p;
                }
            }
        }
    }

    for (Prey* p : world.prey) {
        if (p->dead)
            continue;
        const float d2 = (p->position - position).lengthSquared();
        // Counted before the target check below, because the confusion draw needs the crowd around
        // the predator even while it keeps its target.
        if (d2 < confusabilityDistance2)
            ++confusionCount;

        if (sweep) {
            if (d2 < predatorVisibility2 && p->neighbourCount > largestCount) {
                candidate = p;
                largestCount = p->neighbourCount;
            }
            // Applies to each living prey within 24 units, target or not, so one update can kill
            // several.
            if (d2 < sweepPredatorCatchDistance2) {
                p->dead = true;
                energy += preyNutiritionValue;
            }
            continue;
        }
        if (target != nullptr)
            continue;

        switch (strategy) {
        case TARGET_RANDOM:
            // One draw per update at most; the prey drawn may lie anywhere in the list.
            if (d2 < predatorVisibility2 && candidate == nullptr) {
                const int32_t last = static_cast<int32_t>(world.prey.size()) - 1;
                candidate = world.prey[static_cast<size_t>(randomInt(last))];
            }
            break;
        case TARGET_PERIPHERAL:
            if (d2 < predatorVisibility2 && p->peripherality > largestPeripherality) {
                candidate = p;
                largestPeripherality = p->peripherality;
            }
            break;
        case TARGET_NEAREST:
            if (d2 < predatorVisibility2 && d2 < smallestDistance2) {
                candidate = p;
                smallestDistance2 = d2;
            }
            break;
        case TARGET_CENTRAL:
            if (d2 < predatorVisibility2 && p->peripherality < smallestPeripherality) {
                candidate = p;
                smallestPeripherality = p->peripherality;
            }
            break;
        case TARGET_DISPERSE:
            if (dispersePhase) {
                if (d2 < disperseRadius2 && p->peripherality > largestPeripherality) {
                    candidate = p;
                    largestPeripherality = p->peripherality;
                }
            } else if (nearest != nullptr && isNeighbourOf(p, nearest) &&
                       p->peripherality < smallestPeripherality) {
                candidate = p;
                smallestPeripherality = p->peripherality;
            }
            break;
        default:  // TARGET_TFS and unknown values never choose
            break;
        }
    }

    // Each successful choice flips the phase; finding nobody resets it, so the next update starts
    // again from the nearest prey.
    if (disperse && target == nullptr) {
        if (candidate != nullptr) {
            target = candidate;
            dispersePhase = !dispersePhase;
        } else {
            dispersePhase = false;
        }
    } else if (candidate != nullptr) {
        target = candidate;  // the sweep kind re-aims every update; the single kind only when it had none
    }

    float d2 = 0.0f;
    if (target != nullptr) {
        targetOffset = target->position - position;
        d2 = targetOffset.lengthSquared();
        // The sweep kind is left out because it has already killed in the loop above.
        if (!sweep && d2 < singlePredatorCatchDistance2) {
            bool hit = true;
            if (confusion) {
                // The target itself is among the counted prey; an empty count (a target
                // already dead) is a hit. The draw is made either way.
                const float u = randomFloat(0.0f, 1.0f);
                // With 4 prey counted, the strike hits when the draw is below 0.25.
                hit = confusionCount == 0 || 1.0f / static_cast<float>(confusionCount) > u;
            }
            if (hit) {
                target->dead = true;
                energy += preyNutiritionValue;
            }
            // Hit or miss, a strike ends the hunt; the target stays set until the World
            // clears it or the next respawn does.
            inactive = true;
            if (disperse)
                dispersePhase = false;
        }
    }

    const Vec2 h = heading;
    if (target != nullptr) {
        // Distance is scaled by the visibility of 1000 units and capped, so 250 units feeds 0.25
        // and anything beyond 1000 feeds 1.
        feed(preyD, std::min(std::sqrt(d2) / predatorVisibility, 1.0f));
        feed(preyP, angleOver(h, targetOffset));
        feed(preyH, angleOver(h, target->heading));
    } else {
        feed(preyD, noInput);
        feed(preyP, noInput);
        feed(preyH, noInput);
    }

    // Without an output variable the predator keeps the zero acceleration set above.
    if (Hc != nullptr) {
        acceleration = steering::turnAcceleration(h, speed, Hc->defuzzify());
    }
}

void Predator::move()
{
    // A strike in update sets this flag, so the predator stops where it struck and spends no
    // energy while it waits.
    if (inactive)
        return;

    steering::capAndAdvance(*this, maxAcceleration);

    energy -= predatorEnergyLoss;

    steering::advanceTrail(*this);
}
