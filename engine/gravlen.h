#pragma once

// Everything a game object and a game's main need, in one include:
//
//     #include "engine/gravlen.h"
//
// The managers and their events, objects and view objects, geometry, sprites and animation,
// sounds and music, shapes, the configuration and log, the path and network services, and the
// engine's version. Headers of the engine's inner workings (the scene graph's parts, the platform
// layer, the sprite-file reader) are left out; include them by name when needed.

#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/Event.h"
#include "engine/core/EventCollision.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventOut.h"
#include "engine/core/EventStep.h"
#include "engine/core/EventView.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/Manager.h"
#include "engine/core/startUpFailure.h"
#include "engine/core/utility.h"
#include "engine/core/version.h"
#include "engine/display/Color.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/InputManager.h"
#include "engine/display/Keyboard.h"
#include "engine/display/Mouse.h"
#include "engine/display/Shape.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/NetworkManager.h"
#include "engine/path/EventPath.h"
#include "engine/path/Path.h"
#include "engine/path/PathManager.h"
#include "engine/resources/Animation.h"
#include "engine/resources/Frame.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"
#include "engine/resources/Sprite.h"
#include "engine/views/ViewObject.h"
#include "engine/world/Box.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/Vector.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"
