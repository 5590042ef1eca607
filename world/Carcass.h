#pragma once
// What a dead prey leaves behind for a while: its position and a decay timer (energy).

#include "world/Animat.h"

struct Carcass : Animat {
    bool killed = false;  // the prey still had energy when it died: killed, not starved

    void draw() const;  // defined by the application's drawing code
};
