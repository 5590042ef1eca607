// Entry point of both variants (brindleVis and brindleVisControl differ only in their iteration
// titles). The launcher owns the frame loop and deletes the application when it has ended.

#include "app/BrindleApp.h"
#include "kit/App.h"

#include <cstdlib> // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Mesa's software renderer allocates and frees some 3 MB of 64 KiB blocks every frame. With
    // glibc's default 128 KiB trim threshold the heap top was returned and faulted in again each
    // frame (about 30000 minor page faults a second) until the threshold happened to grow. Fixed
    // thresholds keep that memory; the mmap one must go with it, or it would stay at 128 KiB.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
    BrindleApp* app = new BrindleApp();
    kit::RendererOptions renderer;
    renderer.msaaSamples = 16;
    // 0 after a normal end. A start-up that fails (a font that no asset folder holds) has already
    // been reported on the standard error in one line, with the window closed, and gives 1.
    return kit::launch(app, renderer, "BrindleApp", argc, argv);
}
