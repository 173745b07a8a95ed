/*
 * Keeps screen makers in a list searched by class name and uses them to change scenes. goToScene()
 * turns a name into a scene and hands it to the Director, while runningScreenClass() goes the
 * other way and reads a name from the live scene. Lookups find only what add() has already stored.
 */
#include "app/SceneRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/PlaceholderScene.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

// A known name is overwritten in place and keeps its position in names(); omitting the pictures
// then clears the earlier ones.
void SceneRegistry::add(const std::string& className, Maker maker, Pictures drawnWhileBuilt) {
    for (Entry& entry : m_makers)
        if (entry.className == className) {
            entry.maker = std::move(maker);
            entry.drawnWhileBuilt = std::move(drawnWhileBuilt);
            return;
        }
    m_makers.push_back({className, std::move(maker), std::move(drawnWhileBuilt)});
}

bool SceneRegistry::has(const std::string& className) const {
    for (const Entry& entry : m_makers)
        if (entry.className == className)
            return true;
    return false;
}

ve::RefPtr<ve::Scene> SceneRegistry::make(const std::string& className) const {
    for (const Entry& entry : m_makers)
        if (entry.className == className)
            return entry.maker();
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const Entry& entry : m_makers)
        out.push_back(entry.className);
    return out;
}

std::vector<std::string> SceneRegistry::picturesDrawnWhileBuilt(const std::string& className) const {
    // The second test matters because calling an empty std::function throws.
    for (const Entry& entry : m_makers)
        if (entry.className == className && entry.drawnWhileBuilt)
            return entry.drawnWhileBuilt();
    return {};
}

void addPicturesDrawnWhileBuilt(std::vector<std::string>& names, const std::string& className) {
    // The loop owns the returned list, so names can be moved out of it. With a, b present and b, c
    // coming, the result is a, b, c.
    for (std::string& name : SceneRegistry::instance().picturesDrawnWhileBuilt(className))
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
}

void goToScene(const std::string& className, float fadeSeconds) {
    ve::RefPtr<ve::Scene> next = SceneRegistry::instance().make(className);
    // Null means an unknown name or a maker that returned nothing.
    if (!next) {
        ve::log("goToScene: %s could not be made; showing a stand-in", className.c_str());
        next = PlaceholderScene::scene(className);
    }
    if (fadeSeconds > 0)
        ve::Director::instance().replaceScene(next, fadeSeconds);
    else
        ve::Director::instance().replaceScene(next);
}

std::string gameClassName(const ve::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string runningScreenClass() {
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    if (!scene)
        return "";
    // Children that are not layers are skipped; without a layer the scene's own class is the
    // answer.
    for (ve::Node* child : scene->getChildren())
        if (dynamic_cast<ve::Layer*>(child))
            return gameClassName(*child);
    return gameClassName(*scene);
}
