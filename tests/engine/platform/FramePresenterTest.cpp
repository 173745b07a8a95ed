#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <memory>

#include "engine/Log.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/Label.h"
#include "support/TestFolder.h"

namespace {

class Patch : public ve::Node {
public:
    ve::Color4B color;
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) override {
        ve::Color4B shown = color;
        // The sink takes one colour, so the node's opacity has to be multiplied into its alpha:
        // the red square at opacity 200 is drawn with alpha 255 * 200 / 255 = 200.
        shown.a = static_cast<std::uint8_t>(color.a * opacity / 255);
        sink.drawSolidRect(world, getContentSize(), shown);
    }
};

ve::RefPtr<Patch> patch(ve::Rect r, ve::Color4B c) {
    auto p = ve::create<Patch>();
    p->setContentSize(r.size);
    // With the anchor at the corner, the position is the rectangle's bottom-left, so r can be used
    // as it stands.
    p->setAnchorPoint(ve::Vec2(0, 0));
    p->setPosition(r.origin);
    p->color = c;
    return p;
}

// Run twice: the picture kept by the window itself, where it can keep it, and in a canvas.
class KeptPicture : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<ve::SdlRenderer> makeRenderer() {
        ve::Director::resetInstance();
        auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
        if (!renderer)
            return nullptr;
        if (GetParam() && !renderer->windowKeepsPicture())
            return nullptr;
        renderer->setWindowKeepsPicture(GetParam());
        return renderer;
    }
    bool byWindow() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(FramePresenter, KeptPicture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InTheWindow" : "InACanvas"; });

TEST_P(KeptPicture, APartFrameLooksExactlyLikeAWholeOne) {
    auto renderer = makeRenderer();
    if (!renderer)
        GTEST_SKIP() << "this GL does not keep the window's picture";
    auto scene = ve::Scene::create();
    scene->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    scene->addChild(patch(ve::Rect(300, 200, 400, 300), {250, 200, 60, 180}));
    auto mover = patch(ve::Rect(100, 100, 50, 50), {255, 0, 0, 255});
    scene->addChild(mover);
    ve::Director::instance().runWithScene(scene);
    ve::Director::instance().stepFrame();

    ve::FramePresenter presenter(*renderer, false);
    // A quiet stretch: the first frame draws, then a one-pixel step a frame keeps the changes small.
    int partial = 0;
    for (int i = 0; i < 60; ++i) {
        mover->setPosition(100.0f + i, 100.0f + i * 0.5f);
        ve::Director::instance().stepFrame();
        partial += presenter.drawIfChanged() == ve::FramePresenter::Outcome::Partial;
    }
    ASSERT_GT(partial, 10) << "the presenter keeps its picture once little changes";
    ASSERT_TRUE(renderer->retained());
    mover->setPosition(500, 300); // over the half-transparent patch: blending must match too
    mover->setOpacity(200);
    ve::Director::instance().stepFrame();
    ASSERT_EQ(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Partial);
    EXPECT_LT(presenter.lastDamage(), 0.1f);
    ve::Image parts = renderer->readPixels();
    presenter.drawAll(false);
    ve::Image whole = renderer->readPixels();
    ASSERT_EQ(parts.width, whole.width);
    ASSERT_EQ(parts.height, whole.height);
    int differing = 0;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x)
            differing += std::memcmp(parts.pixel(x, y), whole.pixel(x, y), 3) != 0;
    EXPECT_EQ(differing, 0) << "no stale pixel where the square was, none missing where it is";
    ve::Director::resetInstance();
}

TEST_P(KeptPicture, MostOfTheScreenMovingRedrawsWhole) {
    auto renderer = makeRenderer();
    if (!renderer)
        GTEST_SKIP() << "this GL does not keep the window's picture";
    auto scene = ve::Scene::create();
    auto big = patch(ve::Rect(0, 0, 900, 700), {40, 90, 200, 255});
    scene->addChild(big);
    ve::Director::instance().runWithScene(scene);
    ve::FramePresenter presenter(*renderer, false);
    for (int i = 0; i < 40; ++i) {
        big->setPosition(static_cast<float>(i % 7), 0);
        ve::Director::instance().stepFrame();
        EXPECT_NE(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Partial);
    }
    if (byWindow())
        EXPECT_TRUE(renderer->retained()) << "the window keeps it for nothing";
    else
        EXPECT_FALSE(renderer->retained()) << "keeping the picture in a canvas would only add a copy a frame";
    ve::Director::resetInstance();
}

