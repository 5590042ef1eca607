#pragma once
// The application base class and the launcher that owns the window and the frame loop.
// Implemented: one resizable GLFW window with a compatibility-profile GL context, a 24-bit depth
// buffer and no stencil, asking for the renderer's MSAA samples and falling back (16, 8, 4, 2,
// none), and recording the samples the window really has; frame loop update -> draw -> pacing ->
// swap (while the limit is on the frame's drawing is finished first and the swap waits for the
// frame's due time, so frames reach the screen at even intervals whatever their drawing took);
// quit after the current frame's draw; closing the window ends the run; key and mouse events
// reach the panel (ImGui) first, and keys it takes never reach keyDown. Vertical sync is left to
// the application (enableVerticalSync, typically from draw); the launcher does not touch it.
// Frame-rate state, quit request and window size are plain state on App, so an application runs
// without a window in tests.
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
// when a hook throws (a missing font in setup, say) or no window can be opened, it writes
// "<name>: <what()>" and a line end on the standard error (one line, or two when an asset-load
// error carries the application's hint, see setAssetHint), deletes the app without calling
// shutdown, closes the window and returns 1, so nothing half-started goes on. argv is not read.
int launch(App* app, const RendererOptions& renderer, const char* name, int argc, char** argv);

// Vertical sync of the current window's buffer swaps (needs the window's context). Cheap to call
// every frame: the swap interval is set only when the value changes (and on the first call for
// a new window).
void enableVerticalSync(bool on);

// The GLFW window hints of the program's window (context version; 24-bit depth and no stencil,
// which nothing draws with and whose clear is slow in software renderers; MSAA samples;
// resizable); needs glfwInit. Shared with benchmarks that open a bare window of the same kind.
void setWindowHints(int samples);

// --- pure parts ---

// MSAA sample counts tried in order: the request, then 8, 4, 2 below it, then 0 (no MSAA).
// 16 gives {16, 8, 4, 2, 0}; 0 gives {0}.
std::vector<int> msaaFallback(int requested);

// Due time of the frame after one due at `due`, at `fps`, given the time now (seconds). A frame
// that ran late does not make the next ones hurry: the due time never lies in the past.
double nextFrameDue(double due, double now, float fps);

// Pairs the window's key and character events into one KeyEvent per key press. GLFW reports a
// press first and then, within the same event poll, the character it typed, if any. A press of
// a key that may type a character (the printable keys, the keypad's digits and operators, keys
// GLFW has no code for) waits for it; the character event then carries that key's code and
// modifiers. When no character follows (Alt+x on some systems, keypad digits with Num Lock off)
// the next press or the end of the poll (flush) delivers the key with character 0, so a later
// character never carries a stale code. Keys that type nothing (escape, arrows, modifiers,
// function keys, any key held with Ctrl or Super, for which GLFW sends no character) are
// delivered at once, with the control character they stand for or 0.
class KeyRouter {
public:
    // A press or repeat of the GLFW key `code` with the GLFW_MOD_* bits `mods`; releases are
    // not passed. Returns the events to deliver now, in order.
    std::vector<KeyEvent> press(int code, int mods);
    // A typed character (a Unicode code point; those above 255 are delivered as character 0).
    std::vector<KeyEvent> character(unsigned int codepoint);
    // The end of an event poll: a key still waiting for its character typed none.
    std::vector<KeyEvent> flush();

private:
    bool pending_ = false;
    KeyEvent pendingKey_; // code and modifiers of the waiting press
};

} // namespace kit
