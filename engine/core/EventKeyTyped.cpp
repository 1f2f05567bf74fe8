/*
 * Both constructors set KEY_TYPED_EVENT; the default one carries Keyboard::NoKey.
 */
#include "engine/core/EventKeyTyped.h"

namespace gv {

EventKeyTyped::EventKeyTyped() { setType(KEY_TYPED_EVENT); }

EventKeyTyped::EventKeyTyped(Keyboard::KeyCode key) : key_(key) { setType(KEY_TYPED_EVENT); }

} // namespace gv
