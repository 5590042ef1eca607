#include "world/World.h"

void World::computeStatistics() {}
void World::labelGroups() {}
void World::assignGroup(Prey*, int32_t) {}
