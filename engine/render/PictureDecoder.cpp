/*
 * Worker threads take paths from a queue, load each picture, measure its ink, widen and crop it,
 * and leave the result in m_finished. A caller asks early with request(), then collects whatever
 * is ready with takeFinished() or waits for one picture with claim(). m_mutex guards the queues,
 * m_requested and the stop flag, while loading, converting and freeing run outside it. A serial
 * stays in m_requested until its result is taken, so it isn't queued twice meanwhile. Whoever
 * takes a surface owns it and can pass it to release().
 */
#include "engine/render/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ve {

PictureDecoder::PictureDecoder(bool crop) : m_crop(crop) {
    for (int i = 0; i < kThreads; ++i)
        m_workers.emplace_back([this] { run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Queued pictures are dropped unread, so the join below waits only for work already
        // started.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    // No lock is needed from here on, since the workers that shared these lists have been joined.
    for (Decoded& picture : m_finished)
        if (picture.surface)
            SDL_FreeSurface(picture.surface);
    for (SDL_Surface* surface : m_toFree)
        SDL_FreeSurface(surface);
}

void PictureDecoder::request(std::uint64_t serial, std::string path) {
    {
        std::lock_guard lock(m_mutex);
        // insert() reports false for a serial still queued, being read or not yet taken, and the
        // repeated request ends here.
        if (!m_requested.insert(serial).second)
            return;
        m_jobs.push_back({serial, std::move(path)});
    }
    m_wake.notify_one();
}

bool PictureDecoder::requested(std::uint64_t serial) const {
    std::lock_guard lock(m_mutex);
    return m_requested.count(serial) > 0;
}

std::vector<PictureDecoder::Decoded> PictureDecoder::takeFinished() {
    std::lock_guard lock(m_mutex);
    std::vector<Decoded> finished;
    finished.swap(m_finished);
    // Forgetting the serials lets the same pictures be requested again later.
    for (const Decoded& picture : finished)
        m_requested.erase(picture.serial);
    return finished;
}

std::optional<PictureDecoder::Decoded> PictureDecoder::claim(std::uint64_t serial) {
    std::unique_lock lock(m_mutex);
    if (!m_requested.count(serial))
        return std::nullopt;
    auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [serial](const Job& job) { return job.serial == serial; });
    // With serials 5, 6, 7 queued, claim(7) makes the order 7, 5, 6. The job is moved out and
    // erased before push_front, which invalidates deque iterators.
    if (queued != m_jobs.end() && queued != m_jobs.begin()) {
        Job job = std::move(*queued); // next in line: it is needed now
        m_jobs.erase(queued);
        m_jobs.push_front(std::move(job));
    }
    auto finished = m_finished.end();
    bool waited = false;
    // The condition is tested once before any blocking, so `waited` stays false for a picture that
    // was already finished. The search is repeated at every wake because m_finished can change
    // while the lock is released.
    m_done.wait(lock, [&] {
        finished = std::find_if(m_finished.begin(), m_finished.end(), [serial](const Decoded& d) { return d.serial == serial; });
        const bool ready = finished != m_finished.end() || m_stopping;
        waited = waited || !ready;
        return ready;
    });
    if (finished == m_finished.end())
        return std::nullopt;
    Decoded picture = *finished;
    picture.waitedFor = waited;
    m_finished.erase(finished);
    m_requested.erase(serial);
    return picture;
}

void PictureDecoder::release(SDL_Surface* surface) {
    if (!surface)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_toFree.push_back(surface);
    }
    m_wake.notify_one();
}

void PictureDecoder::run() {
    for (;;) {
        Job job;
        std::vector<SDL_Surface*> toFree;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty() || !m_toFree.empty(); });
            if (m_stopping) {
                SDL_TLSCleanup(); // not SDL's own thread: its error text (a failed read) stays until told
                return;
            }
            // Surfaces to free go before the next picture, and the whole list is swapped out so
            // that freeing needs no lock. If it is empty, the wait above guarantees a job to take.
            toFree.swap(m_toFree);
            if (toFree.empty()) {
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
        }
        if (!toFree.empty()) {
            for (SDL_Surface* surface : toFree)
                SDL_FreeSurface(surface);
#ifdef __GLIBC__
            std::unique_lock lock(m_mutex);
            if (m_jobs.empty()) {
                lock.unlock();
                malloc_trim(0); // idle: the decoded pictures' pages go back to the system
            }
#endif
            // No job was taken in this round, so there is nothing to decode.
            continue;
        }
        Decoded picture;
        picture.serial = job.serial;
        // An empty path or a failed read still yields a result with a null surface, otherwise a
        // claim() on it would wait on.
        picture.surface = job.path.empty() ? nullptr : IMG_Load(job.path.c_str());
        if (picture.surface) {
            // Measured before the crop, which needs the ink box as fractions of the full picture.
            picture.content = measure(picture.surface);
            picture.surface = readyToUpload(picture.surface);
            if (m_crop)
                picture.surface = cropToInk(picture.surface, picture.content, picture.crop);
        }
        {
            std::lock_guard lock(m_mutex);
            m_finished.push_back(picture);
        }
        // Wakes every waiter, because the one woken alone might be waiting for another serial.
        m_done.notify_all();
    }
}

