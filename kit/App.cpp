#include "kit/App.h"

#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl2.h"

#include <GLFW/glfw3.h>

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

void enableVerticalSync(bool on)
{
    glfwSwapInterval(on ? 1 : 0);
}

void setWindowHints(int samples)
{
    glfwDefaultWindowHints();
    // A 2.1 context is a compatibility context: fixed-function drawing is available.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
}

namespace {

// What the GLFW callbacks need; one window per process.
struct LoopState {
    App* app = nullptr;
    bool imgui = false;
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

// The key of the last press that will type a character: onChar pairs it with that character.
int pendingKey = GLFW_KEY_UNKNOWN;
int pendingMods = 0;

void onKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
    if (action == GLFW_RELEASE)
        return;
    // Printable keys type their character through onChar (space included); keys that type none
    // (escape, arrows, modifiers, function keys, or any key held with Ctrl / Super) are sent from
    // here with the control character they stand for, or 0.
    const bool printable = key >= GLFW_KEY_SPACE && key < GLFW_KEY_ESCAPE;
    if (printable && !(mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER))) {
        pendingKey = key;
        pendingMods = mods;
        return;
    }
    if (panelTakesKeys())
        return;
    KeyEvent event;
    event.code = key;
    event.modifiers = mods;
    if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
        event.character = '\r';
    else if (key == GLFW_KEY_TAB)
        event.character = '\t';
    else if (key == GLFW_KEY_BACKSPACE)
        event.character = '\b';
    else if (key == GLFW_KEY_ESCAPE)
        event.character = 27;
    loopState.app->keyDown(event);
}

void onChar(GLFWwindow* window, unsigned int codepoint)
{
    if (loopState.imgui)
        ImGui_ImplGlfw_CharCallback(window, codepoint);
    KeyEvent event;
    event.character = codepoint < 256 ? static_cast<char>(codepoint) : 0;
    event.code = pendingKey;
    event.modifiers = pendingMods;
    pendingKey = GLFW_KEY_UNKNOWN;
    pendingMods = 0;
    if (panelTakesKeys())
        return;
    loopState.app->keyDown(event);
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
            samplesGot = samples;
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

void waitUntil(double due)
{
    const double wait = due - now();
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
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
        glfwSwapInterval(1);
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
        glfwSetKeyCallback(window, onKey);
        glfwSetCharCallback(window, onChar);
        glfwSetMouseButtonCallback(window, onMouseButton);
        glfwSetScrollCallback(window, onScroll);
        glfwSetWindowFocusCallback(window, onFocus);
        glfwSetCursorEnterCallback(window, onCursorEnter);

        app->setup();

        bool fullScreen = false;
        bool swapSynced = true;
        double due = now();
        while (true) {
            glfwPollEvents();
            if (glfwWindowShouldClose(window))
                break;
            if (app->isFullScreen() != fullScreen) {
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
            app->draw();
            ImGui::Render();
            ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
            glfwSwapBuffers(window);

            if (app->isQuitRequested())
                break;
            // Unpaced frames must not wait for the display's refresh either, or the swap would
            // hold them at the refresh rate: vertical sync follows the frame-rate limit.
            if (app->isFrameRateEnabled() != swapSynced) {
                swapSynced = app->isFrameRateEnabled();
                glfwSwapInterval(swapSynced ? 1 : 0);
            }
            if (app->isFrameRateEnabled()) {
                due = nextFrameDue(due, now(), app->getFrameRate());
                waitUntil(due);
            } else {
                due = now();
            }
        }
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
