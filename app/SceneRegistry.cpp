/*
 * Keeps a list of class names with their scene makers and uses it to change screens. goToScene()
 * asks for a new scene, falls back to a placeholder page and hands the result to the Director.
 * Makers have to be registered before that, or the lookup finds nothing. The last two functions go
 * the other way, from a live node to its class name.
 */
#include "app/SceneRegistry.h"

#include <cxxabi.h>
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

void SceneRegistry::add(const std::string& className, Maker maker) {
    for (auto& entry : m_makers)
        if (entry.first == className) {
            // Adding a known name swaps the maker in place, so names stay unique and keep their
            // order in names().
            entry.second = std::move(maker);
            return;
        }
    m_makers.emplace_back(className, std::move(maker));
}

bool SceneRegistry::has(const std::string& className) const {
    for (const auto& entry : m_makers)
        if (entry.first == className)
            return true;
    return false;
}

ve::RefPtr<ve::Scene> SceneRegistry::make(const std::string& className) const {
    for (const auto& entry : m_makers)
        if (entry.first == className)
            return entry.second();
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : m_makers)
        out.push_back(entry.first);
    return out;
}

void goToScene(const std::string& className, float fadeSeconds) {
    ve::RefPtr<ve::Scene> next = SceneRegistry::instance().make(className);
    // Catches both an unregistered name and a maker that returned null.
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
    // __cxa_demangle allocates with malloc, hence the free deleter. It turns "12SplashScreen" into
    // "SplashScreen"; if it fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string runningScreenClass() {
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    if (!scene)
        return "";
    for (ve::Node* child : scene->getChildren())
        if (dynamic_cast<ve::Layer*>(child))
            return gameClassName(*child);
    return gameClassName(*scene);
}
