#include "engine/resources/ResourceManager.h"

#include <fstream>
#include <new>

#include "engine/core/LogManager.h"

namespace gv {

namespace {

const char* const DEFAULT_COLOR = "default";

// Sprite files name colours in lower case; "default" is white.
bool colorFromSpriteName(const std::string& name, Color& color) {
    if (name == DEFAULT_COLOR) {
        color = WHITE;
        return true;
    }
    return colorFromName(name, color);
}

std::string labelOf(const std::unique_ptr<Sprite>& sprite) { return sprite->getLabel(); }
std::string labelOf(const Sound& sound) { return sound.getLabel(); }
std::string labelOf(const Music& music) { return music.getLabel(); }

// Index of the first of the `count` entries labelled `label`, in load order; -1 when none is.
template <typename Entry> int findLabel(const Entry* table, int count, const std::string& label) {
    for (int i = 0; i < count; i++) {
        if (labelOf(table[i]) == label) {
            return i;
        }
    }
    return -1;
}

void warnNoHeaderKey(const char* key) {
    LogManager::getInstance().writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", key);
}

} // namespace

ResourceManager::ResourceManager() : audioOutput_(chooseAudioOutput()) { setType("ResourceManager"); }

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    const LogManager& log = LogManager::getInstance();
    if (isStarted()) {
        log.writeLog("ResourceManager::startUp(): Already started.");
        return 0;
    }
    spriteCount_ = 0;
    soundCount_ = 0;
    musicCount_ = 0;
    if (audioOutput_ == AudioOutput::SILENT) {
        log.writeLog("ResourceManager::startUp(): No sound device found, so sound and music play silently.");
    }
    Manager::startUp();
    log.writeLog(5, "ResourceManager::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown() {
    for (int i = 0; i < spriteCount_; i++) {
        sprites_[i].reset();
    }
    spriteCount_ = 0;
    for (int i = 0; i < soundCount_; i++) {
        sounds_[i].stop();
    }
    for (int i = 0; i < musicCount_; i++) {
        musics_[i].stop();
    }
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "ResourceManager::shutDown(): successfully stopped.");
}

bool ResourceManager::checkStarted() const {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    }
    return isStarted();
}

int ResourceManager::rejectSprite(const std::string& label) const {
    LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Sprite '%s' not loaded.",
                                       label.c_str());
    return -1;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
    const LogManager& log = LogManager::getInstance();
    if (!checkStarted()) {
        return -1;
    }
    if (spriteCount_ == MAX_SPRITES) {
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is %d).",
                     MAX_SPRITES);
        return rejectSprite(label);
    }
    log.writeLog("ResourceManager::loadSprite(): Loading sprite '%s'.", filename.c_str());
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open()) {
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        return rejectSprite(label);
    }
    log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'.", filename.c_str());
    SpriteFileReader reader(file);
    std::unique_ptr<Sprite> sprite = readSprite(reader);
    if (!sprite) {
        return rejectSprite(label);
    }
    sprite->setLabel(label);
    logFrames(*sprite);
    sprites_[spriteCount_++] = std::move(sprite);
    log.writeLog("ResourceManager::loadSprite(): Sprite '%s' loaded.", label.c_str());
    return 0;
}

std::unique_ptr<Sprite> ResourceManager::readSprite(SpriteFileReader& reader) const {
    const LogManager& log = LogManager::getInstance();
    SpriteHeader header;
    if (readHeader(reader, header) != 0) {
        return nullptr;
    }
    SpriteLines body = reader.readData("BODY");
    if (body.empty()) {
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(header.frames));
    if (!sprite) {
        log.writeLog("ResourceManager::loadSprite(): Error! Unable to create Sprite.");
        return nullptr;
    }
    sprite->setWidth(header.width);
    sprite->setHeight(header.height);
    sprite->setSlowdown(header.slowdown);
    sprite->setTransparency(header.transparency);
    Color color = WHITE;
    if (!colorFromSpriteName(header.color, color)) {
        log.writeLog("ResourceManager::loadSprite(): Error! Unrecognized color '%s'.", header.color.c_str());
        log.writeLog("  Valid colors are: black, red, green, yellow,");
        log.writeLog("                    blue, magenta, cyan and white.");
        return nullptr;
    }
    sprite->setColor(color);
    if (readFrames(reader, body, *sprite) != 0 || readFooter(reader) != 0) {
        return nullptr;
    }
    return sprite;
}

int ResourceManager::readHeader(SpriteFileReader& reader, SpriteHeader& header) const {
    const LogManager& log = LogManager::getInstance();
    SpriteLines lines = reader.readData("HEADER");
    if (lines.empty()) {
        return -1;
    }
    struct Required {
        const char* key;
        int& value;
    };
    const Required required[] = {
        {"frames", header.frames}, {"width", header.width}, {"height", header.height}};
    for (const Required& entry : required) {
        entry.value = reader.matchLineInt(lines, entry.key);
        if (entry.value == -1) {
            log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in header.", entry.key);
            return -1;
        }
    }
    header.color = reader.matchLineStr(lines, "color");
    if (header.color.empty()) {
        warnNoHeaderKey("color");
        header.color = DEFAULT_COLOR;
    }
    const std::string transparency = reader.matchLineStr(lines, "transparency");
    if (transparency.empty()) {
        warnNoHeaderKey("transparency");
    }
    header.transparency = transparency.empty() ? 0 : transparency[0];
    header.slowdown = reader.matchLineInt(lines, "slowdown");
    if (header.slowdown == -1) {
        warnNoHeaderKey("slowdown");
        header.slowdown = 0;
    }
    if (!lines.empty()) {
        log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused HEADER lines:");
        for (const std::string& line : lines) {
            log.writeLog(1, "\t'%s'", line.c_str());
        }
        reader.countLines(static_cast<int>(lines.size()));
    }
    log.writeLog(5, "\t      Frames: %d", header.frames);
    log.writeLog(5, "\t       Width: %d", header.width);
    log.writeLog(5, "\t      Height: %d", header.height);
    log.writeLog(5, "\t    Slowdown: %d", header.slowdown);
    if (header.transparency) {
        log.writeLog(5, "\tTransparency: %c", header.transparency);
    } else {
        log.writeLog(5, "\tTransparency: (none)");
    }
    log.writeLog(5, "\t       Color: %s", header.color.c_str());
    return 0;
}

