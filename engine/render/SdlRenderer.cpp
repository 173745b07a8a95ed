#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlGpuTexture.h"
#include "engine/render/SwapProbe.h"

namespace ve {

namespace {

// In order of creation, which is what lets active() return the newest one.
std::vector<SdlRenderer*>& liveRenderers() {
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

SDL_BlendFactor toSdl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// A destination scaled by the source colour (a colour eraser) must see transparent texels as black,
// as it would with premultiplied pictures; otherwise the whole quad, rim included, erases.
// Texture coordinates of the whole picture, moved onto the part of it a cropped texture holds.
// False when a corner lies outside that part; rounding just past its edge is put back on it, as
// SDL refuses the whole batch for a coordinate outside 0..1.
bool intoCrop(const PictureDecoder::Crop& crop, Vertex (&c)[4]) {
    constexpr float kSlack = 1e-4f;
    const float su = static_cast<float>(crop.fullWidth) / crop.width, ou = static_cast<float>(crop.x) / crop.width;
    const float sv = static_cast<float>(crop.fullHeight) / crop.height, ov = static_cast<float>(crop.y) / crop.height;
    for (Vertex& v : c) {
        v.u = v.u * su - ou;
        v.v = v.v * sv - ov;
        if (v.u < -kSlack || v.u > 1 + kSlack || v.v < -kSlack || v.v > 1 + kSlack)
            return false;
        v.u = std::clamp(v.u, 0.0f, 1.0f);
        v.v = std::clamp(v.v, 0.0f, 1.0f);
    }
    return true;
}

// A destination scaled by the source colour (a colour eraser) must see transparent texels as black,
// as it would with premultiplied pictures; otherwise the whole quad, rim included, erases.
bool scalesBySourceColour(BlendFunc blend) {
    return blend.dst == BlendFactor::OneMinusSrcColor || blend.dst == BlendFactor::SrcColor;
}

// Mesa keeps allocations for the life of the process; a driver unloaded with the last GL window
// orphans them and leak checkers blame the game. One hidden GL window held until exit keeps it loaded.
void holdGlDriver() {
    // Set before the window is made, so a failed window is logged once and not tried again, while
    // failed video is tried at the next call. The video reference taken here is not given back,
    // which keeps SDL's video up after a renderer releases its own.
    static bool held = false;
    if (held || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    held = true;
    if (!SDL_CreateWindow("keep-driver", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN))
        ve::log("SdlRenderer: GL driver not held: %s", SDL_GetError());
}

} // namespace

SdlRenderer::SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    // The hint is read when video starts, so it has to come before SDL_InitSubSystem and is
    // pointless once video is running.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); // SDL_VIDEODRIVER in the environment still wins
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ve::log("SdlRenderer: no video: %s", SDL_GetError());
        return nullptr;
    }
    // Recorded as soon as the init succeeds, so that on the early returns below the destructor
    // gives the video reference back.
    renderer->m_ownsVideo = true;
    holdGlDriver();
    // A width or height of zero or less becomes one pixel.
    SDL_Window* window = SDL_CreateWindow("Velmora", 0, 0, std::max(1, width), std::max(1, height),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        ve::log("SdlRenderer: no headless window: %s", SDL_GetError());
        return nullptr;
    }
    if (!renderer->setUp(window, true))
        return nullptr;
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) {
        ve::log("SdlRenderer: no window given");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    if (!renderer->setUp(window, false))
        return nullptr;
    return renderer;
}

bool SdlRenderer::setUp(SDL_Window* window, bool ownsWindow) {
    m_window = window;
    m_ownsWindow = ownsWindow;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's own command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        ve::log("SdlRenderer: no OpenGL renderer (%s), trying any", SDL_GetError());
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m_renderer) {
        ve::log("SdlRenderer: no renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    m_driverName = info.name ? info.name : "";
    if (m_driverName == "opengl")
        ve::log("SdlRenderer: using the %s renderer", m_driverName.c_str());
    else
        ve::log("SdlRenderer: using the %s renderer, not opengl", m_driverName.c_str());
    watchSoftwareScenes();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m_windowCanKeepPicture = m_windowKeepsPicture = backBufferSurvivesPresent(m_renderer);
    m_targets.push_back(windowFrame());
    liveRenderers().push_back(this);
    return true;
}

// Mesa's llvmpipe keeps each scene it has rasterised, with references to every texture the scene
// drew, until it reuses that scene, and it always reuses the first idle one; a scene begun while
// another is still rasterising adds one for good. Such spares once kept 20 MiB of released pictures
// alive over the screen rounds. Finishing before each target switch keeps canvases from adding them;
// the frame waits for its pixels before presenting anyway, so this costs no measurable time.
void SdlRenderer::watchSoftwareScenes() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = m_driverName == "opengl" ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name && std::strstr(reinterpret_cast<const char*>(name), "llvmpipe"))
        m_finishBeforeSwitch = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

SdlRenderer::~SdlRenderer() {
    m_decoder.reset(); // no more pictures arrive for the textures let go of below
    for (Waiting& waiting : m_decoded) {
        if (waiting.picture.surface)
            SDL_FreeSurface(waiting.picture.surface);
        if (waiting.started)
            SDL_DestroyTexture(waiting.started);
    }
    m_decoded.clear();
    m_decoding.clear();
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (m_sceneCanvas)
        SDL_DestroyTexture(m_sceneCanvas);
    for (GpuTexture* gpu : m_gpuTextures) {
        destroySdlTexture(gpu->sdl);
        gpu->owner = nullptr;
    }
    m_gpuTextures.clear();
    for (SDL_Texture* sdl : m_retiring)
        SDL_DestroyTexture(sdl);
    m_retiring.clear();
    for (const SpareCanvas& spare : m_spareCanvases)
        SDL_DestroyTexture(spare.sdl);
    m_spareCanvases.clear();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window && m_ownsWindow)
        SDL_DestroyWindow(m_window);
    if (m_ownsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlRenderer* SdlRenderer::active() {
    auto& live = liveRenderers();
    return live.empty() ? nullptr : live.back();
}

void SdlRenderer::outputSize(int& width, int& height) const {
    width = height = 0;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

SdlRenderer::TargetFrame SdlRenderer::windowFrame() const {
    TargetFrame frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Letterbox box = Letterbox::fit(m_designSize, w, h);
    frame.width = box.width;
    frame.height = box.height;
    frame.viewportX = box.x;
    frame.viewportY = box.y;
    frame.scaleX = frame.scaleY = box.scale;
    if (m_retained && m_sceneCanvas && !m_windowKeepsPicture) {
        frame.sdl = m_sceneCanvas; // drawn at the canvas's own origin; present() places it
        frame.viewportX = frame.viewportY = 0;
    }
    return frame;
}

void SdlRenderer::setWindowKeepsPicture(bool keeps) {
    flush();
    m_windowKeepsPicture = keeps && m_windowCanKeepPicture;
    m_canvasKept = false;
    m_targets.clear();
    m_targets.push_back(windowFrame());
    applyTarget();
}

// Quads already queued belong to the old mode's target, so they go out first. Forgetting the kept
// picture makes beginPartialFrame() refuse until beginFrame() has started a whole one.
void SdlRenderer::setRetained(bool retained) {
    flush();
    m_retained = retained;
    m_canvasKept = false;
}

// The retained canvas at the letterbox's size; a new one holds no picture yet.
static SDL_Texture* makeSceneCanvas(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas)
        ve::log("SdlRenderer: no canvas for the retained picture (%s); drawing whole frames", SDL_GetError());
    else {
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest); // copied to the window pixel for pixel
    }
    return canvas;
}

bool SdlRenderer::beginPartialFrame() {
    flush();
    retireSome();
    if (!m_retained || !m_canvasKept || (!m_sceneCanvas && !m_windowKeepsPicture))
        return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Letterbox box = Letterbox::fit(m_designSize, w, h);
    if (box.width != m_canvasWidth || box.height != m_canvasHeight)
        return false;
    m_targets.clear();
    m_targets.push_back(windowFrame());
    applyTarget();
    m_stats = {};
    return true;
}

void SdlRenderer::beginFrame(Color4B clearColor) {
    flush();
    retireSome();
    if (m_targets.size() > 1)
        ve::log("SdlRenderer: %zu canvas(es) left open at frame start", m_targets.size() - 1);
    ++m_wholeFrames;
    if (m_retained && m_windowKeepsPicture) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        Letterbox box = Letterbox::fit(m_designSize, w, h);
        m_canvasWidth = box.width;
        m_canvasHeight = box.height;
        m_canvasKept = true; // the window itself keeps this frame
    } else if (m_retained) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        Letterbox box = Letterbox::fit(m_designSize, w, h);
        if (!m_sceneCanvas || box.width != m_canvasWidth || box.height != m_canvasHeight) {
            if (m_sceneCanvas)
                SDL_DestroyTexture(m_sceneCanvas);
            m_sceneCanvas = makeSceneCanvas(m_renderer, box.width, box.height);
            m_canvasWidth = box.width;
            m_canvasHeight = box.height;
        }
        m_canvasKept = m_sceneCanvas != nullptr; // whole from this frame on
    }
    m_targets.clear();
    m_targets.push_back(windowFrame());
    applyTarget();
    m_stats = {};
    const TargetFrame& frame = m_targets.back();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if ((frame.width == w && frame.height == h) || frame.sdl) {
        clear(clearColor);
        return;
    }
    // Black bars round the letterbox; the clear colour only inside it (a fill keeps to the viewport).
    clear(Color4B{0, 0, 0, 255});
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(m_renderer, nullptr);
}

