/*
 * Declares the map layer, whose named node fields are filled once in init() and then read by the
 * animations and touch handlers. Timers started in init() and WorkOnLevelTap() call the methods
 * that take a dt. The two globals let code outside the class reach the particle layer and the
 * chooser.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

class LanguageSelection;
class ParticleSetup;
namespace ve {
class ParticleSystem;
}

// The level screen's particle layer and its open language chooser; null when there is none.
extern ParticleSetup* ParticleLS;
// Can still hold an old address after the chooser has removed itself; inside the screen,
// chooserIsMine() is asked before it is used.
extern LanguageSelection* MultiLanguageLevel;

// The map of six zones from which a phase is picked.
class LevelScreen : public ve::Layer {
public:
    static ve::RefPtr<ve::Scene> scene();
    static ve::RefPtr<LevelScreen> create();
    ~LevelScreen() override;
    bool init() override;

    void ScaleMyView_Init();
    void ScaleMyView(float dt);
    void TouchEnable(float dt);
    void KeyPadEnable(float dt);
    void AddDisplay(float dt);
    void Object_Effect();
    void CharacterEyeBlink();
    void WorkOnLevelTap();
    void OpenView(float dt);

    void handleBackKey() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;

    // The node fields below do not own anything: the nodes live as children of this layer. Single
    // fields and list entries may be null when a picture could not be loaded.
    ve::Sprite* background = nullptr;
    std::vector<ve::Sprite*> trees;
    ve::Sprite* bigTree = nullptr;
    ve::Sprite* water = nullptr;
    std::vector<ve::Sprite*> zoneCharacters;
    ve::Sprite* kitchenHome = nullptr;
    ve::Sprite* kitchenLeaf = nullptr;
    ve::Sprite* fruitTree = nullptr;
    std::vector<ve::Sprite*> fruits;
    std::vector<ve::Sprite*> dressupParts;
    std::vector<ve::Sprite*> makeupParts;
    std::vector<ve::Sprite*> workshopParts;
    std::vector<ve::Sprite*> blueFlowers;
    std::vector<ve::Sprite*> ponyParts;
    std::vector<ve::Sprite*> zoneTargets;
    std::vector<ve::ParticleSystem*> steam;
    std::vector<ve::ParticleSystem*> zoneShine;
    ve::Sprite* homeButton = nullptr;
    ve::Sprite* languageButton = nullptr;
    // Latest touch point in this layer's space, kept between events.
    ve::Vec2 lastTouch;

private:
    void readAheadForPhase();
    void buildMembers();
    void bindMembers();
    void pulseButtons();
    void openMainScreen();
    void rememberTouch(const ve::TouchSet& touches);
    bool chooserIsMine() const;

    // Every member's nodes by the member's name, in build order.
    std::map<std::string, std::vector<ve::Node*>> m_built;
    // This screen's own layer, kept beside the global so the destructor can tell whether
    // ParticleLS is still its own.
    ParticleSetup* m_particles = nullptr;
};
