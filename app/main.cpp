// Entry point of both variants (brindleVis and brindleVisControl differ only in their iteration
// titles). The launcher owns the frame loop and deletes the application when it has ended.

#include "app/BrindleApp.h"
#include "kit/App.h"

int main(int argc, char** argv)
{
    BrindleApp* app = new BrindleApp();
    kit::RendererOptions renderer;
    renderer.msaaSamples = 16;
    // 0 after a normal end. A start-up that fails (a font that no asset folder holds) has already
    // been reported on the standard error in one line, with the window closed, and gives 1.
    return kit::launch(app, renderer, "BrindleApp", argc, argv);
}
