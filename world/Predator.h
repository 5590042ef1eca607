#pragma once
// A predator: an animat that chooses a prey by its strategy, closes in by fuzzy steering and
// strikes (single kind) or sweeps through the shoal killing every prey near it (sweep kind).
// Decisions and random draws run on the main thread, after the parallel prey update.

#include <cstdint>
#include <string>

#include "world/Animat.h"
#include "world/Vec2.h"

class Prey;
class Variable;
class World;

// Target rule of a predator (single kind unless said).
enum PredatorStrategy : int32_t {
    TARGET_RANDOM = 0,     // a prey drawn at random from the whole prey list
    TARGET_PERIPHERAL = 1, // the most peripheral prey within 1000
    TARGET_NEAREST = 2,    // the nearest prey within 1000
    TARGET_CENTRAL = 3,    // the least peripheral prey within 1000
    TARGET_HDAA = 4,       // sweep kind: the prey with most neighbours within 1000, every update
    TARGET_DISPERSE = 5,   // a central prey next to the nearest prey, then the most peripheral within 250
    TARGET_TFS = 6,        // never chooses a target
};

// Constructor argument only: draw the strategy from randomPredatorStrategies at every respawn.
constexpr int32_t TARGET_RANDOM_STRATEGY = 255;

class Predator : public Animat {
public:
    bool inactive = true;          // waiting to respawn: no sensing, steering, moving or drawing
    Prey* target = nullptr;        // not owning; the World clears it when that prey dies
    Vec2 targetOffset;             // target position - own position, kept when there is no target
    int32_t confusionCount = 0;    // living prey within 50 found by the last scan
    bool dispersePhase = false;    // TARGET_DISPERSE: charging into the group
    float huntTimer = 600;         // updates left in this hunt
    float respawnTimer = 0;        // updates left before the next respawn
    bool sweep = false;            // the sweep kind: strategy == TARGET_HDAA
    int32_t strategy = 0;          // a PredatorStrategy
    bool confusion = false;        // a strike hits only with probability 1 / confusionCount
    bool randomStrategy = false;   // built with TARGET_RANDOM_STRATEGY
    float size = 6;                // body size for drawing (units): 6 single, 12 sweep
    float maxAcceleration = 0.5f;  // steering cap (units per step, per step): 0.5 single, 0.1 sweep
    Variable* preyD = nullptr;     // inputs of fuzzyEngine, not owning; empty when missing
    Variable* preyP = nullptr;
    Variable* preyH = nullptr;
    Variable* Hc = nullptr;        // output of fuzzyEngine, not owning; empty when missing

    // Builds an inactive predator on the spawn circle; speed -1 keeps the kind's speed.
    Predator(std::string kbPath, int strategy, bool confusion, float speed);

    void update(World& world);
    void move();
    void respawn();
    void bindVariables();

    // Defined with the drawing code of the application.
    void draw(bool drawInteractions) const;
};
