// The collective measures of one step: centroid, means, global polarization and momentum,
// the groups of the neighbour graph with their records and states, the measure ring and the
// polarization-momentum histogram. Runs on the main thread after the prey and predators
// have moved and before dead prey are turned into carcasses, so those prey still count.
// No guards: an empty world yields NaN averages, which are stored and shown as they are.

#include <cfloat>
#include <cmath>

#include "world/CollectiveMeasures.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

namespace {

// Cross term of a heading about a centre: the unit offset crossed with the heading.
// No guard for a prey sitting on the centre: its term is NaN, as is the momentum then.
float momentumTerm(const Prey* p, const Vec2& centre)
{
    const Vec2 d = p->position - centre;
    const Vec2 u = d * (1.0f / d.length());
    return cross(u, p->heading);
}

}  // namespace

void World::computeStatistics()
{
    // N counts the prey that died in this step too, in every divisor below.
    const float n = static_cast<float>(prey.size());

    Vec2 positionSum;
    for (const Prey* p : prey)
        if (!p->dead)
            positionSum += p->position;
    centroid = positionSum / n;

    float nndSum = 0.0f;
    int32_t nndCount = 0;
    float densitySum = 0.0f;
    Vec2 headingSum;
    float momentumSum = 0.0f;
    for (const Prey* p : prey) {
        preyEnergySum += p->energy;
        // A prey that never sensed keeps the largest float and stays out of the mean.
        if (p->nnd != FLT_MAX) {
            nndSum += p->nnd;
            ++nndCount;
        }
        densitySum += static_cast<float>(p->neighbourCount);
        headingSum += p->heading;
        momentumSum += momentumTerm(p, centroid);
    }
    avgPreyEnergy = preyEnergySum / n;
    avgPreyNND = nndSum / static_cast<float>(nndCount);
    avgPreyDensity = densitySum / n;
    preyPolarization = headingSum.length() / n;
    preyMomentum = std::fabs(momentumSum) / n;

    groupsPolarization = 0.0f;
    groupsMomentum = 0.0f;
    weightedPolarization = 0.0f;
    weightedMomentum = 0.0f;
    groupRecords.clear();
    labelGroups();
    int32_t groups = 0;
    int32_t stragglers = 0;

    for (const std::vector<Prey*>& members : groupMembers) {
        if (members.size() == 1) {
            ++stragglers;
            continue;
        }
        ++groups;
        const float size = static_cast<float>(members.size());

        Vec2 livingSum;
        for (const Prey* p : members)
            if (!p->dead)
                livingSum += p->position;
        const Vec2 c = livingSum / size;

        Vec2 h;
        float m = 0.0f;
        float memberNND = 0.0f;
        float memberDensity = 0.0f;
        for (const Prey* p : members) {
            h += p->heading;
            m += momentumTerm(p, c);
            memberNND += p->nnd;
            memberDensity += static_cast<float>(p->neighbourCount);
        }

        GroupRecord record;
        record.id = members.front()->group;
        record.size = static_cast<int32_t>(members.size());
        record.centroid = c;
        record.polarization = h.length() / size;
        record.momentum = std::fabs(m) / size;
        record.avgNND = memberNND / size;
        record.avgDensity = memberDensity / size;

        const CollectiveState state = classifyCollectiveState(record.polarization, record.momentum);
        for (Prey* p : members)
            p->state = state;
        groupRecords.push_back(record);

        groupsPolarization += record.polarization;
        groupsMomentum += record.momentum;
        weightedPolarization += h.length();
        weightedMomentum += std::fabs(m);
    }
    groupsPolarization /= static_cast<float>(groups);
    groupsMomentum /= static_cast<float>(groups);
    // The dead prey outside every group stay in this divisor.
    const float grouped = n - static_cast<float>(stragglers);
    weightedPolarization /= grouped;
    weightedMomentum /= grouped;

    // The frame counter advances after this pass, so frame is the frame being completed.
    float* row = measureHistory[historyRow(frame)];
    row[HISTORY_POLARIZATION] = preyPolarization;
    row[HISTORY_MOMENTUM] = preyMomentum;
    row[HISTORY_DENSITY] = avgPreyDensity / (n - 1.0f);
    row[HISTORY_GROUPS] = static_cast<float>(groups) / 100.0f;
    row[HISTORY_STRAGGLERS] = static_cast<float>(stragglers) / 100.0f;
    row[HISTORY_TARGET_GROUP] = 0.0f;
    row[HISTORY_TARGET_DISTANCE] = 0.0f;

    if (frame == 0) {
        for (int column = 0; column < measureColumnCount; ++column) {
            measureMin[column] = FLT_MAX;
            measureMax[column] = -FLT_MAX;
        }
    }
    for (int column = 0; column < measureColumnCount; ++column) {
        // Written so that a NaN changes neither bound.
        if (measureMin[column] > row[column])
            measureMin[column] = row[column];
        if (row[column] > measureMax[column])
            measureMax[column] = row[column];
    }

    const int momentumBin = histogramBin(row[HISTORY_MOMENTUM]);
    const int polarizationBin = histogramBin(row[HISTORY_POLARIZATION]);
    if (momentumBin >= 0 && polarizationBin >= 0)
        polarizationMomentumHistogram[momentumBin][polarizationBin][0] += 1.0f;

    avgPredatorEnergy = 0.0f;
    for (const Predator* predator : predators)
        predatorEnergySum += predator->energy;
    if (!predators.empty())
        avgPredatorEnergy = predatorEnergySum / static_cast<float>(predators.size());

    preyCollisions = 0;
    preyDeaths = 0;
}

void World::labelGroups()
{
    groupMembers.clear();
    int32_t next = 1;
    for (Prey* p : prey) {
        if (!p->dead && p->group == -1) {
            assignGroup(p, next);
            ++next;
        }
    }
}

void World::assignGroup(Prey* p, int32_t id)
{
    p->group = id;
    if (groupMembers.size() < static_cast<size_t>(id))
        groupMembers.emplace_back();
    groupMembers[static_cast<size_t>(id) - 1].push_back(p);
    // A dead prey joins the first group that reaches it but does not pass it on. The depth
    // of the recursion is bounded by the prey count.
    if (p->dead)
        return;
    for (Prey* q : p->neighbours)
        if (q->group == -1)
            assignGroup(q, id);
}