// A whole frame drawn in between (a screenshot) replaces what the window showed: the next frame may
// not trust its record of the screen, even when the scene looks as it did then.
TEST_P(KeptPicture, AWholeFrameDrawnInBetweenIsNotTakenForWhatIsShown) {
    auto renderer = makeRenderer();
    if (!renderer)
        GTEST_SKIP() << "this GL does not keep the window's picture";
    auto scene = ve::Scene::create();
    scene->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    auto mover = patch(ve::Rect(100, 100, 50, 50), {255, 0, 0, 255});
    scene->addChild(mover);
    ve::Director::instance().runWithScene(scene);
    ve::FramePresenter presenter(*renderer, false);
    for (int i = 0; i < 40; ++i) { // settle into keeping the picture
        mover->setPosition(100.0f + i % 2, 100);
        ve::Director::instance().stepFrame();
        presenter.drawIfChanged();
    }
    ASSERT_TRUE(renderer->retained());
    mover->setPosition(600, 400);
    ve::Director::instance().stepFrame();
    presenter.drawAll(false); // the screenshot's frame, never presented
    mover->setPosition(101, 100); // back where the presented frame had it
    ve::Director::instance().stepFrame();
    EXPECT_EQ(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Full);
    ve::Image shown = renderer->readPixels();
    const std::uint8_t* stale = shown.pixel(610, 768 - 410);
    EXPECT_EQ(stale[0], 40) << "no red square left where the screenshot had it";
    ve::Director::resetInstance();
}

// Something faded out that still moves (a hint arrow between its showings) changes no pixel: the
// screen stays still and nothing is presented, until it shows again.
TEST(FramePresenter, AFullyTransparentNodeMovingOnAStillScreenPresentsNothing) {
    ve::Director::resetInstance();
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    ASSERT_TRUE(renderer);
    auto scene = ve::Scene::create();
    scene->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    auto ghost = patch(ve::Rect(100, 100, 80, 80), {250, 250, 30, 0});
    scene->addChild(ghost);
    ve::Director::instance().runWithScene(scene);
    ve::FramePresenter presenter(*renderer, false);
    ve::Director::instance().stepFrame();
    EXPECT_NE(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Skipped);
    for (int frame = 1; frame <= 10; ++frame) {
        ghost->setPosition(100.0f + 7 * frame, 100);
        ve::Director::instance().stepFrame();
        EXPECT_EQ(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Skipped) << "frame " << frame;
    }
    ghost->color.a = 255;
    ve::Director::instance().stepFrame();
    EXPECT_NE(presenter.drawIfChanged(), ve::FramePresenter::Outcome::Skipped) << "shown again";
    presenter.drawAll(false);
    const ve::Image frame = renderer->readPixels();
    const std::uint8_t* px = frame.pixel(100 + 70 + 40, 768 - 140);
    EXPECT_GT(px[0], 200) << "drawn where it moved to meanwhile";
    ve::Director::resetInstance();
}

TEST(FramePresenter, AScreenThatLeavesTakesItsPicturesAndLabelsOffTheRenderer) {
    TestFolder folder;
    for (const char* name : {"shared.png", "old.png"})
        ASSERT_TRUE(ve::ImageFile::save(ve::Image(256, 128), folder.file(name)));
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
    ve::TextureCache::instance().setPathResolver([&](const std::string& name) { return folder.file(name); });
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    ASSERT_TRUE(renderer);
    ve::FramePresenter presenter(*renderer, false);
    auto draw = [&] {
        ve::Director::instance().stepFrame();
        presenter.drawAll();
        renderer->readPixel(0, 0);
    };
    auto screen = [](std::initializer_list<const char*> pictures, const char* text) {
        auto scene = ve::Scene::create();
        float x = 200;
        for (const char* picture : pictures) {
            auto sprite = ve::Sprite::create(picture);
            sprite->setPosition(x += 300, 400);
            scene->addChild(sprite);
        }
        if (text) {
            auto label = ve::Label::create(text, "Arial", 40);
            label->setPosition(500, 100);
            scene->addChild(label);
        }
        return scene;
    };
    ve::Director::instance().runWithScene(screen({"shared.png", "old.png"}, "Leaving"));
    draw();
    const std::size_t before = renderer->textureCount(), bytesBefore = renderer->textureBytes();
    ASSERT_EQ(before, 3u) << "two pictures and the label";

    ve::Director::instance().replaceScene(screen({"shared.png"}, nullptr));
    draw();
    EXPECT_EQ(ve::TextureCache::instance().textureForName("old.png"), nullptr);
    EXPECT_NE(ve::TextureCache::instance().textureForName("shared.png"), nullptr);
    EXPECT_EQ(renderer->textureCount(), 1u) << "the old picture and the label's texture are gone";
    EXPECT_LE(renderer->textureBytes(), bytesBefore - 256 * 128 * 4);
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
}

