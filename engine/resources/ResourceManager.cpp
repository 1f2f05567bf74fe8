#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"
#include "engine/platform/fileCheck.h"
#include "engine/resources/spriteColors.h"
#include "engine/resources/xpImage.h"

namespace gv {

namespace {

const char* const DEFAULT_COLOR = "default";
constexpr int FRAME_TRACE_LEVEL = 15;

// Sprite files name colours in lower case; "default" is white.
bool colorFromSpriteName(const std::string& name, Color& color) {
    if (name == DEFAULT_COLOR) {
        color = WHITE;
        return true;
    }
    return colorFromName(name, color);
}

const ResourceMessages SPRITE_MESSAGES = {
    "ResourceManager::getSprite(): Looking for sprite '%s'.",
    "ResourceManager::getSprite(): Warning! Sprite '%s' not found.",
    "ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is %d).", 0,
    "ResourceManager::loadSprite(): Sprite '%s' loaded."};
const ResourceMessages SOUND_MESSAGES = {
    "ResourceManager::getSound(): Looking for sound '%s'.",
    "ResourceManager::getSound(): Warning! Sound '%s' not found.",
    "ResourceManager::loadSound(): Error! Unable to add more sounds (max is %d).", 1,
    "ResourceManager::loadSound(): Sound '%s' successfully loaded."};
const ResourceMessages MUSIC_MESSAGES = {
    "ResourceManager::getMusic(): Looking for music '%s'.",
    "ResourceManager::getMusic(): Warning! Music '%s' not found.",
    "ResourceManager::loadMusic(): Error! Unable to add more musics (max is %d).", 1,
    "ResourceManager::loadMusic(): Music '%s' successfully loaded."};

// Whether `filename` names an image of the character-art editor.
bool isXpImage(const std::string& filename) {
    const std::string extension = ".xp";
    return filename.size() >= extension.size() &&
           filename.compare(filename.size() - extension.size(), extension.size(), extension) == 0;
}

// The number of the last line in `lines` (the first numbered `firstLine`) that starts with `key`.
int lastLineWith(const SpriteLines& lines, const std::string& key, int firstLine) {
    int found = firstLine;
    int number = firstLine;
    for (const std::string& line : lines) {
        if (line.compare(0, key.size(), key) == 0) {
            found = number;
        }
        number++;
    }
    return found;
}

void warnNoHeaderKey(const char* key) {
    LogManager::getInstance().writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", key);
}

} // namespace

ResourceManager::ResourceManager()
    : audioOutput_(chooseAudioOutput()), sprites_(SPRITE_MESSAGES), sounds_(SOUND_MESSAGES),
      musics_(MUSIC_MESSAGES) {
    setType("ResourceManager");
}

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
    sprites_.clear();
    sounds_.clear();
    musics_.clear();
    if (audioOutput_ == AudioOutput::SILENT) {
        log.writeLog("ResourceManager::startUp(): No sound device found, so sound and music play silently.");
    }
    Manager::startUp();
    log.writeLog(5, "ResourceManager::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown() {
    sprites_.clear();
    sounds_.forEach([](Sound& sound) { sound.stop(); });
    musics_.forEach([](Music& music) { music.stop(); });
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "ResourceManager::shutDown(): successfully stopped.");
}

bool ResourceManager::checkStarted() const {
    if (!isStarted()) {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    }
    return isStarted();
}

namespace {

// While it lives, keeps in `into` the first line the log is given that reports an error (or, if
// none does, the last line), passing every line on to the listener that was in place.
class FirstErrorLine {
public:
    explicit FirstErrorLine(std::string& into)
        : into_(into), before_(LogManager::getInstance().getListener()) {
        into_.clear();
        LogManager::getInstance().setListener([this](const std::string& line) {
            if (before_) {
                before_(line);
            }
            if (!found_) {
                // Without the indent that sets detail lines apart in the log.
                into_ = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
                found_ = line.find("Error") != std::string::npos;
            }
        });
    }
    ~FirstErrorLine() { LogManager::getInstance().setListener(before_); }
    FirstErrorLine(const FirstErrorLine&) = delete;
    FirstErrorLine& operator=(const FirstErrorLine&) = delete;

private:
    std::string& into_;
    std::function<void(const std::string&)> before_;
    bool found_ = false;
};

} // namespace

