/*
 * Plays the dress-up phase through taps on its named nodes and checks what the player would see
 * and hear: worn pictures, paging, locks and timings, the Done sequence, sharing and the camera.
 * The fixture starts the phase anew for each test, and most tests call settle() first because item
 * taps are ignored while the panel slides in. Item nodes count from 0 while wornOf() and the
 * picture names count from 1, so dressItems[2] is dress 3. Reading driver->sounds() also empties
 * it, so a call whose result is unused marks the point where counting starts.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DressupFixture.h"
#include "app/NativeBridge.h"
#include "engine/core/Image.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/render/ImageFile.h"

namespace dressuptest {
namespace {

const char* const kCompliments[] = {"aw i love this one.mp3", "beautiful.mp3", "fabulous.mp3", "gorgeous.mp3",
                                    "thats terrific.mp3"};

// A screen-sized card of one colour under the buttons, so probes of the saved picture do not
// depend on the room or the character.
constexpr ve::Color4B kCard{30, 200, 170, 255};
// Stretches a single pixel to 1024 by 768 round the screen's middle. The caller's z decides what
// the card covers: nodes of the phase with a lower z vanish behind it, those with a higher z still
// show.
void addCard(ve::Node& phase, int z) {
    auto pixels = std::make_shared<ve::Image>(1, 1);
    pixels->rgba = {kCard.r, kCard.g, kCard.b, kCard.a};
    ve::RefPtr<ve::Texture> texture(new ve::Texture("dressupTestCard", ve::Size(1, 1)));
    texture->setPixels(pixels);
    auto card = ve::Sprite::createWithTexture(texture);
    card->setPosition(512, 384);
    card->setScale(1024, 768);
    phase.addChild(card, z);
}
// Allows each colour channel to be off by up to 7, but the pixel must be fully opaque.
bool isCard(const std::uint8_t* px) {
    return std::abs(px[0] - kCard.r) < 8 && std::abs(px[1] - kCard.g) < 8 && std::abs(px[2] - kCard.b) < 8 &&
           px[3] == 255;
}

bool isCompliment(const std::string& file) {
    return std::find(std::begin(kCompliments), std::end(kCompliments), file) != std::end(kCompliments);
}

TEST_F(DressupTest, CharacterPartsAreLaidInTheirDrawingOrderAtTheirPlaces) {
    // An empty picture name means the picture is not checked. {10000, 10000} is the parking place
    // off the screen, where the three flyers wait until an item is chosen.
    const struct {
        const char* name;
        const char* picture;
        ve::Vec2 at;
    } parts[] = {{"wings", "", {679, 450}},
                 {"hairBack", "dressup_hairback.png", {622, 567}},
                 {"earLeft", "dressup_ear_L.png", {547, 543}},
                 {"earRight", "dressup_ear_R.png", {734, 588}},
                 {"shadow", "dressup_shadow.png", {812, 142}},
                 {"body", "dressup_body.png", {665, 244}},
                 {"eyeWhiteLeft", "dressup_white_part_L.png", {594, 558}},
                 {"eyeBallLeft", "dressup_eye-ball-L.png", {593, 556}},
                 {"eyeWhiteRight", "dressup_white_part_R.png", {682, 581}},
                 {"eyeBallRight", "dressup_eye-ball-R.png", {682, 578}},
                 {"face", "dressup_face.png", {629, 565}},
                 {"eyeLidLeft", "", {590, 558}},
                 {"eyeLidRight", "", {686, 583}},
                 {"eyebrow", "dressup_eyebrow_happy.png", {629, 602}},
                 {"nose", "dressup_nose.png", {646, 547}},
                 {"lips", "dressup_normal.png", {648, 519}},
                 {"dress", "phase3_dress01.png", {679, 340}},
                 {"dressFlyer", "phase3_dress01.png", {10000, 10000}},
                 {"hair", "dressup_hair.png", {621, 566}},
                 {"flower", "phase3_flower01.png", {550, 620}},
                 {"flowerFlyer", "phase3_flower01.png", {10000, 10000}},
                 {"hairFlyer", "phase3_panel_hair01.png", {10000, 10000}}};
    // Parts are compared by index, so a part added, dropped or moved in the drawing order fails
    // here even if its place and picture are right.
    const std::vector<ve::Node*>& children = dressup->characterLayer->getChildren();
    ASSERT_EQ(children.size(), std::size(parts));
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(parts[i].name);
        EXPECT_EQ(children[i]->getName(), parts[i].name);
        EXPECT_EQ(children[i]->getPosition(), parts[i].at);
        auto* sprite = dynamic_cast<ve::Sprite*>(children[i]);
        ASSERT_NE(sprite, nullptr);
        if (*parts[i].picture) // wings and lids are animating
            EXPECT_EQ(sprite->getTextureName(), parts[i].picture);
    }
    EXPECT_FALSE(dressup->flower->isVisible());
    EXPECT_NEAR(dressup->characterLayer->getScaleX(), 0.75f, 0.011f); // breathing has begun
    EXPECT_TRUE(driver->missingPictures().empty());
}

TEST_F(DressupTest, TapOnACategoryIconActsOnItsButton) {
    settle();
    const struct {
        int icon;
        DressupKind kind;
        std::vector<int> firstPage;
    } cases[] = {{1, DressupKind::Hair, {2, 3, 4}}, {2, DressupKind::Flower, {1, 2, 3}}, {0, DressupKind::Dress, {2, 3, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        driver->sounds();
        tapNode("categoryIcons[" + std::to_string(c.icon) + "]");
        EXPECT_EQ(effectsSince(driver->sounds(), "tap button.mp3"), 1);
        EXPECT_EQ(dressup->currentCategory, c.icon + 1);
        EXPECT_EQ(dressup->currentPage, 0);
        for (DressupKind kind : {DressupKind::Dress, DressupKind::Hair, DressupKind::Flower})
            EXPECT_EQ(shown(kind), kind == c.kind ? c.firstPage : std::vector<int>{});
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(dressup->categoryButtons[b]->getNormalImage()->getTextureName(),
                      b == c.icon ? "phase3_button-select.png" : "phase3_button.png");
        // Opacity 180 marks an arrow that leads nowhere: the first page has nothing above it.
        EXPECT_EQ(dressup->upArrow->getOpacity(), 180);
        EXPECT_EQ(dressup->downArrow->getOpacity(), 255);
        seconds(0.6);
    }
    // The category on show cannot be chosen again.
    tapNode("categoryIcons[0]");
    EXPECT_EQ(effectsSince(driver->sounds(), "tap button.mp3"), 0);
}

TEST_F(DressupTest, FlowerPagesGoDownToTenAndBackWithTheArrowsDimmedAtTheEnds) {
    settle();
    showCategory(2);
    seconds(0.6);
    EXPECT_EQ(shown(DressupKind::Flower), (std::vector<int>{1, 2, 3}));
    // Ten flowers at three a page make four pages, the last holding just flower 10. The walk goes
    // one tap too far at both ends to show that a dimmed arrow changes nothing.
    const struct {
        const char* arrow;
        std::vector<int> items;
        int up, down;
    } steps[] = {{"downArrow", {4, 5, 6}, 255, 255}, {"downArrow", {7, 8, 9}, 255, 255},
                 {"downArrow", {10}, 255, 180},      {"downArrow", {10}, 255, 180}, // dimmed: ignored
                 {"upArrow", {7, 8, 9}, 255, 255},   {"upArrow", {4, 5, 6}, 255, 255},
                 {"upArrow", {1, 2, 3}, 180, 255},   {"upArrow", {1, 2, 3}, 180, 255}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        tapNode(steps[i].arrow);
        // Just past the 1.0 s paging delay, so the new page is in place and the next arrow tap
        // counts.
        seconds(1.05);
        EXPECT_EQ(shown(DressupKind::Flower), steps[i].items);
        for (int item : steps[i].items)
            EXPECT_FLOAT_EQ(dressup->flowerItems[item - 1]->getScaleX(), 1.0f);
        EXPECT_EQ(dressup->upArrow->getOpacity(), steps[i].up);
        EXPECT_EQ(dressup->downArrow->getOpacity(), steps[i].down);
    }
    // A second arrow tap while the 1.0 s paging delay runs is ignored.
    tapNode("downArrow");
    seconds(0.4);
    // Comes 0.4 s into the delay. Had it counted, the page would be 2 with flowers 7 to 9 instead
    // of page 1 with 4 to 6.
    tapNode("downArrow");
    seconds(1.1);
    EXPECT_EQ(shown(DressupKind::Flower), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(dressup->currentPage, 1);
}

TEST_F(DressupTest, DressesPagedBackToTheFirstPageKeepTheirPagedHeight) {
    settle();
    tapNode("downArrow");
    seconds(1.05);
    // Paging brings dresses in at 0.9 of their height, and the first page keeps that height when
    // it is paged back to. Choosing the category again is what restores 1.0.
    EXPECT_FLOAT_EQ(dressup->dressItems[4]->getScaleY(), 0.9f);
    tapNode("upArrow");
    seconds(1.05);
    EXPECT_EQ(shown(DressupKind::Dress), (std::vector<int>{2, 3, 4}));
    EXPECT_FLOAT_EQ(dressup->dressItems[1]->getScaleY(), 0.9f);
    // A category switch shows them at full height.
    showCategory(1);
    seconds(0.6);
    showCategory(0);
    EXPECT_FLOAT_EQ(dressup->dressItems[1]->getScaleY(), 1.0f);
}

TEST_F(DressupTest, SecondTapOnTheWornItemTakesItOffAtOnceWithoutParticlesOrLips) {
    settle();
    const struct {
        int button;
        const char* item;
        DressupKind kind;
        int index;
        const char* worn;
    } cases[] = {{0, "dressItems[2]", DressupKind::Dress, 3, "phase3_dress03.png"},
                 {1, "hairItems[2]", DressupKind::Hair, 3, "phase3_hair03.png"},
                 {2, "flowerItems[0]", DressupKind::Flower, 1, "phase3_flower01.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.button != 0) {
            showCategory(c.button);
            seconds(0.6);
        }
        // The sprite on the character that shows the worn item, as opposed to the flyer that
        // travels to it.
        ve::Sprite* part = c.kind == DressupKind::Dress ? dressup->dress
                           : c.kind == DressupKind::Hair ? dressup->hair
                                                         : dressup->flower;
        choose(c.item);
        EXPECT_EQ(part->getTextureName(), c.worn);
        EXPECT_TRUE(part->isVisible());
        EXPECT_EQ(dressup->wornOf(c.kind), c.index);
        // Bursts and lips are noted before the second tap: the first tap has already changed both,
        // so the checks below compare against this state rather than against zero.
        const int bursts = smallBursts();
        const std::string lips = dressup->lips->getTextureName();
        driver->sounds();

        tapNode(c.item);
        // Checked with no wait after the tap: taking an item off has no flight. Dress and hair
        // fall back to picture 01, while the flower, which has no such fallback, is hidden.
        EXPECT_EQ(dressup->wornOf(c.kind), 0);
        switch (c.kind) {
        case DressupKind::Dress: EXPECT_EQ(part->getTextureName(), "phase3_dress01.png"); break;
        case DressupKind::Hair:
            EXPECT_EQ(part->getTextureName(), "phase3_hair01.png");
            EXPECT_EQ(dressup->hairBack->getTextureName(), "phase3_hair01-back.png");
            break;
        case DressupKind::Flower: EXPECT_FALSE(part->isVisible()); break;
        }
        // Longer than the 0.5 s flight, so a burst or a change of lips that came with a late
        // landing would show up in the checks that follow.
        seconds(0.7);
        EXPECT_EQ(smallBursts(), bursts);
        EXPECT_EQ(dressup->lips->getTextureName(), lips);
        // Worn and chosen are kept apart: wornOf() is back to 0 while chosenOf() stays true.
        EXPECT_TRUE(dressup->chosenOf(c.kind)); // the chosen flag stays
        const std::vector<ve::AudioRecord> heard = driver->sounds();
        EXPECT_EQ(effectsSince(heard, "tap button.mp3"), 1);
        for (const ve::AudioRecord& r : heard)
            EXPECT_FALSE(isCompliment(r.file)) << r.file;
    }
    // The flower taken off is now a different item than the one worn: it flies back on.
    choose("flowerItems[0]");
    EXPECT_TRUE(dressup->flower->isVisible());
    EXPECT_EQ(dressup->wornFlower, 1);
}

// The worn pictures are read while the item flies: the frame it lands in only shows them.
TEST_F(DressupTest, AChosenItemsWornPicturesAreHeldForReadingAheadWhileItFlies) {
    settle();
    const struct {
        int button;
        const char* item;
        // A hair style needs two pictures, front and back, and both must be held; a dress or a
        // flower has one.
        std::vector<std::string> worn;
    } cases[] = {{0, "dressItems[2]", {"phase3_dress03.png"}},
                 {1, "hairItems[3]", {"phase3_hair04.png", "phase3_hair04-back.png"}},
                 {2, "flowerItems[0]", {"phase3_flower01.png"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.button != 0) {
            showCategory(c.button);
            seconds(0.6);
        }
        tapNode(c.item);
        // Early in the 0.5 s flight, when the pictures must be held. The 0.6 s wait further down
        // brings the total to 0.7 s, after the landing, when the hold must be gone.
        seconds(0.1);
        for (const std::string& name : c.worn) {
            ve::Texture* picture = ve::TextureCache::instance().textureForName(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_TRUE(picture->isHeldForLater()) << name;
        }
        seconds(0.6);
        for (const std::string& name : c.worn)
            EXPECT_FALSE(ve::TextureCache::instance().textureForName(name)->isHeldForLater()) << name << ", landed";
    }
    EXPECT_EQ(dressup->hair->getTextureName(), "phase3_hair04.png");
    EXPECT_EQ(dressup->hairBack->getTextureName(), "phase3_hair04-back.png");
}

TEST_F(DressupTest, DonePulsesOnlyOnceADressAFlowerAndAHairStyleHaveLanded) {
    // Three dresses in a row do not stand in for the missing kinds. The waits of 1.5 s are longer
    // than the pulse takes to start, so a pulse that began too early would be seen.
    settle();
    for (const char* item : {"dressItems[1]", "dressItems[2]", "dressItems[3]"})
        choose(item);
    seconds(1.5);
    EXPECT_FALSE(pulsing(dressup->doneButton));
    showCategory(1);
    seconds(0.6);
    choose("hairItems[1]");
    seconds(1.5);
    EXPECT_FALSE(pulsing(dressup->doneButton));
    // State 1 holds with a dress and a hair style landed but no flower yet; the flower's landing
    // makes it 2.
    EXPECT_EQ(dressup->doneState, 1);

    showCategory(2);
    seconds(0.6);
    tapNode("flowerItems[2]");
    seconds(0.5); // landed
    EXPECT_EQ(dressup->doneState, 2);
    // The pulse starts about a second after the landing: not yet at 0.9 s, running at 1.1 s.
    seconds(0.9);
    EXPECT_FALSE(pulsing(dressup->doneButton));
    seconds(0.2);
    EXPECT_TRUE(pulsing(dressup->doneButton));
    const float scale = dressup->doneButton->getScale();
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.1f);

    // Later items do not start a second pulse.
    choose("flowerItems[1]");
    seconds(1.5);
    // One running action means that the pulse was not stacked; a second would make the button
    // swell twice over.
    EXPECT_EQ(dressup->doneButton->numberOfRunningActions(), 1);
}

TEST_F(DressupTest, SecondItemTapWithinTheLockIsIgnoredAndTheFirstLands) {
    settle();
    tapNode("dressItems[1]");
    // Halfway through the 0.6 s lock that the first tap started. The second tap is dropped, not
    // queued: dress 2 lands and one tap sound is heard.
    seconds(0.3);
    tapNode("dressItems[2]");
    seconds(1.0);
    EXPECT_EQ(dressup->wornDress, 2);
    EXPECT_EQ(dressup->dress->getTextureName(), "phase3_dress02.png");
    EXPECT_EQ(effectsSince(driver->sounds(), "tap button.mp3"), 1);
    tapNode("dressItems[2]");
    seconds(0.7);
    EXPECT_EQ(dressup->dress->getTextureName(), "phase3_dress03.png");
}

TEST_F(DressupTest, ItemTapsDuringTheEntrySlideAreIgnored) {
    seconds(0.5);
    for (double at : {0.5, 1.5}) {
        SCOPED_TRACE(at);
        tapNode("dressItems[1]");
        EXPECT_EQ(dressup->wornDress, 0);
        EXPECT_FALSE(dressup->dressChosen);
        // The flyer still being parked shows that no flight began, besides nothing being worn or
        // marked as chosen.
        EXPECT_EQ(dressup->dressFlyer->getPosition(), ve::Vec2(10000, 10000));
        seconds(at == 0.5 ? 0.9 : 0.0);
    }
    EXPECT_EQ(effectsSince(driver->sounds(), "tap button.mp3"), 0);
    seconds(0.2); // the slide is over at 1.6 s
    tapNode("dressItems[1]");
    EXPECT_EQ(dressup->wornDress, 2);
}

TEST_F(DressupTest, ComplimentsAreNeverStartedLessThanTwoPointOneSecondsApart) {
    settle();
    const char* items[] = {"dressItems[1]", "dressItems[2]", "dressItems[3]"};
    // Going round three dresses makes each tap choose one that is not worn, so none of the nine
    // takes a dress off. Taps come 0.7 s apart, so the gap of 2.1 s spans three of them and
    // compliments must be fewer than taps.
    for (int i = 0; i < 9; ++i)
        choose(items[i % 3]);
    std::vector<double> at;
    int taps = 0;
    for (const ve::AudioRecord& r : driver->sounds()) {
        if (r.operation != "playEffect")
            continue;
        if (isCompliment(r.file))
            at.push_back(r.time);
        taps += r.file == "tap button.mp3";
    }
    EXPECT_EQ(taps, 9);
    ASSERT_GE(at.size(), 2u);
    EXPECT_LT(at.size(), 9u); // the ones in between got only the tap
    // The small allowance absorbs rounding in the recorded times.
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 2.1 - 1e-3);
}

TEST_F(DressupTest, DoneBeforeAnyChoiceStillEndsThePhase) {
    seconds(1.2); // the entry slide still runs
    tapNode("doneButton");
    // These changes are checked with no wait after the tap: Done hides itself, turns touch off,
    // parks the setting panel off the screen and puts the final buttons in their places.
    EXPECT_FALSE(dressup->doneButton->isVisible());
    EXPECT_FALSE(dressup->isTouchEnabled());
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_happy.png");
    EXPECT_EQ(dressup->settingPanel()->getPosition(), ve::Vec2(10000, 10000));
    EXPECT_EQ(dressup->finalHomeButton->getPosition(), ve::Vec2(850, 710));
    EXPECT_EQ(dressup->shareButton->getPosition(), ve::Vec2(960, 710));
    EXPECT_EQ(dressup->cameraButton->getPosition(), ve::Vec2(80, 701));
    EXPECT_TRUE(pulsing(dressup->finalHomeButton));
    EXPECT_TRUE(pulsing(dressup->cameraButton));
    std::vector<ve::AudioRecord> heard = driver->sounds();
    EXPECT_EQ(effectsSince(heard, "Other button.mp3"), 1);
    EXPECT_EQ(effectsSince(heard, "HEY I AM COMPLETELY READY NOW .mp3"), 1);

    seconds(0.6);
    bool big = false;
    for (ve::Node* child : P3_Particle->getChildren())
        if (auto* system = dynamic_cast<ve::ParticleSystem*>(child))
            big |= system->getSourceName() == ParticleSetup::kBigDescription;
    EXPECT_TRUE(big);

    // Now 2.2 s after Done, with touch still off; it comes back at 2.4 s, when the thanks are
    // heard.
    seconds(1.6);
    EXPECT_FALSE(dressup->isTouchEnabled());
    seconds(0.2); // 2.4 s after Done
    EXPECT_TRUE(dressup->isTouchEnabled());
    EXPECT_EQ(effectsSince(driver->sounds(), "thanks for your help.mp3"), 1);
    // The entry slide that was still running does not pull the panel back.
    EXPECT_EQ(dressup->wardrobePanel->getPosition(), ve::Vec2(-500, 384));
    EXPECT_EQ(dressup->doneButton->getPosition(), ve::Vec2(10000, 10000));
    // Makes Done visible again, but its place off the screen is kept, so the player does not get
    // the button back after a share.
    dressup->ShowOnShare();
    EXPECT_TRUE(dressup->doneButton->isVisible());
    EXPECT_EQ(dressup->doneButton->getPosition(), ve::Vec2(10000, 10000));

    tapNode("finalHomeButton");
    EXPECT_TRUE(leaving());
    seconds(1.1);
    EXPECT_EQ(runningScreenClass(), "LevelScreen");
}

TEST_F(DressupTest, HideOnShareHidesThePanelsAndDoneButLeavesTheFinalButtonsAlone) {
    settle();
    tapNode("doneButton");
    seconds(2.4);
    // Done hid itself when it was tapped. It is shown again here so that HideOnShare has something
    // to hide.
    dressup->doneButton->setVisible(true);
    const struct {
        ve::Node* node;
        bool hidden;
    } cases[] = {{dressup->settingPanel()->menu, true}, {dressup->wardrobePanel, true},
                 {dressup->doneButton, true},          {dressup->cameraButton, false},
                 {dressup->shareButton, false},        {dressup->finalHomeButton, false}};
    dressup->HideOnShare();
    for (const auto& c : cases)
        EXPECT_EQ(c.node->isVisible(), !c.hidden) << c.node->getName();
    dressup->ShowOnShare();
    for (const auto& c : cases)
        EXPECT_TRUE(c.node->isVisible()) << c.node->getName();
}

TEST_F(DressupTest, ShareWritesPngDataUnderItsNameAndOpensTheShareSheetOncePerTwoSeconds) {
    settle();
    choose("dressItems[3]");
    tapNode("doneButton");
    seconds(2.4);
    HostBridge::instance().takeCalls();
    // Counts without clearing, so the number grows over the test: 1 after the first share, still 1
    // after the ignored tap, then 2.
    auto shareCalls = [] {
        int n = 0;
        for (const HostBridge::Call& call : HostBridge::instance().calls())
            n += call.method == "SaveImageAndroidJNI";
        return n;
    };

    tapNode("shareButton");
    EXPECT_EQ(dressup->sharesSaved(), 1);
    EXPECT_EQ(shareCalls(), 1);
    std::ifstream in(savedPath(), std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    // The eight bytes that open a PNG file. They are compared before the picture is decoded, so a
    // file of another format under this name fails here.
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::optional<ve::Image> picture = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);
    EXPECT_TRUE(dressup->shareButton->isVisible()); // shown again after the capture
    EXPECT_TRUE(logged("Image Captured Successfully " + savedPath()));

    // Taps come at 0, 1.0 and 2.1 s. The middle one falls inside the two-second lock, and the last
    // is just past it.
    seconds(1.0);
    tapNode("shareButton");
    EXPECT_EQ(shareCalls(), 1);
    seconds(1.1);
    tapNode("shareButton");
    EXPECT_EQ(shareCalls(), 2);
    EXPECT_EQ(effectsSince(driver->sounds(), "Other button.mp3"), 3); // Done and the two share taps that acted
}

TEST_F(DressupTest, SharedPictureLeavesTheFinalButtonsOutAndIsNotShrunkByTheHost) {
    // The host's call leaves the phase at half its height. The saved picture must not show that,
    // so the capture has to undo the scale and put it back afterwards.
    NativeBridge::ScaleMyView("-51");
    settle();
    tapNode("doneButton");
    seconds(2.4);
    ASSERT_NEAR(dressup->getScaleY(), 0.5f, 1e-3);
    addCard(*dressup, 35); // above the room, below the buttons (40) and the shared home button (150)
    // A burst drawn over the card would change the probed pixels.
    P3_Particle->setVisible(false);
    tapNode("shareButton");
    EXPECT_NEAR(dressup->getScaleY(), 0.5f, 1e-3); // restored after the capture
    std::optional<ve::Image> picture = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(picture);
    // Full height: rows at the top and the bottom both hold the scene.
    for (int y : {3, 384, 764})
        EXPECT_TRUE(isCard(picture->pixel(512, y))) << "row " << y;
    // Share, final home and camera (its part clear of the home button) are hidden for the capture.
    const struct {
        const char* name;
        int x, yFromTop;
    } hidden[] = {{"shareButton", 960, 768 - 710}, {"finalHomeButton", 850, 768 - 710}, {"cameraButton", 122, 768 - 701}};
    for (const auto& h : hidden)
        EXPECT_TRUE(isCard(picture->pixel(h.x, h.yFromTop))) << h.name;
    EXPECT_TRUE(isCard(picture->pixel(60, 768 - 705))); // the top-left home button steps aside after Done
    EXPECT_TRUE(dressup->cameraButton->isVisible());
    EXPECT_TRUE(dressup->finalHomeButton->isVisible());
}

TEST_F(DressupTest, AfterDoneTheCameraAnswersWhereTheTopLeftHomeButtonWas) {
    settle();
    tapNode("doneButton");
    seconds(2.4);
    EXPECT_FALSE(dressup->homeButton->isVisible());
    // The camera's middle, and the home button's old middle, both lie in the camera's box now.
    for (ve::Vec2 at : {ve::Vec2(80, 701), ve::Vec2(60, 705)}) {
        SCOPED_TRACE(at.x);
        ASSERT_TRUE(dressup->cameraButton->boundingBox().containsPoint(at));
        tap(at);
        frames(1);
        EXPECT_FALSE(leaving());
        EXPECT_TRUE(isCameraOpen);
        seconds(4.1);
        back(); // closes the photo only
        frames(2);
        ASSERT_FALSE(isCameraOpen);
        EXPECT_FALSE(dressup->homeButton->isVisible()) << "still aside while the final buttons show";
        seconds(1.1);
    }
    back(); // the back key still leaves
    frames(1);
    EXPECT_TRUE(leaving());
}

TEST_F(DressupTest, DoneStaysClearOfTheNextButtonThroughoutItsPulseSoItsRightEdgeIsDone) {
    settle();
    const ve::Rect next = dressup->settingPanel()->nextButton->boundingBox();
    // Called directly to start the pulse without choosing a dress, a flower and a hair style
    // first.
    dressup->LevelDone();
    float widest = 0;
    for (int frame = 0; frame < 40; ++frame) { // more than one beat of 0.6 s
        // The button grows from its middle, so its right edge moves towards Next with the beat.
        // The gap is checked in each frame because one look could fall on a small moment of the
        // pulse.
        frames(1);
        const ve::Rect done = dressup->doneButton->boundingBox();
        widest = std::max(widest, done.size.width);
        ASSERT_LT(done.maxX(), next.minX()) << "frame " << frame;
    }
    EXPECT_GT(widest, dressup->doneButton->getContentSize().width * 1.09f) << "the pulse reached its peak";
    // A tap just inside Done's right edge at full pulse presses Done and does not leave the phase.
    const ve::Rect done = dressup->doneButton->boundingBox();
    tap({done.maxX() - 2, done.midY()});
    frames(1);
    EXPECT_FALSE(leaving());
    EXPECT_FALSE(dressup->doneButton->isVisible());
}

TEST_F(DressupTest, BackKeyDuringThePhotoClosesItAndTheFinalButtonsComeBack) {
    settle();
    tapNode("doneButton");
    seconds(2.4);
    const ve::Rect camera = driver->node("cameraButton")->worldBox;
    // Aims 6 points inside the right edge, clear of the part that the home button overlapped.
    driver->tap({camera.maxX() - 6, camera.midY()}); // its left part lies under the home button
    ASSERT_TRUE(isCameraOpen);
    EXPECT_EQ(P3_CameraView, dressup->cameraView());
    for (ve::Node* node : {dressup->cameraButton, dressup->shareButton, dressup->finalHomeButton})
        EXPECT_FALSE(node->isVisible());
    // A back key pressed earlier would be ignored and the photo would stay open.
    seconds(4.1); // the back key is off for 4.0 s after the camera tap
    back();
    frames(2);
    EXPECT_FALSE(isCameraOpen);
    EXPECT_FALSE(leaving());
    for (ve::Node* node : {dressup->cameraButton, dressup->shareButton, dressup->finalHomeButton})
        EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(dressup->isTouchEnabled());
}

TEST_F(DressupTest, ItemStillFlyingWhenDoneIsPressedLandsAndTheLipsStayHappy) {
    settle();
    tapNode("dressItems[1]");
    seconds(0.2);
    // Pressed 0.2 s into the 0.5 s flight. Done turns touch off but does not cancel the flight, so
    // the dress still lands.
    tapNode("doneButton");
    seconds(0.5);
    EXPECT_EQ(dressup->dress->getTextureName(), "phase3_dress02.png");
    // An item's landing normally gives way to the normal lips after 5 s; once Done is pressed the
    // happy lips must outlast that.
    seconds(6); // past the 5 s an item keeps the lips happy
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_happy.png");
}

TEST_F(DressupTest, FailedShareWriteIsLoggedAndNothingIsShared) {
    settle();
    tapNode("doneButton");
    seconds(2.4);
    // The folder takes the place of the file to be saved, so the write fails without any change to
    // the phase itself.
    std::filesystem::create_directory(savedPath()); // nothing can be renamed over a folder
    HostBridge::instance().takeCalls();
    tapNode("shareButton");
    EXPECT_EQ(dressup->sharesSaved(), 0);
    EXPECT_TRUE(logged("could not be drawn or saved; nothing shared"));
    // The share sheet must not open for a picture that was not written, and the share button must
    // still come back after the failed attempt.
    for (const HostBridge::Call& call : HostBridge::instance().calls())
        EXPECT_NE(call.method, "SaveImageAndroidJNI");
    EXPECT_TRUE(dressup->shareButton->isVisible());
}

TEST_F(DressupTest, LipsTurnSadAfterTwentyFiveSecondsAndAreHappyForFiveAfterEachItem) {
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_normal.png");
    // No settle() here, since its wait would shift the count. Checks at 24.9 s and 25.1 s close in
    // on the 25 s mark.
    seconds(24.9);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_normal.png");
    seconds(0.2);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_sad.png");
    tapNode("dressItems[1]");
    // The happy time runs from the landing, not from the tap. This is about 0.05 s after the
    // landing, so the next checks fall at about 4.95 s and 5.15 s, on either side of the 5 s.
    seconds(0.55); // landed
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_happy.png");
    seconds(4.9);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_happy.png");
    seconds(0.2);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_normal.png");
    // The 25 s start afresh when the lips turn normal, which makes sad due 5 + 25 = 30 s after the
    // landing. The last two checks fall at about 29.95 s and 30.25 s.
    seconds(24.8);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_normal.png");
    seconds(0.3);
    EXPECT_EQ(dressup->lips->getTextureName(), "dressup_sad.png");
}

} // namespace
} // namespace dressuptest
