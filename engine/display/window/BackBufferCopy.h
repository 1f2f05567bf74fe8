#pragma once

namespace gv {

// Shows a window's OpenGL back buffer by copying it to the window, which, unlike swapping the
// buffers, leaves the back buffer as it was: the next frame then starts from this one's picture
// and needs to redraw only what changed. Offered by GLX drivers with GLX_MESA_copy_sub_buffer,
// the software renderers among them.
class BackBufferCopy {
public:
    // Takes the window drawn by the OpenGL context current on this thread; false where the
    // driver cannot copy.
    bool open();
    void close();
    bool isOpen() const { return copy_ != nullptr; }
    // Copies the back buffer's lower-left `width` by `height` pixels to the window; its context
    // must be current.
    void show(int width, int height) const;

private:
    // The X display, drawable and copy function, kept opaque so that this header pulls in no
    // X or GLX headers.
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    void (*copy_)() = nullptr;
};

} // namespace gv
