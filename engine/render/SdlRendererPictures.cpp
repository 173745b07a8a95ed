// The renderer's pictures: read from files (on the decoder's worker or, failing that, when first
// drawn), uploaded within a frame's budget, canvases made and kept spare, and released.
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/render/SdlGpuTexture.h"

namespace ve {

SDL_Texture* SdlRenderer::bind(Texture* texture, bool& magenta) {
    if (texture->isPlaceholder()) {
        magenta = true;
        return nullptr;
    }
    auto* gpu = static_cast<GpuTexture*>(texture->backendHandle());
    if (!gpu || gpu->owner != this) {
        // Read or being read in the background: take that rather than read the file a second time.
        std::optional<Waiting> read;
        if (!gpu && m_decoder && m_decoding.count(texture->serial()))
            read = takeDecoded(texture->serial());
        gpu = read ? adopt(*read) : nullptr;
        if (!gpu) {
            m_decoding.erase(texture->serial());
            gpu = attach(*texture);
        }
    }
    else if (texture->pixels() && gpu->version != texture->pixelsVersion())
        loadInto(*gpu, *texture);
    if (gpu->failed) {
        magenta = true;
        return nullptr;
    }
    return gpu->sdl;
}

bool SdlRenderer::prepare(Texture& texture) {
    bool magenta = false;
    return bind(&texture, magenta) != nullptr;
}

SDL_Texture* SdlRenderer::sdlTextureFor(Texture& texture) {
    bool magenta = false;
    return bind(&texture, magenta);
}

SdlRenderer::GpuTexture* SdlRenderer::attach(Texture& texture) {
    if (!texture.isRenderTarget() && !texture.pixels()) {
        ++m_drawLoads;
        if (m_drawLoadObserver)
            m_drawLoadObserver(texture.name());
    }
    auto* gpu = new GpuTexture();
    gpu->owner = this;
    m_gpuTextures.insert(gpu);
    texture.setBackendHandle(gpu, &SdlRenderer::destroyHandle);
    loadInto(*gpu, texture);
    return gpu;
}

void SdlRenderer::destroyHandle(void* handle) {
    auto* gpu = static_cast<GpuTexture*>(handle);
    if (SdlRenderer* owner = gpu->owner) {
        owner->m_gpuTextures.erase(gpu);
        // Kept until the next frame begins, so quads already queued with it still find it. A canvas
        // taken up again before then is drawn over only after what is queued (loadInto flushes).
        if (gpu->sdl && !(gpu->canvas && owner->keepSpareCanvas(gpu->sdl)))
            owner->m_retiring.push_back(gpu->sdl);
        if (gpu->premultiplied)
            owner->m_retiring.push_back(gpu->premultiplied);
    }
    delete gpu;
}

void SdlRenderer::setSpareCanvasSeconds(double seconds) {
    m_spareCanvasSeconds = seconds;
    retireSome();
}

bool SdlRenderer::keepSpareCanvas(SDL_Texture* sdl) {
    if (m_spareCanvasSeconds <= 0 || m_spareCanvases.size() >= kMaxSpareCanvases)
        return false;
    SpareCanvas spare{sdl, 0, 0, std::chrono::steady_clock::now()};
    if (SDL_QueryTexture(sdl, nullptr, nullptr, &spare.width, &spare.height) != 0)
        return false;
    m_spareCanvases.push_back(spare);
    return true;
}

SDL_Texture* SdlRenderer::takeSpareCanvas(int width, int height) {
    auto spare = std::find_if(m_spareCanvases.begin(), m_spareCanvases.end(), [&](const SpareCanvas& s) {
        return s.width == width && s.height == height;
    });
    if (spare == m_spareCanvases.end())
        return nullptr;
    SDL_Texture* sdl = spare->sdl;
    m_spareCanvases.erase(spare);
    return sdl;
}

void SdlRenderer::retireSome() {
    const auto now = std::chrono::steady_clock::now();
    for (auto spare = m_spareCanvases.begin(); spare != m_spareCanvases.end();) {
        if (std::chrono::duration<double>(now - spare->since).count() >= m_spareCanvasSeconds) {
            m_retiring.push_back(spare->sdl);
            spare = m_spareCanvases.erase(spare);
        } else {
            ++spare;
        }
    }
    if (m_retiring.empty())
        return;
    m_sizeOf = {}; // a new texture may come at a freed one's address
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    while (done < m_retiring.size()) {
        SDL_DestroyTexture(m_retiring[done++]);
        if (std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() >= kRetireMicros)
            break;
    }
    // No malloc_trim here: it cost 1-2 ms a screen change and changed nothing on the screen bench's
    // rounds (the decoder's worker trims when it goes idle).
    m_retiring.erase(m_retiring.begin(), m_retiring.begin() + static_cast<std::ptrdiff_t>(done));
}

bool SdlRenderer::loadInto(GpuTexture& gpu, Texture& texture, bool crop) {
    flush(); // queued quads must see the old pixels
    m_sizeOf = {};
    gpu.failed = false;
    destroySdlTexture(gpu.premultiplied); // remade from the new pixels when next asked for

    gpu.crop = {};
    if (texture.isRenderTarget()) {
        const int w = static_cast<int>(texture.size().width), h = static_cast<int>(texture.size().height);
        destroySdlTexture(gpu.sdl);
        gpu.canvas = true;
        if (w > 0 && h > 0)
            gpu.sdl = takeSpareCanvas(w, h);
        const bool spare = gpu.sdl != nullptr;
        if (!spare && w > 0 && h > 0)
            gpu.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!gpu.sdl) {
            ve::log("SdlRenderer: cannot make canvas %s of %d x %d: %s", texture.name().c_str(), w, h, SDL_GetError());
            gpu.failed = true;
            return false;
        }
        // A new target's contents are undefined, and a spare one holds its last canvas: start transparent.
        SDL_SetRenderTarget(m_renderer, gpu.sdl);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        texture.resetContent(false);
        applyTarget();
        // SDL's GL renderer binds a texture to set its filter without forgetting which one it had
        // bound, so the next draw of that one would sample this canvas instead. Only just made or
        // written textures are safe to set here; a spare's filter is set when it is drawn.
        if (spare)
            return true;
    } else if (const auto& pixels = texture.pixels()) {
        gpu.version = texture.pixelsVersion();
        if (pixels->empty()) {
            gpu.failed = true;
            return false;
        }
        int w = 0, h = 0;
        if (gpu.sdl)
            SDL_QueryTexture(gpu.sdl, nullptr, nullptr, &w, &h);
        if (!gpu.sdl || w != pixels->width || h != pixels->height) {
            destroySdlTexture(gpu.sdl);
            gpu.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels->width,
                                        pixels->height);
        }
        if (!gpu.sdl || SDL_UpdateTexture(gpu.sdl, nullptr, pixels->rgba.data(), pixels->width * 4) != 0) {
            ve::log("SdlRenderer: cannot upload %s: %s", texture.name().c_str(), SDL_GetError());
            destroySdlTexture(gpu.sdl);
            gpu.failed = true;
            return false;
        }
    } else {
        const std::string path = pathFor(texture);
        SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
        if (surface) {
            destroySdlTexture(gpu.sdl);
            const Size whole(static_cast<float>(surface->w), static_cast<float>(surface->h));
            InkMap ink = PictureDecoder::measure(surface);
            if (crop && m_cropsPictures)
                surface = PictureDecoder::cropToInk(surface, ink, gpu.crop);
            if (ink.known)
                texture.setContent(std::move(ink));
            gpu.sdl = SDL_CreateTextureFromSurface(m_renderer, surface);
            if (gpu.sdl && (texture.size().width <= 0 || texture.size().height <= 0))
                texture.setSize(whole);
            SDL_FreeSurface(surface);
        }
        if (!gpu.sdl) {
            if (m_reportedMissing.insert(texture.name()).second)
                ve::log("SdlRenderer: cannot load picture %s (%s): %s; drawing it magenta", texture.name().c_str(),
                        path.c_str(), IMG_GetError());
            gpu.failed = true;
            return false;
        }
    }
    SDL_SetTextureScaleMode(gpu.sdl, SDL_ScaleModeLinear);
    return true;
}

