/*
 * Builds a page that shows a screen's name over a flat colour, wrapped in a scene by scene().
 * init() picks the colour, turns the name into a label sprite and starts the shrink timer, whose
 * work is forwarded to ViewShrink. draw() paints only the coloured rectangle, because the label is
 * a child node.
 */
#include "app/PlaceholderScene.h"

#include <functional>
#include <memory>

#include "app/ViewShrink.h"
#include "engine/Log.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/text/TextRasterizer.h"

namespace {

// Calm colours, picked by name so each stand-in looks different but always the same.
constexpr ve::Color4B kPalette[] = {
    {92, 60, 140, 255}, {40, 110, 150, 255}, {150, 70, 110, 255}, {60, 130, 90, 255}, {160, 110, 50, 255}};

} // namespace

ve::RefPtr<ve::Scene> PlaceholderScene::scene(const std::string& standsFor) {
    auto scene = ve::Scene::create();
    if (auto layer = create(standsFor))
        scene->addChild(layer);
    return scene;
}

ve::RefPtr<PlaceholderScene> PlaceholderScene::create(const std::string& standsFor) {
    return ve::create<PlaceholderScene>(standsFor);
}

bool PlaceholderScene::init(const std::string& standsFor) {
    if (!ve::Layer::init())
        return false;
    m_standsFor = standsFor;
    // The hash modulo the palette size picks the colour: a hash of 12 gives 12 % 5 = 2, the third
    // entry. Two names can share a colour.
    m_background = kPalette[std::hash<std::string>{}(standsFor) % std::size(kPalette)];
    ve::log("PlaceholderScene: standing in for %s", standsFor.c_str());

    ve::TextRequest request;
    request.text = standsFor;
    request.fontSize = 48;
    std::shared_ptr<const ve::Image> picture = ve::TextRasterizer::shared().rasterize(request);
    // A name that gives no picture leaves the page without a label, and init() still succeeds, so
    // the caller gets a usable screen.
    if (picture && !picture->empty()) {
        ve::RefPtr<ve::Texture> texture(new ve::Texture("placeholder:" + standsFor, ve::Size(1, 1)));
        texture->setPixels(picture);
        auto label = ve::Sprite::createWithTexture(texture);
        if (label) {
            label->setName("placeholderName");
            label->setPosition(512, 384);
            addChild(label);
        }
    }

    setBackKeyEnabled(true);
    ScaleMyView_Init();
    schedule([this](float dt) { ScaleMyView(dt); }, ViewShrink::kTimerKey);
    return true;
}

void PlaceholderScene::ScaleMyView_Init() { ViewShrink::ScaleMyView_Init(*this); }

void PlaceholderScene::ScaleMyView(float) { ViewShrink::ScaleMyView(*this); }

// There is no screen to go back to yet; taking the key keeps it from reaching anything else.
void PlaceholderScene::handleBackKey() { ve::log("PlaceholderScene: back key on %s ignored", m_standsFor.c_str()); }

void PlaceholderScene::draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) {
    ve::Size size = getContentSize();
    ve::Color4B c = m_background;
    // The node's opacity scales the colour's own alpha, so 255 at opacity 128 gives 128. The
    // product is an int, so it cannot overflow a byte before the division.
    c.a = static_cast<std::uint8_t>(c.a * opacity / 255);
    sink.drawSolidRect(world, size, c);
}