void SdlRenderer::clear(Color4B color) {
    flush();
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
    // Even a see-through colour adds light where a canvas is drawn premultiplied.
    if (Texture* canvas = m_targets.back().texture)
        canvas->resetContent(color.r != 0 || color.g != 0 || color.b != 0 || color.a != 0);
}

// The indices, the same two triangles for every quad, are written once for the longest batch yet.
void SdlRenderer::growIndices(std::size_t quads) {
    if (quads * 6 <= m_indices.size())
        return;
    quads = std::max<std::size_t>({quads, 1024, m_indices.size() / 3});
    const std::size_t from = m_indices.size() / 6;
    m_indices.resize(quads * 6);
    for (std::size_t q = from; q < quads; ++q) {
        // Corners come bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal.
        const int base = static_cast<int>(q * 4);
        const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
        std::copy(quad, quad + 6, m_indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
}

void SdlRenderer::flush() {
    m_batcher.flush();
}

void SdlRenderer::drawBatch(const QuadBatcher::Batch& batch) {
    const auto blend = static_cast<SDL_BlendMode>(batch.covers ? SDL_BLENDMODE_NONE : batch.mode);
    if (batch.texture) {
        SDL_SetTextureBlendMode(batch.texture, blend);
        const SDL_ScaleMode wanted = batch.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode filter = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(batch.texture, &filter);
        if (filter != wanted) {
            // The filter is the texture's, not the draw's: what is queued with the old one goes first.
            SDL_RenderFlush(m_renderer);
            SDL_SetTextureScaleMode(batch.texture, wanted);
        }
    } else
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    growIndices(batch.quads());
    if (SDL_RenderGeometry(m_renderer, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                           m_indices.data(), static_cast<int>(batch.quads() * 6)) != 0)
        ve::log("SdlRenderer: drawing failed: %s", SDL_GetError());
    ++m_stats.drawCalls;
}

void SdlRenderer::present() {
    flush();
    if (m_targets.size() > 1)
        ve::log("SdlRenderer: presenting with a canvas still open");
    if (m_retained && m_sceneCanvas && !m_windowKeepsPicture) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        Letterbox box = Letterbox::fit(m_designSize, w, h);
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetViewport(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (box.width != w || box.height != h) { // black bars round the picture
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
        }
        const SDL_Rect dst{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(m_renderer, m_sceneCanvas, nullptr, &dst);
    }
    SDL_RenderPresent(m_renderer);
}

inline bool SdlRenderer::outsideView(const TargetFrame& frame, const Vertex (&corners)[4]) {
    const Rect box = quadBounds(corners);
    // Target pixels, y down; the quad's box against the target and the innermost clip.
    const float x0 = box.minX() * frame.scaleX, x1 = box.maxX() * frame.scaleX;
    const float y0 = frame.height - box.maxY() * frame.scaleY, y1 = frame.height - box.minY() * frame.scaleY;
    float left = 0, top = 0, right = static_cast<float>(frame.width), bottom = static_cast<float>(frame.height);
    if (!frame.clips.empty()) {
        const ClipState& c = frame.clips.back();
        left = static_cast<float>(c.x);
        top = static_cast<float>(c.y);
        right = static_cast<float>(c.x + c.w);
        bottom = static_cast<float>(c.y + c.h);
    }
    return x1 <= left || x0 >= right || y1 <= top || y0 >= bottom;
}

bool SdlRenderer::texelPerPixel(SDL_Texture* sdl, const TargetFrame& frame, const Vertex (&c)[4]) const {
    // Upright on screen and in the picture, corners bottom-left, bottom-right, top-left, top-right.
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[2].x || c[1].x != c[3].x || c[0].v != c[1].v ||
        c[2].v != c[3].v || c[0].u != c[2].u || c[1].u != c[3].u)
        return false;
    if (sdl != m_sizeOf.texture) { // quads come in runs of the same texture
        m_sizeOf = {sdl, 0, 0};
        SDL_QueryTexture(sdl, nullptr, nullptr, &m_sizeOf.width, &m_sizeOf.height);
    }
    const int w = m_sizeOf.width, h = m_sizeOf.height;
    if (w <= 0 || h <= 0)
        return false;
    auto whole = [](float value) { return std::fabs(value - std::round(value)) < 1e-3f; };
    const float x0 = c[0].x * frame.scaleX, x1 = c[1].x * frame.scaleX;
    const float y0 = c[0].y * frame.scaleY, y1 = c[2].y * frame.scaleY;
    const float u0 = c[0].u * w, u1 = c[1].u * w, v0 = c[0].v * h, v1 = c[2].v * h;
    return whole(x0) && whole(y0) && whole(u0) && whole(v0) && std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) < 1e-3f &&
           std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) < 1e-3f;
}

