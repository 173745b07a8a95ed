#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "game/screens/PhaseFixture.h"
#include "phases/fruitcollection/Phase6_FruitCollection.h"

namespace fruittest {

// Phase 6 on the whole headless game; touches go through the driver onto the real nodes.
class FruitCollectionTest : public phasetest::DrivenPhaseTest<Phase6_FruitCollection> {
protected:
    void SetUp() override {
        fruit = startDriven("Phase6_FruitCollection");
        ASSERT_NE(fruit, nullptr);
    }

    // Past V1_InitialCall's touch enabler.
    void settle() { seconds(1.2); }
    int heard(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : records)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }
    ve::Vec2 centre(ve::Node* node) {
        const ve::Rect box = worldBoxOf(*node);
        return {box.midX(), box.midY()};
    }
    // Taps the branch where it is now.
    void tapNode(ve::Node* node) { driver->tap(centre(node)); }

    // Straight to a view through the scene's own hand-overs, without playing the ones before.
    void jumpToView3() {
        fruit->V1_LayerComplete();
        fruit->V2_LayerComplete();
        seconds(1.6); // the collector flies in and the loop starts
    }
    // Puts each moving, uncollected object in the collector's reach for a frame until `count` more are
    // in the basket; collected ones fly on to the left edge and come back as new objects.
    void feed(int count) {
        const int target = fruit->collectedCount + count;
        for (int frame = 0; frame < 60 * 60 && fruit->collectedCount < target && !fruit->v3Finished; ++frame) {
            for (int index : {fruit->activeA, fruit->activeB}) {
                if (index < 0 || index >= 28)
                    continue;
                ve::Sprite* object = fruit->collectables[static_cast<std::size_t>(index)];
                if (object->getOpacity() > 200) {
                    object->setPosition(fruit->flyer->getPosition() + ve::Vec2(60, -75));
                    break;
                }
            }
            frames(1);
        }
    }
    void jumpToView4() {
        jumpToView3();
        feed(20);
        seconds(4.6); // 2.5 s to the hand-over, then the 2.0 s touch lock
    }
    void jumpToView5() {
        jumpToView4();
        for (int k = 0; k < 5; ++k)
            tapNode(fruit->treeApricots[static_cast<std::size_t>(k)]);
        seconds(2.2);
    }
    // The finger that carries an apricot puts it 80 below where it rides.
    ve::Vec2 stripTarget() {
        const ve::Vec2 basket = fruit->basketBack->getPosition();
        return fruit->view5Layer->convertToWorldSpace(basket + ve::Vec2(-45, -10 - 80));
    }

    Phase6_FruitCollection* fruit = nullptr;
};

} // namespace fruittest
