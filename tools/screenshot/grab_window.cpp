// Saves the picture of an X window as a PNG file, for the README's screenshot of the game
// (scripts/screenshot takes it from a real run under Xvfb).
// Usage: gv_grab_window WINDOW_ID OUTPUT.png
#include <cstdio>
#include <cstdlib>

#include <SFML/Graphics/Image.hpp>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The 8-bit value of the colour channel that `mask` selects in `pixel`.
sf::Uint8 channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) {
        shift++;
    }
    const unsigned long maximum = mask >> shift;
    return static_cast<sf::Uint8>(((pixel & mask) >> shift) * 255UL / maximum);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID OUTPUT.png\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XImage* picture = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (picture == nullptr) {
        std::fprintf(stderr, "cannot read the window's picture\n");
        XCloseDisplay(display);
        return 1;
    }
    sf::Image image;
    image.create(static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
    for (int y = 0; y < attributes.height; y++) {
        for (int x = 0; x < attributes.width; x++) {
            const unsigned long pixel = XGetPixel(picture, x, y);
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(channel(pixel, picture->red_mask), channel(pixel, picture->green_mask),
                                     channel(pixel, picture->blue_mask)));
        }
    }
    XDestroyImage(picture);
    XCloseDisplay(display);
    if (!image.saveToFile(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