// A headless renderer, and a folder of pictures the texture cache reads from.
class FramePresenterPreload : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        renderer = ve::SdlRenderer::createHeadless(1024, 768);
        if (!renderer)
            GTEST_SKIP() << "no renderer";
        ve::TextureCache::instance().setPathResolver([this](const std::string& name) { return folder.file(name); });
    }
    void TearDown() override {
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
    }
    // A square picture of one colour.
    void writePicture(const std::string& name, int side, ve::Color4B colour) {
        ve::Image picture(side, side);
        for (std::size_t p = 0; p < static_cast<std::size_t>(side * side); ++p)
            std::memcpy(&picture.rgba[p * 4], &colour, 4);
        ASSERT_TRUE(ve::ImageFile::save(picture, folder.file(name)));
    }
    // One frame drawn as the window draws it, its one picture taken from what the worker read.
    ve::Image drawReadingNothingAgain() {
        ve::FramePresenter presenter(*renderer, false);
        presenter.drawAll(false);
        EXPECT_EQ(renderer->drawLoads(), 0u) << "the picture was read a second time on the main thread";
        EXPECT_EQ(renderer->backgroundLoads(), 1u);
        EXPECT_EQ(renderer->waitingUploads(), 0u);
        return renderer->readPixels();
    }
    // Until the worker has read `count` pictures, taking them without uploading any.
    void waitUntilRead(std::size_t count) {
        const auto spent = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
        for (int tries = 0; tries < 400 && renderer->waitingUploads() < count; ++tries) {
            renderer->adoptDecoded(spent);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(renderer->waitingUploads(), count);
    }
    // Frames as the window runs them.
    static void run(ve::FramePresenter& presenter, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ve::Director::instance().stepFrame();
            presenter.drawIfChanged();
        }
    }

    // A plain screen running, drawn once: what a fade starts from.
    ve::FramePresenter& startOnAPlainScreen() {
        auto first = ve::Scene::create();
        first->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
        ve::Director::instance().runWithScene(first);
        presenter = std::make_unique<ve::FramePresenter>(*renderer, false);
        presenter->drawIfChanged();
        return *presenter;
    }

    TestFolder folder;
    std::unique_ptr<ve::SdlRenderer> renderer;
    std::unique_ptr<ve::FramePresenter> presenter;
};

// A view laid over the whole screen with an opaque picture hides what is under it: that is not
// drawn, and the screen shows the same as when it was; taken away, what was under it is back.
TEST_F(FramePresenterPreload, WhatAnOpaqueViewOverTheWholeScreenHidesIsNotDrawn) {
    writePicture("wall.png", 64, {200, 120, 40, 255});
    auto scene = ve::Scene::create();
    scene->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    for (int i = 0; i < 2; ++i) // faded out: drawn by neither, so they must not upset the count of hidden quads
        scene->addChild(patch(ve::Rect(100.0f + 300 * i, 100, 100, 100), {255, 255, 255, 0}));
    for (int i = 0; i < 5; ++i)
        scene->addChild(patch(ve::Rect(100.0f + 150 * i, 300, 100, 100), {255, 255, 255, 255}));
    auto wall = ve::Sprite::create("wall.png");
    wall->setPosition(512, 384);
    wall->setScale(1024 / 64.0f, 768 / 64.0f);
    scene->addChild(wall);
    auto star = patch(ve::Rect(500, 50, 20, 20), {0, 255, 0, 255}); // on the view
    scene->addChild(star);
    ve::Director::instance().runWithScene(scene);
    ve::Director::instance().stepFrame();
    ve::FramePresenter presenter(*renderer, false, false);
    for (int frame = 0; frame < 3; ++frame) // the wall is measured once it is loaded
        presenter.drawAll();
    EXPECT_EQ(renderer->stats().quads, 2u) << "only the wall and what lies on it";
    ve::Image shown = renderer->readPixels();
    const std::uint8_t* p = shown.pixel(150, 768 - 350); // where a hidden patch is
    EXPECT_NEAR(p[0], 200, 2);
    EXPECT_NEAR(p[1], 120, 2);
    EXPECT_NEAR(p[2], 40, 2);
    p = shown.pixel(510, 768 - 60);
    EXPECT_EQ(p[1], 255) << "what lies on the wall is drawn";

    wall->setVisible(false);
    presenter.drawAll();
    EXPECT_EQ(renderer->stats().quads, 7u);
    shown = renderer->readPixels();
    EXPECT_EQ(shown.pixel(150, 768 - 350)[0], 255) << "the patch under it shows again";
}

