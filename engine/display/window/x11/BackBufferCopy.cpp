/*
 * Shows the back buffer in the X window without a swap. It copies the buffer with the
 * GLX_MESA_copy_sub_buffer extension, so the buffer keeps its contents for drawing the next frame.
 * open must run while the window's GL context is current, because it records that context's
 * display and drawable. show copies to those, and close forgets them.
 */
#include "engine/display/window/BackBufferCopy.h"

#include <cstring>

#include <GL/glx.h>

namespace gv {

namespace {

using CopyFunction = void (*)(Display*, GLXDrawable, int, int, int, int);

bool hasExtension(Display* display, const char* name) {
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions) {
        return false;
    }
    // A whole word of the space-separated list, not a prefix of a longer name.
    const std::size_t length = std::strlen(name);
    // strstr finds each occurrence in turn. Resuming at at + 1 lets a match that is only part of a
    // longer extension name be passed over while the search goes on.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

} // namespace

bool BackBufferCopy::open() {
    close();
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable || !hasExtension(display, "GLX_MESA_copy_sub_buffer")) {
        return false;
    }
    // The display and drawable are stored even if the lookup gives null. show tests copy_ alone,
    // so in that case it does nothing.
    copy_ = glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    display_ = display;
    drawable_ = drawable;
    return copy_ != nullptr;
}

void BackBufferCopy::close() {
    copy_ = nullptr;
    display_ = nullptr;
    drawable_ = 0;
}

void BackBufferCopy::show(int width, int height) const {
    if (copy_) {
        Display* display = static_cast<Display*>(display_);
        // Copies the rectangle from 0,0 that is width by height pixels.
        reinterpret_cast<CopyFunction>(copy_)(display, drawable_, 0, 0, width, height);
        // Sent now, not whenever the connection is next used.
        XFlush(display);
    }
}

} // namespace gv
