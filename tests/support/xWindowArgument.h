/* How the X window tools of the tests start: one argument naming a window (decimal or 0x hex),
 * and a connection to the display it is on. */
#ifndef GV_TESTS_X_WINDOW_ARGUMENT_H
#define GV_TESTS_X_WINDOW_ARGUMENT_H

#include <stdio.h>
#include <stdlib.h>

#include <X11/Xlib.h>

/* Returns 0 with the display open and the window read, or the tool's exit status (2 for a wrong
 * call, 1 for no display) after saying why. */
static int openWindowArgument(int argc, char** argv, Display** display, Window* window) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    *display = XOpenDisplay(NULL);
    if (!*display) {
        fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    *window = (Window)strtoul(argv[1], NULL, 0);
    return 0;
}

#endif