void SdlRenderer::drawQuad(Texture* texture, const Vertex (&given)[4], BlendFunc blend) {
    const TargetFrame& frame = m_targets.back();
    Vertex corners[4] = {given[0], given[1], given[2], given[3]};
    if (m_snap && m_targets.size() == 1)
        snapToWholeUnits(corners); // the window's picture only, not the canvases drawn into
    if (!frame.clips.empty() && frame.clips.back().empty) {
        ++m_stats.clippedAway;
        return;
    }
    if (outsideView(frame, corners)) {
        ++m_stats.culled;
        return; // never bound, so a picture that is only ever off screen is never even loaded
    }
    bool magenta = false;
    SDL_Texture* sdl = texture ? bind(texture, magenta) : nullptr;
    // Bound all the same, so a picture faded out is ready when it fades in.
    if (leavesPixelsAlone(corners, blend)) {
        ++m_stats.culled;
        return;
    }
    // A canvas is measured too: its ink is where it has been drawn into (see widenCanvasInk).
    const bool measured = sdl && !magenta && texture->contentKnown();
    if (measured && !trimToContent(corners, texture->contentUv())) {
        ++m_stats.culled; // a picture with no ink at all
        return;
    }
    auto* gpu = sdl ? static_cast<GpuTexture*>(texture->backendHandle()) : nullptr;
    const bool premultiply = scalesBySourceColour(blend);
    if (gpu && premultiply && !texture->isRenderTarget())
        sdl = premultipliedFor(*gpu, *texture);
    const int mode = m_lastBlendMode >= 0 && blend == m_lastBlend ? m_lastBlendMode : blendModeFor(blend);
    // An opaque picture at full opacity covers what is under it: no need to read it back to blend.
    const bool covers = measured && texture->isOpaque() && blend == BlendFunc::alphaBlend() &&
                        corners[0].color.a == 255 && corners[1].color.a == 255 && corners[2].color.a == 255 &&
                        corners[3].color.a == 255;
    const PictureDecoder::Crop* crop = gpu && gpu->crop.cropped() ? &gpu->crop : nullptr;
    Vertex held[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (crop && !intoCrop(*crop, held)) {
        // Reaches past the ink (a quad mapped other than upright is never cut to it): the picture
        // goes up whole from now on.
        sdl = loadWhole(*gpu, *texture);
        if (sdl && premultiply)
            sdl = premultipliedFor(*gpu, *texture);
        if (!sdl) {
            ++m_stats.culled;
            return;
        }
        crop = nullptr;
        std::copy(std::begin(corners), std::end(corners), held);
    }
    const bool sharp = sdl && texelPerPixel(sdl, frame, held);
    // A big picture with empty stretches inside its box is drawn as the pieces that hold its ink.
    // Only when square to the axes: then the pieces' shared edges are exact and no pixel on them is
    // drawn twice or missed.
    const auto* pieces = measured ? texture->inkPieces().get() : nullptr;
    if (!pieces || !squareToAxes(corners)) {
        submit(sdl, mode, covers, sharp, held, magenta, premultiply);
        return;
    }
    // In a partial frame most pieces lie outside the part being redrawn: they are left out as a
    // whole quad would be.
    for (const Rect& piece : *pieces) {
        Vertex part[4] = {corners[0], corners[1], corners[2], corners[3]};
        if (!trimToContent(part, piece) || outsideView(frame, part))
            continue;
        if (crop)
            intoCrop(*crop, part); // inside the ink, so inside the crop
        submit(sdl, mode, covers, sharp, part, magenta, premultiply);
    }
}

void SdlRenderer::submit(SDL_Texture* sdl, int mode, bool covers, bool sharp, const Vertex (&corners)[4], bool magenta,
                         bool premultiply) {
    const TargetFrame& frame = m_targets.back();
    // Copied out of the frame: the stores below could otherwise alias them and force a reload per corner.
    const float height = static_cast<float>(frame.height), scaleX = frame.scaleX, scaleY = frame.scaleY;
    // Covering and texel-per-pixel quads look the same blended and smoothed, so they share batches
    // with quads that are not (a batch is blended or smoothed when any of its quads needs it).
    const Rect bounds = quadBounds(corners);
    const SDL_FRect box{bounds.minX() * scaleX, height - bounds.maxY() * scaleY, bounds.size.width * scaleX,
                        bounds.size.height * scaleY};
    if (frame.texture)
        widenCanvasInk(frame, box);
    SDL_Vertex* out = m_batcher.add(sdl, mode, covers, sharp, box);
    for (int k = 0; k < 4; ++k) {
        const Vertex& c = corners[k];
        out[k].position = {c.x * scaleX, height - c.y * scaleY};
        out[k].color = std::bit_cast<SDL_Color>(c.color);
        out[k].tex_coord = {c.u, c.v};
    }
    if (magenta || premultiply)
        for (int k = 0; k < 4; ++k) {
            SDL_Color& colour = out[k].color;
            if (magenta)
                colour = SDL_Color{255, 0, 255, colour.a};
            if (premultiply) {
                colour.r = static_cast<Uint8>(colour.r * colour.a / 255);
                colour.g = static_cast<Uint8>(colour.g * colour.a / 255);
                colour.b = static_cast<Uint8>(colour.b * colour.a / 255);
            }
        }
    ++m_stats.quads;
}

void SdlRenderer::widenCanvasInk(const TargetFrame& frame, const SDL_FRect& box) {
    // A pixel of margin each side: smoothing reaches half a texel past a quad's edge.
    float x0 = std::floor(box.x) - 1, y0 = std::floor(box.y) - 1;
    float x1 = std::ceil(box.x + box.w) + 1, y1 = std::ceil(box.y + box.h) + 1;
    if (!frame.clips.empty()) {
        const ClipState& c = frame.clips.back();
        x0 = std::max(x0, static_cast<float>(c.x));
        y0 = std::max(y0, static_cast<float>(c.y));
        x1 = std::min(x1, static_cast<float>(c.x + c.w));
        y1 = std::min(y1, static_cast<float>(c.y + c.h));
    }
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, w);
    y1 = std::min(y1, h);
    if (x1 > x0 && y1 > y0 && w > 0 && h > 0)
        frame.texture->widenContent(Rect(x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h));
}

