/* Preloaded into the real program by bench/frametime/frametime.sh: records the time of every
 * buffer swap (one per frame) in the file named by BRINDLE_FRAME_LOG, one line per frame, in
 * seconds of the realtime clock, so that the script can split the run at its key presses. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct GLFWwindow GLFWwindow;

void glfwSwapBuffers(GLFWwindow* window)
{
    static void (*real)(GLFWwindow*);
    static FILE* log;
    if (!real) {
        real = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
        const char* path = getenv("BRINDLE_FRAME_LOG");
        log = path ? fopen(path, "w") : NULL;
    }
    real(window);
    if (log) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(log, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
        fflush(log);
    }
}
