#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace ve {

// The root of what is on screen: a node of the full design size.
class Scene : public Node {
public:
    static RefPtr<Scene> create() { return ve::create<Scene>(); }
    Scene();
    bool init() override { return true; }
    // The scene `node` is in, or null while it is in none.
    static Scene* containing(Node& node);

    // Pictures the screen may show soon without a new scene (a popup it opens): the window reads and
    // uploads them a little at a time while the screen runs, so opening the popup does not stall.
    void expectPictures(std::vector<std::string> names) { m_expectedPictures = std::move(names); }
    const std::vector<std::string>& expectedPictures() const { return m_expectedPictures; }
    // Adds the picture files of every sprite under `subtree` (a view about to slide in): built off the
    // screen, they are read before they come into sight.
    void expectPicturesIn(Node& subtree);

private:
    std::vector<std::string> m_expectedPictures;
};

} // namespace ve