// Goes through drawQuad() without a texture, so culling, clips and batching apply to plain
// rectangles too.
void SdlRenderer::fillRect(const Rect& rect, Color4B color, BlendFunc blend) {
    const Vertex corners[4] = {{rect.minX(), rect.minY(), 0, 1, color},
                               {rect.maxX(), rect.minY(), 1, 1, color},
                               {rect.minX(), rect.maxY(), 0, 0, color},
                               {rect.maxX(), rect.maxY(), 1, 0, color}};
    drawQuad(nullptr, corners, blend);
}

int SdlRenderer::blendModeFor(BlendFunc blend) {
    m_lastBlend = blend; // quads come in long runs of one blend: drawQuad asks only when it changes
    const std::uint32_t key = (static_cast<std::uint32_t>(blend.src) << 16) | static_cast<std::uint32_t>(blend.dst);
    for (const auto& [k, mode] : m_blendCache)
        if (k == key)
            return m_lastBlendMode = mode;
    const SDL_BlendFactor src = toSdl(blend.src);
    const SDL_BlendFactor dst = toSdl(blend.dst);
    // Alpha takes the colour factors, except that a source weighted by its own alpha adds its alpha once:
    // otherwise a half-transparent sprite drawn over an opaque canvas would punch a hole in a saved photo.
    const SDL_BlendFactor srcAlpha = src == SDL_BLENDFACTOR_SRC_ALPHA ? SDL_BLENDFACTOR_ONE : src;
    SDL_BlendMode mode = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, srcAlpha, dst,
                                                    SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(m_renderer, mode) != 0) {
        ve::log("SdlRenderer: blend 0x%x/0x%x not supported by %s, using alpha blending",
                static_cast<unsigned>(blend.src), static_cast<unsigned>(blend.dst), m_driverName.c_str());
        mode = SDL_BLENDMODE_BLEND;
    }
    m_blendCache.emplace_back(key, static_cast<int>(mode));
    return m_lastBlendMode = static_cast<int>(mode);
}

