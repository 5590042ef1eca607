#pragma once
// A prey: senses one neighbour, the nearest active predator and the nearest wall,
// steers by its own fuzzy controller and swims at constant speed.

#include <cstdint>
#include <string>
#include <vector>

#include "world/Animat.h"
#include "world/CollectiveMeasures.h"

class Variable;
class Predator;
class World;

class Prey : public Animat {
public:
    float peripherality = FLT_MAX;  // length of the mean neighbour offset; FLT_MAX without neighbours
    float risk = 0.0f;              // risk from the nearest active predator, normalised by the world
    int32_t group = -1;             // group number, 1-based; -1 until the measures assign one
    CollectiveState state = STATE_TRANSITION;
    std::vector<Prey*> neighbours;         // not owning; other prey closer than 200 this step
    std::vector<Vec2> neighbourOffsets;    // neighbour position - own position, same index
    int32_t chosenNeighbour = -1;          // index into neighbours of the sensed one, or -1
    int32_t collisions = 0;                // prey closer than 4 this step (0 while collisions are off)
    Variable* preyD = nullptr;             // input variables of fuzzyEngine, bound by name
    Variable* preyP = nullptr;
    Variable* preyH = nullptr;
    Variable* predD = nullptr;
    Variable* predP = nullptr;
    Variable* predH = nullptr;
    Variable* aqD = nullptr;
    Variable* aqP = nullptr;
    Variable* aqH = nullptr;               // optional input; empty when the knowledge base lacks it
    Variable* Hc = nullptr;                // output: the turn, in units of 90 degrees

    Prey(int32_t id, std::string kbPath);

    void bindVariables();
    void update(const World& world, bool collisionsOn);
    void move();

    // Defined by the application's drawing code.
    void draw(bool drawInteractions, int32_t colorCoding) const;
    void drawTargetMarker(const Predator* predator, bool dispersePhase) const;
};
