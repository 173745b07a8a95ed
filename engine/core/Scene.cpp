/*
 * Sets up a root node of fixed size, finds the scene above a node by climbing its parents, and
 * gathers from a subtree the names of pictures that have to be read from files.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

namespace ve {

Scene::Scene() {
    setContentSize(Size(1024, 768));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

Scene* Scene::containing(Node& node) {
    // Starts at the node itself, so a scene is its own answer.
    for (Node* at = &node; at; at = at->getParent())
        if (auto* scene = dynamic_cast<Scene*>(at))
            return scene;
    return nullptr;
}

// Adds to the current list; a later expectPictures call replaces these names.
void Scene::expectPicturesIn(Node& subtree) {
    if (auto* sprite = dynamic_cast<Sprite*>(&subtree)) {
        const Texture* picture = sprite->getTexture();
        // Labels and canvases are made in memory; a placeholder has no file to read.
        if (picture && !picture->pixels() && !picture->isRenderTarget() && !picture->isPlaceholder() &&
            std::find(m_expectedPictures.begin(), m_expectedPictures.end(), picture->name()) == m_expectedPictures.end())
            m_expectedPictures.push_back(picture->name());
    }
    for (Node* child : subtree.getChildren())
        expectPicturesIn(*child);
}

} // namespace ve
