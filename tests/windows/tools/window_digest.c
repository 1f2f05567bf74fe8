/* Prints a digest of what an X window shows, so that a script can tell whether its picture
 * changed between two moments. Usage: window_digest WINDOW_ID (decimal or 0x hex). */
#include <stdio.h>
#include <stdlib.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    Window window = (Window)strtoul(argv[1], NULL, 0);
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
