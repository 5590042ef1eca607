// The reference of the frame-time benchmark: a window of exactly the program's kind (the kit's
// hints, 1280 x 720, 16 samples asked with the kit's fallback) that only clears colour and depth
// and swaps, unpaced. Its frame rate is what the renderer and the display allow; the program's
// unpaced rate is judged against it. The swap timer is preloaded into it as into the program.
//   bench_barewindow <seconds>
// Prints one line "samples <asked> <granted>" once the window is open, then runs for <seconds>.

#include "kit/App.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    char* end = nullptr;
    const double seconds = argc == 2 ? std::strtod(argv[1], &end) : -1.0;
    if (argc != 2 || end == argv[1] || *end != '\0' || !(seconds > 0.0)) {
        std::fprintf(stderr, "bench_barewindow: expected one positive number of seconds, got %s\n",
                     argc >= 2 ? ("'" + std::string(argv[1]) + "'").c_str() : "none");
        return 2;
    }
    if (!glfwInit()) {
        std::fprintf(stderr, "bench_barewindow: cannot initialise GLFW (is DISPLAY set?)\n");
        return 1;
    }
    const int asked = 16;
    GLFWwindow* window = nullptr;
    for (int samples : kit::msaaFallback(asked)) {
        kit::setWindowHints(samples);
        window = glfwCreateWindow(1280, 720, "bare window", nullptr, nullptr);
        if (window != nullptr)
            break;
    }
    if (window == nullptr) {
        std::fprintf(stderr, "bench_barewindow: cannot open a 1280 x 720 OpenGL window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    GLint granted = 0;
    glGetIntegerv(GL_SAMPLES, &granted);
    if (granted > 0)
        glEnable(GL_MULTISAMPLE);
    std::printf("samples %d %d\n", asked, granted);
    std::fflush(stdout);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const auto stop = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < stop && !glfwWindowShouldClose(window)) {
        glfwPollEvents();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
