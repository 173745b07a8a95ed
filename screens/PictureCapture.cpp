/*
 * Draws a node tree off screen into an image and stores it as a PNG, either at once or through a
 * background save. Both public entry points resolve the output path, then share one drawing step
 * that changes the live nodes, renders them and puts them back before returning. An empty image is
 * how that step reports failure. The drawing is done within the call in both cases; only encoding
 * and writing move to the saver, whose future is read by a one-shot timer on the owner.
 */
#include "screens/PictureCapture.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ViewShrink.h"
#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageSaver.h"
#include "engine/render/RenderTexture.h"

namespace {

// Every screen that takes part in the shrink runs its per-frame timer; only those carry it.
void collectShrunk(ve::Node& node, std::vector<std::pair<ve::Node*, float>>& out) {
    if (node.isScheduled(ViewShrink::kTimerKey))
        out.emplace_back(&node, node.getScaleY());
    for (ve::Node* child : node.getChildren())
        collectShrunk(*child, out);
}

// What the caller gives up, said once, with the file it is about.
void sayLost(const std::string& file, const char* lost, const std::string& path) {
    ve::log("PictureCapture: \"%s\" could not be drawn or saved; %s (%s)", file.c_str(), lost, path.c_str());
}

} // namespace

ve::Image PictureCapture::draw(ve::Node& root, const std::vector<ve::Node*>& hidden, ve::Color4B background) {
    auto canvas = ve::RenderTexture::create(kWidth, kHeight);

    // The current scale is recorded, not assumed, because the shrink may be part-way: a layer at
    // 0.9 is drawn at 1 and goes back to 0.9.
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

    // A failed canvas or begin must not return early, since the nodes changed above still have to
    // be restored below.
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
    return picture;
}

bool PictureCapture::save(ve::Node& root, const std::vector<ve::Node*>& hidden, const std::string& file,
                          const char* lost, ve::Color4B background, ve::Image* written) {
    const std::optional<std::string> writable = ve::FileUtils::instance().writablePathFor(file);
    ve::Image picture = draw(root, hidden, background);
    // A picture that is not complete on disk must never be handed on.
    if (picture.empty() || !writable || !ve::ImageFile::save(picture, *writable, ve::ImageFormat::PNG)) {
        sayLost(file, lost, writable.value_or(file));
        return false;
    }
    // Filled only on success; after a failure the caller's image keeps what it held.
    if (written)
        *written = std::move(picture);
    return true;
}

void PictureCapture::saveSoon(ve::Node& owner, ve::Node& root, const std::vector<ve::Node*>& hidden,
                              const std::string& file, const char* lost, Done done) {
    const std::optional<std::string> writable = ve::FileUtils::instance().writablePathFor(file);
    ve::Image picture = draw(root, hidden, {0, 0, 0, 0});
    // A future can only be moved, so it is held by shared pointer to let the timer's lambda be
    // copied. It stays invalid when no save was started.
    auto saving = std::make_shared<std::future<ve::ImageSaver::Saved>>();
    if (!picture.empty() && writable)
        *saving = ve::ImageSaver::instance().save(std::move(picture), *writable, ve::ImageFormat::PNG);
    // A key of its own, so a second save before the first is answered does not replace it.
    static unsigned long long s_saves = 0;
    const std::string key = "PictureCapture.saveSoon." + std::to_string(++s_saves);
    const std::string path = writable.value_or(file);
    owner.scheduleOnce(
        [saving, file, path, lost, done = std::move(done)](float) {
            // get() blocks until the worker has finished, and an invalid future must not be asked,
            // so a default result stands in for it.
            ve::ImageSaver::Saved saved = saving->valid() ? saving->get() : ve::ImageSaver::Saved{};
            if (!saved.written) {
                sayLost(file, lost, path);
                // Pixels that did not reach the file are dropped, so the callback cannot show a
                // picture that was not saved.
                saved.image = {};
            }
            if (done)
                done(saved.written, std::move(saved.image));
        },
        0, key);
}
