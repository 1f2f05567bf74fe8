// The batched drawing must give the same picture as drawing each character as a rectangle and a
// text, for every way characters can meet; and redrawing only what changed since the last frame
// must give the same picture as redrawing everything.
#include <string>
#include <vector>

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/window/blendProbe.h"
#include "tests/support/Scenes.h"
#include "tests/support/StraightDrawing.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/shownPicture.h"
#include "tests/support/windowBackend.h"

namespace {

// Both ways hand the rasteriser the same quads with the same coordinates and are identical in
// practice (Mesa's software renderer under Xvfb). A different rasteriser may still round an
// interpolation the other way now and then: allow one level on a few pixels, nothing more.
constexpr int MAX_LEVEL_DIFFERENCE = 1;
constexpr int MAX_DIFFERING_PIXELS = 4;

struct PictureCase {
    const char* name;
    const char* settings;
};

const PictureCase PICTURE_CASES[] = {
    {"Default", ""},
    {"BlueBackgroundSmallerCells",
     "window_horizontal_pixels:800,window_vertical_pixels:600,window_horizontal_chars:100,"
     "window_vertical_chars:30,window_background_color:blue,"},
    {"WhiteBackgroundSmallFont", "font_scale:1.3,window_background_color:white,"},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureTest : public WindowFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    // Draws `frames` one after the other, each over the kept picture of the one before, and
    // returns their pictures, with the pixels of the layer each redrew in `redrawn` if given.
    std::vector<sf::Image> drawFrames(const std::vector<Scene>& frames,
                                      std::vector<long>* redrawn = nullptr) {
        std::vector<sf::Image> pictures;
        for (const Scene& scene : frames) {
            display().presentFrame();
            drawBatched(scene);
            pictures.push_back(capture());
            if (redrawn) {
                redrawn->push_back(gvtest::windowBackend().getLayerRedrawnPixels());
            }
        }
        return pictures;
    }
};
class ShownPictureTest : public WindowFixture {};

int pixelsUnlike(const sf::Image& image, sf::Color color) {
    int count = 0;
    for (unsigned int y = 0; y < image.getSize().y; y++) {
        for (unsigned int x = 0; x < image.getSize().x; x++) {
            count += image.getPixel(x, y) != color;
        }
    }
    return count;
}

// Draws scenes the straightforward way into the display manager's window, which from then on is
// drawn whole every frame.
class StraightReference {
public:
    explicit StraightReference(gv::DisplayManager& display)
        : background_(
              gv::colorToSFML(static_cast<gv::Color>(gv::Config::getInstance().getWindowBackgroundColor()))),
          // The same font object, so both ways sample the same glyph texture.
          straight_(display.getFont(), gvtest::windowBackend().getCharacterSize(),
                    gvtest::windowBackend().getGlyphWidthScale(), {gv::cellWidth(), gv::cellHeight()},
                    background_),
          window_(*display.getRenderWindow()) {
        created_ = layer_.create(window_.getSize().x, window_.getSize().y);
    }

    bool isReady() const { return created_; }

    void draw(const Scene& scene) {
        window_.clear(background_);
        drawStraight(scene, straight_, window_, &layer_);
    }

    // Requires the picture drawn batched to look like `reference`, the scene drawn straight.
    void expectLike(const sf::Image& batched, const sf::Image& reference, const Scene& scene) const {
        EXPECT_GT(pixelsUnlike(reference, background_), 100) << scene.name << ": the scene drew nothing";
        EXPECT_LE(compareImages(batched, reference).differingPixels, MAX_DIFFERING_PIXELS) << scene.name;
    }

private:
    sf::Color background_;
    StraightDrawing straight_;
    sf::RenderWindow& window_;
    sf::RenderTexture layer_;
    bool created_ = false;
};

} // namespace

TEST_P(PictureTest, BatchedDrawingMatchesStraightDrawing) {
    ASSERT_NO_FATAL_FAILURE(startDisplay(GetParam().settings));
    StraightReference straight(display());
    ASSERT_TRUE(straight.isReady());

    // One after the other, so each frame is drawn over the kept picture of the one before.
    for (const Scene& scene :
         allScenes(display().getWindowHorizontalChars(), display().getWindowVerticalChars())) {
        display().presentFrame();
        drawBatched(scene);
        const sf::Image batched = capture();
        straight.draw(scene);
        straight.expectLike(batched, capture(), scene);
    }
}

