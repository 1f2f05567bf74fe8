// The same scenes shown through both real back ends: each shows, cell for cell, what the display
// manager's cell mirror holds, and the mirror holds the same in the window and in the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Config.h"
#include "engine/text/asciiApproximation.h"
#include "engine/text/utf8.h"
#include "tests/support/Scenes.h"
#include "tests/support/StraightDrawing.h"
#include "tests/support/TmuxSession.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/windowBackend.h"

namespace {

// As in the picture tests: the same quads, at most a level's rounding on a few pixels.
constexpr int MAX_DIFFERING_PIXELS = 4;
// Keys that show the next scene: all but Q, which ends the program.
const std::string NEXT_KEYS = "abcdefghijklmnoprstuvwxyz";

struct Mirror {
    std::vector<std::string> rows;
    std::vector<std::vector<sf::Color>> colors;
};

Mirror readMirror(const gv::DisplayManager& display) {
    Mirror mirror;
    for (int y = 0; y < display.getWindowVerticalChars(); y++) {
        mirror.rows.push_back(display.getCellRow(y));
        mirror.colors.emplace_back();
        for (int x = 0; x < display.getWindowHorizontalChars(); x++) {
            mirror.colors.back().push_back(display.getCellColor(x, y));
        }
    }
    return mirror;
}

// The mirror drawn back as a scene: one character per cell.
Scene sceneOf(const Mirror& mirror) {
    Scene scene{"mirror", {}};
    for (std::size_t y = 0; y < mirror.rows.size(); y++) {
        const std::u32string row = gv::decodeUtf8Lenient(mirror.rows[y]);
        for (std::size_t x = 0; x < row.size(); x++) {
            DrawOp op;
            op.position = gv::Vector(static_cast<float>(x), static_cast<float>(y));
            op.character = row[x];
            op.color = mirror.colors[y][x];
            scene.ops.push_back(op);
        }
    }
    return scene;
}

// The rows as a terminal capture shows them: no trailing blanks, one line each.
std::string asCapture(const std::vector<std::string>& rows) {
    std::string text;
    for (std::string row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + "\n";
    }
    return text;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class BackendScenesTest : public WindowFixture {
protected:
    // Every scene in the window: the picture is the mirror's cells drawn one by one. Returns the
    // mirror of each scene.
    std::vector<std::vector<std::string>> showInWindow(const std::vector<Scene>& scenes) {
        startDisplay();
        const sf::Color background = sf::Color::Black;
        StraightDrawing straight(display().getFont(), gvtest::windowBackend().getCharacterSize(),
                                 gvtest::windowBackend().getGlyphWidthScale(),
                                 {gv::cellWidth(), gv::cellHeight()}, background);
        sf::RenderWindow& window = *display().getRenderWindow();
        sf::RenderTexture layer;
        EXPECT_TRUE(layer.create(window.getSize().x, window.getSize().y));
        std::vector<std::vector<std::string>> mirrors;
        for (const Scene& scene : scenes) {
            display().presentFrame();
            drawBatched(scene);
            display().presentFrame();
            const Mirror mirror = readMirror(display());
            mirrors.push_back(mirror.rows);
            // The frame again, to read its picture before it is shown.
            drawBatched(scene);
            const sf::Image shown = capture();
            window.clear(background);
            drawStraight(sceneOf(mirror), straight, window, &layer);
            EXPECT_LE(compareImages(shown, capture()).differingPixels, MAX_DIFFERING_PIXELS) << scene.name;
        }
        return mirrors;
    }
};

// The rows with every character past ASCII replaced by its ASCII stand-in.
std::vector<std::string> asAscii(const std::vector<std::string>& rows) {
    std::vector<std::string> ascii;
    for (const std::string& row : rows) {
        ascii.emplace_back();
        for (char32_t character : gv::decodeUtf8Lenient(row)) {
            ascii.back() += gv::asciiApproximation(character);
        }
    }
    return ascii;
}

// Shows the whole-cell scenes in the terminal of a tmux session under `locale`: the terminal's
// cell mirror of each must be `mirrors`' and the screen `shown` of it.
void showInTerminal(const std::string& locale, const std::vector<Scene>& scenes,
                    const std::vector<std::vector<std::string>>& mirrors,
                    std::vector<std::string> (*shown)(const std::vector<std::string>&)) {
    gvtest::TmuxSession session;
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const std::string dir = session.directory();
    ASSERT_TRUE(session.start(
        "cd '" + std::string(folder) + "' && LC_ALL=" + locale + " GRAVLEN_DISPLAY=terminal GRAVLEN_LOG='" +
        dir + "/log.txt' '" GV_DISPLAY_SCENES "' '" + dir + "'; echo \"exit=$?\"; exec sleep 60"));
    for (std::size_t i = 0; i < scenes.size(); i++) {
        SCOPED_TRACE(scenes[i].name);
        const std::string file = dir + "/scene-" + std::to_string(i);
        ASSERT_TRUE(session.waitFor([&](const std::string&) { return access(file.c_str(), R_OK) == 0; }))
            << session.capture();
        const std::vector<std::string> terminalMirror = readLines(file);
        EXPECT_EQ(terminalMirror, mirrors[i]);
        const std::string expected = asCapture(shown(terminalMirror));
        session.waitFor([&](const std::string& screen) { return screen == expected; }, 5.0);
        EXPECT_EQ(session.capture(), expected);
        // A new key each time: the same one again so soon would count as held.
        session.sendKeys(std::string(1, NEXT_KEYS[i % NEXT_KEYS.size()]));
    }
    EXPECT_TRUE(session.waitForText("exit=0")) << session.capture();
    std::ifstream log(dir + "/log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("display_scenes: done"), std::string::npos) << text.str();
}

std::vector<std::string> asTheyAre(const std::vector<std::string>& rows) { return rows; }

} // namespace

TEST_F(BackendScenesTest, WindowAndTerminalShowWhatTheCellMirrorHolds) {
    const std::vector<Scene> scenes = wholeCellScenes(80, 24);
    const std::vector<std::vector<std::string>> windowMirrors = showInWindow(scenes);
    ASSERT_EQ(windowMirrors.size(), scenes.size());
    showInTerminal("C.UTF-8", scenes, windowMirrors, asTheyAre);
}

// Where the locale's character set is not UTF-8, characters past ASCII show as their ASCII
// stand-ins (box drawing as +, - and |, shades as #), never as stray bytes; the mirror is unchanged.
TEST_F(BackendScenesTest, TerminalWithoutUtf8ShowsAsciiStandIns) {
    const std::vector<Scene> scenes = wholeCellScenes(80, 24);
    const std::vector<std::vector<std::string>> windowMirrors = showInWindow(scenes);
    ASSERT_EQ(windowMirrors.size(), scenes.size());
    ASSERT_NE(windowMirrors.back()[2].find("┌──"), std::string::npos);
    showInTerminal("C", scenes, windowMirrors, asAscii);
}
