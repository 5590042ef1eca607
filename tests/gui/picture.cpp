// The picture test's two halves: render the program's window for a fixed world state, and compare
// two renderings pixel by pixel.
//   guipicture render <output folder>
//       Runs brindleVis's application object in a real window (the working directory must have
//       kb/ and font/ one level above it) with the prey update on one thread and the engine
//       seeded with 1, so every run steps the same world. It plays iteration 1 unpaced through
//       the schedule, drawing only the display until the capture frames, and writes each capture
//       frame's window as <output folder>/<name>.ppm (binary PPM, top row first), then quits.
//   guipicture compare <reference.ppm> <candidate.ppm>
//       Exit 0 when the pictures match within the tolerance below, 1 when they do not (with a
//       line saying how), 2 on bad arguments or unreadable files.

#include "app/BrindleApp.h"
#include "world/Random.h"
#include "world/World.h"

#include <GL/gl.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One capture: the frame drawn and the world's display switches in force for it.
struct Capture {
    int32_t frame;
    const char* name;
    int32_t colorCoding;
    int32_t centroidMode;
    bool drawInteractions;
};

// With this seed the first predator comes in at frame 1800 and kills at 1879, so the captures
// show it hunting with the diamond on its target, then the fading carcass of its prey.
const Capture captures[] = {
    {1830, "state-groups", COLOR_STATE, CENTROID_GROUP, true},
    {1860, "group-colours", COLOR_GROUP, CENTROID_GROUP, false},
    {1900, "risk-centroid", COLOR_RISK, CENTROID_PREY, true},
};
constexpr int captureCount = sizeof captures / sizeof captures[0];

class PictureApp : public BrindleApp {
public:
    explicit PictureApp(std::string folder) : folder_(std::move(folder)) {}

    void setup() override
    {
        BrindleApp::setup();
        // The same world on every run: a fixed seed for the main thread's engine, which alone
        // draws while the prey update runs on one thread.
        delete world;
        threadRandomEngine().seed(1);
        world = new World(iteration, 0);
        rebuildParams(world);
        disableFrameRate();
        drawEnabled = false;
    }

    void update() override
    {
        BrindleApp::update();
        const Capture* next = next_ < captureCount ? &captures[next_] : nullptr;
        drawEnabled = next != nullptr && world->frame == next->frame;
        if (next != nullptr && world->frame == next->frame - 1) {
            world->colorCoding = next->colorCoding;
            world->centroidMode = next->centroidMode;
            world->drawInteractions = next->drawInteractions;
        }
    }

    void draw() override
    {
        BrindleApp::draw();
        if (next_ >= captureCount || world->frame != captures[next_].frame)
            return;
        write(folder_ + "/" + captures[next_].name + ".ppm");
        if (++next_ == captureCount)
            quit();
    }

private:
    // The back buffer as drawn (the multisampled buffer resolves on read), top row first.
    void write(const std::string& path) const
    {
        const int w = getWindowWidth(), h = getWindowHeight();
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << w << " " << h << "\n255\n";
        for (int row = h - 1; row >= 0; --row)
            out.write(reinterpret_cast<const char*>(rgb.data()) + static_cast<size_t>(row) * w * 3, w * 3);
        if (!out)
            std::fprintf(stderr, "guipicture: cannot write %s\n", path.c_str());
    }

    std::string folder_;
    int next_ = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool readPpm(const std::string& path, Picture& p)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> p.width >> p.height >> maxValue;
    if (!in || magic != "P6" || maxValue != 255 || p.width <= 0 || p.height <= 0)
        return false;
    in.get(); // the single blank after the header
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return static_cast<size_t>(in.gcount()) == p.rgb.size();
}

// Tolerance: a differing pixel is accepted only where the reference has an edge (some pixel of
// its 3 x 3 neighbourhood has another colour), so only anti-aliased edge pixels may change, by at
// most maxChannelDifference in any channel, and at most maxDifferingPixels of them.
constexpr int maxChannelDifference = 64;
constexpr int maxDifferingPixels = 200;

bool onEdge(const Picture& p, int x, int y)
{
    const unsigned char* c = p.at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height)
                continue;
            const unsigned char* n = p.at(nx, ny);
            if (n[0] != c[0] || n[1] != c[1] || n[2] != c[2])
                return true;
        }
    return false;
}

int compare(const std::string& referencePath, const std::string& candidatePath)
{
    Picture ref, cand;
    if (!readPpm(referencePath, ref) || !readPpm(candidatePath, cand)) {
        std::fprintf(stderr, "guipicture: cannot read %s or %s as binary PPM\n", referencePath.c_str(),
                     candidatePath.c_str());
        return 2;
    }
    if (ref.width != cand.width || ref.height != cand.height) {
        std::printf("size %dx%d, reference %dx%d\n", cand.width, cand.height, ref.width, ref.height);
        return 1;
    }
    int differing = 0, inner = 0, large = 0, worst = 0;
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const unsigned char *a = ref.at(x, y), *b = cand.at(x, y);
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int(a[k]) - int(b[k])));
            if (d == 0)
                continue;
            ++differing;
            worst = std::max(worst, d);
            if (d > maxChannelDifference)
                ++large;
            if (!onEdge(ref, x, y))
                ++inner;
        }
    std::printf("%d differing pixels (%d off any edge, %d by more than %d), largest difference %d\n",
                differing, inner, large, maxChannelDifference, worst);
    return differing <= maxDifferingPixels && inner == 0 && large == 0 ? 0 : 1;
}

int usage()
{
    std::fprintf(stderr, "usage: guipicture render <output folder>\n"
                         "       guipicture compare <reference.ppm> <candidate.ppm>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "render") {
        tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
        kit::RendererOptions renderer;
        renderer.msaaSamples = 16;
        return kit::launch(new PictureApp(argv[2]), renderer, "guipicture", argc, argv);
    }
    if (argc == 4 && std::string(argv[1]) == "compare")
        return compare(argv[2], argv[3]);
    return usage();
}
