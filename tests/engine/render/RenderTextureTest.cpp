/*
 * Draws into off-screen canvases through the fixture's renderer and checks what can be read back
 * afterwards. Between a canvas's begin and its end the renderer's drawing calls land in that
 * canvas; end hands drawing back to whatever was open before, the window or an outer canvas. Most
 * tests follow that path and then probe pixels of the canvas, of the window it is drawn onto, or
 * of a file saved from it. Others look at the state kept beside the pixels: the box of ink used to
 * trim drawing, the spare canvases the renderer holds for reuse, and the log lines written on
 * misuse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "tests/support/TestFolder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"

using namespace rt;
using ve::BlendFactor;
using ve::BlendFunc;
using ve::Color4B;
using ve::Rect;

namespace {

// Directory iteration comes in no fixed order, so the names are sorted before a test compares the
// whole list. Only the folder itself is listed, not what lies in its subfolders.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(RendererTest, CanvasMapsDesignUnitsOntoItsPixels) {
    auto canvas = ve::RenderTexture::create(64, 32);
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(canvas->beginWithClear(kClear));
    // One canvas unit is one pixel here, with the origin at the bottom left, so a canvas drawn
    // upside down or scaled to the window's design size would miss the probes in the middle of
    // these two squares.
    renderer->fillRect(Rect(0, 0, 8, 8), kRed);    // bottom-left
    renderer->fillRect(Rect(56, 24, 8, 8), kBlue); // top-right
    canvas->end();
    ve::Image pixels = canvas->readPixels();
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    EXPECT_TRUE(near(at(pixels, 4, 4), kRed));
    EXPECT_TRUE(near(at(pixels, 60, 28), kBlue));
    EXPECT_TRUE(near(at(pixels, 32, 16), kClear));
    // The window was not touched.
    EXPECT_TRUE(near(at(renderer->readPixels(), 4, 4), kBlack));
}

TEST_F(RendererTest, EraserBlendsCutHolesThatShowWhatIsBelow) {
    // Canvas: opaque red; the left eraser multiplies by one minus its colour, the right one by one
    // minus its alpha. Then the canvas lies over a blue "after" picture.
    auto canvas = ve::RenderTexture::create(64, 64);
    ASSERT_TRUE(canvas);
    auto brush = solidTexture(4, 4, kWhite, "brush");
    auto softBrush = solidTexture(4, 4, {255, 255, 255, 128}, "soft brush");
    // With Zero as source factor nothing of the brush itself is added: the result is the canvas
    // times one minus the brush. A white opaque brush gives 255 * (1 - 1) = 0 in colour and alpha
    // under either blend, which is why both strips must end up equal to a clear canvas.
    const BlendFunc byColour{BlendFactor::Zero, BlendFactor::OneMinusSrcColor};
    const BlendFunc byAlpha{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
    ASSERT_TRUE(canvas->beginWithClear(kRed));
    drawRect(*renderer, brush.get(), Rect(0, 0, 16, 64), byColour);
    drawRect(*renderer, brush.get(), Rect(32, 0, 16, 64), byAlpha);
    // Covers only the lower half of the last strip. The brush's alpha of 128 leaves 1 - 128/255,
    // about 0.498, of the red: 255 becomes 127 in red and in alpha alike. The upper half stays as
    // a control.
    drawRect(*renderer, softBrush.get(), Rect(48, 0, 16, 32), byAlpha);
    canvas->end();

    ve::Image pixels = canvas->readPixels();
    EXPECT_TRUE(near(at(pixels, 8, 32), kClear));
    EXPECT_TRUE(near(at(pixels, 24, 32), kRed));
    EXPECT_TRUE(near(at(pixels, 40, 32), kClear));
    EXPECT_TRUE(near(at(pixels, 56, 48), kRed));
    EXPECT_TRUE(near(at(pixels, 56, 16), {127, 0, 0, 127}, 3)) << "half an erase halves what is there";

    renderer->beginFrame(kBlue);
    // The canvas lies at (100, 100), so each screen probe is a canvas probe plus 100: (8, 32) is
    // read at (108, 132). Blue shows through where the alpha was erased.
    drawRect(*renderer, canvas->getTexture(), Rect(100, 100, 64, 64));
    ve::Image screen = renderer->readPixels();
    EXPECT_TRUE(near(at(screen, 108, 132), kBlue));
    EXPECT_TRUE(near(at(screen, 124, 132), kRed));
    EXPECT_TRUE(near(at(screen, 140, 132), kBlue));
    EXPECT_TRUE(near(at(screen, 156, 148), kRed));
}

TEST_F(RendererTest, HalfTransparentDrawingKeepsAnOpaqueCanvasOpaque) {
    auto canvas = ve::RenderTexture::create(16, 16);
    ASSERT_TRUE(canvas->beginWithClear(kBlue));
    // Red and blue mix to about 128 and 127, but the alpha must stay 255. Weighting the source
    // alpha by itself would give 128 * 0.5 + 255 * 0.5, about 191, and the canvas would let the
    // window shine through when drawn.
    renderer->fillRect(Rect(0, 0, 16, 16), {255, 0, 0, 128});
    canvas->end();
    EXPECT_TRUE(near(at(canvas->readPixels(), 8, 8), {128, 0, 127, 255}, 3));
}

TEST_F(RendererTest, CanvasesNestAndClipInTheirOwnPixels) {
    auto outer = ve::RenderTexture::create(32, 32);
    auto inner = ve::RenderTexture::create(32, 32);
    ASSERT_TRUE(outer && inner);
    renderer->pushClip(Rect(0, 0, 1, 1)); // a window clip does not reach into canvases
    ASSERT_TRUE(outer->beginWithClear(kClear));
    renderer->fillRect(Rect(0, 0, 16, 32), kRed);
    // Opened while the outer canvas is still open, so its end has to return to the outer canvas
    // and not to the window. The blue fill after that end proves it.
    ASSERT_TRUE(inner->beginWithClear(kClear));
    // This clip counts in the inner canvas's own units: the green fill asks for the whole canvas
    // but reaches only 8 x 8 of it, so (4, 4) is green and (20, 20) is still clear.
    renderer->pushClip(Rect(0, 0, 8, 8));
    renderer->fillRect(Rect(0, 0, 32, 32), kGreen);
    renderer->popClip();
    inner->end();
    renderer->fillRect(Rect(16, 0, 16, 32), kBlue); // back in the outer canvas
    outer->end();
    // Pairs with the window clip pushed before the canvases were opened. Pushes and pops have to
    // match within the target they were made for.
    renderer->popClip();

    ve::Image a = outer->readPixels();
    EXPECT_TRUE(near(at(a, 8, 16), kRed));
    EXPECT_TRUE(near(at(a, 24, 16), kBlue));
    ve::Image b = inner->readPixels();
    EXPECT_TRUE(near(at(b, 4, 4), kGreen));
    EXPECT_TRUE(near(at(b, 20, 20), kClear));
    EXPECT_TRUE(near(at(renderer->readPixels(), 500, 500), kBlack));
}

TEST_F(RendererTest, ClearWorksOpenOrClosedAndMisuseIsLogged) {
    auto canvas = ve::RenderTexture::create(8, 8);
    // A clear needs no begin, and it leaves the canvas closed afterwards, as the isDrawing check
    // shows.
    canvas->clear(kGreen);
    EXPECT_TRUE(near(at(canvas->readPixels(), 4, 4), kGreen));
    EXPECT_FALSE(canvas->isDrawing());
    ASSERT_TRUE(canvas->begin());
    EXPECT_TRUE(canvas->isDrawing());
    // The refused second begin must not disturb the first: the canvas is still open, so the clear
    // and the single end below work as usual.
    EXPECT_FALSE(canvas->begin()) << "already open";
    canvas->clear(kClear);
    canvas->end();
    EXPECT_TRUE(near(at(canvas->readPixels(), 4, 4), kClear));
    std::size_t before = ve::Log::count();
    // An end without a begin changes nothing to test for in the pixels, so the log count is what
    // shows that it was noticed.
    canvas->end();
    EXPECT_GT(ve::Log::count(), before);
    EXPECT_FALSE(ve::RenderTexture::create(0, 10)) << "no empty canvases";
}

// A canvas is drawn only where something was drawn into it since its last clear: a big canvas with
// one stroke costs the stroke. What shows must not change, the right way up and turned.
TEST_F(RendererTest, ACanvasIsDrawnOnlyWhereItHasInk) {
    // One way of filling a 128 x 64 canvas, with the box its ink may not leave. The strokes
    // without a clip get two units of slack on each side; the clipped one gets none, so its ink
    // must follow the clip and not the much larger fill.
    struct Case {
        const char* name;
        Color4B clearTo;
        Rect stroke;   // canvas units, origin bottom-left; empty: none
        Rect clip;     // empty: none
        Rect inkBelow; // canvas units the ink must lie inside (empty: no ink at all)
    };
    const Case cases[] = {
        {"a stroke near the top", kClear, Rect(10, 50, 8, 8), Rect(), Rect(8, 48, 12, 12)},
        {"a stroke near the bottom right", kClear, Rect(110, 2, 12, 6), Rect(), Rect(108, 0, 16, 10)},
        {"a stroke cut by a clip", kClear, Rect(0, 0, 128, 64), Rect(40, 20, 10, 10), Rect(40, 20, 10, 10)},
        {"cleared and left empty", kClear, Rect(), Rect(), Rect()},
        {"cleared to a colour", kGreen, Rect(), Rect(), Rect(0, 0, 128, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = ve::RenderTexture::create(128, 64);
        ASSERT_TRUE(canvas);
        renderer->fillRect(Rect(0, 0, 1, 1), kRed); // something drawn to the window leaves no ink in it
        // The red clear first makes the whole canvas ink. The clear that follows must then forget
        // it, so a box that only ever grows would fail here.
        ASSERT_TRUE(canvas->beginWithClear(kRed));
        ASSERT_TRUE(canvas->getTexture()->contentKnown());
        EXPECT_EQ(canvas->getTexture()->contentUv().size.width, 1.0f) << "a red clear fills it";
        canvas->clear(c.clearTo);
        if (c.clip.size.width > 0)
            renderer->pushClip(c.clip);
        if (c.stroke.size.width > 0)
            renderer->fillRect(c.stroke, kRed);
        if (c.clip.size.width > 0)
            renderer->popClip();
        canvas->end();

        // The ink, in canvas units (texture coordinates run down from the top).
        const Rect uv = canvas->getTexture()->contentUv();
        // Turns texture coordinates back into canvas units. A stroke from y 50 to 58 has v from
        // 6/64 to 14/64, so its lower edge is (1 - 14/64) * 64 = 50. The larger v gives the
        // smaller y, hence maxY in the sum for the bottom.
        const Rect ink(uv.minX() * 128, (1 - uv.maxY()) * 64, uv.size.width * 128, uv.size.height * 64);
        if (c.inkBelow.size.width <= 0) {
            EXPECT_TRUE(uv.size.width <= 0 || uv.size.height <= 0) << "an empty canvas has no ink";
        } else {
            EXPECT_GE(ink.minX(), c.inkBelow.minX());
            EXPECT_GE(ink.minY(), c.inkBelow.minY());
            EXPECT_LE(ink.maxX(), c.inkBelow.maxX());
            EXPECT_LE(ink.maxY(), c.inkBelow.maxY());
        }

        // Shown upright at (300, 200) and turned a quarter about its centre at (700, 400): the
        // pixels are the canvas's own wherever it has ink, the blue below everywhere else.
        ve::Image pixels = canvas->readPixels();
        renderer->beginFrame(kBlue);
        const std::uint32_t culledBefore = renderer->stats().culled;
        drawRect(*renderer, canvas->getTexture(), Rect(300, 200, 128, 64), canvas->getBlendFunc());
        ve::Vertex turned[4];
        // This transform takes (x, y) to (700 - y, 400 + x). The rectangle is centred on the
        // origin, so the turn happens about the canvas's centre.
        quad(turned, Rect(-64, -32, 128, 64), ve::AffineTransform{0, 1, -1, 0, 700, 400});
        renderer->drawQuad(canvas->getTexture(), turned, canvas->getBlendFunc());
        ve::Image screen = renderer->readPixels();
        // Both the upright and the turned draw of an empty canvas count as culled, hence two more
        // than before.
        if (c.inkBelow.size.width <= 0)
            EXPECT_EQ(renderer->stats().culled, culledBefore + 2) << "nothing to draw";
        for (float y = 1.5f; y < 64; y += 4) // pixel centres, never on a stroke's edge
            for (float x = 1.5f; x < 128; x += 4) {
                const Color4B own = at(pixels, x, y);
                // In these cases canvas pixels are either fully clear or opaque, so no mixing has
                // to be worked out: clear shows the blue below, the rest shows itself.
                const Color4B seen = own.a == 0 ? kBlue : own;
                ASSERT_TRUE(near(at(screen, 300 + x, 200 + y), seen)) << "upright, at " << x << "," << y;
                // A quarter turn counter-clockwise takes the canvas's (x, y) from its centre to (-y, x).
                ASSERT_TRUE(near(at(screen, 700 - (y - 32), 400 + (x - 64)), seen)) << "turned, at " << x << "," << y;
            }
    }
}

TEST_F(RendererTest, ALetGoCanvasIsTakenUpClearedByTheNextOfItsSize) {
    // Makes a canvas filled with red and hands it over closed. EXPECT is used because ASSERT
    // returns without a value and so can't stand in a function that returns something.
    auto inked = [&](int width, int height) {
        auto canvas = ve::RenderTexture::create(width, height);
        EXPECT_TRUE(canvas && canvas->beginWithClear(kRed));
        if (canvas)
            canvas->end();
        return canvas;
    };
    auto first = inked(64, 32);
    // Kept only to be compared: the address tells whether a later canvas got the same SDL texture.
    // It isn't used to draw once its canvas is gone.
    SDL_Texture* firstSdl = renderer->sdlTextureFor(*first->getTexture());
    ASSERT_NE(firstSdl, nullptr);
    first = nullptr;
    EXPECT_EQ(renderer->spareCanvases(), 1u);

    auto other = ve::RenderTexture::create(32, 32);
    ASSERT_TRUE(other->beginWithClear(kBlue));
    other->end();
    EXPECT_NE(renderer->sdlTextureFor(*other->getTexture()), firstSdl) << "another size makes its own";
    EXPECT_EQ(renderer->spareCanvases(), 1u);

    auto next = ve::RenderTexture::create(64, 32);
    // A plain begin, with no clear asked for. The clear pixels found below must therefore come
    // from taking up the spare, since its last owner left it all red.
    ASSERT_TRUE(next->begin());
    next->end();
    EXPECT_EQ(renderer->sdlTextureFor(*next->getTexture()), firstSdl);
    EXPECT_EQ(renderer->spareCanvases(), 0u);
    const ve::Image pixels = next->readPixels();
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 64; x += 5)
            ASSERT_TRUE(near(at(pixels, x + 0.5f, y + 0.5f), kClear)) << "the red is gone, at " << x << "," << y;
    EXPECT_FALSE(next->getTexture()->contentUv().size.width > 0) << "and so is its ink";
    ASSERT_TRUE(next->begin());
    renderer->fillRect(Rect(8, 8, 8, 8), kBlue);
    next->end();
    EXPECT_TRUE(near(at(next->readPixels(), 12, 12), kBlue)) << "and it takes new drawing";

    // A picture drawn into a canvas, twice, the second time into the first one's texture: SDL's GL
    // renderer samples the canvas itself there if the canvas's filter is set while another is bound.
    auto room = solidTexture(64, 32, kGreen, "room");
    // The first round has no spare to take, as the earlier 64 x 32 canvas is still held by next.
    // Its own canvas becomes the spare when the round ends, and the second round takes that one
    // up, so one is waiting after the loop.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto canvas = ve::RenderTexture::create(64, 32);
        ASSERT_TRUE(canvas->beginWithClear(kClear));
        drawRect(*renderer, room.get(), Rect(0, 0, 64, 32));
        canvas->end();
        EXPECT_TRUE(near(at(canvas->readPixels(), 10, 10), kGreen));
    }
    EXPECT_EQ(renderer->spareCanvases(), 1u);

    // At most two wait, and none once their time is up.
    auto a = inked(64, 32), b = inked(64, 32), c = inked(64, 32);
    // Three of one size are let go together, and only two are kept.
    a = b = c = nullptr;
    EXPECT_EQ(renderer->spareCanvases(), 2u);
    // Setting the time to zero also drops those already waiting, at once and with no frame in
    // between.
    renderer->setSpareCanvasSeconds(0);
    EXPECT_EQ(renderer->spareCanvases(), 0u);
    auto kept = inked(64, 32);
    kept = nullptr;
    EXPECT_EQ(renderer->spareCanvases(), 0u) << "none kept with no time to wait";
}

// A plain TEST, so no fixture makes a renderer. Creating a canvas still succeeds; it is begin that
// fails, and reading back gives an empty image.
TEST(RenderTextureWithoutRenderer, DoesNothingAndSaysSo) {
    auto canvas = ve::RenderTexture::create(8, 8);
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->begin());
    EXPECT_TRUE(canvas->readPixels().empty());
    EXPECT_TRUE(ve::Log::contains("has no renderer"));
}

// Points the writable folder at a temporary one for each test. The folder is a member, so it
// outlives TearDown, and the shared FileUtils instance is reset before its path disappears.
class CanvasSaving : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        ve::FileUtils::instance().setWritablePath(folder.path());
    }
    void TearDown() override {
        ve::FileUtils::resetInstance();
        RendererTest::TearDown();
    }
    TestFolder folder;
};

TEST_F(CanvasSaving, WritesAPictureAtomicallyInTheWritableFolder) {
    auto canvas = ve::RenderTexture::create(40, 20);
    ASSERT_TRUE(canvas->beginWithClear(kWhite));
    renderer->fillRect(Rect(0, 0, 20, 20), kRed);
    canvas->end();
    folder.write("Image_Save.png", "an older picture");

    struct Case { ve::ImageFormat format; int tolerance; };
    // Both rounds save over the same name: the PNG replaces the older text file and the JPEG
    // replaces the PNG. JPEG is lossy, so it gets a tolerance, and the probes stay 15 pixels away
    // from the colour edge at x 20.
    for (Case c : {Case{ve::ImageFormat::PNG, 0}, Case{ve::ImageFormat::JPEG, 24}}) {
        ASSERT_TRUE(canvas->saveToFile("Image_Save.png", c.format));
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"Image_Save.png"}) << "no temporary left";
        auto loaded = ve::ImageFile::load(folder.file("Image_Save.png"));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->width, 40);
        EXPECT_EQ(loaded->height, 20);
        EXPECT_TRUE(near(at(*loaded, 5, 10), kRed, c.tolerance));
        EXPECT_TRUE(near(at(*loaded, 35, 10), kWhite, c.tolerance));
    }
    const std::string bytes = TestFolder::read(folder.file("Image_Save.png"));
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF") << "JPEG data under a .png name, as asked";
}

TEST_F(CanvasSaving, AFailedSaveReturnsFalseAndLeavesNothing) {
    auto canvas = ve::RenderTexture::create(8, 8);
    canvas->clear(kRed);
    std::size_t before = ve::Log::count();
    // Three ways to fail: a path that climbs out of the writable folder, an empty name, and a
    // folder that isn't there and must not be made. Together they have to log at least three
    // lines.
    EXPECT_FALSE(canvas->saveToFile("../outside.png"));
    EXPECT_FALSE(canvas->saveToFile(""));
    EXPECT_FALSE(canvas->saveToPath(folder.file("no/such/folder/x.png")));
    EXPECT_GE(ve::Log::count() - before, 3u);
    EXPECT_TRUE(filesIn(folder.path()).empty()) << "not even a temporary";
    // Looked for separately because the listing above sees only what is inside the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/../outside.png"));
}
