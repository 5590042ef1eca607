#include "kit/App.h"

#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl2.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

namespace kit {

App::~App() = default;
void App::prepareSettings(Settings&) {}
void App::setup() {}
void App::shutdown() {}
void App::update() {}
void App::draw() {}
void App::keyDown(KeyEvent) {}

void App::setFrameRate(float fps)
{
    frameRate_ = fps;
    frameRateEnabled_ = true;
}

void App::disableFrameRate()
{
    frameRateEnabled_ = false;
}

void App::setWindowSize(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
}

float App::getWindowAspectRatio() const
{
    return static_cast<float>(windowWidth_) / static_cast<float>(windowHeight_);
}

std::vector<int> msaaFallback(int requested)
{
    std::vector<int> order;
    if (requested > 0)
        order.push_back(requested);
    for (int samples : {8, 4, 2})
        if (samples < requested)
            order.push_back(samples);
    order.push_back(0);
    return order;
}

double nextFrameDue(double due, double now, float fps)
{
    const double next = due + 1.0 / static_cast<double>(fps);
    return next < now ? now : next;
}

namespace {

// The swap interval last set for the current window; -1 when none has been set (a new window).
int swapInterval = -1;

// The control character a key stands for; 0 for none.
char controlCharacter(int code)
{
    switch (code) {
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return '\r';
    case GLFW_KEY_TAB:
        return '\t';
    case GLFW_KEY_BACKSPACE:
        return '\b';
    case GLFW_KEY_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

// Whether GLFW may follow a press of the key with a character event. It sends none while Ctrl or
// Super is held. Keypad Enter types a carriage return, which GLFW does not pass on as a character.
bool mayTypeCharacter(int code, int mods)
{
    if (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER))
        return false;
    const bool printable = code >= GLFW_KEY_SPACE && code < GLFW_KEY_ESCAPE;
    const bool keypad = code >= GLFW_KEY_KP_0 && code <= GLFW_KEY_KP_EQUAL && code != GLFW_KEY_KP_ENTER;
    return printable || keypad || code == GLFW_KEY_UNKNOWN;
}

} // namespace

std::vector<KeyEvent> KeyRouter::press(int code, int mods)
{
    std::vector<KeyEvent> events = flush(); // a new press: the waiting key typed nothing
    KeyEvent event;
    event.code = code;
    event.modifiers = mods;
    if (mayTypeCharacter(code, mods)) {
        pending_ = true;
        pendingKey_ = event;
        return events;
    }
    event.character = controlCharacter(code);
    events.push_back(event);
    return events;
}

std::vector<KeyEvent> KeyRouter::character(unsigned int codepoint)
{
    KeyEvent event;
    if (pending_)
        event = pendingKey_;
    else
        event.code = GLFW_KEY_UNKNOWN;
    event.character = codepoint < 256 ? static_cast<char>(codepoint) : 0;
    pending_ = false;
    return {event};
}

std::vector<KeyEvent> KeyRouter::flush()
{
    if (!pending_)
        return {};
    pending_ = false;
    KeyEvent event = pendingKey_;
    event.character = 0;
    return {event};
}

void enableVerticalSync(bool on)
{
    const int interval = on ? 1 : 0;
    if (interval == swapInterval)
        return;
    glfwSwapInterval(interval);
    swapInterval = interval;
}

void setWindowHints(int samples)
{
    glfwDefaultWindowHints();
    // A 2.1 context is a compatibility context: fixed-function drawing is available.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Nothing uses stencil, and a software renderer clears a combined depth-stencil buffer by a
    // slow read-modify-write of every pixel.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
}

namespace {

// What the GLFW callbacks need; one window per process.
struct LoopState {
    App* app = nullptr;
    bool imgui = false;
    KeyRouter keys;
};
LoopState loopState;

// A key the panel is using (a text field being edited, an active widget) stays with the panel.
bool panelTakesKeys()
{
    if (!loopState.imgui)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureKeyboard || io.WantTextInput;
}

void deliver(const std::vector<KeyEvent>& events)
{
    for (const KeyEvent& event : events)
        if (!panelTakesKeys())
            loopState.app->keyDown(event);
}

void onKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
    if (action != GLFW_RELEASE)
        deliver(loopState.keys.press(key, mods));
}

void onChar(GLFWwindow* window, unsigned int codepoint)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_CharCallback(window, codepoint);
    deliver(loopState.keys.character(codepoint));
}

void onMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
}

void onScroll(GLFWwindow* window, double dx, double dy)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_ScrollCallback(window, dx, dy);
}

void onFocus(GLFWwindow* window, int focused)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_WindowFocusCallback(window, focused);
}

void onCursorEnter(GLFWwindow* window, int entered)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_CursorEnterCallback(window, entered);
}

std::string lastGlfwError;

void onGlfwError(int, const char* description)
{
    lastGlfwError = description ? description : "";
}

std::string glfwReason()
{
    return lastGlfwError.empty() ? std::string() : " (" + lastGlfwError + ")";
}

