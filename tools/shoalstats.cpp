// shoalstats: steps the world of one or more iterations from the shipped data, without a
// window, and prints the collective measures as a table row per iteration.
//
//   shoalstats ITERATION|all FRAMES [--predators] [--seed N] [--threads N]
//
// Run it from a directory one level below the repository root (build-*/), since the world
// reads its knowledge bases from "../kb/". --predators brings in the four predators of an
// iteration at the frames the application uses (1800, 2700, 3600, 4500, each for 600
// frames). By default the prey update runs on one thread and the engine is seeded with the
// given seed before each iteration, so a row is the same on every run; with --threads the
// order of random draws depends on the scheduling.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <tbb/global_control.h>

#include "world/CollectiveMeasures.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Random.h"
#include "world/World.h"

namespace {

// The title words of the iterations, as the head-up display names them.
const char* const titles[] = {"",         "dynamic",   "polarized", "dynamic",   "swarming",
                              "milling",  "milling",   "milling",   "milling",   "milling",
                              "dynamic",  "polarized", "polarized", "milling",   "milling",
                              "milling",  "milling",   "polarized", "milling",   "milling",
                              "polarized"};

struct Options {
    int first = 1;
    int last = 20;
    int frames = 1800;
    bool predators = false;
    uint32_t seed = 1;
    int threads = 1;
};

struct IterationStats {
    double polarizationSum = 0;
    double momentumSum = 0;
    int measuredFrames = 0;
    double groupFrames[4] = {0, 0, 0, 0};  // by CollectiveState
    int starved = 0;
    int killed = 0;
    int killedBy[4] = {0, 0, 0, 0};        // by slot of the predator schedule
    int firstKillFrame[4] = {-1, -1, -1, -1};
};

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: shoalstats ITERATION|all FRAMES [--predators] [--seed N] [--threads N]\n"
                 "  run from one level below the repository root, so that ../kb/ is the data\n");
}

bool askedForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return true;
    return false;
}

bool parseArgs(int argc, char** argv, Options& o) {
    if (argc < 3) return false;
    if (std::strcmp(argv[1], "all") != 0) {
        o.first = o.last = std::atoi(argv[1]);
        if (o.first < 1 || o.first > noOfIterations) return false;
    }
    o.frames = std::atoi(argv[2]);
    if (o.frames < 1) return false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--predators") == 0) {
            o.predators = true;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            o.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            o.threads = std::atoi(argv[++i]);
            if (o.threads < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Slot of the scheduled predator present while the frame counter reads `frame`, or -1.
int predatorSlot(int32_t frame) {
    for (int k = 0; k < static_cast<int>(evaluationPredatorList.size()); ++k) {
        const int32_t in = (k + 2) * 900;
        if (frame >= in && frame < in + evaluationPredatorHuntDuration) return k;
    }
    return -1;
}

// Brings in and removes the scheduled predators after a step, as the application does.
void applySchedule(World& world, int& predatorIndex) {
    if (predatorIndex >= static_cast<int>(evaluationPredatorList.size())) return;
    const int k = predatorIndex;
    const int32_t f = world.frame;
    if (f == (k + 2) * 900) {
        auto* p = new Predator("../kb/predator.kb", evaluationPredatorList[k], false, -1.0f);
        p->inactive = false;
        p->huntTimer = static_cast<float>(evaluationPredatorHuntDuration);
        world.predators.push_back(p);
    }
    if (f == k * 900 + 2400) {
        predatorIndex = k + 1;
        for (Predator* p : world.predators) delete p;
        world.predators.clear();
    }
}

IterationStats runIteration(int iteration, const Options& o) {
    threadRandomEngine().seed(o.seed);
    IterationStats s;
    std::unique_ptr<World> world(new World(iteration, 1));
    int predatorIndex = 0;
    for (int frame = 0; frame < o.frames; ++frame) {
        const int32_t before = world->frame;
        const std::size_t alive = world->prey.size();
        do {
            world->step();
        } while (world->subFrame != 0);

        // The dead of this step were appended last, after the expired carcasses went.
        const std::size_t died = alive - world->prey.size();
        const std::size_t firstNew = world->carcasses.size() - died;
        for (std::size_t i = firstNew; i < world->carcasses.size(); ++i) {
            if (world->carcasses[i]->killed) {
                ++s.killed;
                const int slot = predatorSlot(before);
                if (slot >= 0) {
                    ++s.killedBy[slot];
                    if (s.firstKillFrame[slot] < 0) s.firstKillFrame[slot] = world->frame;
                }
            } else {
                ++s.starved;
            }
        }

        if (world->preyPolarization == world->preyPolarization &&
            world->preyMomentum == world->preyMomentum) {
            s.polarizationSum += world->preyPolarization;
            s.momentumSum += world->preyMomentum;
            ++s.measuredFrames;
        }
        for (const GroupRecord& g : world->groupRecords) {
            s.groupFrames[classifyCollectiveState(g.polarization, g.momentum)] += 1;
        }
        if (o.predators) applySchedule(*world, predatorIndex);
    }
    s.polarizationSum /= s.measuredFrames > 0 ? s.measuredFrames : 1;
    s.momentumSum /= s.measuredFrames > 0 ? s.measuredFrames : 1;
    std::printf("| %2d | %-9s | %.2f | %.2f |", iteration, titles[iteration], s.polarizationSum,
                s.momentumSum);
    double total = 0;
    for (double g : s.groupFrames) total += g;
    for (double g : s.groupFrames) std::printf(" %5.1f |", total > 0 ? 100.0 * g / total : 0.0);
    std::printf(" %3zu | %3d | %3d |", world->prey.size(), s.starved, s.killed);
    if (o.predators) {
        for (int k = 0; k < 4; ++k) std::printf(" %d@%d", s.killedBy[k], s.firstKillFrame[k]);
        std::printf(" |");
    }
    std::printf("\n");
    std::fflush(stdout);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (askedForHelp(argc, argv)) {
        usage(stdout);
        return 0;
    }
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage(stderr);
        return 2;
    }
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism,
                                static_cast<std::size_t>(o.threads));
    std::printf("seed %u, %d frames%s, %d thread%s\n\n", o.seed, o.frames,
                o.predators ? ", scheduled predators" : ", no predators", o.threads,
                o.threads == 1 ? "" : "s");
    std::printf("| it | title     | pol. | mom. | trans. %% | swarm %% | milling %% | polar %% |"
                " alive | starved | killed |%s\n",
                o.predators ? " kills@first frame by slot |" : "");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|%s\n", o.predators ? "---|" : "");
    for (int it = o.first; it <= o.last; ++it) runIteration(it, o);
    return 0;
}
