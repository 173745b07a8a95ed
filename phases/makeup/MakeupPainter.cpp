/*
 * Paints make-up by rubbing a brush through a cover drawn in a canvas, and measures progress with
 * checkpoint sprites that the brush touches. build() must come first, as it makes the canvas and
 * hands its pointer to the scene, where the brush, checkpoints and hit flags also live. A tool's
 * setup fills the canvas, strokes move the brush, hitCheckpoints records what it touched and
 * sideHit tells when a side is complete. bake() then keeps the painted result as a picture of its
 * own and refills the canvas.
 */
#include "phases/makeup/MakeupPainter.h"

#include "engine/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/render/BrushStroke.h"
#include "engine/render/RenderTexture.h"
#include "phases/makeup/Phase4_MakeUp.h"

using namespace MakeupCatalogue;

namespace {

// The eraser factors add nothing from the brush and keep 1 - alpha of the canvas: a brush pixel of
// alpha 1 clears it, one of 0.25 leaves three quarters. The row's stamp offset stays zero because
// each tool brings its own.
const RevealRow kPaintCanvas{.name = "paintCanvas", .position = kCentre, .size = {1024, 768}, .z = 5,
                             .eraser = {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha},
                             .stampOffset = {}};

} // namespace

bool MakeupPainter::build(ve::Node& parent, ve::Sprite& brush) {
    m_reveal = std::make_unique<RevealCanvas>(parent, brush, kPaintCanvas);
    m_scene.paintCanvas = m_reveal->canvas();
    return m_scene.paintCanvas != nullptr;
}

bool MakeupPainter::drawIntoCanvas(const std::vector<ve::Node*>& nodes) {
    // The overlay source shows only in the canvas: on screen it would be a second face under part
    // 10's, blended every frame for nothing, and showing wherever part 10 is not.
    ve::Node* source = m_scene.nodeOf({MakeupNode::OverlaySource});
    if (source)
        source->setVisible(true);
    // Without a canvas the reveal canvas says so once; the checkpoints still measure the strokes.
    const bool drawn = m_reveal && m_reveal->drawCover(nodes, false);
    // Hidden again whether or not the drawing worked, so the source never stays on screen.
    if (source)
        source->setVisible(false);
    return drawn;
}

void MakeupPainter::clearCanvas() {
    if (m_reveal)
        m_reveal->clear();
}

void MakeupPainter::runSetup(const std::vector<MakeupSetupStep>& steps) {
    std::vector<ve::Node*> draws;
    // Draw steps are collected and drawn together when another kind of step or the end comes. Draw
    // A, Draw B, Z, Draw C opens the canvas twice, for A with B and then for C.
    auto flush = [&] {
        if (!draws.empty())
            drawIntoCanvas(draws);
        draws.clear();
    };
    for (const MakeupSetupStep& step : steps) {
        ve::Node* node = m_scene.nodeOf(step.node);
        if (step.op == MakeupSetupStep::Draw) {
            draws.push_back(node);
            continue;
        }
        // Earlier draws must reach the canvas before this step changes a node, or they would show
        // its new opacity or picture.
        flush();
        switch (step.op) {
        case MakeupSetupStep::Z:
            if (node)
                node->setZOrder(step.value);
            break;
        case MakeupSetupStep::Opacity:
            // The value must lie in 0 to 255; the cast would wrap 256 to 0.
            if (node)
                node->setOpacity(static_cast<std::uint8_t>(step.value));
            break;
        case MakeupSetupStep::Show:
            if (node)
                node->setVisible(true);
            break;
        case MakeupSetupStep::Picture:
            // The cast gives null for a missing node and for one that is not a sprite, and both
            // are skipped.
            if (auto* sprite = dynamic_cast<ve::Sprite*>(node))
                sprite->setTexture(step.picture);
            break;
        case MakeupSetupStep::OpenEye: m_scene.OpenEye(); break;
        case MakeupSetupStep::Draw: break;
        }
    }
    // Draws at the end of the list have no later step to flush them.
    flush();
}

void MakeupPainter::placeBrush(const MakeupTool& tool, ve::Vec2 strokePoint) {
    ve::Sprite* brush = m_scene.eraserBrush;
    if (!brush)
        return;
    brush->setScale(tool.brushScale);
    // A whole number of degrees from 0 to 359, new at each placing.
    brush->setRotation(static_cast<float>(ve::Random::global().nextBelow(360)));
    brush->setPosition(strokePoint + tool.stampOffset);
}

void MakeupPainter::parkBrush() {
    if (m_scene.eraserBrush)
        m_scene.eraserBrush->setPosition(kParked);
}

bool MakeupPainter::brushMeets(ve::Node* node) {
    if (!node || !m_scene.eraserBrush)
        return false;
    // Each box is in its own parent's space, so the test holds only for nodes whose parents share
    // one.
    return m_scene.eraserBrush->boundingBox().intersectsRect(node->boundingBox());
}

