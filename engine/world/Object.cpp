/*
 * Implements the base world object. Construction gives it the next id from one shared counter and
 * files it with the world manager. Destruction unregisters its event interests, drops its pending
 * path search, has the path manager forget it as a target and unfiles it. Setters of attributes
 * the scene graph files by ask the scene graph first and change nothing when it refuses. The
 * setters mark the changed attribute's bit in the modified word. Per-frame motion is split into
 * applyAcceleration and advancePath, and a path event hands the found path to the object and frees
 * its search.
 */
#include "engine/world/Object.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/LogManager.h"
#include "engine/core/Manager.h"
#include "engine/core/eventRouting.h"
#include "engine/core/utility.h"
#include "engine/path/EventPath.h"
#include "engine/path/PathFind.h"
#include "engine/path/PathManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"

namespace gv {

bool altitudeInRange(int altitude) {
    return valueInRange(static_cast<float>(altitude), MIN_ALTITUDE, MAX_ALTITUDE);
}

namespace {

// One counter for the whole program; the first object gets 1.
int nextId = 1;

// With corner -0.5 and extent 0.99 the box spans -0.5 to 0.49 around the position; since both
// edges belong to a box, objects one cell apart do not share an edge, as extent 1.0 would make
// them.
const Box DEFAULT_BOX(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
const Vector DEFAULT_POSITION(1.0f, 1.0f);

SceneGraph& sceneGraph() { return WorldManager::getInstance().getSceneGraph(); }

} // namespace

// The object is filed with the world manager only after its fields hold their defaults; NO_SHAPE
// makes drawAt skip the shape.
Object::Object() : box_(DEFAULT_BOX), position_(DEFAULT_POSITION), id_(nextId++) {
    shape_.setType(NO_SHAPE);
    WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
    // A copy: unregistering edits the list of names.
    const std::vector<std::string> names = eventNames_;
    // Newest interest first, so each erase in unregisterInterest takes the vector's last name and
    // shifts nothing.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        unregisterInterest(*name);
    }
    releasePathSearch();
    // Searches chasing this object must not reach for it any more.
    PathManager::getInstance().forgetTarget(this);
    // Unfiling comes last, after the path search and path manager have let go of this object.
    WorldManager::getInstance().removeObject(this);
}

void Object::releasePathSearch() {
    if (!pathSearch_) {
        return;
    }
    PathManager::getInstance().removeSearch(pathSearch_);
    // Taken out of the path manager before deletion, so the manager holds no pointer to freed
    // memory.
    delete pathSearch_;
    pathSearch_ = nullptr;
}

void Object::setPathSearch(PathFind* search) {
    // Handing over the pending search again would otherwise delete it and keep the freed pointer.
    if (search == pathSearch_) {
        return;
    }
    releasePathSearch();
    pathSearch_ = search;
}

void Object::setModified(ObjectAttribute attribute, bool modified) {
    // One bit per attribute: POSITION (5) is bit 32; passing false clears only that bit.
    const std::uint32_t bit = 1u << attribute;
    modified_ = modified ? modified_ | bit : modified_ & ~bit;
}

bool Object::isModified(ObjectAttribute attribute) const { return (modified_ >> attribute & 1u) != 0; }

bool Object::isModified() const {
    // The qualified call checks only the base attributes, without virtual dispatch; it logs each
    // check and stops at the first modified one.
    for (int i = 0; i < ATTRIBUTE_COUNT; i++) {
        const bool modified = Object::isModified(static_cast<ObjectAttribute>(i));
        LogManager::getInstance().writeLog(20, "Object::isModified(): %d is %s", i, toString(modified).c_str());
        if (modified) {
            return true;
        }
    }
    return false;
}

// SPECTRAL, or any other stored value, counts as not solid.
bool Object::isSolid() const { return solidness_ == HARD || solidness_ == SOFT; }

Vector Object::getVelocity() const {
    // The direction is not necessarily a unit vector, since setDirection stores it as given, so
    // the velocity's length is speed times the direction's length.
    Vector velocity = direction_;
    velocity.scale(speed_);
    return velocity;
}

Vector Object::predictPosition() const { return position_ + getVelocity(); }

int Object::setActive(bool active) {
    if (active == active_) {
        return 0;
    }
    // The scene graph moves the object first; when it refuses, the flag keeps its old value.
    if (sceneGraph().updateActive(this, active) != 0) {
        return -1;
    }
    active_ = active;
    setModified(ACTIVE);
    return 0;
}

int Object::setVisible(bool visible) {
    if (visible == visible_) {
        return 0;
    }
    if (sceneGraph().updateVisible(this, visible) != 0) {
        return -1;
    }
    visible_ = visible;
    setModified(VISIBLE);
    return 0;
}

int Object::setAltitude(int altitude) {
    if (altitude == altitude_) {
        return 0;
    }
    // Checked before the scene graph is asked, so an out-of-range altitude never reaches it.
    if (!altitudeInRange(altitude)) {
        LogManager::getInstance().writeLog(
            "Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.", altitude, MIN_ALTITUDE,
            MAX_ALTITUDE);
        return -1;
    }
    if (sceneGraph().updateAltitude(this, altitude) != 0) {
        return -1;
    }
    altitude_ = altitude;
    setModified(ALTITUDE);
    return 0;
}

int Object::setSolidness(Solidness solidness) {
    if (solidness == solidness_) {
        return 0;
    }
    // The unsigned cast turns negative values into huge ones, so one comparison refuses both
    // values below HARD and values above SPECTRAL.
    if (static_cast<unsigned>(solidness) > SPECTRAL) {
        LogManager::getInstance().writeLog(
            "Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
            static_cast<int>(solidness));
        return -1;
    }
    if (sceneGraph().updateSolidness(this, solidness) != 0) {
        return -1;
    }
    solidness_ = solidness;
    setModified(SOLIDNESS);
    return 0;
}

void Object::setBox(Box box) {
    if (box == box_) {
        return;
    }
    SceneGraph& scene = sceneGraph();
    // The object is taken out under the old box and filed again under the new one.
    scene.removeObject(this);
    box_ = box;
    scene.insertObject(this);
    setModified(BOX);
}

int Object::setPosition(Vector position) {
    if (position == position_) {
        return 0;
    }
    // No refusal here: any result from the scene graph is ignored and the call gives 0 in every
    // case.
    sceneGraph().updatePosition(this, position);
    position_ = position;
    setModified(POSITION);
    return 0;
}

void Object::setType(std::string type) {
    // Not compared with the current type: setting the same type still calls the scene graph and
    // marks TYPE.
    sceneGraph().updateType(this, type);
    type_ = std::move(type);
    setModified(TYPE);
}

void Object::setSpeed(float speed) {
    speed_ = speed;
    setModified(SPEED);
}

void Object::setDirection(Vector direction) {
    direction_ = direction;
    setModified(DIRECTION);
}

void Object::setVelocity(Vector velocity) {
    // The speed is taken before normalising: (3, 4) gives speed 5 and direction (0.6, 0.8).
    speed_ = velocity.getMagnitude();
    velocity.normalize();
    direction_ = velocity;
    setModified(SPEED);
    setModified(DIRECTION);
}

void Object::setAcceleration(Vector acceleration) {
    acceleration_ = acceleration;
    setModified(ACCELERATION);
}

void Object::setNoSoft(bool noSoft) {
    noSoft_ = noSoft;
    setModified(NO_SOFT);
}

void Object::setAvoidCollisions(bool avoidCollisions) {
    avoidCollisions_ = avoidCollisions;
    setModified(AVOID_COLLISIONS);
}

void Object::setPath(Path path) {
    path_ = std::move(path);
    setModified(PATH);
}

void Object::setFollowPath(bool followPath) {
    followPath_ = followPath;
    if (!path_.isDone()) {
        // The steering itself is not marked modified; only FOLLOW_PATH is.
        steerTowards(path_.getCurrentNode());
    }
    setModified(FOLLOW_PATH);
}

void Object::steerTowards(Vector target) {
    Vector heading = target - position_;
    heading.normalize();
    direction_ = heading;
}

int Object::registerInterest(std::string eventType) {
    const LogManager& log = LogManager::getInstance();
    // The limit is checked before any manager is asked, so the registration after the hundredth
    // changes nothing.
    if (static_cast<int>(eventNames_.size()) >= MAX_OBJECT_EVENTS) {
        log.writeLog("Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
                     MAX_OBJECT_EVENTS, eventType.c_str());
        return -1;
    }
    // The name is recorded only once the manager for this event type accepts.
    if (managerForEvent(eventType).registerInterest(this, eventType) != 0) {
        return -1;
    }
    eventNames_.push_back(eventType);
    setModified(EVENTS);
    return 0;
}

int Object::unregisterInterest(std::string eventType) {
    // Only the first matching name goes, so a type registered twice needs two calls.
    const auto name = std::find(eventNames_.begin(), eventNames_.end(), eventType);
    if (name == eventNames_.end()) {
        LogManager::getInstance().writeLog(
            "Object::unregisterInterest(): event '%s' not previously registered", eventType.c_str());
        return -1;
    }
    if (managerForEvent(eventType).unregisterInterest(this, eventType) != 0) {
        return -1;
    }
    eventNames_.erase(name);
    setModified(EVENTS);
    return 0;
}

void Object::applyAcceleration() {
    // A zero acceleration skips the rewrite, so speed and direction are not marked modified.
    if (acceleration_ == Vector()) {
        return;
    }
    // A velocity of (2, 0) plus (0, 1) gives speed √5 and a normalised direction.
    setVelocity(getVelocity() + acceleration_);
}

void Object::advancePath() {
    if (!followPath_) {
        return;
    }
    // Within three quarters of a frame's travel the object snaps onto the node.
    const float reach = speed_ * 3.0f * 0.25f;
    // Several close nodes can be consumed in one frame; each snap goes through setPosition, which
    // tells the scene graph.
    while (!path_.isDone()) {
        const Vector node = path_.getCurrentNode();
        // Speed 2 gives reach 1.5: a node 1.2 away is snapped onto and the next is checked, while
        // one 3.0 away is steered at.
        if (distance(position_, node) > reach) {
            steerTowards(node);
            return;
        }
        setPosition(node);
        path_.advance();
        setModified(PATH);
    }
    // With the path used up the direction becomes (0, 0), so the velocity is zero while the speed
    // keeps its value.
    direction_ = Vector();
    setFollowPath(false);
}

int Object::eventHandler(const Event* event) {
    // Any other event gives 0, unhandled.
    if (event->getType() == PATH_EVENT) {
        return handlePathEvent(event);
    }
    return 0;
}

int Object::handlePathEvent(const Event* event) {
    const auto* pathEvent = dynamic_cast<const EventPath*>(event);
    // A failed cast is logged and reported unhandled, and the search stays pending.
    if (!pathEvent) {
        LogManager::getInstance().writeLog(
            "Object::eventHandler(): Error! Dynamic cast to EventPath failed.");
        return 0;
    }
    // With any other result the old path stays; either way the search has delivered and is
    // released.
    if (pathEvent->getResult() == EventPath::FOUND) {
        setPath(pathEvent->getPath());
        setFollowPath(true);
    }
    releasePathSearch();
    return 1;
}

void Object::setShape(Shape shape) {
    shape_ = shape;
    setModified(SHAPE);
}

int Object::setSprite(std::string label) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    if (!sprite) {
        LogManager::getInstance().writeLog("Object::setSprite(): Warning! Sprite '%s' not found", label.c_str());
        return -1;
    }
    animation_.setSprite(sprite);
    // The box follows the sprite's size; setBox refiles the object only when that differs.
    setBox(animation_.getBox());
    return 0;
}

int Object::draw() { return drawAt(position_); }

int Object::drawAt(Vector position) {
    // The animation's result is returned; the shape's is discarded.
    const int result = animation_.draw(position);
    // The shape goes over the sprite.
    if (shape_.getType() != NO_SHAPE) {
        shape_.draw(position);
    }
    return result;
}

void Object::takeId(int id) {
    if (id == id_) {
        return;
    }
    // Refusing higher ids keeps id + 1 and later increments within int: reading 1073741823 sets
    // the counter to 1073741824.
    if (id > MAX_READ_OBJECT_ID) {
        LogManager::getInstance().writeLog("Object::deserialize(): Warning! id %d leaves too few ids for later "
                                           "objects (at most %d). Ignored.",
                                           id, MAX_READ_OBJECT_ID);
        return;
    }
    // The counter only rises, so later objects get ids above every id read so far.
    if (id >= nextId) {
        nextId = id + 1;
    }
    id_ = id;
    setModified(ID);
}

} // namespace gv