// Makes a canvas the current target. It starts with no clips of its own, so clips set on the outer
// target do not cut what is drawn inside. The frame keeps a pointer to the texture, which must
// therefore outlive the matching popTarget().
bool SdlRenderer::pushTarget(Texture& target) {
    if (!target.isRenderTarget()) {
        ve::log("SdlRenderer: %s is not a canvas", target.name().c_str());
        return false;
    }
    bool magenta = false;
    SDL_Texture* sdl = bind(&target, magenta);
    if (!sdl)
        return false;
    // Quads still waiting were meant for the outer target and must be sent before SDL's target
    // changes.
    flush();
    TargetFrame frame;
    frame.texture = &target;
    frame.sdl = sdl;
    SDL_QueryTexture(sdl, nullptr, nullptr, &frame.width, &frame.height);
    m_targets.push_back(std::move(frame));
    applyTarget();
    return true;
}

bool SdlRenderer::popTarget(Texture& target) {
    // The window's frame at the bottom is never popped, and canvases close in the reverse of the
    // order they were opened.
    if (m_targets.size() < 2 || m_targets.back().texture != &target) {
        ve::log("SdlRenderer: canvas %s closed but it is not the one open", target.name().c_str());
        return false;
    }
    // The last quads have to reach this canvas before the target moves back to the outer one.
    flush();
    m_targets.pop_back();
    applyTarget();
    target.markContentChanged();
    return true;
}