template <typename Resource, int Capacity, typename Build>
int ResourceManager::loadInto(ResourceTable<Resource, Capacity>& table, const std::string& label,
                              Build build) {
    FirstErrorLine failure(loadFailure_);
    if (!checkStarted() || !table.hasRoom()) {
        return -1;
    }
    std::unique_ptr<Resource> resource = build();
    if (!resource) {
        return -1;
    }
    table.add(std::move(resource), label);
    loadFailure_.clear();
    return 0;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
    const int result = loadInto(sprites_, label, [&] { return buildSprite(filename, label); });
    if (result != 0 && isStarted()) {
        LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Sprite '%s' not loaded.",
                                           label.c_str());
    }
    return result;
}

std::unique_ptr<Sprite> ResourceManager::buildSprite(const std::string& filename,
                                                     const std::string& label) const {
    LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Loading sprite '%s'.",
                                       filename.c_str());
    std::ifstream file;
    if (!checkFile(filename, file)) {
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite;
    if (isXpImage(filename)) {
        sprite = readXpSprite(file, filename);
    } else {
        SpriteFileReader reader(file, filename);
        sprite = readSprite(reader, filename);
    }
    if (sprite) {
        sprite->setLabel(label);
        logFrames(*sprite);
    }
    return sprite;
}

std::unique_ptr<Sprite> ResourceManager::readXpSprite(std::ifstream& file,
                                                      const std::string& filename) const {
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<XpLayer> layers;
    Frame frame;
    char transparency = 0;
    std::string error;
    if (!readXpImage(bytes, layers, error) || !xpImageToFrame(layers, frame, transparency, error)) {
        LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Error! Image '%s' refused: %s.",
                                           filename.c_str(), error.c_str());
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(1));
    if (!sprite) {
        LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Error! Unable to create Sprite.");
        return nullptr;
    }
    sprite->setWidth(frame.getWidth());
    sprite->setHeight(frame.getHeight());
    sprite->setSlowdown(0);
    sprite->setTransparency(transparency);
    sprite->addFrame(frame);
    return sprite;
}

bool ResourceManager::checkFile(const std::string& filename, std::ifstream& file) const {
    const LogManager& log = LogManager::getInstance();
    const std::string reason = unreadableFileReason(filename);
    if (!reason.empty()) {
        // A missing file is the common case, and its line says all there is to say.
        const std::string detail = reason == "does not exist" ? "" : ": it " + reason;
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'%s.", filename.c_str(),
                     detail.c_str());
        return false;
    }
    file.open(filename, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        return false;
    }
    const long long size = file.tellg();
    const int limit = Config::getInstance().getSpriteMaxFileBytes();
    if (size > limit) {
        log.writeLog("ResourceManager::loadSprite(): Error! File '%s' is %lld bytes, more than "
                     "sprite_max_file_bytes (%d).",
                     filename.c_str(), size, limit);
        return false;
    }
    file.seekg(0);
    log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'.", filename.c_str());
    return true;
}

std::unique_ptr<Sprite> ResourceManager::readSprite(SpriteFileReader& reader,
                                                    const std::string& filename) const {
    const LogManager& log = LogManager::getInstance();
    SpriteHeader header;
    if (readHeader(reader, header, filename) != 0 || !reader.openSection("BODY")) {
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
        log.writeLog("ResourceManager::loadSprite(): Error! Unrecognized color '%s'%s.",
                     logExcerpt(header.color).c_str(), logLengthNote(header.color).c_str());
        log.writeLog("  Valid colors are: black, red, green, yellow,");
        log.writeLog("                    blue, magenta, cyan and white.");
        return nullptr;
    }
    sprite->setColor(color);
    if (readFrames(reader, *sprite) != 0 || readSpriteColors(reader, *sprite) != 0 ||
        readFooter(reader) != 0) {
        return nullptr;
    }
    return sprite;
}

