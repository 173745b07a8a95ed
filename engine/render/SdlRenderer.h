#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/QuadBatcher.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_FRect;

namespace ve {

// The GPU renderer on SDL2. Maps design space (origin bottom-left, y up) onto the current target:
// the window is stretched to the design size, a canvas gets one design unit per pixel.
// Consecutive quads that share texture and blend go to the GPU in one SDL_RenderGeometry call.
class SdlRenderer : public RenderSink {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    struct Stats {
        std::uint32_t drawCalls = 0; // SDL_RenderGeometry calls
        std::uint32_t quads = 0;
        std::uint32_t clippedAway = 0; // quads dropped by an empty clip
        std::uint32_t culled = 0;      // quads wholly outside the target or the clip
    };

    // A hidden window on the offscreen video driver with the OpenGL renderer, `width` x `height` pixels.
    static std::unique_ptr<SdlRenderer> createHeadless(int width = 1024, int height = 768);
    // On a window the platform made; the renderer does not own it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The renderer canvases draw with when none is named: the most recently created one still alive.
    static SdlRenderer* active();

    const std::string& driverName() const { return m_driverName; }
    void setDesignSize(Size size) { m_designSize = size; }
    Size designSize() const { return m_designSize; }
    // Turns a texture's name into a file path; unset, the texture cache's resolver is used.
    void setPathResolver(PathResolver resolver) { m_resolver = std::move(resolver); }

    // Starts a frame on the window: drops any canvas left open, resets clips and stats.
    void beginFrame(Color4B clearColor = {0, 0, 0, 255});
    // Retained: the window's picture is kept between frames, so a frame can redraw only the parts
    // that changed. Where the window keeps its own picture (see backBufferSurvivesPresent) that costs
    // nothing; elsewhere it is kept in a canvas that present() copies whole to the window.
    void setRetained(bool retained);
    bool retained() const { return m_retained; }
    bool windowKeepsPicture() const { return m_windowKeepsPicture; }
    // Off: keep the picture in a canvas even where the window could (tests of the canvas; a driver
    // not to be trusted). On only where the window was found to keep it.
    void setWindowKeepsPicture(bool keeps);
    // Whole frames begun so far: a whole frame drawn by someone else (a screenshot) replaces the kept
    // picture, which a caller redrawing parts must know.
    std::uint64_t wholeFrames() const { return m_wholeFrames; }
    // Upright quads on the window land on whole units (see snapToWholeUnits): the window does this so
    // that a slow drift changes the picture only when it has moved a pixel.
    void setSnapToWholeUnits(bool snap) { m_snap = snap; }
    bool snapsToWholeUnits() const { return m_snap; }
    // Starts a frame that keeps the last picture (retained only); false when there is no last picture
    // to keep (first frame, new window size), and the caller must draw everything.
    bool beginPartialFrame();
    void clear(Color4B color); // the current target, ignoring clips
    void flush();
    void present();

    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool placesNodesOnWholeUnits() const override { return m_snap && m_targets.size() == 1; }
    // A solid rectangle in design space.
    void fillRect(const Rect& rect, Color4B color, BlendFunc blend = BlendFunc::alphaBlend());

    // Pixels of the current target (window: read before present()).
    Image readPixels();
    // One pixel of the current target: also waits until everything drawn so far is done.
    Color4B readPixel(int x, int y);
    bool saveScreenshot(const std::string& path, ImageFormat format = ImageFormat::PNG);

    const Stats& stats() const { return m_stats; }
    // Textures alive on the GPU (pictures, canvases, labels), not counting the retained picture.
    std::size_t textureCount() const { return m_gpuTextures.size(); }
    std::size_t texturesToDestroy() const { return m_retiring.size(); } // let go of, gone as the next frames begin
    // Canvases let go of keep their textures for the next canvas of the same size, for this long
    // (10 s unless set; 0 keeps none). Making a screen-sized one costs software GL 1-1.5 ms of fresh
    // pages, in the frame that builds a phase or takes a photo.
    void setSpareCanvasSeconds(double seconds);

