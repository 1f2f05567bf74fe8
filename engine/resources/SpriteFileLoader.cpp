/*
 * Turns one file into a Sprite, or into null. load has checkFile refuse a file it cannot read or
 * one larger than the sprite_max_file_bytes setting, then picks a reader by name: a ".xp" name is
 * decoded whole into a one-frame sprite, and any other is read as text through a SpriteFileReader.
 * The text reader only moves forward, so readSprite takes the header, the BODY frames, the sprite
 * colours and the footer in that order. Header keys are taken out of the header's line list as
 * they are read, so the lines that remain are the unused ones, which are logged and added to the
 * reader's line counter.
 */
#include "engine/resources/SpriteFileLoader.h"

#include <iterator>
#include <new>
#include <utility>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"
#include "engine/platform/fileCheck.h"
#include "engine/resources/spriteColors.h"
#include "engine/resources/xpImage.h"

namespace gv {

namespace {

// The name a header's missing color falls back to, and the one name colorFromSpriteName turns into
// WHITE itself before asking colorFromName.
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

// Whether `filename` names an image of the character-art editor.
bool isXpImage(const std::string& filename) {
    // The suffix test is case-sensitive, so "tree.XP" is read as a text sprite file. The size
    // check keeps the subtraction below from wrapping for names shorter than three characters.
    const std::string extension = ".xp";
    return filename.size() >= extension.size() &&
           filename.compare(filename.size() - extension.size(), extension.size(), extension) == 0;
}

// The number of the last line in `lines` (the first numbered `firstLine`) that starts with `key`.
int lastLineWith(const SpriteLines& lines, const std::string& key, int firstLine) {
    // Matches by prefix, as SpriteFileReader's key matching does, so the number found is that of
    // the line whose value the matching keeps. Lines are numbered from firstLine upward in list
    // order, and firstLine itself comes back when no line matches. Example: firstLine 2 and the
    // lines "frames 3", "width 4", "frames 5" give 4 for "frames".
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

// Lines of a header or footer that no key took: kept in the log, since they are likely typing errors.
void logUnusedLines(const char* section, const SpriteLines& lines) {
    // Written at level 1, with the section's name first and each line shortened by logExcerpt,
    // followed by its length note.
    const LogManager& log = LogManager::getInstance();
    log.writeLog(1, "ResourceManager::loadSprite(): Warning! Unused %s lines:", section);
    for (const std::string& line : lines) {
        log.writeLog(1, "\t'%s'%s", logExcerpt(line).c_str(), logLengthNote(line).c_str());
    }
}

void warnNoHeaderKey(const char* key) {
    LogManager::getInstance().writeLog(5, "ResourceManager::loadSprite(): Warning! No '%s' in header.", key);
}

} // namespace

SpriteFileLoader::SpriteFileLoader(std::string filename) : filename_(std::move(filename)) {}

std::unique_ptr<Sprite> SpriteFileLoader::load(const std::string& label) {
    LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Loading sprite '%s'.",
                                       filename_.c_str());
    // Opened inside checkFile, the stream stays open for whichever reader follows.
    std::ifstream file;
    if (!checkFile(file)) {
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite;
    if (isXpImage(filename_)) {
        sprite = readXpSprite(file);
    } else {
        SpriteFileReader reader(file, filename_);
        sprite = readSprite(reader);
    }
    // The label and the frame trace are applied only to a sprite that was made.
    if (sprite) {
        sprite->setLabel(label);
        logFrames(*sprite);
    }
    return sprite;
}

std::unique_ptr<Sprite> SpriteFileLoader::readXpSprite(std::ifstream& file) const {
    // The whole file is read into memory at once. checkFile has already bounded its size by
    // sprite_max_file_bytes and rewound the stream to its first byte.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<XpLayer> layers;
    Frame frame;
    char transparency = 0;
    std::string error;
    // Either step may fill `error`, and the second runs only when the first succeeded, so the
    // message holds the reason of whichever step refused.
    if (!readXpImage(bytes, layers, error) || !xpImageToFrame(layers, frame, transparency, error)) {
        LogManager::getInstance().writeLog("ResourceManager::loadSprite(): Error! Image '%s' refused: %s.",
                                           filename_.c_str(), error.c_str());
        return nullptr;
    }
    // An image yields one frame of the image's own size, with no slowdown and the transparency
    // character that xpImageToFrame chose.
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

bool SpriteFileLoader::checkFile(std::ifstream& file) const {
    const LogManager& log = LogManager::getInstance();
    // An empty reason means the path can be read. Any other reason is phrased to follow "it", as
    // in ": it " + reason.
    const std::string reason = unreadableFileReason(filename_);
    if (!reason.empty()) {
        // A missing file is the common case, and its line says all there is to say.
        const std::string detail = reason == "does not exist" ? "" : ": it " + reason;
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'%s.", filename_.c_str(),
                     detail.c_str());
        return false;
    }
    // Binary mode keeps carriage returns, which the line reader strips itself. Opening at the end
    // lets tellg give the size without reading.
    file.open(filename_, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        log.writeLog("ResourceManager::loadSprite(): Error! Cannot open file '%s'.", filename_.c_str());
        return false;
    }
    const long long size = file.tellg();
    const int limit = Config::getInstance().getSpriteMaxFileBytes();
    // Example: with a limit of 1000, a 1500-byte file is refused here before any byte is read.
    if (size > limit) {
        log.writeLog("ResourceManager::loadSprite(): Error! File '%s' is %lld bytes, more than "
                     "sprite_max_file_bytes (%d).",
                     filename_.c_str(), size, limit);
        return false;
    }
    // Rewinds to the first byte, since both readers start there.
    file.seekg(0);
    log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'.", filename_.c_str());
    return true;
}

std::unique_ptr<Sprite> SpriteFileLoader::readSprite(SpriteFileReader& reader) const {
    const LogManager& log = LogManager::getInstance();
    SpriteHeader header;
    // The header fixes the frame count and size the body is read against, so the BODY tag is
    // looked for only after a header that passed.
    if (readHeader(reader, header) != 0 || !reader.openSection("BODY")) {
        return nullptr;
    }
    // Made with room for the frame count the header announced, which readSizes has bounded to
    // MAX_SPRITE_FRAMES.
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
    // An unknown name refuses the whole sprite instead of falling back to white; only a missing
    // color key means white.
    if (!colorFromSpriteName(header.color, color)) {
        log.writeLog("ResourceManager::loadSprite(): Error! Unrecognized color '%s'%s.",
                     logExcerpt(header.color).c_str(), logLengthNote(header.color).c_str());
        log.writeLog("  Valid colors are: black, red, green, yellow,");
        log.writeLog("                    blue, magenta, cyan and white.");
        return nullptr;
    }
    sprite->setColor(color);
    // Each of these reads on from where the previous one stopped, so their order is the file's
    // order. The first that fails ends the load.
    if (readFrames(reader, *sprite) != 0 || readSpriteColors(reader, *sprite) != 0 ||
        readFooter(reader) != 0) {
        return nullptr;
    }
    return sprite;
}

int SpriteFileLoader::readHeader(SpriteFileReader& reader, SpriteHeader& header) const {
    // Past the opening tag.
    const int firstLine = reader.getLineNumber() + 2;
    // readData counts its two tags but none of the lines between them. Those lines are counted as
    // keys take them and, below, as leftovers, so the counter ends past the closing tag.
    SpriteLines lines = reader.readData("HEADER");
    // An empty list ends the load here, whether it comes from a failed read or from a section with
    // nothing in it.
    if (lines.empty() || readSizes(reader, lines, firstLine, header) != 0 ||
        readLooks(reader, lines, header) != 0) {
        return -1;
    }
    if (!lines.empty()) {
        logUnusedLines("HEADER", lines);
        // Leftover lines were never counted by a key. Without this, the counter would lag by their
        // number and every later message would name the wrong line.
        reader.countLines(static_cast<int>(lines.size()));
    }
    logHeader(header);
    return 0;
}

int SpriteFileLoader::readSizes(SpriteFileReader& reader, SpriteLines& lines, int firstLine,
                                SpriteHeader& header) const {
    const LogManager& log = LogManager::getInstance();
    // Each entry refers to its header field, so the loop below fills the header directly.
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
    // matchLineInt erases the lines it matches, which would shift the numbering of the lines after
    // them.
    for (int i = 0; i < 3; i++) {
        keyLines[i] = lastLineWith(lines, required[i].key, firstLine);
    }
    for (int i = 0; i < 3; i++) {
        const Required& entry = required[i];
        const int line = keyLines[i];
        entry.value = reader.matchLineInt(lines, entry.key);
        // -1 means no line began with the key. This refuses the sprite, since the frame count and
        // both sizes are needed to read the body.
        if (entry.value == -1) {
            log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in header.", entry.key);
            return -1;
        }
        // Example: "width 1200" against MAX_SPRITE_WIDTH 1000 is refused, naming the line keyLines
        // recorded for it.
        if (entry.value > entry.most) {
            log.writeLog("ResourceManager::loadSprite(): Error! File '%s' line %d: %s %d is more than %d.",
                         filename_.c_str(), line, entry.key, entry.value, entry.most);
            return -1;
        }
    }
    return 0;
}

int SpriteFileLoader::readLooks(SpriteFileReader& reader, SpriteLines& lines, SpriteHeader& header) const {
    // Every key taken here also leaves the line list, so whatever readHeader finds left over
    // matched no key.
    header.color = reader.matchLineStr(lines, "color");
    if (header.color.empty()) {
        warnNoHeaderKey("color");
        header.color = DEFAULT_COLOR;
    }
    const std::string transparency = reader.matchLineStr(lines, "transparency");
    // Only the first byte becomes the transparency character. A first byte of 0x80 or more starts
    // a multi-byte UTF-8 character, so it is refused rather than cut to a part of one.
    if (!transparency.empty() && static_cast<unsigned char>(transparency[0]) >= 0x80) {
        LogManager::getInstance().writeLog(
            "ResourceManager::loadSprite(): Error! File '%s': the transparency '%s' is not an ASCII "
            "character.",
            filename_.c_str(), logExcerpt(transparency).c_str());
        return -1;
    }
    // 0 stands for no transparency, which logHeader shows as "(none)".
    header.transparency = transparency.empty() ? 0 : transparency[0];
    header.slowdown = reader.matchLineInt(lines, "slowdown");
    // Here -1 is matchLineInt's "no such line", so a missing slowdown becomes 0.
    if (header.slowdown == -1) {
        warnNoHeaderKey("slowdown");
        header.slowdown = 0;
    }
    return 0;
}

void SpriteFileLoader::logHeader(const SpriteHeader& header) const {
    const LogManager& log = LogManager::getInstance();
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
}

int SpriteFileLoader::readFrames(SpriteFileReader& reader, Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    const int frames = sprite.getMaxFrameCount();
    // Both counts, since "no more frame data" alone leaves the author to count the blocks.
    auto reportCount = [&log, frames](int held) {
        log.writeLog("ResourceManager::loadSprite(): Error! The header says %d frame%s, the file holds %d.",
                     frames, frames == 1 ? "" : "s", held);
    };
    // Exactly `frames` blocks are read. Fewer in the file ends the load inside the loop; more are
    // found by closeSection below.
    for (int i = 0; i < frames; i++) {
        const Frame frame = reader.readFrame(sprite.getWidth(), sprite.getHeight());
        // The cause is a line that is too long, a line that is not UTF-8, or a section that is
        // never closed; the reader has already logged it.
        if (reader.hasFailed()) {
            return -1;
        }
        // readFrame returns an empty frame when it refuses one. If the body's closing tag came
        // where a frame should start, the header promised more frames than the file holds.
        // Example: a header saying 3 with the tag after two frames gives "the header says 3
        // frames, the file holds 2".
        if (frame.getText().empty()) {
            log.writeLog("ResourceManager::loadSprite(): Error! No frame data to add.");
            if (reader.isSectionClosed()) {
                reportCount(i);
            }
            return -1;
        }
        if (sprite.addFrame(frame) != 0) {
            log.writeLog("ResourceManager::loadSprite(): Error! Cannot add Frame.");
            // The count shown is the one the failed add would have reached.
            log.writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    // With every announced frame read, anything before the body's closing tag is left over.
    if (reader.closeSection() != 0) {
        // Only when what is left over is whole frames, each closed by its "end".
        const int extraFrames = reader.getExtraFrameEnds();
        // Example: with height 2, two leftover blocks make 6 lines, 2 of them "end", and 6 == 2 *
        // (2 + 1), so the message says the file holds frames + 2. Any other leftover gets only
        // closeSection's listing.
        if (extraFrames > 0 && reader.getExtraLines() == extraFrames * (sprite.getHeight() + 1)) {
            reportCount(frames + extraFrames);
        }
        return -1;
    }
    return 0;
}

int SpriteFileLoader::readFooter(SpriteFileReader& reader) const {
    const LogManager& log = LogManager::getInstance();
    // The footer is read whole, like the header; no lines at all refuses the sprite.
    SpriteLines lines = reader.readData("FOOTER");
    if (lines.empty()) {
        return -1;
    }
    // Only "version" is required, and its value is checked for nothing beyond being non-empty.
    if (reader.matchLineStr(lines, "version").empty()) {
        log.writeLog("ResourceManager::loadSprite(): Error! Missing '%s' in FOOTER (line %d).", "version",
                     reader.getLineNumber());
        return -1;
    }
    // Lines other than version are only warned about; they do not refuse the sprite.
    if (!lines.empty()) {
        logUnusedLines("FOOTER", lines);
    }
    return 0;
}

void SpriteFileLoader::logFrames(const Sprite& sprite) const {
    const LogManager& log = LogManager::getInstance();
    // Each frame's text is copied once, and only when the trace is written: sprites can be large.
    if (log.getLogLevel() < FRAME_TRACE_LEVEL) {
        return;
    }
    log.writeLog(FRAME_TRACE_LEVEL, "Sprite '%s' frames:", sprite.getLabel().c_str());
    // Row r is `width` units of the text starting at r * width. Example: with width 4, row 2 is
    // text.substr(8, 4).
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

} // namespace gv
