#pragma once

// Everything a game needs, in one include:
//
//     #include "engine/gravlen.h"
//
// Every public header of the engine: the managers and their events, objects and view objects,
// geometry, sprites and animation, sounds and music, shapes and box frames, the configuration,
// log and data folder, the path and network services, the text helpers, the grid toolkit, and the
// engine's version. Left out are the engine's inner workings, which a game never needs; these and
// nothing else (a test holds the list to this comment):
//   engine/platform/, engine/display/window/, engine/display/terminal/ (the system layer and the
//   back ends' own parts);
//   CellGrid.h, DisplayBackend.h, PixelWindow.h, HeadlessBackend.h, cellBlock.h,
//   makeDisplayBackend.h, makeTerminalBackend.h, nearestCell.h, keyTable.h (the display's seam to
//   its back ends);
//   logExcerpt.h, eventRouting.h, attributeText.h, FlatMap.h, IndexedObjectList.h, SceneGraph.h,
//   SpatialGrid.h, Connection.h, socketErrorLog.h, OpenQueue.h, PathFind.h, cellCover.h,
//   ResourceTable.h, SpriteFileLoader.h, SpriteFileReader.h, spriteColors.h, xpImage.h,
//   offGrid.h (the managers' and loaders' own parts).

#include "engine/core/AttributeText.h"
#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/Event.h"
#include "engine/core/EventCollision.h"
#include "engine/core/EventKeyTyped.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventOut.h"
#include "engine/core/EventStep.h"
#include "engine/core/EventView.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/Manager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/core/utility.h"
#include "engine/core/version.h"
#include "engine/display/Color.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/InputManager.h"
#include "engine/display/Keyboard.h"
#include "engine/display/Mouse.h"
#include "engine/display/Shape.h"
#include "engine/display/drawBox.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/NetworkManager.h"
#include "engine/path/EventPath.h"
#include "engine/path/Path.h"
#include "engine/path/PathManager.h"
#include "engine/resources/Animation.h"
#include "engine/resources/CellColor.h"
#include "engine/resources/Frame.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"
#include "engine/resources/Sprite.h"
#include "engine/text/asciiApproximation.h"
#include "engine/text/cellWidth.h"
#include "engine/text/cp437.h"
#include "engine/text/textCells.h"
#include "engine/text/utf8.h"
#include "engine/toolkit/Dice.h"
#include "engine/toolkit/DistanceMap.h"
#include "engine/toolkit/ExploredCells.h"
#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/GeneratedMap.h"
#include "engine/toolkit/GradientNoise.h"
#include "engine/toolkit/LineWalker.h"
#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"
#include "engine/toolkit/Random.h"
#include "engine/toolkit/gridFilling.h"
#include "engine/toolkit/lines.h"
#include "engine/toolkit/mapGeneration.h"
#include "engine/toolkit/worldCells.h"
#include "engine/views/ViewObject.h"
#include "engine/world/Box.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/Vector.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"
