/*
 * Draws quads in design coordinates, which run up from the bottom left, and checks the window's
 * pixels, the renderer's counters or the log. A typical test begins a frame, queues quads with
 * drawQuad or its helpers, and then calls flush or readPixels, which submits the queue; the
 * counters and pixels are looked at only after that. Textures load on first use, so several tests
 * also watch when a picture is uploaded, how much of it, and when it is let go. Where the renderer
 * takes a shortcut, such as batching, culling, cutting to the ink or cropping, the result is held
 * against what plain drawing would show. The fixture supplies the renderer, except where a test
 * needs its own window or lifetime.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "tests/support/TestFolder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/RenderTestSupport.h"

using namespace rt;
using ve::AffineTransform;
using ve::BlendFactor;
using ve::BlendFunc;
using ve::Color4B;
using ve::Rect;

namespace {

AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
// Scales about a fixed point: the offset c - s * c puts the centre back where it was. For s = 2
// and a centre of 232 the offset is -232, so 232 maps to 464 - 232 = 232, while 200 maps to 168.
AffineTransform scaleAbout(float s, float cx, float cy) { return {s, 0, 0, s, cx - s * cx, cy - s * cy}; }
// Positive degrees turn clockwise in the y-up design space.
AffineTransform rotateAbout(float degrees, float cx, float cy) {
    // The matrix gives x' = c * x + s * y and y' = c * y - s * x, so at 90 degrees (1, 0) goes to
    // (0, -1), from right to down. The last two terms move the centre back onto itself after the
    // turn.
    float r = degrees * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
    return {c, -s, s, c, cx - (c * cx + s * cy), cy - (-s * cx + c * cy)};
}

// Counts the log lines since the cursor that contain the fragment; a line holding it twice still
// counts once. Take the cursor from Log::count() before the step under test, so that lines of
// earlier tests don't count.
std::size_t countLines(std::size_t cursor, const std::string& fragment) {
    std::size_t n = 0;
    for (const auto& line : ve::Log::linesSince(cursor))
        n += line.find(fragment) != std::string::npos;
    return n;
}

} // namespace

TEST_F(RendererTest, UsesTheOpenGlRendererHeadless) {
    EXPECT_EQ(renderer->driverName(), "opengl");
    EXPECT_TRUE(ve::Log::contains("using the opengl renderer"));
}

TEST_F(RendererTest, QuadsLandWhereTheirTransformPutsThem) {
    // One placement of the four-colour quad and the colour expected in each quarter. The corner
    // names mean places on screen after the transform, not corners of the picture.
    struct Case {
        const char* name;
        AffineTransform t;
        bool flipX, flipY;
        Color4B tint;
        float reach; // probes at the centre +- reach
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const AffineTransform place = translate(200, 200); // the 64 x 64 quad centred on (232, 232)
    // In a.concat(b) the transform b works first: the quad is placed, then scaled or turned about
    // its centre. Doubled, it spans 168 to 296, and a reach of 44 lies outside the unscaled quad,
    // so it proves the scaling. A tint multiplies: green under {255, 128, 0} gives {0, 128, 0},
    // and blue gives black.
    const Case cases[] = {
        {"plain", place, false, false, kWhite, 16, kRed, kGreen, kBlue, kWhite},
        {"scaled 2x", scaleAbout(2, 232, 232).concat(place), false, false, kWhite, 44, kRed, kGreen, kBlue, kWhite},
        {"rotated 90 clockwise", rotateAbout(90, 232, 232).concat(place), false, false, kWhite, 16,
         kBlue, kRed, kWhite, kGreen},
        {"flipped x", place, true, false, kWhite, 16, kGreen, kRed, kWhite, kBlue},
        {"flipped y", place, false, true, kWhite, 16, kBlue, kWhite, kRed, kGreen},
        {"tinted orange", place, false, false, {255, 128, 0, 255}, 16, kRed, {0, 128, 0, 255}, kBlack,
         {255, 128, 0, 255}},
        {"half transparent over black", place, false, false, {255, 255, 255, 128}, 16, {128, 0, 0, 255},
         {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255}},
    };
    auto texture = quadrantTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(kBlack);
        ve::Vertex corners[4];
        quad(corners, Rect(0, 0, 64, 64), c.t, c.tint, c.flipX, c.flipY);
        renderer->drawQuad(texture.get(), corners, BlendFunc::alphaBlend());
        ve::Image image = renderer->readPixels();
        ASSERT_EQ(image.width, 1024);
        EXPECT_TRUE(near(at(image, 232 - c.reach, 232 + c.reach), c.topLeft));
        EXPECT_TRUE(near(at(image, 232 + c.reach, 232 + c.reach), c.topRight));
        EXPECT_TRUE(near(at(image, 232 - c.reach, 232 - c.reach), c.bottomLeft));
        EXPECT_TRUE(near(at(image, 232 + c.reach, 232 - c.reach), c.bottomRight));
        // The probe at x 312 is clear of even the doubled quad, whose right edge is at 296.
        EXPECT_TRUE(near(at(image, 232 + 80, 232), kBlack)) << "nothing drawn beside the quad";
    }
}

TEST(SdlRenderer, StretchesTheDesignSpaceOverTheWindow) {
    // The window has half the default design size of 1024 x 768 in each direction, so two design
    // units fall on one pixel.
    auto renderer = ve::SdlRenderer::createHeadless(512, 384);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(kBlack);
    renderer->fillRect(Rect(0, 0, 512, 384), kRed); // the bottom-left quarter of the design space
    ve::Image image = renderer->readPixels();
    ASSERT_EQ(image.width, 512);
    ASSERT_EQ(image.height, 384);
    // The two extra numbers are the design size, so that the probe is scaled to this smaller
    // picture: design x 500 is read at pixel 250.
    EXPECT_TRUE(near(at(image, 100, 100, 1024, 768), kRed));
    EXPECT_TRUE(near(at(image, 500, 370, 1024, 768), kRed));
    EXPECT_TRUE(near(at(image, 530, 100, 1024, 768), kBlack));
    EXPECT_TRUE(near(at(image, 100, 400, 1024, 768), kBlack));
    // In pixels: the quarter is 256 x 192 at the bottom of the picture.
    EXPECT_EQ(image.pixel(250, 200)[0], 255);
    // Image rows count from the top, so the red quarter fills columns 0 to 255 and rows 192 to
    // 383. Column 262 is just right of it and row 186 just above it.
    EXPECT_EQ(image.pixel(262, 200)[0], 0);
    EXPECT_EQ(image.pixel(250, 186)[0], 0);
}

TEST_F(RendererTest, BatchesSameTextureAndBlendIntoOneCall) {
    auto a = solidTexture(8, 8, kRed, "a");
    auto b = solidTexture(8, 8, kGreen, "b");
    const BlendFunc normal = BlendFunc::alphaBlend(), add = BlendFunc::additive();
    // One quad of a batching case; a null texture means a solid quad.
    struct Step { ve::Texture* texture; BlendFunc blend; };
    // Quads 10 apart share no pixel, so a later one may join an earlier batch; 2 apart they overlap.
    struct Case { const char* name; std::vector<Step> steps; float apart; std::uint32_t calls; };
    const std::vector<Step> fiftyA(50, Step{a.get(), normal});
    const std::vector<Step> abba = {{a.get(), normal}, {a.get(), normal}, {b.get(), normal}, {a.get(), normal}};
    const std::vector<Step> blends = {{a.get(), normal}, {a.get(), add}, {a.get(), add}, {a.get(), normal}};
    // The quads are 8 wide. Ten apart, the last quad of A A B A touches no B, so it can join the
    // first batch: two calls. Two apart it overlaps B and has to stay after it: three calls. A
    // change of blend splits batches by the same rule.
    const Case cases[] = {
        {"fifty quads of one texture", fiftyA, 10, 1},
        {"texture changes over each other", abba, 2, 3},
        {"texture changes side by side", abba, 10, 2},
        {"blend changes over each other", blends, 2, 3},
        {"blend changes side by side", blends, 10, 2},
        {"solid quads batch too", {{nullptr, normal}, {nullptr, normal}, {a.get(), normal}}, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(kBlack);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            drawRect(*renderer, c.steps[i].texture, Rect(c.apart * i, 10, 8, 8), c.steps[i].blend);
        renderer->flush();
        EXPECT_EQ(renderer->stats().drawCalls, c.calls);
        // Batching lowers the number of calls, not the number of quads, so each step must still be
        // counted.
        EXPECT_EQ(renderer->stats().quads, c.steps.size());
    }
    // The pixels show every quad of the big batch, not just the first.
    renderer->beginFrame(kBlack);
    // The last quad starts at 490 and ends at 498, so 494 is inside it and 499 just past it.
    for (int i = 0; i < 50; ++i)
        drawRect(*renderer, a.get(), Rect(10.f * i, 10, 8, 8));
    ve::Image image = renderer->readPixels();
    EXPECT_TRUE(near(at(image, 4, 14), kRed));
    EXPECT_TRUE(near(at(image, 494, 14), kRed));
    EXPECT_TRUE(near(at(image, 499, 14), kBlack));
    // Overlapping quads keep their order: each lies over the one before it.
    renderer->beginFrame(kBlack);
    // Each quad covers half of the one before. If the third joined the first quad's batch it would
    // be drawn under the green one, and x 110, where those two overlap, would come out green.
    drawRect(*renderer, a.get(), Rect(100, 10, 8, 8));
    drawRect(*renderer, b.get(), Rect(104, 10, 8, 8));
    drawRect(*renderer, a.get(), Rect(108, 10, 8, 8));
    image = renderer->readPixels();
    EXPECT_TRUE(near(at(image, 102, 14), kRed));
    EXPECT_TRUE(near(at(image, 106, 14), kGreen));
    EXPECT_TRUE(near(at(image, 110, 14), kRed));
}

TEST_F(RendererTest, MissingOrBrokenPictureLogsOnceAndDrawsMagenta) {
    TestFolder folder;
    folder.write("broken.png", "not a picture at all");
    // Both names resolve into the test folder, where nowhere.png doesn't exist and broken.png
    // holds text, so one loop covers a failed open and a failed decode.
    renderer->setPathResolver([&](const std::string& name) { return folder.file(name); });
    for (const char* name : {"nowhere.png", "broken.png"}) {
        SCOPED_TRACE(name);
        ve::RefPtr<ve::Texture> texture(new ve::Texture(name, ve::Size(32, 32)));
        std::size_t cursor = ve::Log::count();
        // Three frames with the same texture must give one log line in all: the failure is
        // remembered, not tried and logged again each frame.
        for (int frame = 0; frame < 3; ++frame) {
            renderer->beginFrame(kBlack);
            drawRect(*renderer, texture.get(), Rect(100, 100, 32, 32));
            ve::Image image = renderer->readPixels();
            EXPECT_TRUE(near(at(image, 116, 116), kMagenta));
            // The quad ends at x 132, so the magenta must fill its rectangle and nothing beside
            // it.
            EXPECT_TRUE(near(at(image, 140, 116), kBlack));
        }
        EXPECT_EQ(countLines(cursor, name), 1u);
    }
}

TEST_F(RendererTest, PlaceholderTexturesDrawMagentaWithoutLoading) {
    ve::RefPtr<ve::Texture> texture(new ve::Texture("placeholder.png", ve::Size(16, 16)));
    // The name leads to no picture, and trying to load it would log a line as in the test above.
    // The missing line is the proof that no load was tried.
    texture->setPlaceholder(true);
    std::size_t cursor = ve::Log::count();
    drawRect(*renderer, texture.get(), Rect(50, 50, 16, 16));
    ve::Image image = renderer->readPixels();
    EXPECT_TRUE(near(at(image, 58, 58), kMagenta));
    EXPECT_EQ(countLines(cursor, "placeholder.png"), 0u);
}

TEST_F(RendererTest, LoadsPngAndJpegThroughThePathResolver) {
    TestFolder folder;
    ve::Image picture(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = picture.pixel(x, y);
            // Red on the left half and blue on the right, so that a mirrored or wrongly ordered
            // picture can't pass.
            p[0] = x < 10 ? 255 : 0; p[1] = 0; p[2] = x < 10 ? 0 : 255; p[3] = 255;
        }
    ASSERT_TRUE(ve::ImageFile::save(picture, folder.file("pic.png"), ve::ImageFormat::PNG));
    ASSERT_TRUE(ve::ImageFile::save(picture, folder.file("pic.jpg"), ve::ImageFormat::JPEG));
    std::string asked;
    renderer->setPathResolver([&](const std::string& name) { asked = name; return folder.file(name); });
    for (const char* name : {"pic.png", "pic.jpg"}) {
        SCOPED_TRACE(name);
        // A size of zero by zero stands for unknown. The size is checked after prepare and before
        // any quad is drawn, so loading alone has to fill it in.
        ve::RefPtr<ve::Texture> texture(new ve::Texture(name, ve::Size(0, 0)));
        renderer->beginFrame(kBlack);
        ASSERT_TRUE(renderer->prepare(*texture));
        EXPECT_EQ(asked, name);
        EXPECT_EQ(texture->size(), ve::Size(20, 10)) << "an unknown size is taken from the file";
        // Drawn ten times as large, so the probes at x 130 and 270 fall on texels 3 and 17, well
        // away from the colour edge where JPEG and smoothing blur.
        drawRect(*renderer, texture.get(), Rect(100, 100, 200, 100));
        ve::Image image = renderer->readPixels();
        EXPECT_TRUE(near(at(image, 130, 150), kRed, 20));
        EXPECT_TRUE(near(at(image, 270, 150), kBlue, 20));
    }
}

TEST_F(RendererTest, ReuploadsPixelsWhenTheirVersionChanges) {
    auto texture = solidTexture(4, 4, kRed, "label");
    drawRect(*renderer, texture.get(), Rect(10, 10, 40, 40));
    EXPECT_TRUE(near(at(renderer->readPixels(), 30, 30), kRed));

    // The new pixels also have another size, 8 x 8 instead of 4 x 4, so the upload has to cope
    // with a change of size as well as of colour.
    auto green = std::make_shared<ve::Image>(8, 8);
    for (std::size_t i = 0; i < green->rgba.size(); i += 4) {
        green->rgba[i + 1] = 255;
        green->rgba[i + 3] = 255;
    }
    texture->setPixels(green);
    renderer->beginFrame(kBlack);
    drawRect(*renderer, texture.get(), Rect(10, 10, 40, 40));
    EXPECT_TRUE(near(at(renderer->readPixels(), 30, 30), kGreen));
}

TEST_F(RendererTest, QueuedQuadsKeepTheOldPixelsOfAChangedTexture) {
    auto texture = solidTexture(4, 4, kRed, "label");
    drawRect(*renderer, texture.get(), Rect(10, 10, 40, 40));
    // The first quad is still queued here. It must go out before the new pixels replace the old
    // ones, or both quads would come out green.
    texture->setPixels(solidTexture(4, 4, kGreen)->pixels());
    drawRect(*renderer, texture.get(), Rect(100, 10, 40, 40));
    ve::Image image = renderer->readPixels();
    EXPECT_TRUE(near(at(image, 30, 30), kRed));
    EXPECT_TRUE(near(at(image, 120, 30), kGreen));
}

TEST_F(RendererTest, ATextureLetGoOfWithQuadsQueuedStillDrawsThemAndGoesAsTheNextFrameBegins) {
    auto texture = solidTexture(4, 4, kRed, "leaving");
    drawRect(*renderer, texture.get(), Rect(10, 10, 40, 40));
    // Counted after the draw, so that the texture's upload is included.
    const std::size_t held = renderer->textureCount();
    texture = nullptr; // its last owner: the screen it belonged to has gone
    // The texture leaves the count as soon as its owner does, but the SDL texture is only put on a
    // list to destroy, because the queued quad still points to it.
    EXPECT_EQ(renderer->textureCount(), held - 1);
    EXPECT_EQ(renderer->texturesToDestroy(), 1u);
    EXPECT_TRUE(near(at(renderer->readPixels(), 30, 30), kRed)) << "the queued quad still drew it";
    // By now the queue has been drawn by readPixels, so beginning a frame is the point where the
    // list can be emptied.
    renderer->beginFrame(kBlack);
    EXPECT_EQ(renderer->texturesToDestroy(), 0u);
}

TEST_F(RendererTest, ClipsCutDrawingAndNestAsIntersections) {
    struct Case {
        const char* name;
        std::vector<Rect> clips;
        std::vector<std::pair<ve::Vec2, bool>> probes; // point, drawn
    };
    // The nested clips share only 150 to 200 in both directions: (125, 125) lies in the outer one
    // alone and (225, 225) in the inner one alone, and both must stay black. Disjoint clips leave
    // an empty area, which must cut everything and not be taken for having no clip.
    const Case cases[] = {
        {"one clip", {Rect(100, 100, 50, 50)}, {{{125, 125}, true}, {{95, 125}, false}, {{125, 155}, false}}},
        {"nested clips intersect",
         {Rect(100, 100, 100, 100), Rect(150, 150, 100, 100)},
         {{{175, 175}, true}, {{125, 125}, false}, {{225, 225}, false}, {{175, 125}, false}}},
        {"disjoint clips draw nothing",
         {Rect(100, 100, 50, 50), Rect(300, 300, 50, 50)},
         {{{125, 125}, false}, {{325, 325}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(kBlack);
        for (const Rect& r : c.clips)
            renderer->pushClip(r);
        renderer->fillRect(Rect(0, 0, 1024, 768), kRed);
        for (std::size_t i = 0; i < c.clips.size(); ++i)
            renderer->popClip();
        renderer->fillRect(Rect(500, 500, 10, 10), kGreen); // after the pops nothing is cut
        ve::Image image = renderer->readPixels();
        for (const auto& [point, drawn] : c.probes)
            EXPECT_TRUE(near(at(image, point.x, point.y), drawn ? kRed : kBlack)) << point.x << "," << point.y;
        EXPECT_TRUE(near(at(image, 505, 505), kGreen));
    }
}

TEST_F(RendererTest, PoppingAnInnerClipRestoresTheOuterOne) {
    renderer->pushClip(Rect(100, 100, 100, 100));
    // Shares nothing with the outer clip, so the area in force becomes empty. Popping it must
    // bring back the outer rectangle itself; keeping the intersection would leave nothing to draw
    // into.
    renderer->pushClip(Rect(300, 300, 10, 10));
    renderer->popClip();
    renderer->fillRect(Rect(0, 0, 1024, 768), kRed);
    renderer->popClip();
    renderer->popClip(); // one too many: logged, harmless
    ve::Image image = renderer->readPixels();
    EXPECT_TRUE(near(at(image, 150, 150), kRed));
    EXPECT_TRUE(near(at(image, 250, 150), kBlack));
    EXPECT_TRUE(ve::Log::contains("popClip without pushClip"));
}

TEST(SdlRenderer, TexturesOutliveTheRendererThatLoadedThem) {
    auto texture = solidTexture(4, 4, kGreen, "survivor");
    // The texture is made before either renderer and used by both. When the first renderer goes,
    // the upload it made goes too, so the second round must upload again and not reuse a handle
    // from the first.
    for (int round = 0; round < 2; ++round) {
        auto renderer = ve::SdlRenderer::createHeadless(256, 256);
        ASSERT_TRUE(renderer);
        // Matches the window, so design units and pixels agree.
        renderer->setDesignSize(ve::Size(256, 256));
        renderer->beginFrame(kBlack);
        drawRect(*renderer, texture.get(), Rect(10, 10, 20, 20));
        EXPECT_TRUE(near(at(renderer->readPixels(), 20, 20), kGreen)) << "round " << round;
        EXPECT_EQ(ve::SdlRenderer::active(), renderer.get());
    }
    EXPECT_EQ(ve::SdlRenderer::active(), nullptr);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheWindow) {
    TestFolder folder;
    renderer->fillRect(Rect(0, 0, 100, 100), kBlue);
    ASSERT_TRUE(renderer->saveScreenshot(folder.file("shot.png")));
    auto loaded = ve::ImageFile::load(folder.file("shot.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 1024);
    EXPECT_EQ(loaded->height, 768);
    EXPECT_TRUE(near(at(*loaded, 50, 50), kBlue));
    EXPECT_TRUE(near(at(*loaded, 150, 50), kBlack));
}

TEST_F(RendererTest, QuadsOutsideTheScreenOrTheClipAreNeverSubmittedNorLoaded) {
    // One rectangle, drawn with or without a clip, and whether it may be dropped unseen. A quad
    // starting at x 1024 shares an edge with the screen but no pixel, so it counts as outside.
    struct Case {
        const char* name;
        Rect rect;
        bool clipped; // drawn inside a clip of (0, 0) 100 x 100
        bool culled;
    };
    const Case cases[] = {
        {"on screen", Rect(10, 10, 50, 50), false, false},
        {"half off the left edge", Rect(-20, 10, 50, 50), false, false},
        {"wholly left of the screen", Rect(-100, 10, 50, 50), false, true},
        {"wholly above the screen", Rect(10, 800, 50, 50), false, true},
        {"touching the right edge from outside", Rect(1024, 10, 50, 50), false, true},
        {"inside the clip", Rect(50, 50, 20, 20), true, false},
        {"on screen but outside the clip", Rect(200, 200, 20, 20), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new texture for each case, so its handle is null unless this very draw uploaded it.
        auto texture = solidTexture(8, 8, kRed, c.name);
        renderer->beginFrame(kBlack);
        if (c.clipped)
            renderer->pushClip(Rect(0, 0, 100, 100));
        drawRect(*renderer, texture.get(), c.rect);
        if (c.clipped)
            renderer->popClip();
        renderer->flush();
        EXPECT_EQ(renderer->stats().culled, c.culled ? 1u : 0u);
        // The quads counter leaves out the culled ones, so exactly one of the two counters is 1 in
        // each case.
        EXPECT_EQ(renderer->stats().quads, c.culled ? 0u : 1u);
        EXPECT_EQ(texture->backendHandle() == nullptr, c.culled) << "a culled picture is not even uploaded";
    }
}

// A fully transparent quad is skipped where its blend would keep every pixel as it was, and still
// drawn where it would not (a source taken whole, or multiplying the destination). Its
// picture is uploaded either way, ready for when it fades in.
TEST_F(RendererTest, AFullyTransparentQuadIsSkippedOnlyWhereItCannotChangeAPixel) {
    using F = ve::BlendFactor;
    struct Case {
        const char* name;
        ve::BlendFunc blend;
        std::uint8_t alpha;
        bool skipped;
    };
    // At alpha 0, alpha blending and the alpha eraser leave the destination times one. With One as
    // source factor the red is added whole whatever its alpha, and the multiply takes green and
    // blue down to 0, so these two must still be drawn. Alpha 1 is drawn too, since only exactly 0
    // is skipped.
    const Case cases[] = {
        {"alpha blend, transparent", ve::BlendFunc::alphaBlend(), 0, true},
        {"additive, transparent", ve::BlendFunc::additive(), 0, true},
        {"alpha eraser, transparent", {F::Zero, F::OneMinusSrcAlpha}, 0, true},
        {"alpha blend, barely there", ve::BlendFunc::alphaBlend(), 1, false},
        {"premultiplied, transparent", {F::One, F::OneMinusSrcAlpha}, 0, false},
        {"multiply, transparent", {F::DstColor, F::Zero}, 0, false},
    };
    const ve::Color4B grey{128, 128, 128, 255}; // red added to it or taken from it both show
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = solidTexture(8, 8, kRed, c.name);
        renderer->beginFrame(grey);
        drawRect(*renderer, texture.get(), Rect(10, 10, 50, 50), c.blend, {255, 255, 255, c.alpha});
        renderer->flush();
        EXPECT_EQ(renderer->stats().quads, c.skipped ? 0u : 1u);
        EXPECT_EQ(renderer->stats().culled, c.skipped ? 1u : 0u);
        // Unlike a quad off the screen, whose texture stays without a handle.
        EXPECT_NE(texture->backendHandle(), nullptr) << "the picture is uploaded all the same";
        // The case with alpha 1 is left out: it moves the grey by about 1/255 of the difference,
        // too little for a pixel check to tell.
        if (!c.skipped && c.alpha == 0) // these do change the pixels: skipping them would be wrong
            EXPECT_FALSE(near(at(renderer->readPixels(), 30, 30), grey));
    }
}

TEST_F(RendererTest, PicturesDrawOnlyTheirInkAndLookTheSame) {
    TestFolder folder;
    // 40 x 40: a green 10 x 10 square at (20..30, 10..20) (y down) on a transparent field; and an
    // opaque half-red half-blue picture.
    ve::Image sparse(40, 40);
    // A new image starts transparent, so only the square's green and alpha have to be set.
    for (int y = 10; y < 20; ++y)
        for (int x = 20; x < 30; ++x) {
            std::uint8_t* p = sparse.pixel(x, y);
            p[1] = 255;
            p[3] = 255;
        }
    ve::Image solid(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = solid.pixel(x, y);
            p[0] = x < 10 ? 255 : 0;
            p[2] = x < 10 ? 0 : 255;
            p[3] = 255;
        }
    ASSERT_TRUE(ve::ImageFile::save(sparse, folder.file("sparse.png"), ve::ImageFormat::PNG));
    ASSERT_TRUE(ve::ImageFile::save(solid, folder.file("solid.png"), ve::ImageFormat::PNG));
    renderer->setPathResolver([&](const std::string& name) { return folder.file(name); });
    ve::RefPtr<ve::Texture> ink(new ve::Texture("sparse.png", ve::Size(40, 40)));
    ve::RefPtr<ve::Texture> opaque(new ve::Texture("solid.png", ve::Size(20, 10)));

    renderer->beginFrame(kBlack);
    // The picture's empty texels hold black, so over white a margin drawn without blending would
    // show as a black frame.
    renderer->fillRect(Rect(0, 0, 1024, 768), kWhite);
    // Drawn 4x: the square lands at x 180..220, y (design, up) 180..220 of the 160 x 160 quad at (100, 100).
    drawRect(*renderer, ink.get(), Rect(100, 100, 160, 160));
    ASSERT_TRUE(ink->contentKnown());
    EXPECT_FALSE(ink->isOpaque());
    // The ink is 10 of 40 texels wide, a quarter of the width. The looser limit leaves room for a
    // border round it.
    EXPECT_LT(ink->contentUv().size.width, 0.5f) << "the margins are left out";
    // Half opacity must still blend; full opacity covers.
    ve::Vertex corners[4];
    // The file is opaque but the quad's colour is not. Skipping the blend because of the picture
    // alone would give full red here instead of red mixed with white.
    quad(corners, Rect(0, 0, 100, 50), translate(400, 400), {255, 255, 255, 128});
    renderer->drawQuad(opaque.get(), corners, BlendFunc::alphaBlend());
    drawRect(*renderer, opaque.get(), Rect(600, 400, 100, 50));
    ve::Image image = renderer->readPixels();
    EXPECT_TRUE(ink->isRenderTarget() == false && opaque->isOpaque());
    EXPECT_TRUE(near(at(image, 200, 200), kGreen, 20));
    EXPECT_TRUE(near(at(image, 170, 200), kWhite, 20)) << "the margin stays see-through";
    EXPECT_TRUE(near(at(image, 230, 200), kWhite, 20));
    EXPECT_TRUE(near(at(image, 200, 170), kWhite, 20));
    EXPECT_TRUE(near(at(image, 425, 425), {255, 128, 128, 255}, 24)) << "half opacity blends over white";
    EXPECT_TRUE(near(at(image, 625, 425), kRed, 20));
    EXPECT_TRUE(near(at(image, 675, 425), kBlue, 20));
}

// A big picture with empty stretches is drawn as the pieces that hold its ink: on screen exactly as
// drawn whole (no seam, no lost rim, no pixel blended twice), whether scaled, flipped or faded; a
// turned one is drawn whole.
TEST_F(RendererTest, PicturesDrawnInPiecesLookAsIfDrawnWhole) {
    TestFolder folder;
    // 320 x 320: soft-edged blobs of several colours in the corners and the middle, the rest empty.
    ve::Image picture(320, 320);
    // Centre x, centre y and radius of each blob, with y running down.
    const int blobs[][3] = {{40, 40, 35}, {280, 60, 30}, {160, 170, 45}, {60, 280, 28}, {275, 275, 38}};
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            for (const auto& b : blobs) {
                // Distance from the blob's centre in radii: 0 in the middle, 1 at the rim, beyond
                // which the pixel stays empty.
                const float d = std::hypot(static_cast<float>(x - b[0]), static_cast<float>(y - b[1])) / b[2];
                if (d >= 1)
                    continue;
                std::uint8_t* p = picture.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x * 255 / 320);
                p[1] = static_cast<std::uint8_t>(y * 255 / 320);
                p[2] = static_cast<std::uint8_t>(b[2] * 5);
                // Outside the core the alpha falls from (1 - 0.6) * 600 = 240 to 0 at the rim, so
                // it can't pass 255. The soft rim is what shows up pieces that are cut too tight
                // or overlap.
                p[3] = static_cast<std::uint8_t>(d < 0.6f ? 255 : (1 - d) * 600); // opaque core, soft rim
            }
    ASSERT_TRUE(ve::ImageFile::save(picture, folder.file("blobs.png"), ve::ImageFormat::PNG));
    renderer->setPathResolver([&](const std::string& name) { return folder.file(name); });
    ve::RefPtr<ve::Texture> blobsTexture(new ve::Texture("blobs.png", ve::Size(320, 320)));
    ASSERT_TRUE(renderer->prepare(*blobsTexture));
    ASSERT_TRUE(blobsTexture->inkPieces()) << "the picture is cut into pieces";
    // Two descriptions of the same texture with the same ink box; only the list of pieces differs,
    // and without one the picture is drawn as a single quad. Swapping them on one texture keeps
    // the uploaded pixels the same for both shots.
    const ve::InkMap cut{true, blobsTexture->contentUv(), false, blobsTexture->inkPieces()};
    const ve::InkMap whole{true, blobsTexture->contentUv(), false, nullptr};

    struct Case {
        const char* name;
        AffineTransform where;
        Color4B colour;
        bool flip, inPieces;
    };
    // Fractional scales and offsets put the joints between pieces inside pixels, where seams would
    // appear. The faded case shows up double blending: two layers at half opacity cover 75 percent
    // instead of 50.
    const Case cases[] = {
        {"texel per pixel", translate(100, 100), kWhite, false, true},
        {"scaled and half a pixel off", AffineTransform{1.37f, 0, 0, 0.83f, 80.5f, 60.25f}, kWhite, false, true},
        {"flipped and tinted", translate(500, 200), Color4B{255, 200, 120, 255}, true, true},
        {"half faded", AffineTransform{0.7f, 0, 0, 0.7f, 600.3f, 300}, Color4B{255, 255, 255, 128}, false, true},
        {"turned", rotateAbout(7, 400, 400).concat(translate(240, 240)), kWhite, false, false},
    };
    for (const Case& c : cases) {
        ve::Image shots[2];
        std::size_t quads[2];
        for (int n = 0; n < 2; ++n) {
            blobsTexture->setContent(n == 0 ? cut : whole);
            renderer->beginFrame(kBlack);
            renderer->fillRect(Rect(0, 0, 1024, 768), Color4B{40, 90, 160, 255});
            // Reset after the background fill, so the quads counted are the picture's alone.
            renderer->resetStats();
            ve::Vertex corners[4];
            quad(corners, Rect(0, 0, 320, 320), c.where, c.colour, c.flip);
            renderer->drawQuad(blobsTexture.get(), corners, BlendFunc::alphaBlend());
            renderer->flush();
            quads[n] = renderer->stats().quads;
            shots[n] = renderer->readPixels();
        }
        EXPECT_EQ(quads[0] > 1, c.inPieces) << c.name << ": " << quads[0] << " quads";
        EXPECT_EQ(quads[1], 1u) << c.name;
        int differ = 0;
        // Compares each colour channel of the whole window; a difference of 1 is let pass as
        // rounding.
        for (std::size_t i = 0; i < shots[0].rgba.size(); ++i)
            differ += std::abs(shots[0].rgba[i] - shots[1].rgba[i]) > 1;
        EXPECT_EQ(differ, 0) << c.name << ": pieces and whole differ";
        int inked = 0;
        for (std::size_t i = 0; i < shots[0].rgba.size(); i += 4)
            inked += shots[0].rgba[i + 2] != 160;
        EXPECT_GT(inked, 5000) << c.name << ": the blobs are on screen";
    }

    // Redrawing only a part of the screen (a partial frame) submits only the pieces in that part.
    std::size_t quads[2];
    ve::Image shots[2];
    for (int n = 0; n < 2; ++n) {
        blobsTexture->setContent(n == 0 ? cut : whole);
        renderer->beginFrame(kBlack);
        renderer->resetStats();
        // The middle blob's centre is at design (260, 250), since its row 170 counts down from the
        // top edge at 420. With a radius of 45 it lies wholly inside this clip, and the corner
        // blobs lie outside.
        renderer->pushClip(Rect(200, 190, 120, 120)); // round the middle blob
        drawRect(*renderer, blobsTexture.get(), Rect(100, 100, 320, 320));
        renderer->popClip();
        renderer->flush();
        quads[n] = renderer->stats().quads;
        shots[n] = renderer->readPixels();
    }
    EXPECT_GE(quads[0], 1u);
    EXPECT_LT(quads[0], cut.pieces->size()) << "pieces outside the part redrawn were submitted";
    // Drawn one texel to a pixel, the two must agree exactly, without the tolerance used above.
    EXPECT_EQ(shots[0].rgba, shots[1].rgba);
}

// Quads that put each texel on one pixel are sampled nearest (cheap on software GL); everything else
// stays smoothed. Both may share a texture within one frame, in either order.
TEST_F(RendererTest, TexelExactQuadsMatchThePictureAndOthersStaySmooth) {
    auto image = std::make_shared<ve::Image>(8, 8); // a one-texel black and white checkerboard
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image->pixel(x, y);
            p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
            p[3] = 255;
        }
    ve::RefPtr<ve::Texture> board(new ve::Texture("board", ve::Size(8, 8)));
    board->setPixels(image);
    // A wide band round the middle: smoothing between black and white texels lands in it, while
    // pure texels stay far outside.
    auto isGrey = [](Color4B c) { return c.r > 60 && c.r < 195; };
    struct Case {
        const char* name;
        Rect rect;   // where the board is drawn
        bool exact;  // texel per pixel
    };
    // The order matters: an exact quad comes before the smoothed ones and another after them, all
    // from one texture in one frame. A sampling mode left over from the quad before would spoil
    // one of them.
    const Case cases[] = {
        {"one to one", Rect(100, 100, 8, 8), true},
        {"half a pixel off", Rect(200.5f, 100, 8, 8), false},
        {"three times as big", Rect(300, 100, 24, 24), false},
        {"one to one again after a smoothed one", Rect(400, 100, 8, 8), true},
    };
    renderer->beginFrame(kBlack);
    renderer->fillRect(Rect(0, 0, 1024, 768), kBlue);
    for (const Case& c : cases)
        drawRect(*renderer, board.get(), c.rect);
    const ve::Image shot = renderer->readPixels();
    for (const Case& c : cases) {
        int grey = 0, wrong = 0;
        const int w = static_cast<int>(c.rect.size.width), h = static_cast<int>(c.rect.size.height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Reads at pixel centres. The floor is for the quad at 200.5, whose pixels are
                // still counted from column 200.
                const Color4B got = at(shot, std::floor(c.rect.minX()) + x + 0.5f, c.rect.minY() + y + 0.5f);
                grey += isGrey(got);
                // Texel (x, 7 - y): the picture's rows run down, the design's y runs up.
                const std::uint8_t want = (x + (7 - y)) % 2 ? 255 : 0;
                wrong += c.exact && (got.r != want || got.g != want || got.b != want);
            }
        if (c.exact) {
            EXPECT_EQ(wrong, 0) << c.name << ": every pixel is its texel";
        } else {
            // For the half-pixel quad each column mixes two neighbours, one black and one white,
            // into about 128. More than an eighth of the pixels must be grey: over 8 of 64, or
            // over 72 of 576 for the large one.
            EXPECT_GT(grey, w * h / 8) << c.name << ": smoothed, not blocky";
        }
    }
}

// A picture file goes up as the box round its ink only, read in the background or when first
// drawn, and looks on screen exactly as the whole picture does: scaled, turned, flipped, cut to a
// sub-rectangle, in every blend. A quad that reaches past the ink (not mapped upright, so never cut
// to it) has the picture read again whole.
TEST_F(RendererTest, ACroppedPictureDrawsExactlyAsTheWholeOne) {
    TestFolder folder;
    // 96 x 64: a soft-edged blob of changing colour round (60, 26) (y down), the rest empty.
    ve::Image picture(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            // Distance in an ellipse 22 texels wide and 16 high to each side, so the ink spans
            // about 44 x 32 of the 96 x 64 picture.
            const float d = std::hypot((x - 60) / 22.0f, (y - 26) / 16.0f);
            if (d >= 1)
                continue;
            std::uint8_t* p = picture.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 2), p[1] = static_cast<std::uint8_t>(y * 3), p[2] = 90;
            // The alpha runs from 255 at d = 0.5 down to 0 at the rim, joining the opaque core
            // without a step.
            p[3] = static_cast<std::uint8_t>(d < 0.5f ? 255 : (1 - d) * 510);
        }
    ASSERT_TRUE(ve::ImageFile::save(picture, folder.file("blob.png"), ve::ImageFormat::PNG));
    renderer->setPathResolver([&](const std::string& name) { return folder.file(name); });
    // The size SDL holds, which may be smaller than the size the texture reports. Asking for the
    // SDL texture also loads the picture, so this works on textures not drawn yet.
    auto sizeOf = [&](ve::Texture& texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(renderer->sdlTextureFor(texture), nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    ve::RefPtr<ve::Texture> cropped(new ve::Texture("blob.png", ve::Size(96, 64)));
    ve::RefPtr<ve::Texture> early(new ve::Texture("blob.png", ve::Size(96, 64)));
    renderer->loadInBackground(*early);
    // The decoded picture is taken over on this thread, with a deadline 5 ms ahead on each try.
    // The number of tries is limited, so a read that doesn't arrive fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 2000 && !early->backendHandle(); ++i) {
        renderer->adoptDecoded(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        SDL_Delay(1);
    }
    ASSERT_NE(early->backendHandle(), nullptr) << "the background read never arrived";
    // This call loads the picture, so it must come while cropping is still on. The limits below
    // are the ink's 44 x 32 with a few texels to spare for a border.
    const auto held = sizeOf(*cropped);
    EXPECT_LT(held.first, 50);
    EXPECT_LT(held.second, 36);
    EXPECT_EQ(sizeOf(*early), held) << "read in the background, it is cut the same way";
    // Cropping is turned off only after the two cropped textures are loaded, so just the one used
    // as the model is uploaded in full.
    renderer->setCropsPictures(false);
    ve::RefPtr<ve::Texture> whole(new ve::Texture("blob.png", ve::Size(96, 64)));
    EXPECT_EQ(sizeOf(*whole), (std::pair{96, 64}));

    const BlendFunc tintByColour{BlendFactor::Zero, BlendFactor::OneMinusSrcColor};
    // One way of drawing a part of the picture. The quad is sized from the part shown, so the
    // transform's scale is the number of pixels per texel in each case.
    struct Case {
        const char* name;
        AffineTransform where;
        Rect uv; // the part of the picture the quad shows
        Color4B colour;
        BlendFunc blend;
        bool flip;
    };
    const Case cases[] = {
        {"texel per pixel", translate(100, 100), Rect(0, 0, 1, 1), kWhite, BlendFunc::alphaBlend(), false},
        {"scaled and half a pixel off", AffineTransform{2.37f, 0, 0, 1.83f, 80.5f, 60.25f}, Rect(0, 0, 1, 1), kWhite,
         BlendFunc::alphaBlend(), false},
        {"turned", rotateAbout(33, 400, 400).concat(translate(350, 350)), Rect(0, 0, 1, 1), kWhite,
         BlendFunc::alphaBlend(), false},
        {"flipped, tinted, half faded", AffineTransform{3, 0, 0, 3, 500, 200}, Rect(0, 0, 1, 1), {255, 200, 120, 128},
         BlendFunc::alphaBlend(), true},
        {"a sub-rectangle across the ink's edge", AffineTransform{4, 0, 0, 4, 600, 400}, Rect(0.5f, 0.1f, 0.4f, 0.5f),
         kWhite, BlendFunc::alphaBlend(), false},
        {"added", AffineTransform{2, 0, 0, 2, 100, 400}, Rect(0, 0, 1, 1), kWhite, BlendFunc::additive(), false},
        {"multiplied by its colour", AffineTransform{2, 0, 0, 2, 300, 100}, Rect(0, 0, 1, 1), kWhite, tintByColour,
         false},
    };
    auto drawAll = [&](ve::Texture& texture) {
        renderer->beginFrame(kBlack);
        renderer->fillRect(Rect(0, 0, 1024, 768), Color4B{40, 90, 160, 255});
        for (const Case& c : cases) {
            ve::Vertex corners[4];
            quad(corners, Rect(0, 0, 96 * c.uv.size.width, 64 * c.uv.size.height), c.where, c.colour, c.flip);
            for (ve::Vertex& v : corners) {
                // Maps the quad's own 0..1 coordinates into the part shown: for a start of 0.5 and
                // a width of 0.4, u runs from 0.5 to 0.9. It is done after flipping, so a flipped
                // quad shows the same part mirrored.
                v.u = c.uv.minX() + v.u * c.uv.size.width;
                v.v = c.uv.minY() + v.v * c.uv.size.height;
            }
            renderer->drawQuad(&texture, corners, c.blend);
        }
        return renderer->readPixels();
    };
    // Taken before the first comparison draw and used for both failure checks below, so it covers
    // the quads with several colours too.
    const std::size_t logged = ve::Log::count();
    const ve::Image expected = drawAll(*whole);
    for (ve::Texture* texture : {cropped.get(), early.get()}) {
        const ve::Image shot = drawAll(*texture);
        int differ = 0;
        for (std::size_t i = 0; i < shot.rgba.size(); ++i)
            differ += std::abs(shot.rgba[i] - expected.rgba[i]) > 1;
        EXPECT_EQ(differ, 0) << (texture == early.get() ? "read in the background" : "read when drawn");
        // Guards the point of the test: if a case had caused the whole picture to be read, the
        // pixels would agree without saying anything about cropping.
        EXPECT_EQ(sizeOf(*texture), held) << "still cropped";
    }
    EXPECT_EQ(countLines(logged, "drawing failed"), 0u);
    int blob = 0;
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4)
        blob += expected.rgba[i + 2] != 160;
    EXPECT_GT(blob, 8000) << "the blobs are on screen";

    // Corners of several colours are never cut to the ink: the picture goes up whole for them.
    renderer->setCropsPictures(true);
    ve::Image shots[2];
    for (ve::Texture* texture : {whole.get(), cropped.get()}) {
        renderer->beginFrame(kBlack);
        ve::Vertex corners[4];
        quad(corners, Rect(0, 0, 192, 128), translate(200, 200));
        // One corner with less green makes the tint run across the quad. Shrinking such a quad to
        // its ink with the corner colours unchanged would shift the tint.
        corners[3].color = Color4B{255, 120, 255, 255};
        renderer->drawQuad(texture, corners, BlendFunc::alphaBlend());
        // The comparison serves as an index: the whole picture's shot goes to 0 and the cropped
        // one's to 1.
        shots[texture == cropped.get()] = renderer->readPixels();
    }
    EXPECT_EQ(sizeOf(*cropped), (std::pair{96, 64}));
    EXPECT_TRUE(shots[0].rgba == shots[1].rgba) << "drawn whole, it looks as the whole one does";
    EXPECT_EQ(countLines(logged, "drawing failed"), 0u);
}

// Making the drawing code ready ahead draws each state once for every picture shape and leaves the
// window black: the next frame, into the window and a canvas, draws as if nothing had happened.
TEST_F(RendererTest, WarmingUpLeavesNoTraceAndTheNextFrameDrawsAsUsual) {
    using State = ve::SdlRenderer::DrawState;
    renderer->beginFrame(kBlack);
    // Fills the window with white first, so that anything short of a full return to black shows up
    // afterwards.
    renderer->fillRect(Rect(0, 0, 1024, 768), kWhite);
    renderer->flush();
    std::size_t cursor = ve::Log::count();
    renderer->warmUp({});
    EXPECT_EQ(countLines(cursor, "ways of drawing"), 0u) << "nothing asked, nothing done";
    cursor = ve::Log::count();
    renderer->warmUp({{false, State::Picture::None, BlendFunc::alphaBlend(), false, false},
                      {false, State::Picture::Opaque, BlendFunc::alphaBlend(), true, true},
                      {true, State::Picture::WithAlpha, BlendFunc::additive(), false, false},
                      {true, State::Picture::WithAlpha, {BlendFactor::Zero, BlendFactor::OneMinusSrcColor}, false, false}});
    // The state without a picture has a single shape and each of the three with a picture has
    // four: 1 + 3 * 4 = 13.
    EXPECT_EQ(countLines(cursor, "13 ways of drawing made ready"), 1u) << "one solid fill and four shapes each";
    ve::Image after = renderer->readPixels();
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(near(at(after, 0.5f, 767.5f), kBlack)) << "the corner it drew in is black again";
    // The middle was white before, so the whole window was blackened and not just the corner.
    EXPECT_TRUE(near(at(after, 512, 384), kBlack));

    auto texture = quadrantTexture();
    auto canvas = ve::RenderTexture::create(64, 64);
    ASSERT_TRUE(canvas && canvas->beginWithClear(kClear));
    drawRect(*renderer, texture.get(), Rect(0, 0, 64, 64));
    canvas->end();
    renderer->beginFrame(kBlack);
    drawRect(*renderer, texture.get(), Rect(100, 100, 64, 64));
    // The canvas is drawn centred on the transform's origin, so half its size is added to put its
    // lower left corner at (300, 100). It then sits exactly 200 to the right of the texture drawn
    // directly.
    canvas->visit(*renderer, AffineTransform{1, 0, 0, 1, 300 + 32, 100 + 32}, 255);
    ve::Image frame = renderer->readPixels();
    // The same two probes for the direct quad and the canvas: the upper left quarter is red and
    // the lower right one white. A canvas left upside down or with a stale state would differ from
    // its neighbour.
    for (float x : {116.0f, 316.0f}) {
        EXPECT_TRUE(near(at(frame, x, 148), kRed)) << x;
        EXPECT_TRUE(near(at(frame, x + 32, 116), kWhite)) << x;
    }
}