SDL_Texture* SdlRenderer::loadWhole(GpuTexture& gpu, Texture& texture) {
    ++m_drawLoads; // read again on the main thread
    return loadInto(gpu, texture, false) ? gpu.sdl : nullptr;
}

void SdlRenderer::loadInBackground(Texture& texture) {
    if (texture.backendHandle() || texture.isPlaceholder() || texture.isRenderTarget() || texture.pixels())
        return;
    if (!m_decoder)
        m_decoder = std::make_unique<PictureDecoder>(m_cropsPictures);
    if (m_decoding.count(texture.serial()))
        return;
    m_decoding.emplace(texture.serial(), RefPtr<Texture>(&texture));
    m_decoder->request(texture.serial(), pathFor(texture));
}

void SdlRenderer::adoptDecoded(std::chrono::steady_clock::time_point deadline) {
    if (!m_decoder)
        return;
    for (PictureDecoder::Decoded& picture : m_decoder->takeFinished())
        m_decoded.push_back({picture});
    // An upload that would run past the deadline waits for a frame where it goes first, and a big
    // picture goes up a step at a time: its texture made, then bands of rows that fit what is left of
    // the frame's budget. No frame pays for a screen-sized picture at once.
    std::vector<Waiting> later;
    bool uploaded = false;
    for (Waiting& waiting : m_decoded) {
        SDL_Surface* surface = waiting.picture.surface;
        const double texels = surface ? static_cast<double>(surface->w) * surface->h : 0;
        const bool banded = surface && texels > kBandTexels;
        bool done = false;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            const double left = std::chrono::duration<double, std::micro>(deadline - start).count();
            if (left <= 0)
                break;
            const bool making = !waiting.started;
            const double bandTexels = std::clamp(left / m_uploadMicrosPerTexel, kMinBandTexels, kBandTexels);
            const int bandRows = banded ? std::max(1, static_cast<int>(bandTexels / surface->w)) : 0;
            const double step = banded ? static_cast<double>(bandRows) * surface->w : texels;
            const double predicted = banded && making ? texels * m_createMicrosPerTexel
                                                      : step * m_uploadMicrosPerTexel +
                                                            (making ? texels * m_createMicrosPerTexel : 0);
            if (uploaded && predicted > left)
                break;
            uploaded = true;
            if (banded && making) {
                if (!startUpload(waiting)) {
                    adopt(waiting); // uploaded whole, as before
                    done = true;
                }
                continue;
            }
            // A band went up, or the picture went up whole (small, or in a layout that is converted).
            const bool band = banded && uploadRows(waiting, bandRows);
            done = !band || waiting.rows >= surface->h;
            if (done)
                adopt(waiting);
            // Learnt from bands only: a whole upload also makes its texture, and small ones cost
            // their fixed overhead rather than their texels.
            if (band && step >= kTexelsToLearnFrom) {
                const double took =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                m_uploadMicrosPerTexel = 0.7 * m_uploadMicrosPerTexel + 0.3 * took / step;
            }
        }
        if (!done)
            later.push_back(waiting);
    }
    m_decoded = std::move(later);
}