int ResourceManager::readHeader(SpriteFileReader& reader, SpriteHeader& header,
                                const std::string& filename) const {
    const LogManager& log = LogManager::getInstance();
    // Past the opening tag.
    const int firstLine = reader.getLineNumber() + 2;
    SpriteLines lines = reader.readData("HEADER");
    if (lines.empty()) {
        return -1;
    }
    struct Required {
        const char* key;
        int& value;
        int most;
    };
    const Required required[] = {{"frames", header.frames, MAX_SPRITE_FRAMES},
                                 {"width", header.width, MAX_SPRITE_WIDTH},
                                 {"height", header.height, MAX_SPRITE_HEIGHT}};
    // Numbered before the matching takes lines out.
    int keyLines[3];
    for (int i = 0; i < 3; i++) {
        keyLines[i] = lastLineWith(lines, required[i].key, firstLine);
    }
    for (int i = 0; i < 3; i++) {
        const Required& entry = required[i];
        const int line = keyLines[i];
        entry.value = reader.matchLineInt(lines, entry.key);
        if (entry.value == -1) {
            log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in header.", entry.key);
            return -1;
        }
        if (entry.value > entry.most) {
            log.writeLog("ResourceManager::loadSprite(): Error! File '%s' line %d: %s %d is more than %d.",
                         filename.c_str(), line, entry.key, entry.value, entry.most);
            return -1;
        }
    }
    header.color = reader.matchLineStr(lines, "color");
    if (header.color.empty()) {
        warnNoHeaderKey("color");
        header.color = DEFAULT_COLOR;
    }
    const std::string transparency = reader.matchLineStr(lines, "transparency");
    if (!transparency.empty() && static_cast<unsigned char>(transparency[0]) >= 0x80) {
        log.writeLog("ResourceManager::loadSprite(): Error! File '%s': the transparency '%s' is not an ASCII "
                     "character.",
                     filename.c_str(), logExcerpt(transparency).c_str());
        return -1;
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
            log.writeLog(1, "\t'%s'%s", logExcerpt(line).c_str(), logLengthNote(line).c_str());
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
    log.writeLog(5, "\t       Color: %s", logExcerpt(header.color).c_str());
    return 0;
}

int ResourceManager::readFrames(SpriteFileReader& reader, Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    const int frames = sprite.getMaxFrameCount();
    // Both counts, since "no more frame data" alone leaves the author to count the blocks.
    auto reportCount = [&log, frames](int held) {
        log.writeLog("ResourceManager::loadSprite(): Error! The header says %d frame%s, the file holds %d.",
                     frames, frames == 1 ? "" : "s", held);
    };
    for (int i = 0; i < frames; i++) {
        const Frame frame = reader.readFrame(sprite.getWidth(), sprite.getHeight());
        if (reader.hasFailed()) {
            return -1;
        }
        if (frame.getText().empty()) {
            log.writeLog("ResourceManager::loadSprite(): Error! No frame data to add.");
            if (reader.isSectionClosed()) {
                reportCount(i);
            }
            return -1;
        }
        if (sprite.addFrame(frame) != 0) {
            log.writeLog("ResourceManager::loadSprite(): Error! Cannot add Frame.");
            log.writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    if (reader.closeSection() != 0) {
        // Only when what is left over is whole frames, each closed by its "end".
        const int extraFrames = reader.getExtraFrameEnds();
        if (extraFrames > 0 && reader.getExtraLines() == extraFrames * (sprite.getHeight() + 1)) {
            reportCount(frames + extraFrames);
        }
        return -1;
    }
    return 0;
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
            log.writeLog(1, "\t'%s'%s", logExcerpt(line).c_str(), logLengthNote(line).c_str());
        }
    }
    return 0;
}

void ResourceManager::logFrames(const Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    // Each frame's text is copied once, and only when the trace is written: sprites can be large.
    if (log.getLogLevel() < FRAME_TRACE_LEVEL) {
        return;
    }
    log.writeLog(FRAME_TRACE_LEVEL, "Sprite '%s' frames:", sprite.getLabel().c_str());
    for (int i = 0; i < sprite.getFrameCount(); i++) {
        const Frame frame = sprite.getFrame(i);
        const std::string text = frame.getText();
        log.writeLog(FRAME_TRACE_LEVEL, "Frame %d:", i + 1);
        for (int row = 0; row < frame.getHeight(); row++) {
            log.writeLog(FRAME_TRACE_LEVEL, "\t%s",
                         text.substr(static_cast<std::size_t>(row * frame.getWidth()),
                                     static_cast<std::size_t>(frame.getWidth()))
                             .c_str());
        }
    }
}

Sprite* ResourceManager::getSprite(std::string label) const { return sprites_.find(label); }

int ResourceManager::loadSound(std::string filename, std::string label) {
    return loadInto(sounds_, label, [&]() -> std::unique_ptr<Sound> {
        std::unique_ptr<Sound> sound(new Sound());
        if (sound->load(filename) != 0) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
            return nullptr;
        }
        return sound;
    });
}

Sound* ResourceManager::getSound(std::string label) const { return sounds_.find(label); }

int ResourceManager::loadMusic(std::string filename, std::string label) {
    return loadInto(musics_, label, [&]() -> std::unique_ptr<Music> {
        if (label.empty()) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadMusic(): Error! Must provide label for music.");
            return nullptr;
        }
        std::unique_ptr<Music> music(new Music());
        if (music->load(filename) != 0) {
            LogManager::getInstance().writeLog(
                "ResourceManager::loadmusic(): Error! Cannot load music from file '%s'.", filename.c_str());
            return nullptr;
        }
        return music;
    });
}

Music* ResourceManager::getMusic(std::string label) const { return musics_.find(label); }

} // namespace gv
