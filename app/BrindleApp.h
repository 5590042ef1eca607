#pragma once
// The application: window settings, start-up, the experiment schedule (update), keys, the
// parameter panel's rows and shutdown. The kit owns the frame loop and calls the hooks; draw
// (world view, head-up display, panel) lives in Hud.cpp.

#include <cstdint>

#include "kit/App.h"
#include "kit/Camera.h"
#include "kit/Params.h"
#include "kit/TextureFont.h"

class World;

// Lifecycle of the application object; update and draw work only in APP_RUNNING.
enum AppState : int32_t {
    APP_CREATED = 0,   // constructed, start-up not finished
    APP_RUNNING = 1,   // set as the last step of setup
    APP_SHUT_DOWN = 2  // set by shutdown
};

// Paths and sizes of the four display fonts, loaded as assets (sizes kept to these digits).
constexpr const char* titleFontPath = "./font/SteelFish-Rg.ttf";
constexpr const char* labelFontPath = "./font/SourceSansPro-Regular.otf";
constexpr const char* italicFontPath = "./font/SourceSansPro-It.otf";
constexpr const char* valueFontPath = "./font/SourceSansPro-Black.otf";
constexpr float titleFontSize = 150.37595f;  // pixels
constexpr float textFontSize = 30.075188f;   // pixels

constexpr const char* predatorKnowledgeBase = "../kb/predator.kb";  // every scheduled predator
constexpr float pacedFrameRate = 60.0f;  // frames per second while drawing

class BrindleApp : public kit::App {
public:
    kit::ParamsRef paramsPanel;       // created by setup, filled by rebuildParams
    kit::TextureFontRef titleFont;    // iteration title
    kit::TextureFontRef valueFont;    // values on the display
    kit::TextureFontRef labelFont;    // labels, letters and captions
    kit::TextureFontRef italicFont;   // loaded at start-up and kept, never drawn with
    World* world = nullptr;           // owning: the world of the current iteration
    kit::CameraOrtho camera;          // world view, set up anew by draw every frame
    int32_t state = APP_CREATED;      // an AppState
    bool showParams = false;          // the panel is drawn; key 'u'
    bool drawEnabled = true;          // the world view is drawn; key 'x' and the "Draw:" row
    int32_t iteration = 1;            // iteration on show, 1 to 20; 21 once the last has ended
    int32_t repetition = 1;           // repetition counter of the schedule
    int32_t predatorIndex = 0;        // index in evaluationPredatorList of the next predator

    ~BrindleApp() override;  // releases camera, fonts and panel; the World is shutdown's
    void setup() override;
    void shutdown() override;
    void update() override;
    void draw() override;
    void keyDown(kit::KeyEvent event) override;
    void prepareSettings(kit::Settings& settings) override;

    // Empties the panel and adds its 15 rows, bound to drawEnabled and to the fields of w.
    void rebuildParams(World* w);
};