    // A way of drawing that software GL makes code for the first time it is used: 5-20 ms on the
    // main thread each, up to 130 ms for a screen's first frame when Mesa has no shader cache yet
    // (a first launch). warmUp draws each once ahead.
    struct DrawState {
        enum class Picture { None, Opaque, WithAlpha };
        bool intoCanvas = false; // else into the window
        Picture picture = Picture::WithAlpha;
        BlendFunc blend;
        bool covers = false; // an opaque picture at full opacity, drawn without blending
        bool sharp = false;  // sampled nearest (a texel a pixel)
    };
    // Draws every state once, for pictures of each shape software GL makes code apart for (sides
    // a power of two or not), into a corner of the window or a tiny canvas, and leaves the window
    // black. Before the first frame: the frame after it draws everything.
    void warmUp(const std::vector<DrawState>& states);
    // Picture files go up as the box round their ink only (on unless set; see
    // PictureDecoder::cropToInk). Drawn the same either way; set before anything is loaded.
    void setCropsPictures(bool crop) { m_cropsPictures = crop; }
    std::size_t spareCanvases() const { return m_spareCanvases.size(); }
    // Their pixels in bytes (four a texel), premultiplied copies included.
    std::size_t textureBytes() const;
    // The window's (or the headless target's) size in pixels.
    void outputSize(int& width, int& height) const;
    void resetStats() { m_stats = {}; }

    // Canvases: makes the render-target texture current (nesting allowed) and back.
    bool pushTarget(Texture& target);
    bool popTarget(Texture& target);
    bool isCurrentTarget(const Texture& target) const;
    // Uploads or loads the texture now if needed; false for a missing picture (drawn magenta).
    bool prepare(Texture& texture);
    // Reads a picture file on a worker thread; adoptDecoded() uploads what has been read until the
    // deadline passes, leaving the rest for the next call, and one that would run past it for a call
    // where it comes first. A texture drawn before that takes what was read for it, waiting for the
    // worker if it is still reading.
    void loadInBackground(Texture& texture);
    void adoptDecoded(std::chrono::steady_clock::time_point deadline);
    // Read in the background and not uploaded yet.
    std::size_t waitingUploads() const { return m_decoded.size(); }
    // What uploading every picture being read in the background would still cost, by what uploads
    // and texture making have cost so far (µs).
    double pendingUploadMicros() const;
    // Picture files read on the main thread (when first drawn or prepared) and in the background.
    std::uint64_t drawLoads() const { return m_drawLoads; }
    // Pictures asked for in the background but drawn before they were read: the frame waited.
    std::uint64_t waitedLoads() const { return m_waitedLoads; }
    std::uint64_t backgroundLoads() const { return m_backgroundLoads; }
    // Told the name of each picture read or waited for on the main thread (benchmarks, to say what stalled).
    void setDrawLoadObserver(std::function<void(const std::string&)> observer) { m_drawLoadObserver = std::move(observer); }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    // The SDL texture behind a texture, loaded if needed (null for a missing picture).
    SDL_Texture* sdlTextureFor(Texture& texture);

private:
    struct GpuTexture;
    struct ClipState {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty = false;
    };
    struct TargetFrame {
        Texture* texture = nullptr; // null: the window
        SDL_Texture* sdl = nullptr;
        int width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
        int viewportX = 0, viewportY = 0; // the window's picture sits in a letterbox inside it
        std::vector<ClipState> clips;
    };

    SdlRenderer();
    static bool outsideView(const TargetFrame& frame, const Vertex (&corners)[4]);
    // Grows the open canvas's ink by a quad's box (pixels of the canvas, y down), within its clip.
    static void widenCanvasInk(const TargetFrame& frame, const SDL_FRect& box);
    // A quad that puts each texel on exactly one pixel looks the same sampled nearest or smoothed,
    // and nearest costs software GL a fraction of the fill.
    bool texelPerPixel(SDL_Texture* sdl, const TargetFrame& frame, const Vertex (&corners)[4]) const;
    // Uploads `surface`, or takes `made`, a texture already holding it; `gpu.crop` says what part it is.
    bool useSurface(GpuTexture& gpu, Texture& texture, SDL_Surface* surface, SDL_Texture* made = nullptr);
    // Read in the background and waiting for its upload; a big one goes up a band of rows at a time.
    struct Waiting {
        PictureDecoder::Decoded picture;
        SDL_Texture* started = nullptr; // made, its first `rows` rows uploaded
        int rows = 0;
    };
    GpuTexture* adopt(Waiting& waiting);
    std::optional<Waiting> takeDecoded(std::uint64_t serial);
    // Uploads the next band of a big picture's rows (all of them when `rows` is 0 or more than are
    // left); false when it cannot be uploaded that way (it is then uploaded whole).
    bool uploadRows(Waiting& waiting, int rows);
    // Makes the texture a big picture's bands go into; false when it cannot go up that way.
    bool startUpload(Waiting& waiting);
    void growIndices(std::size_t quads);
    void drawBatch(const QuadBatcher::Batch& batch);
    // One quad, ready to draw, into the batch it belongs to.
    void submit(SDL_Texture* sdl, int mode, bool covers, bool sharp, const Vertex (&corners)[4], bool magenta,
                bool premultiply);
    bool setUp(SDL_Window* window, bool ownsWindow);
    SDL_Texture* bind(Texture* texture, bool& magenta);
    GpuTexture* attach(Texture& texture);
    // `crop`: a picture file may go up as the box round its ink (when the renderer crops at all).
    bool loadInto(GpuTexture& gpu, Texture& texture, bool crop = true);
    // Reads a cropped picture again and uploads all of it, for quads that reach past its ink.
    SDL_Texture* loadWhole(GpuTexture& gpu, Texture& texture);
    SDL_Texture* premultipliedFor(GpuTexture& gpu, Texture& texture);
    std::string pathFor(const Texture& texture) const;
    int blendModeFor(BlendFunc blend);
    void applyTarget();
    void applyClip();
    TargetFrame windowFrame() const;
    static void destroyHandle(void* handle);
    bool keepSpareCanvas(SDL_Texture* sdl);
    SDL_Texture* takeSpareCanvas(int width, int height);
    void watchSoftwareScenes();
    void retireSome();

