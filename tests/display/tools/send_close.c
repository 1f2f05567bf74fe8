/* Asks an X window to close, as a window manager's close button does: sends it a
 * WM_DELETE_WINDOW client message. Usage: send_close WINDOW_ID (decimal or 0x hex). */
#include <string.h>

#include <X11/Xlib.h>

#include "tests/support/xWindowArgument.h"

int main(int argc, char** argv) {
    Display* display = NULL;
    Window window = 0;
    const int failed = openWindowArgument(argc, argv, &display, &window);
    if (failed) {
        return failed;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
