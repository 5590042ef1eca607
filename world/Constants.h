#pragma once
// The experiment's settings: compile-time constants named by the experiment's setting keys.
// Squared distances (names ending in 2) are compared with squared distances only.
// Times are counted in world steps (one step per displayed frame).

#include <array>
#include <cstdint>

// Experiment schedule
inline constexpr int32_t noOfIterations = 20;                    // iterations played before the program quits
inline constexpr int32_t evaluationPredatorIntroduction = 1800;  // frames: first predator of an iteration
inline constexpr int32_t evaluationPredatorHuntDuration = 600;   // frames from an introduction to its removal
inline constexpr int32_t evaluationPredatorRespawnDelay = 300;   // frames from a removal to the next introduction
inline constexpr bool evaluationKillsEnabled = true;             // predators kill what they strike or sweep
inline constexpr bool evaluationCollisionsEnabled = false;       // prey-to-prey collisions are not counted
inline constexpr bool evaluationDeathsEnabled = true;            // prey with energy <= 0 after a move die
inline constexpr bool evaluationRegeneratePrey = false;          // dead prey are not replaced

// Strategies a predator built with the random strategy draws from at every respawn:
// peripheral, nearest, central, high-density sweep.
inline constexpr std::array<int32_t, 4> randomPredatorStrategies = {1, 2, 3, 4};
// Strategies of the predators brought into every iteration, in this order:
// nearest, peripheral, central, high-density sweep.
inline constexpr std::array<int32_t, 4> evaluationPredatorList = {2, 1, 3, 4};
// Frames per iteration: two empty slots, then one 900-frame slot per scheduled predator.
inline constexpr int32_t noOfEvaluationSteps =
    (static_cast<int32_t>(evaluationPredatorList.size()) + 2) *
    (evaluationPredatorHuntDuration + evaluationPredatorRespawnDelay);
static_assert(noOfEvaluationSteps ==
                  evaluationPredatorIntroduction +
                      static_cast<int32_t>(evaluationPredatorList.size()) *
                          (evaluationPredatorHuntDuration + evaluationPredatorRespawnDelay),
              "the schedule must fill the iteration exactly");

// Carcasses
inline constexpr float carcassInitialEnergy = 60.0f;     // steps of decay of a killed prey's carcass (starved: twice)
inline constexpr float carcassDecompositionRate = 1.0f;  // energy a carcass loses per step

// Prey
inline constexpr int32_t noOfPreyAnimats = 100;     // prey per world, identifiers 1 to 100
inline constexpr float preyVisibility = 200.0f;     // units: sensing radius
inline constexpr float preyVisibility2 = 40000.0f;  // units squared: 200 units
inline constexpr float collisionDistance2 = 16.0f;  // units squared: 4 units
inline constexpr float startingPreyEnergy = 1000.0f;
inline constexpr float preyCollisionPenalty = 10.0f;  // energy per collision
inline constexpr float preyEnergyGain = 1.0f;         // energy per move
inline constexpr float aquariumEnergyLoss = 10.0f;    // energy per update on or beyond a wall
inline constexpr float maxPreyAcceleration = 0.5f;    // units per step, per step
inline constexpr float preySpeed = 4.0f;              // units per step
inline constexpr float preySpawnSize = 650.0f;        // units: largest spawn distance from the centre

// Predators
inline constexpr float startingPredatorEnergy = 1800.0f;  // never reset
inline constexpr float preyNutiritionValue = 600.0f;      // energy per prey killed
inline constexpr float predatorEnergyLoss = 1.0f;         // energy per move of an active predator
inline constexpr float confusabilityDistance2 = 2500.0f;  // units squared: 50 units
inline constexpr float predatorMinRespawnTime = 600.0f;   // steps
inline constexpr float predatorMaxRespawnTime = 1200.0f;  // steps
inline constexpr float predatorVisibility = 1000.0f;      // units
inline constexpr float predatorVisibility2 = 1000000.0f;  // units squared: 1000 units
inline constexpr float predatorSpawnSize = 800.0f;        // units: radius of the respawn circle
inline constexpr float disperseRadius2 = 62500.0f;        // units squared: 250 units
inline constexpr float lockOnRadius2 = 2500.0f;           // units squared: 50 units
inline constexpr float singlePredatorSize = 6.0f;         // units
inline constexpr float maxSinglePredatorAcceleration = 0.5f;  // units per step, per step
inline constexpr float singlePredatorHuntDuration = 600.0f;   // steps
inline constexpr float singlePredatorCatchDistance2 = 144.0f; // units squared: 12 units
inline constexpr bool singleAttack = true;                    // every strike ends the hunt
inline constexpr float singlePredatorSpeed = 6.0f;            // units per step
inline constexpr float sweepPredatorSize = 12.0f;             // units
inline constexpr float maxSweepPredatorAcceleration = 0.1f;   // units per step, per step
inline constexpr float sweepPredatorHuntDuration = 600.0f;    // steps
inline constexpr float sweepPredatorCatchDistance2 = 576.0f;  // units squared: 24 units
inline constexpr float sweepPredatorSpeed = 3.0f;             // units per step

// Aquarium: a square with walls at x = +-700 and y = +-700
inline constexpr float aquariumSizeX = 700.0f;  // units: half the width
inline constexpr float aquariumSizeY = 700.0f;  // units: half the height

// Folder of the evolved prey knowledge bases below ../kb/generated/prey/
inline constexpr const char* EVOLVED_PREY = "EVO";
