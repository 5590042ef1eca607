#pragma once
// Small hand-made scenes: a world emptied of its own prey, and prey without a controller that a
// test places itself. Their invalid-controller messages are swallowed.

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "world/Prey.h"
#include "world/World.h"

inline std::unique_ptr<World> worldWithoutPrey()
{
    testing::internal::CaptureStdout();
    auto world = std::make_unique<World>(1, 1);
    testing::internal::GetCapturedStdout();
    for (Prey* p : world->prey)
        delete p;
    world->prey.clear();
    return world;
}

inline Prey* preyWithoutController(int32_t id)
{
    testing::internal::CaptureStdout();
    Prey* p = new Prey(id, "missing.kb");
    testing::internal::GetCapturedStdout();
    return p;
}
