#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/makeup/MakeupCatalogue.h"

namespace ve {
class Node;
class RenderTexture;
class Sprite;
} // namespace ve

class Phase4_MakeUp;

// The make-up's one painting routine: the brush, the paint canvas it erases (the kit's reveal
// canvas), the checkpoints it hits and the bakes of the eye tools. Every tool row goes through it;
// the scene's members hold the nodes. All its points are in the character layer's space, and the
// checkpoints are tested where the last stamp left the brush, one test per move.
class MakeupPainter {
public:
    explicit MakeupPainter(Phase4_MakeUp& scene) : m_scene(scene) {}

    // The paint canvas under `parent`, erased by `brush`; false when it cannot be made.
    bool build(ve::Node& parent, ve::Sprite& brush);

    // Opens the canvas once (without clearing) for the nodes, in order.
    bool drawIntoCanvas(const std::vector<ve::Node*>& nodes);
    void clearCanvas();
    // A first-contact setup: draws, z, opacity, pictures, as the row lists them.
    void runSetup(const std::vector<MakeupSetupStep>& steps);

    // The brush at a stroke point plus the tool's stamp offset, at the tool's scale, turned at random.
    void placeBrush(const MakeupTool& tool, ve::Vec2 strokePoint);
    void parkBrush();
    bool brushMeets(ve::Node* node);
    // One stamp per unit of distance from p towards q; the brush stays where the last one was.
    void stroke(const MakeupTool& tool, ve::Vec2 p, ve::Vec2 q);

    void placeCheckpoints(int step);
    void parkCheckpoints(int side);
    // Marks the checkpoints under the brush; per set, whether one of them was hit by this call.
    std::array<bool, 2> hitCheckpoints();
    bool sideHit(int side) const;
    bool allHit() const { return sideHit(0) && sideHit(1); }
    void clearHits();

    // A finished side of an eye tool: the canvas is kept in a new canvas behind the face and drawn
    // back with the side's node on top.
    void bake(ve::Node* sideNode);

private:
    ve::RefPtr<ve::RenderTexture> newBakeCanvas();

    Phase4_MakeUp& m_scene;
    std::unique_ptr<RevealCanvas> m_reveal;
    bool m_bakeFailed = false;
};