// A screen that comes in through a fade has its pictures read on the worker while the old one fades
// out: by its first frame all are on the GPU and none was read on the main thread. So are those it
// parks just off its edge or small ones it parks anywhere (they come in soon), but asked for only once
// all it shows is up, so they never hold that up. A big picture parked far away is not read at all.
TEST_F(FramePresenterPreload, TheComingScreensPicturesAreReadOffTheMainThreadBeforeItShows) {
    const ve::Color4B colours[4] = {{250, 30, 30, 255}, {30, 250, 30, 255}, {30, 30, 250, 255}, {250, 250, 30, 255}};
    struct Picture {
        int side;
        ve::Vec2 at;
        bool readBeforeItShows;
    };
    const Picture pictures[] = {
        {128, {150, 400}, true},   {128, {350, 400}, true},     {128, {550, 400}, true}, {128, {750, 400}, true},
        {512, {-300, 400}, true},  // waits just off the left edge
        {64, {10000, 10000}, true}, // small and parked far away
        {512, {10000, 10000}, false}, // big and parked far away
    };
    ve::FramePresenter& presenter = startOnAPlainScreen();

    auto coming = ve::Scene::create();
    std::vector<ve::Sprite*> shown;
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        const std::string name = "picture" + std::to_string(i) + ".png";
        writePicture(name, pictures[i].side, colours[i % 4]);
        auto sprite = ve::Sprite::create(name);
        sprite->setPosition(pictures[i].at);
        coming->addChild(sprite);
        shown.push_back(sprite.get());
    }
    ve::Director::instance().replaceScene(coming, 1.5f);
    const std::uint64_t readHere = renderer->drawLoads();
    ve::Director::instance().stepFrame();
    presenter.drawIfChanged();
    // The fade's first frame asks for what shows alone: the parked ones wait until that is all up.
    waitUntilRead(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    renderer->adoptDecoded(std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    EXPECT_EQ(renderer->waitingUploads(), 4u) << "a parked picture was asked for before all the screen shows";
    int frames = 0;
    do {
        ve::Director::instance().stepFrame();
        presenter.drawIfChanged();
    } while (ve::Director::instance().sceneToDraw() != coming.get() && ++frames < 200);
    ASSERT_EQ(ve::Director::instance().sceneToDraw(), coming.get());

    EXPECT_EQ(renderer->drawLoads(), readHere) << "a picture of the coming screen was read on the main thread";
    EXPECT_EQ(renderer->backgroundLoads(), 6u);
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        EXPECT_EQ(shown[i]->getTexture()->backendHandle() != nullptr, pictures[i].readBeforeItShows) << "picture " << i;
    // What was read in the background is what the screen shows once the fade is over.
    while (ve::Director::instance().isInTransition() && ++frames < 400) {
        ve::Director::instance().stepFrame();
        presenter.drawIfChanged();
    }
    presenter.drawAll(false);
    const ve::Image frame = renderer->readPixels();
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* px = frame.pixel(150 + 200 * i, 768 - 400);
        const ve::Color4B c = colours[i];
        EXPECT_TRUE(std::abs(px[0] - c.r) < 4 && std::abs(px[1] - c.g) < 4 && std::abs(px[2] - c.b) < 4)
            << "picture " << i << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
}

// A popup's pictures, announced by the screen that may open it, are ready before it opens; and
// once the screen leaves they go with its own.
TEST_F(FramePresenterPreload, AScreensExpectedPicturesAreReadWhileItRunsAndLeaveWithIt) {
    for (int i = 0; i < 3; ++i)
        writePicture("popup" + std::to_string(i) + ".png", 64, {200, 200, 200, 200});
    auto screen = ve::Scene::create();
    screen->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    screen->expectPictures({"popup0.png", "popup1.png", "popup2.png"});
    ve::Director::instance().runWithScene(screen);
    ve::FramePresenter presenter(*renderer, false);
    run(presenter, 30);
    const std::uint64_t readHere = renderer->drawLoads();
    std::vector<ve::RefPtr<ve::Sprite>> popup;
    for (int i = 0; i < 3; ++i) {
        popup.push_back(ve::Sprite::create("popup" + std::to_string(i) + ".png"));
        popup.back()->setPosition(200.0f + 100 * i, 300);
        screen->addChild(popup.back());
        EXPECT_NE(popup.back()->getTexture()->backendHandle(), nullptr) << "popup" << i << " is ready";
    }
    ve::Director::instance().stepFrame();
    presenter.drawIfChanged();
    EXPECT_EQ(renderer->drawLoads(), readHere) << "opening the popup read a picture on the main thread";
    EXPECT_EQ(renderer->backgroundLoads(), 3u);

    for (auto& sprite : popup)
        sprite->removeFromParent();
    popup.clear();
    ve::Director::instance().replaceScene(ve::Scene::create());
    ve::Director::instance().stepFrame();
    presenter.drawIfChanged();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ve::TextureCache::instance().textureForName("popup" + std::to_string(i) + ".png"), nullptr)
            << "popup" << i << " left with the screen";
}

