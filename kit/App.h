#pragma once
// The application base class and the launcher that owns the window and the frame loop.
// Implemented: one GLFW window with a compatibility-profile GL context, asking for the renderer's
// MSAA samples and falling back (16, 8, 4, 2, none); frame loop update -> draw -> swap -> pacing
// (waiting until the next frame's due time while the limit is on; vertical sync is on while the
// limit is on and off while it is off, so unpaced frames do not wait for the display's refresh,
// switched when the limit changes); quit after the current
// frame's draw; closing the window ends the run; key and mouse events reach the panel (ImGui)
// first, and keys it takes never reach keyDown. Frame-rate state, quit request and window size
// are plain state on App, so an application runs without a window in tests.
// Not implemented: several windows, mouse / resize / file-drop hooks, touch.

#include <string>
#include <vector>

namespace kit {

// A key press: the 8-bit character it typed (0 when none) and the GLFW key code.
struct KeyEvent {
    char character = 0;
    int code = 0;      // GLFW_KEY_* (GLFW_KEY_UNKNOWN, -1, for a character without a key code)
    int modifiers = 0; // GLFW_MOD_* bits
    char getChar() const { return character; }
};

// Window settings asked for by App::prepareSettings before the window opens.
struct Settings {
    std::string title = "kit";
    int windowWidth = 640;   // pixels
    int windowHeight = 480;  // pixels
    float frameRate = 60.0f; // frames per second; the loop starts paced at it
    void setTitle(const std::string& t) { title = t; }
    void setWindowSize(int w, int h) { windowWidth = w; windowHeight = h; }
    void setFrameRate(float fps) { frameRate = fps; }
};

// What the OpenGL renderer is asked for.
struct RendererOptions {
    int msaaSamples = 16; // multisample anti-aliasing samples per pixel; 0 for none
};

class App {
public:
    virtual ~App();

    // Hooks called by launch(); all do nothing by default.
    virtual void prepareSettings(Settings& settings);
    virtual void setup();
    virtual void shutdown();
    virtual void update();
    virtual void draw();
    virtual void keyDown(KeyEvent event);

    // Frame-rate limit: setting a rate stores it and switches the limit on.
    void setFrameRate(float fps);
    void disableFrameRate(); // frames follow one another without waiting
    bool isFrameRateEnabled() const { return frameRateEnabled_; }
    float getFrameRate() const { return frameRate_; }

    // Ends the loop after the current frame's draw.
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    // Window state; the launcher keeps the size current, tests may set it.
    void setWindowSize(int width, int height);
    int getWindowWidth() const { return windowWidth_; }
    int getWindowHeight() const { return windowHeight_; }
    float getWindowAspectRatio() const; // width / height as float
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; } // applied by the launcher
    bool isFullScreen() const { return fullScreen_; }

    // Multisample count the window got (0 before launch or without multisampling).
    int getMsaaSamples() const { return msaaSamples_; }
    void setMsaaSamples(int samples) { msaaSamples_ = samples; } // set by the launcher

private:
    float frameRate_ = 60.0f;
    bool frameRateEnabled_ = true;
    bool quitRequested_ = false;
    int windowWidth_ = 640;
    int windowHeight_ = 480;
    bool fullScreen_ = false;
    int msaaSamples_ = 0;
};

// Opens the window, runs the application and destroys it (delete app) before returning.
// Order: prepareSettings, window, setup once, then update and draw once per frame until a quit
// is requested or the window is closed, then shutdown, then delete. Returns 0 after a normal end;
// when a hook throws (a missing font in setup, say) or no window can be opened, it writes one
// line "<name>: <what()>" on the standard error, deletes the app without calling shutdown,
// closes the window and returns 1, so nothing half-started goes on. argv is not read.
int launch(App* app, const RendererOptions& renderer, const char* name, int argc, char** argv);

// Vertical sync of the current window's buffer swaps (needs the window's context); the launcher
// sets it again when the frame-rate limit is switched.
void enableVerticalSync(bool on);

// The GLFW window hints of the program's window (context version, framebuffer, MSAA samples);
// needs glfwInit. Shared with benchmarks that open a bare window of the same kind.
void setWindowHints(int samples);

// --- pure parts ---

// MSAA sample counts tried in order: the request, then 8, 4, 2 below it, then 0 (no MSAA).
// 16 gives {16, 8, 4, 2, 0}; 0 gives {0}.
std::vector<int> msaaFallback(int requested);

// Due time of the frame after one due at `due`, at `fps`, given the time now (seconds). A frame
// that ran late does not make the next ones hurry: the due time never lies in the past.
double nextFrameDue(double due, double now, float fps);

} // namespace kit
