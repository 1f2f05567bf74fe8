#pragma once

// OpenGL for the window back end, where the system's headers may stop at version 1.1 (Windows'
// do): the few later names it uses, and its later functions looked up at run time in the current
// context, which is how Windows hands them out.
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_FRAMEBUFFER_BINDING
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#endif
#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#endif
#ifndef GL_DRAW_FRAMEBUFFER
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_FRAMEBUFFER
#define GL_FRAMEBUFFER 0x8D40
#endif

namespace gv {

// The OpenGL function `name` of the current context as a `Function`, or null where the driver
// has none.
template <class Function> Function lookUpGlFunction(const char* name) {
    return reinterpret_cast<Function>(sf::Context::getFunction(name));
}

} // namespace gv
