#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Stands in for a screen that is not built yet: a coloured page with the screen's name.
// It takes part in the view shrink like a real screen.
class PlaceholderScene : public ve::Layer {
public:
    static ve::RefPtr<ve::Scene> scene(const std::string& standsFor);
    static ve::RefPtr<PlaceholderScene> create(const std::string& standsFor);
    using ve::Layer::init;
    bool init(const std::string& standsFor);

    const std::string& standsFor() const { return m_standsFor; }
    ve::Color4B backgroundColor() const { return m_background; }

    void ScaleMyView_Init();
    void ScaleMyView(float dt);
    void handleBackKey() override;
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) override;

private:
    std::string m_standsFor;
    ve::Color4B m_background;
};
