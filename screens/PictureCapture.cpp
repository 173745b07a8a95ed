#include "screens/PictureCapture.h"

#include <optional>
#include <utility>

#include "app/ViewShrink.h"
#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"

namespace {

// Every screen that takes part in the shrink runs its per-frame timer; only those carry it.
void collectShrunk(ve::Node& node, std::vector<std::pair<ve::Node*, float>>& out) {
    if (node.isScheduled(ViewShrink::kTimerKey))
        out.emplace_back(&node, node.getScaleY());
    for (ve::Node* child : node.getChildren())
        collectShrunk(*child, out);
}

} // namespace

bool PictureCapture::save(ve::Node& root, const std::vector<ve::Node*>& hidden, const std::string& file,
                          const char* lost, ve::Color4B background, ve::Image* written) {
    const std::optional<std::string> writable = ve::FileUtils::instance().writablePathFor(file);
    const std::string path = writable.value_or(file);
    auto canvas = ve::RenderTexture::create(kWidth, kHeight);

    std::vector<std::pair<ve::Node*, float>> shrunk;
    collectShrunk(root, shrunk);
    for (auto& [node, scaleY] : shrunk)
        node->setScaleY(1.0f);
    std::vector<std::pair<ve::Node*, bool>> shown;
    for (ve::Node* node : hidden)
        if (node) {
            shown.emplace_back(node, node->isVisible());
            node->setVisible(false);
        }

    bool drawn = canvas && canvas->beginWithClear(background);
    if (drawn) {
        canvas->draw(root);
        canvas->end();
    }
    ve::Image picture = drawn ? canvas->readPixels() : ve::Image();

    for (auto& [node, visible] : shown)
        node->setVisible(visible);
    for (auto& [node, scaleY] : shrunk)
        node->setScaleY(scaleY);

    // A picture that is not complete on disk must never be handed on.
    if (picture.empty() || !writable || !ve::ImageFile::save(picture, *writable, ve::ImageFormat::PNG)) {
        ve::log("PictureCapture: \"%s\" could not be drawn or saved; %s (%s)", file.c_str(), lost, path.c_str());
        return false;
    }
    if (written)
        *written = std::move(picture);
    return true;
}