std::size_t SdlRenderer::textureBytes() const {
    std::size_t bytes = 0;
    for (const SpareCanvas& spare : m_spareCanvases)
        bytes += static_cast<std::size_t>(spare.width) * static_cast<std::size_t>(spare.height) * 4;
    for (const GpuTexture* gpu : m_gpuTextures)
        for (SDL_Texture* sdl : {gpu->sdl, gpu->premultiplied}) {
            int w = 0, h = 0;
            if (sdl && SDL_QueryTexture(sdl, nullptr, nullptr, &w, &h) == 0)
                bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        }
    return bytes;
}

bool SdlRenderer::isCurrentTarget(const Texture& target) const {
    return m_targets.back().texture == &target;
}

void SdlRenderer::applyTarget() {
    const TargetFrame& frame = m_targets.back();
    if (m_finishBeforeSwitch) {
        SDL_RenderFlush(m_renderer);
        m_finishBeforeSwitch();
    }
    SDL_SetRenderTarget(m_renderer, frame.sdl);
    const SDL_Rect viewport{frame.viewportX, frame.viewportY, frame.width, frame.height};
    SDL_RenderSetViewport(m_renderer, frame.sdl ? nullptr : &viewport);
    applyClip();
}

void SdlRenderer::applyClip() {
    const TargetFrame& frame = m_targets.back();
    if (frame.clips.empty() || frame.clips.back().empty) {
        SDL_RenderSetClipRect(m_renderer, nullptr); // an empty clip drops quads before they get here
        return;
    }
    const ClipState& c = frame.clips.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

// Takes a rectangle in design units and pushes its overlap with the target and the enclosing clip,
// so clips can only shrink as they nest. Needs one popClip() per call, on the same target.
void SdlRenderer::pushClip(const Rect& worldRect) {
    flush();
    TargetFrame& frame = m_targets.back();
    // Round the edges so that clips tiling the screen leave neither gaps nor overlaps.
    int x0 = static_cast<int>(std::lround(worldRect.minX() * frame.scaleX));
    // Clips meeting at pixel 10.4 both round that edge to 10, so one ends where the next begins.
    int x1 = static_cast<int>(std::lround(worldRect.maxX() * frame.scaleX));
    int y0 = static_cast<int>(std::lround(frame.height - worldRect.maxY() * frame.scaleY));
    int y1 = static_cast<int>(std::lround(frame.height - worldRect.minY() * frame.scaleY));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, frame.width);
    y1 = std::min(y1, frame.height);
    if (!frame.clips.empty()) {
        const ClipState& outer = frame.clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    ClipState clip{x0, y0, x1 - x0, y1 - y0, false};
    // An empty clip is pushed as well, to keep pushes and pops paired. Its flag passes to clips
    // inside it, and drawQuad() drops quads while it is set.
    clip.empty = clip.w <= 0 || clip.h <= 0 || (!frame.clips.empty() && frame.clips.back().empty);
    frame.clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    TargetFrame& frame = m_targets.back();
    if (frame.clips.empty()) {
        ve::log("SdlRenderer: popClip without pushClip");
        return;
    }
    // Quads queued so far were drawn under this clip and must go out before it is lifted.
    flush();
    frame.clips.pop_back();
    applyClip();
}

// Counts x and y in SDL's way, from the top-left in target pixels, unlike the drawing methods,
// whose y grows upwards.
Color4B SdlRenderer::readPixel(int x, int y) {
    flush();
    applyTarget();
    std::uint8_t p[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_RGBA32, p, 4) != 0)
        ve::log("SdlRenderer: cannot read a pixel: %s", SDL_GetError());
    return {p[0], p[1], p[2], p[3]};
}

Image SdlRenderer::readPixels() {
    flush();
    applyTarget(); // present() may have left the window current instead of the retained picture
    const TargetFrame& frame = m_targets.back();
    // Takes the frame's size: the letterbox for the window, the full canvas otherwise. Rows are
    // tightly packed, hence the pitch of width * 4.
    Image image(frame.width, frame.height);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), frame.width * 4) != 0) {
        ve::log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
        return Image();
    }
    return image;
}

// Saves whatever target is current, so an open canvas is what ends up in the file.
bool SdlRenderer::saveScreenshot(const std::string& path, ImageFormat format) {
    Image image = readPixels();
    if (image.empty())
        return false;
    return ImageFile::save(image, path, format);
}

} // namespace ve
