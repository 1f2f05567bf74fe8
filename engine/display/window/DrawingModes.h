#pragma once

namespace gv {

// How the window back end draws and shows its frames, kept in one place: the two switches that
// tests and benchmarks turn off to get the picture the faster ways must equal, and what the
// window's size and use allow. The back end owns and sets them; its layer reads them.
struct DrawingModes {
    // Off, the kept layer is redrawn whole every frame: the picture damage tracking must equal.
    bool damageTracking = true;
    // Off, OpenGL draws every glyph of the kept layer: the picture painting it must equal.
    bool compositing = true;
    // Whether the grid covers the whole window, without bars; and whether it does so unscaled.
    bool gridFillsWindow = false;
    bool gridUnscaled = false;
    // Whether the window was handed out, to be drawn into or shown by others: every frame is then
    // drawn whole.
    bool windowHandedOut = false;
};

} // namespace gv
