#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/path/Path.h"
#include "engine/resources/Animation.h"
#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

class Event;
class PathFind;

// How an object takes part in collisions: HARD objects stop each other, SOFT ones only collide,
// SPECTRAL ones never collide.
// Any int is a valid value, so that a value read from text can be checked before it is refused.
enum Solidness : int { HARD = 0, SOFT = 1, SPECTRAL = 2 };

// The attributes of an object; each has a modified flag, and the names are its serialisation
// keywords.
enum ObjectAttribute {
    ID,
    ACTIVE,
    VISIBLE,
    EVENTS,
    BOX,
    POSITION,
    TYPE,
    ANIMATION,
    ALTITUDE,
    SOLIDNESS,
    NO_SOFT,
    SPEED,
    DIRECTION,
    ACCELERATION,
    SHAPE,
    PATH,
    FOLLOW_PATH,
    AVOID_COLLISIONS,
    ATTRIBUTE_COUNT
};
static_assert(ATTRIBUTE_COUNT <= 32, "the modified flags are the bits of one word");

// Drawing layers: lower altitudes are drawn first.
constexpr int MIN_ALTITUDE = 0;
constexpr int MAX_ALTITUDE = 4;
// True when `altitude` lies from MIN_ALTITUDE to MAX_ALTITUDE.
bool altitudeInRange(int altitude);
// Highest id an object can be given from text: the ids above it are kept for the objects made
// later, so that the id counter never runs past the largest int.
constexpr int MAX_READ_OBJECT_ID = 1073741823;
constexpr int MAX_OBJECT_EVENTS = 100;
const std::string UNDEFINED_OBJECT_TYPE = "(Undefined)";

// Base of everything that lives in the world. An object files itself with the world manager
// when constructed and leaves it when destroyed; game code creates objects with `new` and lets
// the world delete them (WorldManager::markForDelete). Setters of attributes the scene graph
// files objects by tell it before changing anything.
// Objects start on a cache line, so that what the world's update touches of each lies in one.
class alignas(64) Object {
public:
    Object();
    virtual ~Object();

    // Plain placement: no collision test and no out event (WorldManager::moveObject does those).
    virtual int setPosition(Vector position);
    // Gives 1 when the event was handled, 0 otherwise. The base handles path events.
    virtual int eventHandler(const Event* event);
    // Draws the animation's current frame centred on the position (moving the animation on),
    // then the shape, if the object has one. Gives the animation's result.
    virtual int draw();
    // The selected attributes as "key:value," items; every attribute written is no longer
    // modified. `attributes` is "ALL", empty (the modified attributes) or a run of keywords such
    // as "ID,POSITION,".
    virtual std::string serialize(std::string attributes);
    // Applies every attribute found in `text`, as serialize writes them. Returns 0.
    virtual int deserialize(std::string text);
    virtual bool isModified() const;
    virtual bool isModified(ObjectAttribute attribute) const;

    int getId() const { return id_; }
    std::string getType() const { return type_; }
    bool isActive() const { return active_; }
    bool isVisible() const { return visible_; }
    Box getBox() const { return box_; }
    Vector getPosition() const { return position_; }
    Vector getDirection() const { return direction_; }
    float getSpeed() const { return speed_; }
    Vector getAcceleration() const { return acceleration_; }
    int getAltitude() const { return altitude_; }
    Solidness getSolidness() const { return solidness_; }
    bool isSolid() const;
    bool getNoSoft() const { return noSoft_; }
    bool getAvoidCollisions() const { return avoidCollisions_; }
    Path getPath() const { return path_; }
    // NO_SHAPE unless given one.
    Shape getShape() const { return shape_; }
    // The registered event types, in registration order.
    std::vector<std::string> getEvents() const { return eventNames_; }
    // A copy: its sprite is shared, its frame state is not.
    Animation getAnimation() const { return animation_; }
    bool getFollowPath() const { return followPath_; }
    // Direction scaled by speed.
    Vector getVelocity() const;
    // Where the velocity takes the object this frame.
    Vector predictPosition() const;

