/* Prints a digest of what an X window shows, so that a script can tell whether its picture
 * changed between two moments. Usage: window_digest WINDOW_ID (decimal or 0x hex). */
#include <stdio.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/xWindowArgument.h"

int main(int argc, char** argv) {
    Display* display = NULL;
    Window window = 0;
    const int failed = openWindowArgument(argc, argv, &display, &window);
    if (failed) {
        return failed;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                              AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "cannot read window %s\n", argv[1]);
        return 1;
    }
    /* FNV-1a over every pixel. */
    unsigned long long digest = 14695981039346656037ULL;
    for (int y = 0; y < image->height; y++) {
        for (int x = 0; x < image->width; x++) {
            digest = (digest ^ XGetPixel(image, x, y)) * 1099511628211ULL;
        }
    }
    printf("%016llx\n", digest);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
