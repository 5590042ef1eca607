#include "app/BrindleApp.h"

#include <cfloat>
#include <ctime>

#include "kit/Assets.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Random.h"
#include "world/World.h"

namespace {

// load asset -> font of the size -> texture font; a missing file throws kit::AssetLoadError, which
// nothing here catches: the program must not start without its fonts.
kit::TextureFontRef loadTextureFont(const char* path, float size)
{
    return kit::TextureFont::create(kit::Font(kit::loadAsset(path), size));
}

// Space: the next update's step takes the counter past the last frame and ends the iteration.
void skipToRunEnd(World& world)
{
    world.frame = noOfEvaluationSteps;
}

// 'x': decided by the limit, not by drawEnabled, because the "Draw:" row can switch drawing back
// on while the frames stay unpaced.
void toggleDrawing(BrindleApp& app)
{
    if (app.isFrameRateEnabled()) {
        app.drawEnabled = false;
        app.setFrameRate(FLT_MAX);
        app.disableFrameRate();
    } else {
        app.drawEnabled = true;
        app.setFrameRate(pacedFrameRate);
    }
}

// 'u': only whether the panel is drawn; its rows and event routing stay.
void toggleParamsPanel(BrindleApp& app)
{
    app.showParams = !app.showParams;
}

}  // namespace

BrindleApp::~BrindleApp() = default;

void BrindleApp::prepareSettings(kit::Settings& settings)
{
    settings.setTitle("Artificial Shoal Study");
    settings.setWindowSize(1280, 720);
    settings.setFrameRate(drawEnabled ? pacedFrameRate : FLT_MAX);
}

void BrindleApp::setup()
{
    // Before anything draws a random number, so that every engine, and so the run, depends on
    // the start time.
    randomSeed.store(static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr))));

    kit::addAssetDirectory("../");
    kit::setAssetHint("The program looks for font/ and kb/ one level above its working directory; "
                      "./run, or starting it from build/, does that.");
    titleFont = loadTextureFont(titleFontPath, titleFontSize);
    labelFont = loadTextureFont(labelFontPath, textFontSize);
    italicFont = loadTextureFont(italicFontPath, textFontSize);
    valueFont = loadTextureFont(valueFontPath, textFontSize);

    setFullScreen(false);

    // The first world alone gets repetition 0; every later one gets the repetition counter.
    world = new World(iteration, 0);
    world->colorCoding = COLOR_NONE;

    paramsPanel = kit::Params::create("Brindle", 250, 300, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
    rebuildParams(world);

    state = APP_RUNNING;
}

void BrindleApp::shutdown()
{
    state = APP_SHUT_DOWN;
    delete world;
    world = nullptr;
}

void BrindleApp::update()
{
    if (state != APP_RUNNING)
        return;

    // Drawing off also removes the pacing, whichever way it was switched off.
    if (!drawEnabled && isFrameRateEnabled())
        disableFrameRate();

    do {
        world->step();
    } while (world->subFrame != 0);
    const int32_t frame = world->frame;

    const int32_t predatorCount = static_cast<int32_t>(evaluationPredatorList.size());
    if (predatorIndex < predatorCount) {
        const int32_t k = predatorIndex;
        const int32_t slot = evaluationPredatorHuntDuration + evaluationPredatorRespawnDelay;
        if (frame == (k + 2) * slot) {
            Predator* predator =
                new Predator(predatorKnowledgeBase, evaluationPredatorList[k], false, -1.0f);
            predator->inactive = false;
            predator->huntTimer = static_cast<float>(evaluationPredatorHuntDuration);
            world->predators.push_back(predator);
        }
        if (frame == k * slot + evaluationPredatorIntroduction + evaluationPredatorHuntDuration) {
            predatorIndex = k + 1;
            for (Predator* predator : world->predators)
                delete predator;
            world->predators.clear();
        }
    }

    if (frame > noOfEvaluationSteps) {
        predatorIndex = 0;
        repetition = repetition + 1;
        if (repetition > 0) {
            iteration = iteration + 1;
            repetition = 1;
        }
        if (iteration > noOfIterations) {
            // The last world stays: this frame's draw still shows it; shutdown deletes it.
            quit();
            return;
        }
        delete world;
        world = new World(iteration, repetition);
        world->colorCoding = COLOR_NONE;
        rebuildParams(world);
    }
}

void BrindleApp::keyDown(kit::KeyEvent event)
{
    // Three independent tests; upper-case 'X' and 'U' do nothing.
    const char c = event.getChar();
    if (c == ' ')
        skipToRunEnd(*world);
    if (c == 'x')
        toggleDrawing(*this);
    if (c == 'u')
        toggleParamsPanel(*this);
}
