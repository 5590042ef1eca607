// Small X11 helper for the window tests: asks a window to close the way a window manager does, and
// counts the pixels of a region that differ from a colour.
//   guiprobe close <window id>
//   guiprobe count <window id> <x> <y> <width> <height> <rrggbb>
// Exit status 0 on success, 2 on bad arguments, 3 when the display or the window is unusable.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: guiprobe close <window id>\n"
                 "       guiprobe count <window id> <x> <y> <width> <height> <rrggbb>\n");
    return 2;
}

// xdotool prints decimal ids, xwininfo hexadecimal ones; strtoul with base 0 takes both.
Window parseWindow(const char* text)
{
    return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

int closeWindow(Display* display, Window window)
{
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event)) {
        std::fprintf(stderr, "guiprobe: cannot send WM_DELETE_WINDOW to window 0x%lx\n", window);
        return 3;
    }
    XSync(display, False);
    return 0;
}

int countDiffering(Display* display, Window window, int x, int y, int width, int height,
                   unsigned long rgb)
{
    XImage* image =
        XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                  AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "guiprobe: cannot read %dx%d+%d+%d of window 0x%lx\n", width, height, x,
                     y, window);
        return 3;
    }
    const unsigned wantR = (rgb >> 16) & 0xff, wantG = (rgb >> 8) & 0xff, wantB = rgb & 0xff;
    long differing = 0;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const unsigned long pixel = XGetPixel(image, i, j);
            // Depth 24 TrueColor as Xvfb gives it: 8 bits per channel at the visual's masks.
            const unsigned r = static_cast<unsigned>((pixel & image->red_mask) >> 16) & 0xff;
            const unsigned g = static_cast<unsigned>((pixel & image->green_mask) >> 8) & 0xff;
            const unsigned b = static_cast<unsigned>(pixel & image->blue_mask) & 0xff;
            if (r != wantR || g != wantG || b != wantB)
                ++differing;
        }
    }
    XDestroyImage(image);
    std::printf("%ld\n", differing);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command != "close" && command != "count")
        return usage();
    if (command == "count" && argc != 8)
        return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "guiprobe: cannot open display %s\n", XDisplayName(nullptr));
        return 3;
    }
    const Window window = parseWindow(argv[2]);
    int status;
    if (command == "close") {
        status = closeWindow(display, window);
    } else {
        status = countDiffering(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                                std::atoi(argv[5]), std::atoi(argv[6]),
                                std::strtoul(argv[7], nullptr, 16));
    }
    XCloseDisplay(display);
    return status;
}
