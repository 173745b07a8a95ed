#include "phases/makeup/MakeupPainter.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTexture.h"
#include "phases/makeup/Phase4_MakeUp.h"

using namespace MakeupCatalogue;

bool MakeupPainter::openCanvas() {
    if (m_paintFailed || !m_scene.paintCanvas)
        return false;
    if (m_scene.paintCanvas->begin())
        return true;
    // Once is enough: the checkpoints still measure the strokes, so every tool can be finished.
    m_paintFailed = true;
    ve::log("Phase4_MakeUp: the paint canvas cannot be drawn into; the tools go on by their checkpoints");
    return false;
}

bool MakeupPainter::drawIntoCanvas(const std::vector<ve::Node*>& nodes) {
    if (!openCanvas())
        return false;
    for (ve::Node* node : nodes)
        if (node)
            m_scene.paintCanvas->draw(*node);
    m_scene.paintCanvas->end();
    return true;
}

void MakeupPainter::clearCanvas() {
    if (m_scene.paintCanvas && !m_paintFailed)
        m_scene.paintCanvas->clear();
}

void MakeupPainter::runSetup(const std::vector<MakeupSetupStep>& steps) {
    std::vector<ve::Node*> draws;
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
        flush();
        switch (step.op) {
        case MakeupSetupStep::Z:
            if (node)
                node->setZOrder(step.value);
            break;
        case MakeupSetupStep::Opacity:
            if (node)
                node->setOpacity(static_cast<std::uint8_t>(step.value));
            break;
        case MakeupSetupStep::Show:
            if (node)
                node->setVisible(true);
            break;
        case MakeupSetupStep::Picture:
            if (auto* sprite = dynamic_cast<ve::Sprite*>(node))
                sprite->setTexture(step.picture);
            break;
        case MakeupSetupStep::OpenEye: m_scene.OpenEye(); break;
        case MakeupSetupStep::Draw: break;
        }
    }
    flush();
}

void MakeupPainter::placeBrush(const MakeupTool& tool, ve::Vec2 strokePoint) {
    ve::Sprite* brush = m_scene.eraserBrush;
    if (!brush)
        return;
    brush->setScale(tool.brushScale);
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
    return m_scene.eraserBrush->boundingBox().intersectsRect(node->boundingBox());
}

void MakeupPainter::stroke(const MakeupTool& tool, ve::Vec2 p, ve::Vec2 q) {
    ve::Sprite* brush = m_scene.eraserBrush;
    if (!brush)
        return;
    const ve::Vec2 along = q - p;
    const float d = std::sqrt(along.x * along.x + along.y * along.y);
    const int n = static_cast<int>(std::floor(d));
    if (n < 1)
        return;
    // Without a canvas the brush still travels the stroke, so the checkpoints see where it went.
    const bool open = openCanvas();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / d;
        brush->setPosition(p + along * t + tool.stampOffset);
        if (open)
            m_scene.paintCanvas->draw(*brush);
    }
    if (open)
        m_scene.paintCanvas->end();
}

void MakeupPainter::placeCheckpoints(int step) {
    const auto* sets = checkpoints(step);
    if (!sets)
        return;
    for (int k = 0; k < kCheckpointsPerSet; ++k) {
        if (ve::Sprite* a = m_scene.checkpointsA[static_cast<std::size_t>(k)])
            a->setPosition((*sets)[0][static_cast<std::size_t>(k)]);
        if (ve::Sprite* b = m_scene.checkpointsB[static_cast<std::size_t>(k)])
            b->setPosition((*sets)[1][static_cast<std::size_t>(k)]);
    }
}

void MakeupPainter::parkCheckpoints(int side) {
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
                m_scene.checkpointHit[static_cast<std::size_t>(side * kCheckpointsPerSet + k)] = true;
                hit[static_cast<std::size_t>(side)] = true;
            }
        }
    }
    return hit;
}

bool MakeupPainter::sideHit(int side) const {
    for (int k = 0; k < kCheckpointsPerSet; ++k)
        if (!m_scene.checkpointHit[static_cast<std::size_t>(side * kCheckpointsPerSet + k)])
            return false;
    return true;
}

void MakeupPainter::clearHits() { m_scene.checkpointHit.fill(false); }

ve::RefPtr<ve::RenderTexture> MakeupPainter::newBakeCanvas() {
    if (m_bakeFailed)
        return nullptr;
    auto canvas = ve::RenderTexture::create(1024, 768);
    if (!canvas || !canvas->begin()) {
        m_bakeFailed = true;
        ve::log("Phase4_MakeUp: a bake canvas cannot be made; the side stays as painted");
        return nullptr;
    }
    return canvas;
}

void MakeupPainter::bake(ve::Node* sideNode) {
    if (!m_scene.paintCanvas || !m_scene.characterLayer || m_paintFailed)
        return;
    ve::RefPtr<ve::RenderTexture> canvas = newBakeCanvas();
    if (!canvas)
        return;
    canvas->draw(*m_scene.paintCanvas);
    canvas->end();
    canvas->setName("bakeCanvases[" + std::to_string(m_scene.bakeCanvases.size()) + "]");
    canvas->setPosition(kCentre);
    m_scene.characterLayer->addChild(canvas, -5);
    m_scene.bakeCanvases.push_back(canvas.get());
    clearCanvas();
    drawIntoCanvas({canvas.get(), sideNode});
}
