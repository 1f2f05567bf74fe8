/*
 * Builds the characters example's scene: setUpCharacters loads the two sprites, then creates still
 * pictures, a caption, a quit key and a help line, which the world owns once they are constructed.
 */
#include "examples/characters/characters.h"

#include "engine/text/utf8.h"
#include "examples/common/exampleWorld.h"

namespace {

// Still art from a sprite: the panel below, the image above it.
class Picture : public gv::Object {
public:
    Picture(const std::string& type, const std::string& sprite, gv::Vector position, int altitude) {
        setType(type);
        setSolidness(gv::SPECTRAL);
        setSprite(sprite);
        setPosition(position);
        setAltitude(altitude);
    }
};

// A line of UTF-8 text, centred on its position: a frame of one row, one cell a character.
class Caption : public gv::Object {
public:
    Caption(const std::string& text, gv::Vector position)
        : line_(static_cast<int>(gv::countCodePoints(text)), 1, text) {
        setType("Caption");
        setSolidness(gv::SPECTRAL);
        setPosition(position);
        // The top altitude keeps the text over the panel and the image.
        setAltitude(gv::MAX_ALTITUDE);
    }

    int draw() override { return line_.draw(getPosition(), gv::CYAN, 0); }

private:
    gv::Frame line_;
};

// Ends the game on Q.
class QuitKey : public gv::Object {
public:
    QuitKey() {
        setType("QuitKey");
        setSolidness(gv::SPECTRAL);
        setVisible(false);
        registerInterest(gv::KEYBOARD_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::KEYBOARD_EVENT) {
            return 0;
        }
        const auto* key = static_cast<const gv::EventKeyboard*>(event);
        // Only a press ends the game; other keyboard actions are ignored.
        if (key->getKey() == gv::Keyboard::Q && key->getKeyboardAction() == gv::Keyboard::Press) {
            gv::GameManager::getInstance().setGameOver();
        }
        // Every keyboard event counts as handled, whether it is Q or not.
        return 1;
    }
};

} // namespace

int setUpCharacters() {
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    // Both sprites load before any object exists, since the pictures name them; if the panel
    // fails, the emblem is not tried.
    if (resources.loadSprite("Sprites/panel.txt", "panel") != 0 ||
        resources.loadSprite("Art/emblem.xp", "emblem") != 0) {
        return -1;
    }
    new Picture("Panel", "panel", PANEL_CENTRE, 1);
    // It has the same centre as the panel but a higher altitude, so the image lies on top of it.
    new Picture("Emblem", "emblem", EMBLEM_CENTRE, 2);
    new Caption(CAPTION, CAPTION_CENTRE);
    new QuitKey;
    gv::ViewObject* help = addCounter("Q: quit", gv::BOTTOM_CENTER, gv::WHITE);
    help->setDrawValue(false);
    return 0;
}
