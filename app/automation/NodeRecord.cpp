/*
 * Copies a live scene node into a plain record and writes that record as JSON. NodeRecord::of
 * reads the node once, using the helpers here for its picture, class name and world box, so the
 * record does not follow later changes to the node. toJson works from the record alone, while
 * treeOf goes through both steps for a node and then for its children in turn.
 */
#include "app/automation/NodeRecord.h"

#include "app/SceneRegistry.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace {

std::string pictureOf(ve::Node& node) {
    if (auto* sprite = dynamic_cast<ve::Sprite*>(&node))
        return sprite->getTextureName();
    // A menu item reports the image now on show: the selected one while it is selected and has
    // one, otherwise the normal one.
    if (auto* item = dynamic_cast<ve::MenuItemImage*>(&node)) {
        ve::Sprite* shown = item->isSelected() && item->getSelectedImage() ? item->getSelectedImage() : item->getNormalImage();
        return shown ? shown->getTextureName() : std::string();
    }
    return {};
}

JsonValue point(ve::Vec2 p) {
    JsonValue out = JsonValue::array();
    out.push(p.x);
    out.push(p.y);
    return out;
}

} // namespace

ve::Rect worldBoxOf(ve::Node& node) {
    ve::Size size = node.getContentSize();
    // The box starts at 0,0 in the node's own space, so a 100 by 40 node passes in (0, 0, 100,
    // 40). A Rect holds no angle, so a turned node's tilt shows only in the record's rotation.
    return node.nodeToWorldTransform().apply(ve::Rect(0, 0, size.width, size.height));
}

std::string displayClassName(const ve::Node& node) {
    std::string name = gameClassName(node);
    // Matches at the start only: "ve::Sprite" becomes "Sprite", and a "ve::" further along stays.
    if (name.rfind("ve::", 0) == 0)
        name.erase(0, 4);
    return name;
}

NodeRecord NodeRecord::of(ve::Node& node) {
    NodeRecord r;
    r.name = node.getName();
    r.className = displayClassName(node);
    r.picture = pictureOf(node);
    r.position = node.getPosition();
    r.anchor = node.getAnchorPoint();
    r.worldBox = worldBoxOf(node);
    r.scaleX = node.getScaleX();
    r.scaleY = node.getScaleY();
    r.rotation = node.getRotation();
    r.opacity = node.getOpacity();
    r.color = node.getColor();
    r.visible = node.isVisible();
    r.z = node.getZOrder();
    r.tag = node.getTag();
    r.actions = node.numberOfRunningActions();
    for (ve::Node* child : node.getChildren())
        r.children.push_back(child->getName());
    return r;
}

JsonValue NodeRecord::toJson() const {
    JsonValue out = JsonValue::object();
    out.set("name", name);
    out.set("class", className);
    // The key is set even without a picture, so records keep the same keys.
    out.set("picture", picture.empty() ? JsonValue() : JsonValue(picture));
    out.set("position", point(position));
    out.set("anchor", point(anchor));
    JsonValue box = JsonValue::array();
    box.push(worldBox.origin.x);
    box.push(worldBox.origin.y);
    box.push(worldBox.size.width);
    box.push(worldBox.size.height);
    out.set("box", std::move(box));
    out.set("scaleX", scaleX);
    out.set("scaleY", scaleY);
    out.set("rotation", rotation);
    out.set("opacity", opacity);
    JsonValue rgb = JsonValue::array();
    rgb.push(static_cast<int>(color.r));
    rgb.push(static_cast<int>(color.g));
    rgb.push(static_cast<int>(color.b));
    out.set("color", std::move(rgb));
    out.set("visible", visible);
    out.set("z", z);
    out.set("tag", tag);
    out.set("actions", actions);
    JsonValue names = JsonValue::array();
    for (const std::string& child : children)
        names.push(child);
    out.set("children", std::move(names));
    return out;
}

JsonValue NodeRecord::treeOf(ve::Node& node) {
    JsonValue out = of(node).toJson();
    JsonValue kids = JsonValue::array();
    for (ve::Node* child : node.getChildren())
        kids.push(treeOf(*child));
    // toJson has already put the child names under this key; the nested records take their place.
    // A node without children ends the recursion.
    out.set("children", std::move(kids));
    return out;
}