    // The setters below give 0 on success or when nothing changes, -1 when refused; a refusal
    // leaves the object unchanged.
    int setActive(bool active);
    int setVisible(bool visible);
    // 0 to 4.
    int setAltitude(int altitude);
    int setSolidness(Solidness solidness);
    // Refiles the object when the box changes.
    void setBox(Box box);
    void setType(std::string type);
    void setSpeed(float speed);
    // Written as given, without normalising.
    void setDirection(Vector direction);
    // Splits the vector into speed (its length) and direction (unit vector, or (0, 0)).
    void setVelocity(Vector velocity);
    void setAcceleration(Vector acceleration);
    // When set, a move into a SOFT object is refused.
    void setNoSoft(bool noSoft);
    // When set, a HARD object slides along a HARD obstacle instead of stopping.
    void setAvoidCollisions(bool avoidCollisions);
    void setPath(Path path);
    void setShape(Shape shape);
    // Shows the sprite loaded under `label` from its first frame, with a box of the sprite's size
    // centred on the position. -1, changing nothing, when no sprite has that label.
    int setSprite(std::string label);
    // Also points the direction at the current node while the path is not finished.
    void setFollowPath(bool followPath);

    // Hands the object the search that will deliver its next path (PathManager::findPath does
    // this); the object owns it and deletes it when the path event arrives or when it is
    // destroyed. A search pending until now is taken out of the path manager and deleted; null
    // just drops the pending one.
    void setPathSearch(PathFind* search);
    PathFind* getPathSearch() const { return pathSearch_; }

    // Registers with the manager that delivers `eventType`. At most 100 types per object.
    int registerInterest(std::string eventType);
    int unregisterInterest(std::string eventType);

    // Once per frame, by the world update: adds the acceleration to the velocity.
    void applyAcceleration();
    // Once per frame, by the world update: snaps onto nodes within reach and steers at the next.
    void advancePath();

protected:
    // What draw does, at `position` instead of the object's own: a view object with a sprite
    // draws it where its place on the screen lies in the world.
    int drawAt(Vector position);
    void setModified(ObjectAttribute attribute, bool modified = true);

private:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int handlePathEvent(const Event* event);
    // Takes the pending path search, if any, out of the path manager and deletes it.
    void releasePathSearch();
    // Points the direction at `target` without marking it modified.
    void steerTowards(Vector target);

    // Serialisation, in ObjectSerialization.cpp. The readers apply the keys of the line parsed last.
    std::string attributeText(ObjectAttribute attribute, const std::string& selection);
    // Gives the object `id` and raises the id counter past it.
    void takeId(int id);
    void readIdentity();
    void readEvents();
    void readPlacement();
    void readMotion();
    void readShape();
    void readPath(const std::string& line);
    void applyFollowPath(bool followPath);

    // What every frame's update reads or writes comes first, within one cache line with the
    // pointer to the virtual table: a world of thousands of objects does not fit in the cache.
    Box box_;
    Vector position_;
    Vector direction_;
    Vector acceleration_;
    float speed_ = 0.0f;
    Solidness solidness_ = HARD;
    // One bit per ObjectAttribute: whether it changed since it was last serialised.
    std::uint32_t modified_ = ~0u;
    bool active_ = true;
    bool noSoft_ = false;
    bool followPath_ = false;
    bool avoidCollisions_ = false;
    bool visible_ = true;
    int id_;
    std::string type_ = UNDEFINED_OBJECT_TYPE;
    int altitude_ = 2;
    Animation animation_;
    std::vector<std::string> eventNames_;
    // The search that will deliver this object's next path; owned.
    PathFind* pathSearch_ = nullptr;
    Path path_;
    Shape shape_;
};

} // namespace gv