SDL_Surface* PictureDecoder::readyToUpload(SDL_Surface* surface) {
    // The renderer's textures have 32-bit texels: a 24-bit picture (most opaque backgrounds) would be
    // widened on the main thread as it is uploaded, into freshly faulted-in memory (about 2 ms for
    // a screen-sized one on software GL). Widened here, the upload is a plain copy.
    const Uint32 format = surface->format->format;
    if ((format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_BGR24) || SDL_HasColorKey(surface))
        return surface;
    SDL_Surface* wide = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    if (!wide)
        return surface;
    // The given surface is freed only once its replacement exists, so callers must go on with the
    // returned pointer alone.
    SDL_FreeSurface(surface);
    return wide;
}

SDL_Surface* PictureDecoder::cropToInk(SDL_Surface* surface, const InkMap& ink, Crop& crop) {
    crop = Crop();
    if (!surface || !ink.known || surface->format->BytesPerPixel != 4 || SDL_HasColorKey(surface))
        return surface;
    const int w = surface->w, h = surface->h;
    // The ink box was made of whole texels over the picture's size: rounding gives them back exactly.
    auto texel = [](float uv, int size) { return std::clamp(static_cast<int>(std::lround(uv * size)), 0, size); };
    const int x0 = texel(ink.uv.minX(), w), x1 = texel(ink.uv.maxX(), w);
    const int y0 = texel(ink.uv.minY(), h), y1 = texel(ink.uv.maxY(), h);
    const long long kept = static_cast<long long>(x1 - x0) * (y1 - y0), all = static_cast<long long>(w) * h;
    // A 100 x 100 picture with a 90 x 95 box keeps 8550 texels: 68400 against 70000, so it is cut.
    // A 90 x 98 box gives 70560 and stays whole.
    if (x1 <= x0 || y1 <= y0 || kept * 8 > all * 7)
        return surface;
    const Crop box{x0, y0, x1 - x0, y1 - y0, w, h};
    SDL_Surface* cut = cropTo(surface, box);
    // cropTo() returns its input when it can't cut, and freeing that would leave the caller a dead
    // pointer.
    if (cut == surface)
        return surface;
    SDL_FreeSurface(surface);
    // Set only after the copy succeeded, so `crop` always describes the surface returned.
    crop = box;
    return cut;
}

SDL_Surface* PictureDecoder::cropTo(SDL_Surface* surface, const Crop& crop) {
    // The box is in texels of the full picture, so it fits only a copy of exactly that size.
    // Unlike cropToInk(), this never frees its input.
    if (!surface || !crop.cropped() || surface->w != crop.fullWidth || surface->h != crop.fullHeight ||
        surface->format->BytesPerPixel != 4)
        return surface;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, crop.width, crop.height, 32, surface->format->format);
    if (!cut)
        return surface;
    const std::size_t rowBytes = static_cast<std::size_t>(crop.width) * 4;
    // Copied row by row because each surface has its own pitch, which can be more than width times
    // 4.
    for (int y = 0; y < crop.height; ++y)
        std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<std::ptrdiff_t>(y) * cut->pitch,
                    static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(crop.y + y) * surface->pitch +
                        static_cast<std::ptrdiff_t>(crop.x) * 4,
                    rowBytes);
    return cut;
}

InkMap PictureDecoder::measure(SDL_Surface* surface) {
    if (!surface->format->Amask) {
        InkMap ink;
        ink.known = ink.opaque = true;
        return ink;
    }
    // Most pictures come with alpha as their fourth byte already: read in place, not from a copy.
    const Uint32 format = surface->format->format;
    // The + 3 starts at the first pixel's alpha byte, and the step of 4 leads from one alpha to
    // the next.
    if ((format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_BGRA32) && !SDL_MUSTLOCK(surface))
        return InkMap::measure(static_cast<const Uint8*>(surface->pixels) + 3, surface->w, surface->h, surface->pitch, 4);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return {};
    InkMap ink = InkMap::measure(static_cast<const Uint8*>(rgba->pixels) + 3, rgba->w, rgba->h, rgba->pitch, 4);
    SDL_FreeSurface(rgba);
    return ink;
}

} // namespace ve
