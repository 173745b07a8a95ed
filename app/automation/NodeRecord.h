#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/automation/JsonValue.h"
#include "engine/core/Geometry.h"

namespace ve {
class Node;
}

// What the driver reports about one node: enough for a test to find it, tap it and check its look.
struct NodeRecord {
    std::string name;
    std::string className;
    std::string picture;   // the picture shown, "" when the node has none
    ve::Vec2 position;
    ve::Vec2 anchor;
    ve::Rect worldBox;     // the content box in world (design) space
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int opacity = 255;
    ve::Color3B color;
    bool visible = true;
    int z = 0;
    int tag = -1;
    int actions = 0;
    std::vector<std::string> children; // names, in drawing order

    static NodeRecord of(ve::Node& node);
    JsonValue toJson() const;
    // The record with its children as nested records instead of names.
    static JsonValue treeOf(ve::Node& node);
};

// The node's content box in world space, and its centre: where a finger aims at it.
ve::Rect worldBoxOf(ve::Node& node);
// The class name as the game writes it, engine classes without their namespace.
std::string displayClassName(const ve::Node& node);