    SDL_Window* m_window = nullptr;
    bool m_ownsWindow = false;
    bool m_ownsVideo = false;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_driverName;
    Size m_designSize{1024, 768};
    PathResolver m_resolver;
    std::vector<TargetFrame> m_targets;
    std::unordered_set<GpuTexture*> m_gpuTextures;
    // Let go of but not yet destroyed: freeing a whole screen's textures took 2-4 ms on software GL,
    // so they go a quarter of a millisecond's worth as each frame begins (nothing is queued then):
    // at a millisecond a frame, the first frames of a phase cost 1.5-2x its median.
    std::vector<SDL_Texture*> m_retiring;
    static constexpr double kRetireMicros = 250;
    struct SpareCanvas {
        SDL_Texture* sdl = nullptr;
        int width = 0, height = 0;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<SpareCanvas> m_spareCanvases;
    // Two cover a phase's canvases and the photo's; more would only hold memory.
    static constexpr std::size_t kMaxSpareCanvases = 2;
    double m_spareCanvasSeconds = 10;
    bool m_retained = false;
    bool m_windowCanKeepPicture = false;
    bool m_windowKeepsPicture = false;
    std::uint64_t m_wholeFrames = 0;
    bool m_snap = false;
    bool m_cropsPictures = true;
    SDL_Texture* m_sceneCanvas = nullptr; // the retained picture, letterbox-sized
    int m_canvasWidth = 0, m_canvasHeight = 0;
    bool m_canvasKept = false; // the canvas (or the window keeping its own) holds a whole earlier picture
    std::unordered_set<std::string> m_reportedMissing;
    std::unique_ptr<PictureDecoder> m_decoder; // made on the first background load
    std::unordered_map<std::uint64_t, RefPtr<Texture>> m_decoding; // by serial, until adopted
    std::vector<Waiting> m_decoded; // read, waiting for an upload
    // What an upload costs, learnt from the big ones; it starts at what a screen-sized background
    // took on software GL (2.2-2.7 ms for 1024 x 768).
    double m_uploadMicrosPerTexel = 0.003;
    // Making the texture, a step of its own before the first band: its fresh pages cost software GL
    // 1-1.5 ms for 1024 x 768, which the budget has to see coming.
    double m_createMicrosPerTexel = 0.0015;
    static constexpr double kTexelsToLearnFrom = 256.0 * 256.0;
    // Bigger pictures go up in bands of at most this many texels, as many a frame as fit its budget,
    // and at least kMinBandTexels (a frame always moves on).
    static constexpr double kBandTexels = 256.0 * 1024.0;
    static constexpr double kMinBandTexels = 32.0 * 1024.0;
    std::uint64_t m_drawLoads = 0, m_backgroundLoads = 0, m_waitedLoads = 0;
    std::function<void(const std::string&)> m_drawLoadObserver;
    std::vector<std::pair<std::uint32_t, int>> m_blendCache;
    BlendFunc m_lastBlend; // and its mode, the one asked for last (-1: none yet)
    int m_lastBlendMode = -1;
    std::unordered_set<std::uint32_t> m_reportedBlends;
    void (*m_finishBeforeSwitch)() = nullptr; // glFinish on llvmpipe, see watchSoftwareScenes

    QuadBatcher m_batcher{[this](const QuadBatcher::Batch& batch) { drawBatch(batch); }};
    std::vector<int> m_indices; // see growIndices
    struct TextureSize {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    mutable TextureSize m_sizeOf; // of the texture last asked about
    Stats m_stats;
};

} // namespace ve
