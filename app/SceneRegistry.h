#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Every screen's scene() by its class name, so the scene flow, the automation driver's --start and the
// demo can open a screen without knowing its header. Screens are listed in app/SceneList.cpp.
class SceneRegistry {
public:
    using Maker = std::function<ve::RefPtr<ve::Scene>()>;
    using Pictures = std::function<std::vector<std::string>()>;

    static SceneRegistry& instance();

    // `drawnWhileBuilt`: the pictures the screen draws into its canvases as it is built, which a
    // screen that knows it is coming can read ahead (nothing else reads them before they are drawn).
    void add(const std::string& className, Maker maker, Pictures drawnWhileBuilt = {});
    bool has(const std::string& className) const;
    // Nothing when the class is not registered (the caller logs and stays where it is).
    ve::RefPtr<ve::Scene> make(const std::string& className) const;
    std::vector<std::string> names() const;
    std::vector<std::string> picturesDrawnWhileBuilt(const std::string& className) const;

private:
    struct Entry {
        std::string className;
        Maker maker;
        Pictures drawnWhileBuilt;
    };
    std::vector<Entry> m_makers;
};

// Adds to `names` (none twice) the pictures the screen `className` draws as it is built: what a
// screen that can open it reads ahead.
void addPicturesDrawnWhileBuilt(std::vector<std::string>& names, const std::string& className);

// The one way to change screens: the scene `className` makes (from the registry, else a stand-in with
// its name, logged), replacing the running one at the next frame. fadeSeconds 0 swaps at once,
// anything more runs the round fade for that long.
void goToScene(const std::string& className, float fadeSeconds = 0);

// Registers every screen of the game once (app/SceneList.cpp: one line per screen).
void registerGameScenes();

// The class name of a layer or scene as the game writes it ("Phase3_Dressup").
std::string gameClassName(const ve::Node& node);
// The class of the running scene's main layer (its first child that is a game layer).
std::string runningScreenClass();