void MakeupPainter::stroke(const MakeupTool& tool, ve::Vec2 p, ve::Vec2 q) {
    if (!m_scene.eraserBrush)
        return;
    // Without a canvas the brush still travels the stroke, so the checkpoints see where it went.
    ve::RenderTexture* canvas = m_reveal && m_reveal->canDraw() ? m_reveal->canvas() : nullptr;
    ve::BrushStroke(canvas, *m_scene.eraserBrush).stroke(p, q, tool.stampOffset);
}

void MakeupPainter::placeCheckpoints(int step) {
    const auto* sets = checkpoints(step);
    // Steps without checkpoints leave the sprites where they are.
    if (!sets)
        return;
    for (int k = 0; k < kCheckpointsPerSet; ++k) {
        // The points are read without a bounds check, so both sets must hold kCheckpointsPerSet of
        // them.
        if (ve::Sprite* a = m_scene.checkpointsA[static_cast<std::size_t>(k)])
            a->setPosition((*sets)[0][static_cast<std::size_t>(k)]);
        if (ve::Sprite* b = m_scene.checkpointsB[static_cast<std::size_t>(k)])
            b->setPosition((*sets)[1][static_cast<std::size_t>(k)]);
    }
}

void MakeupPainter::parkCheckpoints(int side) {
    // Side 0 is set A; any other value means set B.
    auto& set = side == 0 ? m_scene.checkpointsA : m_scene.checkpointsB;
    for (ve::Sprite* checkpoint : set)
        if (checkpoint)
            checkpoint->setPosition(kParked);
}

std::array<bool, 2> MakeupPainter::hitCheckpoints() {
    std::array<bool, 2> hit{};
    if (!m_scene.eraserBrush)
        return hit;
    const ve::Rect brush = m_scene.eraserBrush->boundingBox();
    for (int side = 0; side < 2; ++side) {
        const auto& set = side == 0 ? m_scene.checkpointsA : m_scene.checkpointsB;
        for (int k = 0; k < kCheckpointsPerSet; ++k) {
            ve::Sprite* checkpoint = set[static_cast<std::size_t>(k)];
            if (checkpoint && checkpoint->boundingBox().intersectsRect(brush)) {
                // The flags form one row, A then B: side 1 with k 3 is entry 13. They add up over
                // calls until clearHits, while the returned pair tells only which sides the brush
                // touches now, including checkpoints already hit.
                m_scene.checkpointHit[static_cast<std::size_t>(side * kCheckpointsPerSet + k)] = true;
                hit[static_cast<std::size_t>(side)] = true;
            }
        }
    }
    return hit;
}

// Reads the recorded flags, not the sprites, so a side still counts as done after its checkpoints
// are parked.
bool MakeupPainter::sideHit(int side) const {
    for (int k = 0; k < kCheckpointsPerSet; ++k)
        if (!m_scene.checkpointHit[static_cast<std::size_t>(side * kCheckpointsPerSet + k)])
            return false;
    return true;
}

void MakeupPainter::clearHits() { m_scene.checkpointHit.fill(false); }

ve::RefPtr<ve::RenderTexture> MakeupPainter::newBakeCanvas() {
    // One failure is remembered, so later sides neither try again nor repeat the log line.
    if (m_bakeFailed)
        return nullptr;
    auto canvas = ve::RenderTexture::create(1024, 768);
    if (!canvas || !canvas->begin()) {
        m_bakeFailed = true;
        ve::log("Phase4_MakeUp: a bake canvas cannot be made; the side stays as painted");
        return nullptr;
    }
    // Handed over already open for drawing; the caller must call end().
    return canvas;
}

void MakeupPainter::bake(ve::Node* sideNode) {
    // build() takes paintCanvas from m_reveal, so testing it first keeps m_reveal from being used
    // while null.
    if (!m_scene.paintCanvas || !m_scene.characterLayer || !m_reveal->canDraw())
        return;
    ve::RefPtr<ve::RenderTexture> canvas = newBakeCanvas();
    if (!canvas)
        return;
    canvas->draw(*m_scene.paintCanvas);
    canvas->end();
    // Named before it is added to the list, so the first one is number 0.
    canvas->setName("bakeCanvases[" + std::to_string(m_scene.bakeCanvases.size()) + "]");
    canvas->setPosition(kCentre);
    m_scene.characterLayer->addChild(canvas, -5);
    m_scene.bakeCanvases.push_back(canvas.get());
    // Only after the copy is finished, since clearing first would bake an empty picture. The
    // canvas is then refilled with that copy and the side's node on top, ready for further
    // strokes.
    clearCanvas();
    drawIntoCanvas({canvas.get(), sideNode});
}