double SdlRenderer::pendingUploadMicros() const {
    double micros = 0;
    for (const auto& [serial, texture] : m_decoding) {
        const double texels = static_cast<double>(texture->size().width) * texture->size().height;
        micros += texels * (m_uploadMicrosPerTexel + m_createMicrosPerTexel);
    }
    // Those already begun cost only what is left of them.
    for (const Waiting& waiting : m_decoded)
        if (waiting.started && waiting.picture.surface)
            micros -= static_cast<double>(waiting.rows) * waiting.picture.surface->w * m_uploadMicrosPerTexel +
                      static_cast<double>(waiting.picture.surface->w) * waiting.picture.surface->h *
                          m_createMicrosPerTexel;
    return std::max(0.0, micros);
}

bool SdlRenderer::startUpload(Waiting& waiting) {
    SDL_Surface* surface = waiting.picture.surface;
    const Uint32 format = surface->format->format;
    // Only layouts the renderer takes as they are; anything else is converted whole, as before.
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const auto start = std::chrono::steady_clock::now();
    waiting.started = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!waiting.started)
        return false;
    const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    m_createMicrosPerTexel = 0.7 * m_createMicrosPerTexel + 0.3 * took / (static_cast<double>(surface->w) * surface->h);
    return true;
}

bool SdlRenderer::uploadRows(Waiting& waiting, int rows) {
    SDL_Surface* surface = waiting.picture.surface;
    if (!waiting.started && !startUpload(waiting))
        return false;
    const int count = rows <= 0 ? surface->h - waiting.rows : std::min(rows, surface->h - waiting.rows);
    const SDL_Rect band{0, waiting.rows, surface->w, count};
    if (SDL_UpdateTexture(waiting.started, &band, static_cast<const Uint8*>(surface->pixels) + waiting.rows * surface->pitch,
                          surface->pitch) != 0) {
        SDL_DestroyTexture(waiting.started);
        waiting.started = nullptr;
        waiting.rows = 0;
        return false;
    }
    waiting.rows += count;
    return true;
}

std::optional<SdlRenderer::Waiting> SdlRenderer::takeDecoded(std::uint64_t serial) {
    // Taken from the worker already, its upload left for a later frame's budget.
    auto waiting = std::find_if(m_decoded.begin(), m_decoded.end(),
                                [serial](const Waiting& w) { return w.picture.serial == serial; });
    if (waiting == m_decoded.end()) {
        std::optional<PictureDecoder::Decoded> claimed = m_decoder->claim(serial);
        if (claimed && claimed->waitedFor) {
            ++m_waitedLoads;
            if (auto texture = m_decoding.find(serial); m_drawLoadObserver && texture != m_decoding.end())
                m_drawLoadObserver(texture->second->name() + " (waited for)");
        }
        return claimed ? std::optional<Waiting>(Waiting{*claimed}) : std::nullopt;
    }
    Waiting taken = *waiting;
    m_decoded.erase(waiting);
    return taken;
}

