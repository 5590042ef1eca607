#include "world/World.h"

#include <cfloat>
#include <cstdio>
#include <vector>

#include <boost/filesystem.hpp>
#include <boost/system/error_code.hpp>
#include <tbb/parallel_for_each.h>

#include "world/Predator.h"
#include "world/Random.h"

namespace {

const char* const preyKnowledgeBasePattern = "../kb/generated/prey/%s/%d/e_%d.kb";

// An error of the test itself (a folder that may not be read) counts as a missing file,
// so the prey takes the fallback instead of the construction failing half-way.
bool pathExists(const std::string& path)
{
    boost::system::error_code error;
    return boost::filesystem::exists(boost::filesystem::path(path), error) && !error;
}

// Chooses the knowledge base of each prey in turn. Until a prey of number 2 or more
// misses its own file, prey i reads e_i.kb; from then on every index is drawn. Drawn
// indices come from the files found to exist before the switch, so a replacement always
// names an existing file; only when none was found are they drawn from 1 to 100.
class PreyPathChooser {
public:
    explicit PreyPathChooser(int32_t iteration) : iteration_(iteration) {}

    std::string choose(int32_t i)
    {
        const int32_t k = drawing_ ? drawIndex() : i;
        const std::string path = pathFor(k);
        if (pathExists(path)) {
            if (!drawing_)
                found_.push_back(k);
            return path;
        }
        if (!drawing_ && i >= 2)
            drawing_ = true;
        // The replacement is not tested again.
        return pathFor(drawIndex());
    }

private:
    std::string pathFor(int32_t k) const
    {
        return formatString(preyKnowledgeBasePattern, EVOLVED_PREY, iteration_, k);
    }

    int32_t drawIndex() const
    {
        if (found_.empty())
            return 1 + randomInt(noOfPreyAnimats - 1);
        return found_[randomInt(static_cast<int32_t>(found_.size()) - 1)];
    }

    int32_t iteration_;
    bool drawing_ = false;
    std::vector<int32_t> found_;  // indices whose own file existed, in increasing order
};

}  // namespace

std::string formatString(const std::string& format, const char* text, int32_t a, int32_t b)
{
    const int n = std::snprintf(nullptr, 0, format.c_str(), text, a, b);
    if (n <= 0)
        return std::string();
    std::string result(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&result[0], result.size(), format.c_str(), text, a, b);
    result.resize(static_cast<size_t>(n));
    return result;
}

World::World(int32_t iteration_, int32_t repetition_)
    : iteration(iteration_), repetition(repetition_)
{
    // Nothing reads the codes; a missing or malformed option file changes nothing.
    settings.readSettingsFile("../kb/settings.kb");
    reset();

    PreyPathChooser chooser(iteration);
    prey.reserve(noOfPreyAnimats);
    for (int32_t i = 1; i <= noOfPreyAnimats; ++i) {
        const std::string path = chooser.choose(i);
        prey.push_back(new Prey(i, path));
    }

    collisionsOff = !evaluationCollisionsEnabled;
}

World::~World()
{
    for (Carcass* carcass : carcasses)
        delete carcass;
    for (Prey* p : prey)
        delete p;
    for (Predator* predator : predators)
        delete predator;
}

void World::reset()
{
    for (auto& row : polarizationMomentumHistogram)
        for (auto& cell : row)
            cell[0] = cell[1] = 0.0f;
    for (auto& row : measureHistory)
        for (float& value : row)
            value = 0.0f;
    frame = 0;
    subFrame = 0;
}

void World::step()
{
    // 1. Scratch sums of the statistics pass
    preyEnergySum = 0.0f;
    predatorEnergySum = 0.0f;

    // 2. Prey sense and steer in parallel; each writes only itself and its thread's engine
    const bool collisionsOn = !collisionsOff;
    World* self = this;
    tbb::parallel_for_each(prey.begin(), prey.end(),
                           [self, collisionsOn](Prey* p) { p->update(*self, collisionsOn); });

    // 3. Risks normalised to [0, 1]
    normalisePreyRisks(prey);

    // 4. Predators choose, strike and steer
    for (Predator* predator : predators)
        predator->update(*this);

    // 5. Prey move; starvation
    for (Prey* p : prey) {
        p->move();
        preyCollisions += p->collisions;
        if (evaluationDeathsEnabled && p->energy <= 0.0f) {
            p->dead = true;
            preyDeaths += 1;
        }
    }

    // 6. Predators move
    for (Predator* predator : predators)
        predator->move();

    // 7. Carcasses decay; those below 0 vanish
    ageCarcasses();

    // 8. Collective measures, with this step's dead prey still listed
    computeStatistics();

    // 9. Frame counter: one sub-step per frame
    subFrame += 1;
    if (static_cast<float>(subFrame) >= 1.0f) {
        frame += 1;
        subFrame = 0;
    }

    // 10. No predator keeps a dead target
    for (Predator* predator : predators)
        if (predator->target != nullptr && predator->target->dead)
            predator->target = nullptr;

    // 11. Dead prey become carcasses
    removeDeadPrey();
}

void normalisePreyRisks(std::vector<Prey*>& prey)
{
    float lo = FLT_MAX;
    float hi = 0.0f;  // zero, not the lowest float: negative risks alone still scale from 0
    for (const Prey* p : prey) {
        if (p->risk == FLT_MAX)
            continue;
        if (p->risk < lo)
            lo = p->risk;
        if (p->risk > hi)
            hi = p->risk;
    }
    const float range = hi - lo;
    if (range > 0.0f)
        for (Prey* p : prey)
            p->risk = (p->risk - lo) / range;
}

void World::ageCarcasses()
{
    for (Carcass* carcass : carcasses)
        carcass->energy -= carcassDecompositionRate;
    size_t kept = 0;
    for (Carcass* carcass : carcasses) {
        if (carcass->energy < 0.0f)
            delete carcass;
        else
            carcasses[kept++] = carcass;
    }
    carcasses.resize(kept);
}

void World::removeDeadPrey()
{
    size_t kept = 0;
    for (Prey* p : prey) {
        if (!p->dead) {
            prey[kept++] = p;
            continue;
        }
        Carcass* carcass = new Carcass;
        carcass->position = p->position;
        carcass->killed = p->energy > 0.0f;
        carcass->energy = carcass->killed ? carcassInitialEnergy : 2.0f * carcassInitialEnergy;
        carcasses.push_back(carcass);
        delete p;
    }
    prey.resize(kept);
}
