#pragma once
// The common record of prey, predators and carcasses. Plain public fields, no virtual
// functions: every owner deletes an animat through its concrete type.

#include <cfloat>
#include <cstdint>
#include <vector>

#include "fuzzy/FuzzySystem.h"
#include "world/Vec2.h"

struct Animat {
    int32_t id = 0;                 // prey 1 to 100, every predator 1; set by the kind's constructor
    float speed = 0.0f;             // units per step
    Vec2 heading;                   // unit vector of the direction of motion
    Vec2 position;                  // aquarium units, centre at the origin
    Vec2 acceleration;              // steering acceleration: set by update, capped and applied by move
    float energy = 0.0f;            // a carcass: steps of decay left; set by the kind's constructor
    bool dead = false;              // set once, never cleared
    std::vector<Vec2> trail;        // oldest first, at most 4 points (position + heading / 2)
    float trailTimer = 0.0f;        // +1 per move; a point is added whenever it exceeds 1
    float nnd = FLT_MAX;            // nearest-neighbour distance (squared while sensing)
    int32_t neighbourCount = 0;     // other prey within 200 units at the last sensing
    FuzzySystem fuzzyEngine;        // the controller; a carcass's stays empty and invalid

    Animat() = default;
    // The fuzzy system's rules point into its own variable map, so an animat never copies.
    Animat(const Animat&) = delete;
    Animat& operator=(const Animat&) = delete;
};
