#include "app/automation/bots/MakeupBot.h"

#include <optional>
#include <string>
#include <vector>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"
#include "phases/makeup/MakeupCatalogue.h"

namespace {

constexpr double kFirstToolReady = 2.6; // touch comes on 2.3 s into the phase
constexpr double kNextToolReady = 2.6;  // a finished tool keeps touch off for 2.3 s
constexpr double kLayerReady = 4.6;     // the spray completes after 1.0 s, the layer takes touches 3.0 s later
constexpr double kEarringsReady = 3.6;  // the earring flowers slide in until 3.0 s after the crown
constexpr double kAccessoriesReady = 3.2;
constexpr double kBurstOver = 4.0;      // the finishing burst has faded, so the photo shows her
constexpr float kStepLength = 6;        // a finger moves at most this far per frame
constexpr float kCarryHeight = 80;      // flowers ride this far above the finger

const char* const kToolNames[] = {"face wash", "glow", "eye shadow", "eyeliner", "mascara", "lipstick"};

ve::Vec2 centreOf(const ve::Rect& box) { return {box.midX(), box.midY()}; }

// A finger that moves in short steps, as a child's does, so a stroke never jumps across the face.
class Finger {
public:
    explicit Finger(AutomationDriver& driver) : m_driver(driver) {}
    void down(ve::Vec2 at) {
        m_driver.down(at);
        m_at = at;
    }
    void glide(ve::Vec2 to) { ::glide(m_driver, m_at, to, kStepLength); }
    // Less than a unit: no stamps, so the brush stays on the point under the tool's tip.
    void settle() { m_driver.move(m_at + ve::Vec2(0.3f, 0.3f)); }
    void up() { m_driver.up(m_at); }

private:
    AutomationDriver& m_driver;
    ve::Vec2 m_at;
};

} // namespace

DemoBot::Result MakeupBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    auto worldCentre = [&](const std::string& name) -> std::optional<ve::Vec2> {
        std::optional<NodeRecord> record = driver.node(name);
        if (!record) {
            note("no " + name);
            return std::nullopt;
        }
        return centreOf(record->worldBox);
    };
    std::optional<NodeRecord> layer = driver.node("characterLayer");
    const float squeeze = layer ? layer->scaleX : MakeupCatalogue::kCharacterScaleX;
    Finger finger(driver);

    driver.wait(kFirstToolReady);
    for (int id = 1; id <= MakeupCatalogue::kLastPaintingStep; ++id) {
        const MakeupTool* tool = MakeupCatalogue::tool(id);
        const std::string grip = tool->bowl ? "bowlItems[" + std::to_string(tool->bowl - 1) + "]"
                                            : "tools[" + std::to_string(id - 1) + "]";
        std::optional<ve::Vec2> start = worldCentre(grip);
        if (!start)
            return result;
        finger.down(*start);
        // The brush lands at the stamp offset from the finger, squeezed with the character.
        const ve::Vec2 tip{tool->stampOffset.x * squeeze, tool->stampOffset.y};
        for (const char* set : {"checkpointsA", "checkpointsB"}) {
            for (int k = 0; k < MakeupCatalogue::kCheckpointsPerSet; ++k) {
                std::optional<NodeRecord> checkpoint = driver.node(std::string(set) + "[" + std::to_string(k) + "]");
                if (!checkpoint || checkpoint->position.x > 5000) // a finished side is parked
                    continue;
                finger.glide(centreOf(checkpoint->worldBox) - tip);
                finger.settle();
            }
            if (std::string(set) == "checkpointsA")
                note(std::string(kToolNames[id - 1]) + " half-way");
        }
        finger.up();
        driver.wait(kNextToolReady);
        if (id == 3)
            note("eye shadow baked on both eyes");
    }

    std::optional<ve::Vec2> spray = worldCentre("tools[6]");
    std::optional<ve::Vec2> eye = worldCentre("characterParts[5]");
    if (!spray || !eye)
        return result;
    finger.down(*spray);
    finger.glide(*eye - MakeupCatalogue::tool(7)->holdOffset);
    finger.settle();
    note("perfume sprayed");
    finger.up();
    driver.wait(kLayerReady);

    // Each flower goes to the first free spot of its group; hidden spots are the free ones.
    auto arrange = [&](const MakeupFlowerStage& stage, const std::string& halfWay) {
        for (const MakeupFlower& flower : stage.flowers) {
            const std::string name = std::string(stage.flowerName) + "[" + std::to_string(flower.index - 1) + "]";
            std::optional<ve::Vec2> from = worldCentre(name);
            if (!from)
                return false;
            for (int spot : flower.spots) {
                const std::string spotName = std::string(stage.spotName) + "[" + std::to_string(spot - 1) + "]";
                std::optional<NodeRecord> target = driver.node(spotName);
                if (!target || target->visible)
                    continue;
                finger.down(*from);
                finger.glide(centreOf(target->worldBox) - ve::Vec2(0, kCarryHeight));
                finger.up();
                driver.wait(0.6);
                break;
            }
            if (flower.index == static_cast<int>(stage.flowers.size()) / 2)
                note(halfWay);
        }
        return true;
    };
    if (!arrange(MakeupCatalogue::crown(), "crown half-built"))
        return result;
    driver.wait(kEarringsReady);
    note("earring stage");
    if (!arrange(MakeupCatalogue::earrings(), "earrings half-built"))
        return result;
    driver.wait(kAccessoriesReady);

    for (int id = 8; id <= MakeupCatalogue::kToolCount; ++id) {
        const MakeupTool* tool = MakeupCatalogue::tool(id);
        const std::string grip = "tools[" + std::to_string(id - 1) + "]";
        std::optional<ve::Vec2> from = worldCentre(grip);
        std::optional<ve::Vec2> part = worldCentre("characterParts[" + std::to_string(tool->drop.part - 1) + "]");
        if (!from || !part)
            return result;
        const ve::Rect& around = tool->drop.around;
        const ve::Vec2 middle{around.origin.x + around.size.width / 2, around.origin.y + around.size.height / 2};
        finger.down(*from);
        finger.glide(*part + ve::Vec2(middle.x * squeeze, middle.y));
        finger.up();
        driver.wait(0.7);
    }
    note("hair ring and earrings on, next pulsing");
    driver.wait(kBurstOver);

    result.completed = takePhoto(driver, note) && leaveBy(driver, "nextButton", sceneClass(), "next", note);
    return result;
}