// What waits off screen to come in is read on the worker while the screen runs: anything just off
// its edge, small pictures wherever they are parked; a big one parked far away waits until it is near.
TEST_F(FramePresenterPreload, PicturesWaitingOffScreenAreReadAheadUnlessBigAndFar) {
    struct Case {
        const char* name;
        int side;
        ve::Vec2 at;
        bool readAhead;
    };
    const Case cases[] = {
        {"slides_in.png", 512, {-300, 300}, true},      // just off the left edge
        {"below.png", 512, {500, -500}, true},          // just under the screen
        {"small_far.png", 64, {10000, 10000}, true},    // a hint arrow, parked
        {"big_far.png", 512, {10000, 10000}, false},    // a later view's picture
    };
    auto screen = ve::Scene::create();
    screen->addChild(patch(ve::Rect(0, 0, 1024, 768), {40, 90, 200, 255}));
    std::vector<ve::RefPtr<ve::Sprite>> sprites;
    for (const Case& c : cases) {
        writePicture(c.name, c.side, {200, 120, 40, 255});
        sprites.push_back(ve::Sprite::create(c.name));
        sprites.back()->setPosition(c.at);
        screen->addChild(sprites.back());
    }
    ve::Director::instance().runWithScene(screen);
    ve::FramePresenter presenter(*renderer, false);
    for (int frame = 0; frame < 120 && renderer->backgroundLoads() < 3; ++frame) {
        run(presenter, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run(presenter, 5);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sprites[i]->getTexture()->backendHandle() != nullptr, cases[i].readAhead) << cases[i].name;
    EXPECT_EQ(renderer->backgroundLoads(), 3u);
    const std::uint64_t readHere = renderer->drawLoads();
    for (std::size_t i = 0; i < 3; ++i)
        sprites[i]->setPosition(200.0f + 200 * i, 400);
    run(presenter, 1);
    EXPECT_EQ(renderer->drawLoads(), readHere) << "what came in was read in the frame that shows it";
}

// A flip-book on a screen that fades in: its coming frames are read on the worker, survive the
// release when the fade ends though only one of them shows then, and none is read in a frame.
TEST_F(FramePresenterPreload, AFlipBooksFramesAreReadAheadAndKeptWhileItRuns) {
    for (int i = 0; i < 4; ++i) {
        const auto shade = static_cast<std::uint8_t>(60 * i);
        writePicture("flip" + std::to_string(i) + ".png", 96, {shade, shade, shade, 255});
    }
    ve::FramePresenter& presenter = startOnAPlainScreen();

    auto coming = ve::Scene::create();
    auto book = ve::Sprite::create("flip0.png");
    book->setPosition(500, 400);
    coming->addChild(book);
    book->runAction(ve::RepeatForever::create(
        ve::Animate::create({"flip0.png", "flip1.png", "flip2.png", "flip3.png"}, 0.3f)));
    ve::Director::instance().replaceScene(coming, 0.2f); // over before the second frame is due
    const std::uint64_t readHere = renderer->drawLoads();
    int frames = 0;
    while ((ve::Director::instance().isInTransition() || ve::Director::instance().hasPendingScene()) && ++frames < 400) {
        ve::Director::instance().stepFrame();
        presenter.drawIfChanged();
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(ve::TextureCache::instance().textureForName("flip" + std::to_string(i) + ".png"), nullptr)
            << "flip" << i << " was released with the old screen";
    run(presenter, 80);
    EXPECT_EQ(renderer->drawLoads(), readHere) << "a frame of the flip-book was read on the main thread";
    EXPECT_EQ(renderer->backgroundLoads(), 4u);

    book->stopAllActions();
    ve::Director::instance().replaceScene(ve::Scene::create());
    ve::Director::instance().stepFrame();
    presenter.drawIfChanged();
    book = nullptr;
    coming = nullptr;
    ve::TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(ve::TextureCache::instance().texturesHeldForLater().size(), 0u) << "a stopped flip-book let go of its frames";
}

// A damaged frame (its header reads, its pixels do not) is found out on the worker and marked then:
// said once, drawn as the placeholder, and not sent to be read again every frame until it shows.
TEST_F(FramePresenterPreload, ADamagedFlipBookFrameIsSaidOnceAndNotReadAgain) {
    writePicture("good.png", 96, {0, 0, 0, 0});
    std::filesystem::copy_file(folder.file("good.png"), folder.file("broken.png"));
    std::filesystem::resize_file(folder.file("broken.png"), 40); // signature and size survive
    auto screen = ve::Scene::create();
    auto book = ve::Sprite::create("good.png");
    screen->addChild(book);
    book->runAction(ve::RepeatForever::create(ve::Animate::create({"good.png", "broken.png"}, 1.0f)));
    ve::Director::instance().runWithScene(screen);
    ve::FramePresenter presenter(*renderer, false);
    std::size_t logged = ve::Log::count();
    ve::Texture* broken = ve::TextureCache::instance().textureForName("broken.png");
    ASSERT_NE(broken, nullptr);
    for (int frame = 0; frame < 50 && !broken->backendHandle(); ++frame) { // it is due at frame 60
        ve::Director::instance().stepFrame();
        presenter.drawIfChanged();
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the worker's time to read it
    }
    EXPECT_NE(broken->backendHandle(), nullptr) << "the damaged frame was not marked before it was due";
    run(presenter, 150); // it shows and the book goes round again
    int said = 0;
    for (const std::string& line : ve::Log::linesSince(logged))
        said += line.find("broken.png") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// A picture read on the worker whose upload is left for a later frame (that frame's budget spent)
// and drawn before then is uploaded from what was read, not read from its file a second time.
TEST_F(FramePresenterPreload, APictureReadButNotUploadedYetIsNotReadAgainWhenDrawn) {
    writePicture("waiting.png", 64, {30, 200, 90, 255});
    auto screen = ve::Scene::create();
    auto sprite = ve::Sprite::create("waiting.png");
    sprite->setPosition(512, 384);
    screen->addChild(sprite);
    ve::Director::instance().runWithScene(screen);
    renderer->loadInBackground(*sprite->getTexture());
    const auto spent = std::chrono::steady_clock::now() - std::chrono::milliseconds(1);
    for (int tries = 0; tries < 200 && renderer->waitingUploads() == 0; ++tries) {
        renderer->adoptDecoded(spent); // takes what the worker read, uploads nothing
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(renderer->waitingUploads(), 1u);
    ASSERT_EQ(sprite->getTexture()->backendHandle(), nullptr);

    const ve::Image frame = drawReadingNothingAgain();
    const std::uint8_t* px = frame.pixel(512, 384);
    EXPECT_TRUE(px[0] == 30 && px[1] == 200 && px[2] == 90) << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
}

// A big picture goes up a band of rows at a time over several frames, never all in one frame.
TEST_F(FramePresenterPreload, ABigPictureGoesUpInBandsOverSeveralFrames) {
    std::vector<ve::RefPtr<ve::Texture>> pictures;
    for (const auto& [name, side] : {std::pair{"small.png", 32}, {"big.png", 2048}}) {
        writePicture(name, side, {90, 60, 200, 255});
        pictures.push_back(ve::TextureCache::instance().addImage(name));
        renderer->loadInBackground(*pictures.back());
    }
    waitUntilRead(2);
    // A millisecond: enough for a tiny picture, far from enough for four million texels.
    renderer->adoptDecoded(std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
    EXPECT_NE(pictures[0]->backendHandle(), nullptr);
    EXPECT_EQ(pictures[1]->backendHandle(), nullptr) << "four million texels went up in one frame";
    for (int frames = 0; frames < 400 && !pictures[1]->backendHandle(); ++frames)
        renderer->adoptDecoded(std::chrono::steady_clock::now() + std::chrono::milliseconds(2));
    EXPECT_NE(pictures[1]->backendHandle(), nullptr);
    EXPECT_EQ(renderer->waitingUploads(), 0u);
    EXPECT_EQ(renderer->drawLoads(), 0u);
}

// What is left to upload, which a fade spreads over its frames: by the pictures' size, and nothing
// once all are up. (Between, it follows what uploads are learnt to cost, which a busy machine moves.)
TEST_F(FramePresenterPreload, WhatIsLeftToUploadGoesByThePicturesSizeAndEndsAtNothing) {
    EXPECT_EQ(renderer->pendingUploadMicros(), 0.0);
    std::vector<ve::RefPtr<ve::Texture>> pictures;
    for (const auto& [name, side] : {std::pair{"small.png", 64}, {"big.png", 2048}}) {
        writePicture(name, side, {90, 60, 200, 255});
        pictures.push_back(ve::TextureCache::instance().addImage(name));
    }
    renderer->loadInBackground(*pictures[0]);
    const double small = renderer->pendingUploadMicros();
    renderer->loadInBackground(*pictures[1]);
    const double both = renderer->pendingUploadMicros();
    EXPECT_GT(small, 0.0);
    EXPECT_NEAR(both / small, 1.0 + 1024.0, 1.0) << "a thousand and twenty-four times the texels";
    waitUntilRead(2);
    for (int frames = 0; frames < 400 && renderer->waitingUploads() > 0; ++frames)
        renderer->adoptDecoded(std::chrono::steady_clock::now() + std::chrono::microseconds(300));
    EXPECT_NE(pictures[1]->backendHandle(), nullptr);
    EXPECT_EQ(renderer->pendingUploadMicros(), 0.0);
}

// Drawn before its last band is due, a big picture is finished at once, every row in place, and
// its file is not read again.
TEST_F(FramePresenterPreload, APartlyUploadedPictureIsWholeWhenDrawn) {
    // Four million texels: more than two frames' budgets move even when the copy is fast.
    ve::Image halves(2048, 2048); // red above, green below
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x) {
            std::uint8_t* p = halves.pixel(x, y);
            p[y < 1024 ? 0 : 1] = 255;
            p[3] = 255;
        }
    ASSERT_TRUE(ve::ImageFile::save(halves, folder.file("halves.png")));
    ve::RefPtr<ve::Texture> picture = ve::TextureCache::instance().addImage("halves.png");
    renderer->loadInBackground(*picture);
    waitUntilRead(1);
    // Its texture made in one frame, its first band in the next: each goes first in its frame, and
    // the budget is spent once it is done.
    for (int frame = 0; frame < 2; ++frame)
        renderer->adoptDecoded(std::chrono::steady_clock::now() + std::chrono::microseconds(200));
    ASSERT_EQ(picture->backendHandle(), nullptr) << "four million texels went up in two frames";

    auto screen = ve::Scene::create();
    auto sprite = ve::Sprite::createWithTexture(picture);
    sprite->setPosition(512, 384);
    sprite->setScale(0.25f);
    screen->addChild(sprite);
    ve::Director::instance().runWithScene(screen);
    const ve::Image frame = drawReadingNothingAgain();
    const std::uint8_t* top = frame.pixel(512, 384 - 200); // rows run down: the picture's top is up
    const std::uint8_t* bottom = frame.pixel(512, 384 + 200);
    EXPECT_TRUE(top[0] == 255 && top[1] == 0) << int(top[0]) << " " << int(top[1]);
    EXPECT_TRUE(bottom[0] == 0 && bottom[1] == 255) << int(bottom[0]) << " " << int(bottom[1]);
}

} // namespace
