#include "engine/platform/FramePresenter.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"

namespace ve {
namespace {

// The pictures not loaded yet that a scene draws, in drawing order, each once, in one walk: those on
// screen, and those parked within `margin` screens of it or small (`smallTexels` at most) anywhere.
class PictureCollector : public RenderSink {
public:
    PictureCollector(Size screen, float margin, float smallTexels)
        : m_screen(screen), m_margin(margin), m_smallTexels(smallTexels) {}
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc) override {
        if (!texture || texture->backendHandle() || texture->isPlaceholder())
            return;
        const Rect box = quadBounds(corners);
        if (within(box, 0)) {
            if (std::find(shown.begin(), shown.end(), texture) == shown.end())
                shown.push_back(texture);
            parked.erase(std::remove(parked.begin(), parked.end(), texture), parked.end());
        } else if ((within(box, m_margin) || texture->size().width * texture->size().height <= m_smallTexels) &&
                   std::find(shown.begin(), shown.end(), texture) == shown.end() &&
                   std::find(parked.begin(), parked.end(), texture) == parked.end()) {
            parked.push_back(texture);
        }
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    std::vector<Texture*> shown;
    std::vector<Texture*> parked;

private:
    bool within(const Rect& box, float margin) const {
        const float w = m_screen.width, h = m_screen.height;
        return box.maxX() > -margin * w && box.minX() < (1 + margin) * w && box.maxY() > -margin * h &&
               box.minY() < (1 + margin) * h;
    }
    Size m_screen;
    float m_margin;
    float m_smallTexels;
};

} // namespace

std::chrono::microseconds FramePresenter::fadePreloadBudget(double pendingMicros, double framesLeft) {
    const double even = pendingMicros / std::max(1.0, framesLeft);
    const double least = static_cast<double>(kLeastPreload.count());
    const double usual = static_cast<double>(kUsualPreload.count());
    // More than the usual only when even that would leave pictures for the frame that shows them.
    const double budget = even > usual ? std::min(even, static_cast<double>(kMostPreload.count()))
                                       : std::clamp(1.25 * even, least, usual);
    return std::chrono::microseconds(static_cast<std::int64_t>(budget));
}

void FramePresenter::preloadComingScene() {
    const auto start = std::chrono::steady_clock::now();
    Scene* next = Director::instance().sceneComingNext();
    std::chrono::microseconds budget = kReadAheadBudget;
    if (next) {
        PictureCollector collector(Director::instance().getDesignSize(), kParkedMargin, kSmallPictureTexels);
        next->visit(collector, AffineTransform::identity(), 255);
        // Read on a worker, so a big picture never holds up a frame of the fade; only the uploads
        // happen here, spread over the frames before the scene shows.
        for (Texture* picture : collector.shown)
            m_renderer.loadInBackground(*picture);
        budget = fadePreloadBudget(m_renderer.pendingUploadMicros(),
                                   Director::instance().secondsUntilComingSceneShows() / Director::kFrameTime);
        // Once all it shows is up, what it parks near its edges or small follows, not in its first
        // frames; within the budget above, so its big views parked beside it never crowd out what
        // shows first (they did: a 20-40 ms first frame in the fruit phase).
        if (collector.shown.empty())
            for (Texture* picture : collector.parked)
                m_renderer.loadInBackground(*picture);
    } else if (Scene* running = Director::instance().getRunningScene()) {
        // Kept by the cache while this screen runs, released with its other pictures when it leaves.
        for (const std::string& name : running->expectedPictures())
            if (RefPtr<Texture> picture = TextureCache::instance().addImage(name))
                m_renderer.loadInBackground(*picture);
        // What waits off screen to come in (a bowl sliding in, a piece to sew, a hint arrow) is read
        // before it comes: looked for as a screen starts and a few times a second after. Big
        // pictures parked far away (a later view's, a panel's other pages) wait: reading all of
        // them as a phase started cost it 25 MiB.
        if (running != m_parkedLookScene || --m_framesToParkedLook <= 0) {
            m_parkedLookScene = running;
            m_framesToParkedLook = kParkedLookFrames;
            PictureCollector nearby(Director::instance().getDesignSize(), kParkedMargin, kSmallPictureTexels);
            running->visit(nearby, AffineTransform::identity(), 255);
            for (Texture* picture : nearby.shown)
                m_renderer.loadInBackground(*picture);
            for (Texture* picture : nearby.parked)
                m_renderer.loadInBackground(*picture);
        }
    }
    // A flip-book's coming frames are read before they are due, not in the frame that shows them.
    for (Texture* picture : TextureCache::instance().texturesHeldForLater())
        m_renderer.loadInBackground(*picture);
    m_renderer.adoptDecoded(start + budget);
}

FramePresenter::FramePresenter(SdlRenderer& renderer, bool debugBoxes, bool retained)
    : m_renderer(renderer), m_debugBoxes(debugBoxes), m_mayRetain(retained) {
    // A window that keeps its own picture costs nothing to keep it; a canvas only from the first
    // quiet stretch on.
    m_renderer.setRetained(m_mayRetain && m_renderer.windowKeepsPicture());
    m_renderer.setSnapToWholeUnits(true);
}

void FramePresenter::drawAll(bool present) {
    if (present)
        preloadComingScene(); // a frame the player sees, as drawIfChanged's
    FrameSignature frame = FrameDrawer::record(m_renderer, m_debugBoxes);
    FrameDrawer::draw(m_renderer, m_debugBoxes, frame.hiddenQuads());
    if (!present)
        return;
    m_renderer.present();
    ++m_presented;
    m_shown = std::move(frame);
    m_shownWholeFrames = m_renderer.wholeFrames();
    m_mustDraw = false;
    m_lastDamage = 1;
}

FramePresenter::Outcome FramePresenter::drawIfChanged() {
    preloadComingScene();
    FrameSignature frame = FrameDrawer::record(m_renderer, m_debugBoxes);
    if (m_renderer.wholeFrames() != m_shownWholeFrames)
        m_mustDraw = true; // drawn over since (a screenshot): what was shown is no longer there
    if (!m_mustDraw && frame.value() == m_shown.value()) {
        ++m_skipped;
        return Outcome::Skipped;
    }
    bool partial = false;
    m_lastDamage = 1;
    std::vector<Rect> rects;
    if (!m_mustDraw) {
        const Size screen = Director::instance().getDesignSize();
        rects = FrameSignature::damage(m_shown, frame, screen);
        float area = 0;
        for (const Rect& r : rects)
            area += r.size.width * r.size.height;
        if (rects.empty()) {
            // Only what lies off screen changed.
            m_shown = std::move(frame);
            ++m_skipped;
            return Outcome::Skipped;
        }
        m_lastDamage = area / (screen.width * screen.height);
    }
    m_recentDamage = 0.9f * m_recentDamage + 0.1f * m_lastDamage;
    const bool free = m_renderer.windowKeepsPicture();
    if (m_mayRetain && !free && !m_renderer.retained() && m_recentDamage < kKeepBelow)
        m_renderer.setRetained(true); // this frame fills the kept picture whole
    else if (!free && m_renderer.retained() && m_recentDamage > kDropAbove)
        m_renderer.setRetained(false);
    const float maxArea = free ? kMaxPartialAreaKept : kMaxPartialArea;
    if (!m_mustDraw && m_renderer.retained() && rects.size() <= kMaxPartialRects && m_lastDamage <= maxArea)
        partial = FrameDrawer::drawParts(m_renderer, m_debugBoxes, rects, frame.opaqueBase(), frame.hiddenQuads());
    if (!partial) {
        FrameDrawer::draw(m_renderer, m_debugBoxes, frame.hiddenQuads());
        m_lastDamage = 1;
    }
    m_renderer.present();
    ++m_presented;
    m_partial += partial;
    m_shown = std::move(frame);
    m_shownWholeFrames = m_renderer.wholeFrames();
    m_mustDraw = false;
    return partial ? Outcome::Partial : Outcome::Full;
}

} // namespace ve
