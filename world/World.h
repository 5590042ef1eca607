#pragma once
// The aquarium of one iteration: owns its prey, predators and carcasses (raw owning
// pointers, deleted by the destructor) and advances them one step per displayed frame.
// Always created on the heap: the history and histogram arrays make it large.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzzy/SimulationSettings.h"
#include "world/Carcass.h"
#include "world/CollectiveMeasures.h"
#include "world/Constants.h"
#include "world/Prey.h"
#include "world/Vec2.h"

class Predator;

constexpr int measureHistoryLength = 100;  // frames kept in the measure ring
constexpr int measureColumnCount = 7;      // columns of a history row (HistoryColumn)
constexpr int histogramBinCount = 100;     // bins per axis of the polarization-momentum histogram

class World {
public:
    std::vector<Carcass*> carcasses;    // owning, in order of creation
    std::vector<Prey*> prey;            // owning; the prey alive at the end of the last step, by id
    std::vector<Predator*> predators;   // owning; appended and removed by the application's schedule
    std::vector<std::vector<Prey*>> groupMembers;  // not owning; members of group id at id - 1
    SimulationSettings settings;        // rule-base option codes read from ../kb/settings.kb

    int32_t iteration = 0;              // selects the folder of the prey knowledge bases
    int32_t repetition = 0;             // stored only
    int32_t frame = 0;                  // steps taken since construction
    int32_t subFrame = 0;               // sub-step within a frame; 0 between steps
    int32_t preyCollisions = 0;         // counted during a step, 0 between steps
    int32_t preyDeaths = 0;             // starvations counted during a step, 0 between steps

    // Collective measures of the last step
    float avgPreyEnergy = 0.0f;
    float avgPreyNND = 0.0f;            // units
    float avgPreyDensity = 0.0f;        // neighbours per prey
    float avgPredatorEnergy = 0.0f;
    float preyPolarization = 0.0f;      // 0 to 1
    float preyMomentum = 0.0f;          // 0 to 1
    float groupsPolarization = 0.0f;
    float groupsMomentum = 0.0f;
    float weightedPolarization = 0.0f;
    float weightedMomentum = 0.0f;
    Vec2 centroid;                      // centroid of the prey, units
    std::vector<GroupRecord> groupRecords;  // one per group of two or more, by increasing id

    // Switches
    bool collisionsOff = false;         // true once constructed: prey collisions are not counted
    bool predatorsEnabled = true;       // predators respawn only while on
    bool drawInteractions = false;      // neighbour and target lines
    int32_t centroidMode = CENTROID_NONE;  // a CentroidMode
    int32_t colorCoding = COLOR_NONE;      // a ColorCoding

    float measureHistory[measureHistoryLength][measureColumnCount] = {};  // ring, row frame % 100
    float measureMin[measureColumnCount] = {};  // running minimum since frame 0
    float measureMax[measureColumnCount] = {};  // running maximum since frame 0
    // [momentum bin][polarization bin]: first float counts frames, second stays 0
    float polarizationMomentumHistogram[histogramBinCount][histogramBinCount][2] = {};
    float preyEnergySum = 0.0f;         // scratch sums of the statistics pass
    float predatorEnergySum = 0.0f;

    World(int32_t iteration, int32_t repetition);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void reset();
    void step();

    // Collective measures and group labelling (WorldStatistics.cpp)
    void computeStatistics();
    void labelGroups();
    void assignGroup(Prey* p, int32_t id);

    void draw() const;  // defined by the application's drawing code

private:
    void ageCarcasses();
    void removeDeadPrey();
};

// Rescales the prey risks to [0, 1] by their lowest and highest value (the highest taken
// from 0 up); a risk of exactly FLT_MAX (a prey without neighbours) takes no part in the
// bounds but is rescaled with the rest. Nothing changes when the spread is not positive.
void normalisePreyRisks(std::vector<Prey*>& prey);

// printf-style formatting of a text and two integers, in that order, into a new string.
std::string formatString(const std::string& format, const char* text, int32_t a, int32_t b);