GLFWwindow* openWindow(const Settings& settings, int requestedSamples, int& samplesGot)
{
    for (int samples : msaaFallback(requestedSamples)) {
        setWindowHints(samples);
        GLFWwindow* window = glfwCreateWindow(settings.windowWidth, settings.windowHeight,
                                              settings.title.c_str(), nullptr, nullptr);
        if (window != nullptr) {
            // The driver may grant fewer samples than asked (or more): record what the window has.
            glfwMakeContextCurrent(window);
            GLint granted = 0;
            glGetIntegerv(GL_SAMPLES, &granted);
            samplesGot = granted;
            return window;
        }
    }
    return nullptr;
}

double now()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// A sleep overshoots by the scheduler's latency, which on a busy machine reaches a millisecond or
// more: sleep until shortly before the due time and yield for the rest.
void waitUntil(double due)
{
    constexpr double yieldSpan = 0.002; // seconds
    const double sleep = due - now() - yieldSpan;
    if (sleep > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    while (now() < due)
        std::this_thread::yield();
}

} // namespace

int launch(App* app, const RendererOptions& renderer, const char* name, int, char**)
{
    const std::string prefix = name ? name : "kit";
    GLFWwindow* window = nullptr;
    int status = 0;
    try {
        Settings settings;
        app->prepareSettings(settings);
        app->setWindowSize(settings.windowWidth, settings.windowHeight);
        app->setFrameRate(settings.frameRate);

        glfwSetErrorCallback(onGlfwError);
        if (!glfwInit())
            throw std::runtime_error("cannot initialise GLFW" + glfwReason());
        int samples = 0;
        window = openWindow(settings, renderer.msaaSamples, samples);
        if (window == nullptr)
            throw std::runtime_error("cannot open a " + std::to_string(settings.windowWidth) + " x " +
                                     std::to_string(settings.windowHeight) + " OpenGL window" +
                                     glfwReason());
        app->setMsaaSamples(samples);
        glfwMakeContextCurrent(window);
        swapInterval = -1; // the new context's interval is the driver's until the app sets one
        if (samples > 0)
            glEnable(GL_MULTISAMPLE);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // the panel's layout is not saved to a file
        ImGui::StyleColorsDark();
        ImGui_ImplGlfw_InitForOpenGL(window, false);
        ImGui_ImplOpenGL2_Init();
        loopState.app = app;
        loopState.imgui = true;
        loopState.keys = KeyRouter();
        glfwSetKeyCallback(window, onKey);
        glfwSetCharCallback(window, onChar);
        glfwSetMouseButtonCallback(window, onMouseButton);
        glfwSetScrollCallback(window, onScroll);
        glfwSetWindowFocusCallback(window, onFocus);
        glfwSetCursorEnterCallback(window, onCursorEnter);

        app->setup();

        bool fullScreen = false;
        double due = now(); // when the last frame was due, or shown when unpaced
        // An unpaced frame is handed to the renderer (flushed) and shown only after the next
        // frame's update: a software renderer rasterises it on its own threads meanwhile, in
        // place of leaving them idle through the update.
        bool framePending = false;
        auto showPendingFrame = [&] {
            if (!framePending)
                return;
            glfwSwapBuffers(window);
            due = now();
            framePending = false;
        };
        while (true) {
            glfwPollEvents();
            // GLFW sends a key's character within the same poll: a key still waiting typed none.
            deliver(loopState.keys.flush());
            if (glfwWindowShouldClose(window))
                break;
            if (app->isFullScreen() != fullScreen) {
                showPendingFrame(); // drawn for the window as it was
                fullScreen = app->isFullScreen();
                GLFWmonitor* monitor = glfwGetPrimaryMonitor();
                const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
                if (fullScreen && mode)
                    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
                else if (!fullScreen)
                    glfwSetWindowMonitor(window, nullptr, 0, 0, settings.windowWidth,
                                         settings.windowHeight, GLFW_DONT_CARE);
            }
            int width = 0, height = 0;
            glfwGetWindowSize(window, &width, &height);
            if (width > 0 && height > 0)
                app->setWindowSize(width, height);

            ImGui_ImplOpenGL2_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            ImGui::NewFrame();
            app->update();
            showPendingFrame();
            app->draw();
            ImGui::Render();
            ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
            if (app->isFrameRateEnabled()) {
                // The frame is drawn to the end before the wait, so that the swap at the due time
                // only shows it: the frame reaches the screen on time however long it took to draw
                // (a software renderer draws in the swap otherwise). A frame already late swaps
                // at once, leaving the driver free to finish it in its own time.
                due = nextFrameDue(due, now(), app->getFrameRate());
                if (now() < due) {
                    glFinish();
                    // Finishing that runs past the due time makes the frame late like any other:
                    // the next is due one interval after this one is shown. An overshoot of the
                    // wait itself moves nothing.
                    due = std::max(due, now());
                    waitUntil(due);
                }
                glfwSwapBuffers(window);
            } else {
                glFlush();
                framePending = true;
            }

            if (app->isQuitRequested())
                break;
        }
        showPendingFrame();
        app->shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", prefix.c_str(), e.what());
        status = 1;
    }
    // The application goes first, while its context is still current, so its fonts can delete
    // their textures.
    loopState.app = nullptr;
    delete app;
    if (loopState.imgui) {
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        loopState.imgui = false;
    }
    if (window != nullptr)
        glfwDestroyWindow(window);
    glfwTerminate();
    return status;
}

} // namespace kit
