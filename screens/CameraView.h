#pragma once

#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

// The photo of the running phase: a snapshot shown in a frame with a click, a flash and a spin, the
// framed photo saved as "Image_Save.png" and handed to the gallery. A tap on the photo closes it.
class CameraView : public ve::Layer {
public:
    static constexpr const char* kFileName = "Image_Save.png";
    static constexpr float kFramingDelay = 1.5f;
    static constexpr float kCloseDelay = 0.65f;

    static ve::RefPtr<ve::Scene> scene();
    static ve::RefPtr<CameraView> create();
    // Every picture the photo shows, for a screen with a camera to have them ready.
    static std::vector<std::string> pictures();
    bool init() override;

    void TakePhoto();
    void PhotoCapture(float dt);
    void CameraDisable(float dt);
    void ScaleMyView_Init();
    void ScaleMyView(float dt);

    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    void handleBackKey() override;

    ve::Sprite* backdrop = nullptr;
    ve::Sprite* photoFrame = nullptr;
    ve::Sprite* frameOverlay = nullptr;
    ve::Sprite* photo = nullptr;
    ve::Sprite* flash = nullptr;
    bool photoReady = false;
    ve::Vec2 lastTouch;

    // How many times each step wrote "Image_Save.png"; a failed write keeps the count.
    int snapshotsSaved() const { return m_snapshotsSaved; }
    int framedPhotosSaved() const { return m_framedSaved; }

private:
    void rememberTouch(const ve::TouchSet& touches);
    // The snapshot, once it is on disk, into the frame.
    void showSnapshot(bool saved, ve::Image written);
    // The pixels written, as a fresh sprite (a cached texture would show an older capture).
    ve::RefPtr<ve::Sprite> spriteFromPicture(ve::Image picture);

    int m_snapshotsSaved = 0;
    int m_framedSaved = 0;
    unsigned m_captureNumber = 0;
};