// The kept layer draws in whichever OpenGL context is active when a frame closes it. A context
// that another window or texture of the program made active first must not leave the layer
// without its drawing states in the window's own context.
TEST_F(ShownPictureTest, TheLayerIsDrawnAfterAnotherContextWasActive) {
    ASSERT_NO_FATAL_FAILURE(startDisplay(""));
    const std::vector<Scene> frames =
        gameFrames(display().getWindowHorizontalChars(), display().getWindowVerticalChars());
    std::vector<sf::Image> batched;
    {
        // Active when the first frame's characters are drawn.
        sf::Context other;
        ASSERT_TRUE(other.setActive(true));
        for (const Scene& scene : frames) {
            drawBatched(scene);
            batched.push_back(capture());
            display().presentFrame();
        }
    }
    // Only now, since drawing into the window would give its context the states the layer needs.
    StraightReference straight(display());
    ASSERT_TRUE(straight.isReady());
    display().presentFrame();
    // Closes the new frame's layer, empty, which would otherwise be drawn over what follows.
    capture();
    for (std::size_t i = 0; i < frames.size(); i++) {
        straight.draw(frames[i]);
        straight.expectLike(batched[i], capture(), frames[i]);
    }
}

TEST_P(PictureTest, RedrawingWhatChangedEqualsRedrawingAll) {
    ASSERT_NO_FATAL_FAILURE(startDisplay(GetParam().settings));
    const int columns = display().getWindowHorizontalChars();
    const int rows = display().getWindowVerticalChars();
    const long window =
        static_cast<long>(display().getWindowHorizontalPixels()) * display().getWindowVerticalPixels();
    for (const std::vector<Scene>& frames : {gameFrames(columns, rows), overlayFrames(columns, rows)}) {
        std::vector<long> redrawn;
        const std::vector<sf::Image> tracked = drawFrames(frames, &redrawn);
        gvtest::windowBackend().setDamageTracking(false);
        const std::vector<sf::Image> full = drawFrames(frames);
        gvtest::windowBackend().setDamageTracking(true);

        for (std::size_t i = 0; i < frames.size(); i++) {
            const ImageDifference difference = compareImages(tracked[i], full[i]);
            EXPECT_EQ(difference.differingPixels, 0) << frames[i].name;
            if (frames[i].name == "nothing changes") {
                EXPECT_EQ(redrawn[i], 0);
            } else if (frames[i].name == "goblins move" || frames[i].name == "the health falls") {
                EXPECT_GT(redrawn[i], 0) << frames[i].name;
                EXPECT_LT(redrawn[i], window / 10) << frames[i].name;
            }
        }
    }
}

// The layer painted on the processor, from glyphs OpenGL drew once where they stand, must be
// OpenGL's own picture to the pixel: wherever glyphs overlap, lie between cells or past the
// edges, in every colour, also when only what changed is painted again.
TEST_P(PictureTest, PaintedLayerEqualsDrawnLayer) {
    ASSERT_NO_FATAL_FAILURE(startDisplay(GetParam().settings));
    // Else both ways are OpenGL's.
    ASSERT_TRUE(gv::blendsLikeCanvas());
    const int columns = display().getWindowHorizontalChars();
    const int rows = display().getWindowVerticalChars();
    std::vector<Scene> frames = comparisonScenes(columns, rows);
    for (std::vector<Scene> more : {gameFrames(columns, rows), overlayFrames(columns, rows)}) {
        frames.insert(frames.end(), more.begin(), more.end());
    }
    const std::vector<sf::Image> painted = drawFrames(frames);
    gvtest::windowBackend().setCompositing(false);
    const std::vector<sf::Image> drawn = drawFrames(frames);
    for (std::size_t i = 0; i < frames.size(); i++) {
        EXPECT_EQ(compareImages(painted[i], drawn[i]).differingPixels, 0) << frames[i].name;
    }
}

// Where frames are shown by copying the back buffer, which then starts the next frame with this
// one's picture, what the system shows after each frame must still be exactly what was drawn
// for it, also where a shape and its label lay a frame earlier.
TEST_F(ShownPictureTest, TheWindowShowsWhatEachFrameDrew) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    const sf::Window& window = *display().getRenderWindow();
    const int columns = display().getWindowHorizontalChars();
    const int rows = display().getWindowVerticalChars();
    std::vector<Scene> frames = overlayFrames(columns, rows);
    for (Scene& frame : gameFrames(columns, rows)) {
        frames.push_back(std::move(frame));
    }
    for (const Scene& scene : frames) {
        drawBatched(scene);
        const sf::Image drawn = capture();
        display().presentFrame();
        // The system shows the frame in its own time.
        int differing = -1;
        for (int attempt = 0; attempt < 50 && differing != 0; attempt++) {
            sf::Image picture;
            ASSERT_TRUE(readShownPicture(window, picture));
            differing = compareImages(picture, drawn).differingPixels;
        }
        EXPECT_EQ(differing, 0) << scene.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureTest, ::testing::ValuesIn(PICTURE_CASES),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });
