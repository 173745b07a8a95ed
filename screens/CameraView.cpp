/*
 * Lays a camera screen over the phase, takes its picture, shows it in a frame and passes a framed
 * picture on to the gallery. TakePhoto() starts two captures: the phase without this layer, whose
 * pixels fill the frame, and after a delay the whole screen, which goes to the gallery. Both are
 * saved under the same file name and report back through callbacks. A tap closes the camera once
 * the second step has begun. The flag isCameraOpen, set in init() and cleared after closing, keeps
 * the pony phase from reacting to touches meanwhile.
 */
#include "screens/CameraView.h"

#include <memory>

#include "app/Globals.h"
#include "app/ViewShrink.h"
#include "app/demoClass.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "screens/PictureCapture.h"

namespace {

constexpr ve::Vec2 kCentre{512, 384};
constexpr ve::Vec2 kParked{10000, 10000};
constexpr const char* kBackdropPicture = "camera_bg.png";
constexpr const char* kFramePicture = "camera_bg1.png";
constexpr const char* kOverlayPicture = "camera_bg2.png";
constexpr const char* kFlashPicture = "CV_white_flash.png";

const char* const kCompliments[3] = {"wow what a great picture.mp3", "wow thats nice.mp3", "thats nice.mp3"};

// Returns a plain pointer that does not own the sprite; the parent keeps it alive. It is null when
// the picture gives no sprite, so callers check before use and the camera works on without that
// piece.
ve::Sprite* addSprite(ve::Node& parent, const char* picture, const char* name, float scaleX, float scaleY, int z) {
    auto sprite = ve::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setName(name);
    sprite->setPosition(kCentre.x * sx(), kCentre.y * sy());
    sprite->setScale(scaleX, scaleY);
    parent.addChild(sprite, z);
    return sprite.get();
}

} // namespace

ve::RefPtr<ve::Scene> CameraView::scene() {
    auto scene = ve::Scene::create();
    if (auto layer = create())
        scene->addChild(layer);
    return scene;
}

ve::RefPtr<CameraView> CameraView::create() { return ve::create<CameraView>(); }

// Uses the same constants as init(), so the list and the sprites stay in step.
std::vector<std::string> CameraView::pictures() {
    return {kBackdropPicture, kFramePicture, kOverlayPicture, kFlashPicture};
}

bool CameraView::init() {
    if (!ve::Layer::init())
        return false;
    setName("CameraView");
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    isCameraOpen = true;

    // The backdrop is also the area that takes the closing tap, so its doubled height widens that
    // area as well as the picture.
    backdrop = addSprite(*this, kBackdropPicture, "backdrop", sx(), 2 * sy(), 1);
    photoFrame = addSprite(*this, kFramePicture, "photoFrame", sx(), sy(), 1);
    frameOverlay = addSprite(*this, kOverlayPicture, "frameOverlay", sx(), 1.1f * sy(), 5);
    flash = addSprite(*this, kFlashPicture, "flash", sx(), sy(), 100);
    if (flash)
        flash->setVisible(false);

    schedule([this](float dt) { ScaleMyView(dt); }, ViewShrink::kTimerKey);
    ScaleMyView_Init();
    return true;
}

void CameraView::ScaleMyView_Init() { ViewShrink::ScaleMyView_Init(*this); }

void CameraView::ScaleMyView(float) { ViewShrink::ScaleMyView(*this); }

// Takes the image by value and moves the pixels into the texture, so they are not copied again. An
// empty image gives null.
ve::RefPtr<ve::Sprite> CameraView::spriteFromPicture(ve::Image picture) {
    if (picture.empty())
        return nullptr;
    // A new texture each time: a cached one would show the previous photo.
    ve::RefPtr<ve::Texture> texture(
        new ve::Texture("CameraView:" + std::to_string(++m_captureNumber), ve::Size(1, 1)));
    texture->setPixels(std::make_shared<ve::Image>(std::move(picture)));
    return ve::Sprite::createWithTexture(texture);
}