int ResourceManager::readFrames(SpriteFileReader& reader, SpriteLines& body, Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    const int frames = sprite.getMaxFrameCount();
    // Back to the line of "<BODY>": the frames are counted from there, line by line.
    reader.countLines(-1);
    for (int i = 0; i < frames; i++) {
        const Frame frame = reader.readFrame(body, sprite.getWidth(), sprite.getHeight());
        if (frame.getText().empty()) {
            log.writeLog("ResourceManager::loadSprite(): Error! No frame data to add.");
            return -1;
        }
        if (sprite.addFrame(frame) != 0) {
            log.writeLog("ResourceManager::loadSprite(): Error! Cannot add Frame.");
            log.writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    reader.countLines(1);
    if (body.empty()) {
        return 0;
    }
    log.writeLog(1, "ResourceManager::loadSprite(): Error! Extra BODY:");
    for (const std::string& line : body) {
        log.writeLog("\tline %d: %s", reader.getLineNumber(), line.c_str());
        reader.countLines(1);
    }
    return -1;
}

int ResourceManager::readFooter(SpriteFileReader& reader) const {
    const LogManager& log = LogManager::getInstance();
    SpriteLines lines = reader.readData("FOOTER");
    if (lines.empty()) {
        return -1;
    }
    if (reader.matchLineStr(lines, "version").empty()) {
        log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in FOOTER (line %d).", "version",
                     reader.getLineNumber());
        return -1;
    }
    if (!lines.empty()) {
        log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused FOOTER lines:");
        for (const std::string& line : lines) {
            log.writeLog(1, "\t'%s'", line.c_str());
        }
    }
    return 0;
}

void ResourceManager::logFrames(const Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(15, "Sprite '%s' frames:", sprite.getLabel().c_str());
    for (int i = 0; i < sprite.getFrameCount(); i++) {
        const Frame frame = sprite.getFrame(i);
        log.writeLog(15, "Frame %d:", i + 1);
        for (int row = 0; row < frame.getHeight(); row++) {
            log.writeLog(15, "\t%s",
                         frame.getText().substr(row * frame.getWidth(), frame.getWidth()).c_str());
        }
    }
}

Sprite* ResourceManager::getSprite(std::string label) const {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "ResourceManager::getSprite(): Looking for sprite '%s'.", label.c_str());
    const int found = findLabel(sprites_, spriteCount_, label);
    if (found < 0) {
        log.writeLog("ResourceManager::getSprite(): Warning! Sprite '%s' not found.", label.c_str());
        return nullptr;
    }
    return sprites_[found].get();
}

int ResourceManager::loadSound(std::string filename, std::string label) {
    const LogManager& log = LogManager::getInstance();
    if (!checkStarted()) {
        return -1;
    }
    if (soundCount_ == MAX_SOUNDS) {
        log.writeLog("ResourceManager::loadSound(): Error! Unable to add more sounds (max is %d).",
                     MAX_SOUNDS);
        return -1;
    }
    Sound& sound = sounds_[soundCount_];
    if (sound.load(filename) != 0) {
        log.writeLog("ResourceManager::loadSound(): Error! Cannot load sound from file '%s'.",
                     filename.c_str());
        return -1;
    }
    sound.setLabel(label);
    log.writeLog(1, "ResourceManager::loadSound(): Sound '%s' successfully loaded.", label.c_str());
    soundCount_++;
    return 0;
}

Sound* ResourceManager::getSound(std::string label) {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "ResourceManager::getSound(): Looking for sound '%s'.", label.c_str());
    const int found = findLabel(sounds_, soundCount_, label);
    if (found < 0) {
        log.writeLog("ResourceManager::getSound(): Warning! Sound '%s' not found.", label.c_str());
        return nullptr;
    }
    return &sounds_[found];
}

int ResourceManager::loadMusic(std::string filename, std::string label) {
    const LogManager& log = LogManager::getInstance();
    if (!checkStarted()) {
        return -1;
    }
    if (musicCount_ == MAX_MUSICS) {
        log.writeLog("ResourceManager::loadMusic(): Error! Unable to add more musics (max is %d).",
                     MAX_MUSICS);
        return -1;
    }
    if (label.empty()) {
        log.writeLog("ResourceManager::loadMusic(): Error! Must provide label for music.");
        return -1;
    }
    Music& music = musics_[musicCount_];
    if (music.load(filename) != 0) {
        log.writeLog("ResourceManager::loadmusic(): Error! Cannot load music from file '%s'.",
                     filename.c_str());
        return -1;
    }
    music.setLabel(label);
    log.writeLog(1, "ResourceManager::loadMusic(): Music '%s' successfully loaded.", label.c_str());
    musicCount_++;
    return 0;
}

Music* ResourceManager::getMusic(std::string label) {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "ResourceManager::getMusic(): Looking for music '%s'.", label.c_str());
    const int found = findLabel(musics_, musicCount_, label);
    if (found < 0) {
        log.writeLog("ResourceManager::getMusic(): Warning! Music '%s' not found.", label.c_str());
        return nullptr;
    }
    return &musics_[found];
}

} // namespace gv
