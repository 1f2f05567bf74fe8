/*
 * Holds the one table that pairs each SFML key the engine knows with the code the system's input
 * helper polls for it. SYSTEM_KEY picks X key symbols or Windows virtual keys when the code is
 * compiled. polledWindowKeys hands out the start of the array. Callers loop over the first
 * POLLED_WINDOW_KEY_COUNT entries as the polled keys, which leaves F11 and F12 after them
 * unpolled. The order of the entries is the order in which the Holds of held keys are delivered,
 * so reordering the table changes that order.
 */
#include "engine/display/window/windowKeys.h"

#include <iterator>

// Each key's system code, the one the window's input helper polls: X key symbols on X11, virtual
// keys on Windows.
#ifdef _WIN32
#include <windows.h>
// The X key symbol argument is dropped without being expanded, so no X header is needed on
// Windows. Letters and digits use their uppercase ASCII character, which is their virtual-key
// code.
#define SYSTEM_KEY(xKeySymbol, virtualKey) virtualKey
#else
#include <X11/keysym.h>
// The virtual-key argument is dropped without being expanded, so the VK_ names need no Windows
// header on X11.
#define SYSTEM_KEY(xKeySymbol, virtualKey) xKeySymbol
#endif

namespace gv {

namespace {

// Every key of the engine's table (see keyTable.h), in the order the held keys are polled; F11 and
// F12 come last and are reported only through the window's queue.
const WindowKey KEYS[] = {
    {sf::Keyboard::Up, SYSTEM_KEY(XK_Up, VK_UP)},
    {sf::Keyboard::Down, SYSTEM_KEY(XK_Down, VK_DOWN)},
    {sf::Keyboard::Left, SYSTEM_KEY(XK_Left, VK_LEFT)},
    {sf::Keyboard::Right, SYSTEM_KEY(XK_Right, VK_RIGHT)},
    {sf::Keyboard::Space, SYSTEM_KEY(XK_space, VK_SPACE)},
    {sf::Keyboard::Enter, SYSTEM_KEY(XK_Return, VK_RETURN)},
    {sf::Keyboard::Tab, SYSTEM_KEY(XK_Tab, VK_TAB)},
    {sf::Keyboard::Escape, SYSTEM_KEY(XK_Escape, VK_ESCAPE)},
    {sf::Keyboard::Pause, SYSTEM_KEY(XK_Pause, VK_PAUSE)},
    {sf::Keyboard::Subtract, SYSTEM_KEY(XK_KP_Subtract, VK_SUBTRACT)},
    {sf::Keyboard::Add, SYSTEM_KEY(XK_KP_Add, VK_ADD)},
    {sf::Keyboard::Tilde, SYSTEM_KEY(XK_grave, VK_OEM_3)},
    {sf::Keyboard::Period, SYSTEM_KEY(XK_period, VK_OEM_PERIOD)},
    {sf::Keyboard::Comma, SYSTEM_KEY(XK_comma, VK_OEM_COMMA)},
    {sf::Keyboard::Slash, SYSTEM_KEY(XK_slash, VK_OEM_2)},
    {sf::Keyboard::Equal, SYSTEM_KEY(XK_equal, VK_OEM_PLUS)},
    {sf::Keyboard::Backslash, SYSTEM_KEY(XK_backslash, VK_OEM_5)},
    {sf::Keyboard::Multiply, SYSTEM_KEY(XK_KP_Multiply, VK_MULTIPLY)},
    {sf::Keyboard::Quote, SYSTEM_KEY(XK_apostrophe, VK_OEM_7)},
    {sf::Keyboard::Semicolon, SYSTEM_KEY(XK_semicolon, VK_OEM_1)},
    {sf::Keyboard::LControl, SYSTEM_KEY(XK_Control_L, VK_LCONTROL)},
    {sf::Keyboard::RControl, SYSTEM_KEY(XK_Control_R, VK_RCONTROL)},
    {sf::Keyboard::LShift, SYSTEM_KEY(XK_Shift_L, VK_LSHIFT)},
    {sf::Keyboard::RShift, SYSTEM_KEY(XK_Shift_R, VK_RSHIFT)},
    {sf::Keyboard::F1, SYSTEM_KEY(XK_F1, VK_F1)},
    {sf::Keyboard::F2, SYSTEM_KEY(XK_F2, VK_F2)},
    {sf::Keyboard::F3, SYSTEM_KEY(XK_F3, VK_F3)},
    {sf::Keyboard::F4, SYSTEM_KEY(XK_F4, VK_F4)},
    {sf::Keyboard::F5, SYSTEM_KEY(XK_F5, VK_F5)},
    {sf::Keyboard::F6, SYSTEM_KEY(XK_F6, VK_F6)},
    {sf::Keyboard::F7, SYSTEM_KEY(XK_F7, VK_F7)},
    {sf::Keyboard::F8, SYSTEM_KEY(XK_F8, VK_F8)},
    {sf::Keyboard::F9, SYSTEM_KEY(XK_F9, VK_F9)},
    {sf::Keyboard::F10, SYSTEM_KEY(XK_F10, VK_F10)},
    {sf::Keyboard::A, SYSTEM_KEY(XK_a, 'A')},
    {sf::Keyboard::B, SYSTEM_KEY(XK_b, 'B')},
    {sf::Keyboard::C, SYSTEM_KEY(XK_c, 'C')},
    {sf::Keyboard::D, SYSTEM_KEY(XK_d, 'D')},
    {sf::Keyboard::E, SYSTEM_KEY(XK_e, 'E')},
    {sf::Keyboard::F, SYSTEM_KEY(XK_f, 'F')},
    {sf::Keyboard::G, SYSTEM_KEY(XK_g, 'G')},
    {sf::Keyboard::H, SYSTEM_KEY(XK_h, 'H')},
    {sf::Keyboard::I, SYSTEM_KEY(XK_i, 'I')},
    {sf::Keyboard::J, SYSTEM_KEY(XK_j, 'J')},
    {sf::Keyboard::K, SYSTEM_KEY(XK_k, 'K')},
    {sf::Keyboard::L, SYSTEM_KEY(XK_l, 'L')},
    {sf::Keyboard::M, SYSTEM_KEY(XK_m, 'M')},
    {sf::Keyboard::N, SYSTEM_KEY(XK_n, 'N')},
    {sf::Keyboard::O, SYSTEM_KEY(XK_o, 'O')},
    {sf::Keyboard::P, SYSTEM_KEY(XK_p, 'P')},
    {sf::Keyboard::Q, SYSTEM_KEY(XK_q, 'Q')},
    {sf::Keyboard::R, SYSTEM_KEY(XK_r, 'R')},
    {sf::Keyboard::S, SYSTEM_KEY(XK_s, 'S')},
    {sf::Keyboard::T, SYSTEM_KEY(XK_t, 'T')},
    {sf::Keyboard::U, SYSTEM_KEY(XK_u, 'U')},
    {sf::Keyboard::V, SYSTEM_KEY(XK_v, 'V')},
    {sf::Keyboard::W, SYSTEM_KEY(XK_w, 'W')},
    {sf::Keyboard::X, SYSTEM_KEY(XK_x, 'X')},
    {sf::Keyboard::Y, SYSTEM_KEY(XK_y, 'Y')},
    {sf::Keyboard::Z, SYSTEM_KEY(XK_z, 'Z')},
    {sf::Keyboard::Num1, SYSTEM_KEY(XK_1, '1')},
    {sf::Keyboard::Num2, SYSTEM_KEY(XK_2, '2')},
    {sf::Keyboard::Num3, SYSTEM_KEY(XK_3, '3')},
    {sf::Keyboard::Num4, SYSTEM_KEY(XK_4, '4')},
    {sf::Keyboard::Num5, SYSTEM_KEY(XK_5, '5')},
    {sf::Keyboard::Num6, SYSTEM_KEY(XK_6, '6')},
    {sf::Keyboard::Num7, SYSTEM_KEY(XK_7, '7')},
    {sf::Keyboard::Num8, SYSTEM_KEY(XK_8, '8')},
    {sf::Keyboard::Num9, SYSTEM_KEY(XK_9, '9')},
    {sf::Keyboard::Num0, SYSTEM_KEY(XK_0, '0')},
    {sf::Keyboard::Backspace, SYSTEM_KEY(XK_BackSpace, VK_BACK)},
    {sf::Keyboard::F11, SYSTEM_KEY(XK_F11, VK_F11)},
    {sf::Keyboard::F12, SYSTEM_KEY(XK_F12, VK_F12)},
};
// Keeps the table and the header's count in step: adding a key without raising
// POLLED_WINDOW_KEY_COUNT, or the reverse, stops the build. F11 and F12 must stay the last two
// entries so that a loop bounded by the count skips them.
static_assert(std::size(KEYS) == POLLED_WINDOW_KEY_COUNT + 2, "the polled keys and F11, F12");

} // namespace

// Returns the static array itself, which lives for the whole program. Indices below
// POLLED_WINDOW_KEY_COUNT + 2 are valid.
const WindowKey* polledWindowKeys() { return KEYS; }

} // namespace gv
