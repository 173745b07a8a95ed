#include <filesystem>

#include "PhaseFixture.h"
#include "app/NativeBridge.h"
#include "engine/render/ImageFile.h"
#include "screens/PhaseGlobals.h"

namespace phasetest {
namespace {

std::size_t capturedLines() {
    std::size_t n = 0;
    for (const std::string& line : ve::Log::lines())
        if (line.find("Image Captured Successfully") != std::string::npos)
            ++n;
    return n;
}

// A full-screen card of one colour laid over the phase's content, so the probes do not depend on it.
class ColourCard : public ve::Node {
public:
    static constexpr ve::Color4B kColour{30, 200, 170, 255};
    static ve::Node* addTo(ve::Node& phase) {
        ve::RefPtr<ColourCard> card(new ColourCard());
        card->setContentSize({1024, 768});
        phase.addChild(card, 120); // under the home button and the panel's buttons
        return card.get();
    }
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t) override {
        const ve::Vec2 p[4] = {world.apply({0, 0}), world.apply({1024, 0}), world.apply({0, 768}), world.apply({1024, 768})};
        const ve::Vertex v[4] = {{p[0].x, p[0].y, 0, 1, kColour}, {p[1].x, p[1].y, 1, 1, kColour},
                                 {p[2].x, p[2].y, 0, 0, kColour}, {p[3].x, p[3].y, 1, 0, kColour}};
        sink.drawQuad(nullptr, v, ve::BlendFunc::alphaBlend());
    }
};

bool near(const std::uint8_t* px, ve::Color4B c, int tolerance = 6) {
    return std::abs(px[0] - c.r) <= tolerance && std::abs(px[1] - c.g) <= tolerance &&
           std::abs(px[2] - c.b) <= tolerance && px[3] >= 250;
}

TEST_F(PhaseTest, SnapshotThenFramedPhotoAreSavedAndOneGalleryRequestFollows) {
    start("Phase_1_BottleMaker");
    ColourCard::addTo(*phase());
    seconds(3.5);
    const std::size_t before = capturedLines();
    CameraView* camera = openCapture();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getZOrder(), 201);
    EXPECT_EQ(camera->snapshotsSaved(), 1);
    EXPECT_EQ(capturedLines(), before + 1);
    EXPECT_TRUE(logged("Image Captured Successfully " + savedPath()));
    ASSERT_NE(camera->photo, nullptr);
    EXPECT_EQ(camera->photo->getParent(), camera->photoFrame);
    EXPECT_EQ(camera->photo->getContentSize(), ve::Size(1024, 768));
    EXPECT_EQ(effectsPlayed("camera click.mp3"), 1);

    auto raw = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->width, 1024);
    EXPECT_EQ(raw->height, 768);

    seconds(1.6);
    EXPECT_EQ(camera->framedPhotosSaved(), 1);
    EXPECT_EQ(capturedLines(), before + 2);
    EXPECT_EQ(gallerySaves(), 1);
    EXPECT_EQ(effectsPlayed("wow thats nice.mp3") + effectsPlayed("thats nice.mp3") +
                  effectsPlayed("wow what a great picture.mp3"),
              1);
    auto framed = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(framed);
    // Outside the frame the framed photo shows the dimmed phase as the player saw it, never a see-through border.
    EXPECT_TRUE(near(raw->pixel(2, 2), ColourCard::kColour));
    EXPECT_FALSE(near(framed->pixel(2, 2), ColourCard::kColour));
    int seeThrough = 0;
    for (int y = 0; y < framed->height; ++y)
        for (int x = 0; x < framed->width; ++x)
            seeThrough += framed->pixel(x, y)[3] != 255;
    EXPECT_EQ(seeThrough, 0);
    EXPECT_TRUE(near(framed->pixel(512, 384), ColourCard::kColour)); // the photo inside the frame
}

TEST_F(PhaseTest, SecondCaptureOverwritesTheSavedPicture) {
    start("Phase4_MakeUp");
    seconds(2.4); // the make-up takes touches 2.3 s in
    ASSERT_NE(openCapture(), nullptr);
    seconds(1.6);
    const std::string first = TestFolder::read(savedPath());
    ASSERT_FALSE(first.empty());
    tap({512, 384});
    seconds(1.0);
    ASSERT_FALSE(isCameraOpen);

    phase()->homeButton->setVisible(false); // the scene changes between the photos
    CameraView* second = openCapture();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CameraP4, second);
    seconds(1.6);
    EXPECT_EQ(second->framedPhotosSaved(), 1);
    const std::string again = TestFolder::read(savedPath());
    EXPECT_NE(first, again);
    EXPECT_EQ(gallerySaves(), 2);
    // Only the picture itself is left: the atomic write leaves no temporary file behind.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.path().filename().string().find("Image_Save") != std::string::npos;
    EXPECT_EQ(files, 1);
}

TEST_F(PhaseTest, SnapshotTakenWhileTheViewIsShrunkShowsThePhaseAtFullHeight) {
    struct Case {
        const char* request;
        float scaleY;
    };
    for (Case c : {Case{"-51", 0.5f}, Case{"59", 0.6f}}) {
        SCOPED_TRACE(c.request);
        start("Phase_1_BottleMaker");
        ColourCard::addTo(*phase());
        NativeBridge::ScaleMyView(c.request);
        seconds(3.5);
        ASSERT_NEAR(phase()->getScaleY(), c.scaleY, 1e-3);
        ASSERT_NE(openCapture(), nullptr);
        EXPECT_NEAR(phase()->getScaleY(), c.scaleY, 1e-3); // restored after the snapshot

        auto raw = ve::ImageFile::load(savedPath());
        ASSERT_TRUE(raw);
        const ve::Color4B colour = ColourCard::kColour;
        // Rows near the top and the bottom both hold the phase: nothing of it was squeezed away.
        for (int y : {4, 100, 384, 660, 763})
            EXPECT_TRUE(near(raw->pixel(150, y), colour)) << "row " << y;
        // The home button sits at its full-height place, not at the shrunk one.
        EXPECT_FALSE(near(raw->pixel(60, 768 - 705), colour));
    }
}

TEST_F(PhaseTest, FailedWriteIsLoggedAndNoGalleryRequestFollows) {
    start("Phase_1_BottleMaker");
    seconds(3.5);
    // A folder where the picture should go: no file can be renamed over it.
    std::filesystem::create_directory(savedPath());
    CameraView* camera = openCapture();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->snapshotsSaved(), 0);
    EXPECT_TRUE(logged("could not be drawn or saved; no photo in the frame"));
    EXPECT_EQ(camera->photo, nullptr);
    seconds(1.6);
    EXPECT_EQ(camera->framedPhotosSaved(), 0);
    EXPECT_TRUE(logged("no gallery request"));
    EXPECT_EQ(gallerySaves(), 0);
    // The game goes on: the photo still closes.
    tap({512, 384});
    seconds(1.0);
    EXPECT_FALSE(isCameraOpen);
    EXPECT_TRUE(phase()->cameraButton->isVisible());
}

} // namespace
} // namespace phasetest