void CameraView::TakePhoto() {
    ve::TextureCache::instance().removeUnusedTextures();
    // Passing this layer in the list leaves it out of the picture, so the photo shows the phase
    // and not the camera. Without a parent there is nothing to photograph, yet the flash, the
    // sound and PhotoCapture() below still run.
    if (ve::Node* phase = getParent())
        PictureCapture::saveSoon(*this, *phase, {this}, kFileName, "no photo in the frame",
                                 [this](bool saved, ve::Image written) { showSnapshot(saved, std::move(written)); });
    else
        ve::log("CameraView: no phase to photograph; no photo in the frame");

    // A full 360 degrees brings the frame back to its starting angle, so the next photo starts
    // from the same pose.
    if (photoFrame)
        photoFrame->runAction(ve::RotateBy::create(0.5f, 360));
    if (frameOverlay)
        frameOverlay->runAction(ve::RotateBy::create(0.5f, 360));
    ve::audio().playEffect("camera click.mp3");
    // The closing Hide matters: it leaves the flash invisible however the blink ends, ready for
    // the next photo.
    if (flash)
        flash->runAction(ve::Sequence::create(ve::Show::create(), ve::Blink::create(0.2f, 2), ve::Hide::create()));
    scheduleOnce([this](float dt) { PhotoCapture(dt); }, kFramingDelay, "PhotoCapture");
}

// A failed save leaves the frame without a new photo and does not raise the counter.
void CameraView::showSnapshot(bool saved, ve::Image written) {
    if (!saved)
        return;
    ++m_snapshotsSaved;
    ve::log("Image Captured Successfully %s",
            ve::FileUtils::instance().writablePathFor(kFileName).value_or(kFileName).c_str());
    // The pixels just written, not the file read back: decoding it again cost a frame as much.
    if (auto picture = spriteFromPicture(std::move(written))) {
        photo = picture.get();
        photo->setName("photo");
        // These are the frame's own coordinates, because the photo becomes its child: it turns
        // with the frame and takes on its scale, so sx() and sy() are not applied here.
        photo->setPosition(372, 250);
        photo->setScale(0.6f);
        if (photoFrame)
            photoFrame->addChild(picture);
    }
}

void CameraView::PhotoCapture(float) {
    // The 3 must match the size of kCompliments.
    ve::audio().playEffect(kCompliments[ve::Random::global().next() % 3]);
    // Closing is allowed from here on, before the capture below has reported, so a failed save
    // cannot hold the player in the camera.
    photoReady = true;

    ve::TextureCache::instance().removeUnusedTextures();
    // The whole screen as the player sees it, dimmed phase around the frame included: a gallery
    // shows no see-through border.
    ve::Node* phase = getParent();
    // With no parent the layer captures itself.
    ve::Node& root = phase ? *phase : static_cast<ve::Node&>(*this);
    // The empty list leaves nothing out, unlike the first capture, and this save replaces that
    // one's file.
    PictureCapture::saveSoon(*this, root, {}, kFileName, "no gallery request", [this](bool saved, ve::Image) {
        if (!saved)
            return; // the host must never be handed a picture that was not written
        ++m_framedSaved;
        ve::log("Image Captured Successfully %s",
                ve::FileUtils::instance().writablePathFor(kFileName).value_or(kFileName).c_str());
        demoClass::saveToGallry(kFileName);
    });
}

// Clears the flag only; the layer itself is not removed here.
void CameraView::CameraDisable(float) { isCameraOpen = false; }

// An empty set or a null first touch leaves lastTouch as it was. The point is in this layer's
// space, the same space as the backdrop's bounding box.
void CameraView::rememberTouch(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void CameraView::handleTouchesBegan(const ve::TouchSet& touches) {
    rememberTouch(touches);
    if (!photoReady || !backdrop || !backdrop->boundingBox().containsPoint(lastTouch))
        return;
    photoReady = false; // one close per photo
    // Place acts at once, so the layer jumps out of view while the half-second turn still runs.
    // The flag is cleared later, after kCloseDelay.
    runAction(ve::Spawn::create(ve::RotateBy::create(0.5f, 360), ve::Place::create(kParked)));
    scheduleOnce([this](float dt) { CameraDisable(dt); }, kCloseDelay, "CameraDisable");
}

void CameraView::handleTouchesMoved(const ve::TouchSet& touches) { rememberTouch(touches); }

void CameraView::handleTouchesEnded(const ve::TouchSet& touches) { rememberTouch(touches); }

// Back only silences the effects; the camera stays open and isCameraOpen stays set.
void CameraView::handleBackKey() { ve::audio().stopAllEffects(); }