SdlRenderer::GpuTexture* SdlRenderer::adopt(Waiting& waiting) {
    PictureDecoder::Decoded& picture = waiting.picture;
    auto found = m_decoding.find(picture.serial);
    RefPtr<Texture> texture = found != m_decoding.end() ? found->second : nullptr;
    if (found != m_decoding.end())
        m_decoding.erase(found);
    GpuTexture* gpu = nullptr;
    // Drawn (and so loaded) meanwhile, or unreadable: the drawing path loads it and says why.
    if (texture && picture.surface && !texture->backendHandle()) {
        gpu = new GpuTexture();
        gpu->owner = this;
        m_gpuTextures.insert(gpu);
        texture->setBackendHandle(gpu, &SdlRenderer::destroyHandle);
        if (picture.content.known)
            texture->setContent(std::move(picture.content));
        // Part uploaded already (needed before its last band was due): the rest goes up now.
        SDL_Texture* made = nullptr;
        if (waiting.started && (waiting.rows >= picture.surface->h || uploadRows(waiting, 0)))
            std::swap(made, waiting.started);
        gpu->crop = picture.crop;
        useSurface(*gpu, *texture, picture.surface, made);
        ++m_backgroundLoads;
    } else if (texture && !picture.surface && !texture->backendHandle()) {
        gpu = attach(*texture); // unreadable: logged and marked once, not asked for again each frame
    }
    if (waiting.started)
        SDL_DestroyTexture(waiting.started);
    waiting.started = nullptr;
    m_decoder->release(picture.surface);
    picture.surface = nullptr;
    return gpu;
}

bool SdlRenderer::useSurface(GpuTexture& gpu, Texture& texture, SDL_Surface* surface, SDL_Texture* made) {
    destroySdlTexture(gpu.sdl);
    gpu.failed = false;
    gpu.sdl = made ? made : SDL_CreateTextureFromSurface(m_renderer, surface);
    if (!gpu.sdl) {
        ve::log("SdlRenderer: cannot upload %s: %s", texture.name().c_str(), SDL_GetError());
        gpu.failed = true;
        return false;
    }
    if (texture.size().width <= 0 || texture.size().height <= 0)
        texture.setSize(gpu.crop.cropped() ? Size(static_cast<float>(gpu.crop.fullWidth), static_cast<float>(gpu.crop.fullHeight))
                                           : Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    SDL_SetTextureScaleMode(gpu.sdl, SDL_ScaleModeLinear);
    return true;
}

std::string SdlRenderer::pathFor(const Texture& texture) const {
    const auto& cacheResolver = TextureCache::instance().pathResolver();
    return m_resolver ? m_resolver(texture.name()) : cacheResolver ? cacheResolver(texture.name()) : texture.name();
}

SDL_Texture* SdlRenderer::premultipliedFor(GpuTexture& gpu, Texture& texture) {
    if (gpu.premultiplied)
        return gpu.premultiplied;
    SDL_Surface* rgba = nullptr;
    if (const auto& pixels = texture.pixels()) {
        rgba = SDL_CreateRGBSurfaceWithFormat(0, pixels->width, pixels->height, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba)
            for (int y = 0; y < pixels->height; ++y)
                std::memcpy(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, pixels->pixel(0, y),
                            static_cast<std::size_t>(pixels->width) * 4);
    } else if (SDL_Surface* loaded = IMG_Load(pathFor(texture).c_str())) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Cut as its plain twin was, so one set of texture coordinates serves both.
        SDL_Surface* cut = gpu.crop.cropped() ? PictureDecoder::cropTo(rgba, gpu.crop) : rgba;
        if (cut == rgba && gpu.crop.cropped()) {
            SDL_FreeSurface(rgba);
            rgba = nullptr;
        } else if (cut != rgba) {
            SDL_FreeSurface(rgba);
            rgba = cut;
        }
    }
    if (rgba) {
        for (int y = 0; y < rgba->h; ++y) {
            Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x, p += 4)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<Uint8>((p[c] * p[3] + 127) / 255);
        }
        gpu.premultiplied = SDL_CreateTextureFromSurface(m_renderer, rgba);
        SDL_FreeSurface(rgba);
    }
    if (!gpu.premultiplied) {
        ve::log("SdlRenderer: cannot premultiply %s: %s; erasing with it as it is", texture.name().c_str(),
                SDL_GetError());
        return gpu.sdl;
    }
    SDL_SetTextureScaleMode(gpu.premultiplied, SDL_ScaleModeLinear);
    return gpu.premultiplied;
}

} // namespace ve
