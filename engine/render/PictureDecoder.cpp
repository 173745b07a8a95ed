#include "engine/render/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ve {

PictureDecoder::PictureDecoder() {
    for (int i = 0; i < kThreads; ++i)
        m_workers.emplace_back([this] { run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    for (Decoded& picture : m_finished)
        if (picture.surface)
            SDL_FreeSurface(picture.surface);
    for (SDL_Surface* surface : m_toFree)
        SDL_FreeSurface(surface);
}

void PictureDecoder::request(std::uint64_t serial, std::string path) {
    {
        std::lock_guard lock(m_mutex);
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
    for (const Decoded& picture : finished)
        m_requested.erase(picture.serial);
    return finished;
}

std::optional<PictureDecoder::Decoded> PictureDecoder::claim(std::uint64_t serial) {
    std::unique_lock lock(m_mutex);
    if (!m_requested.count(serial))
        return std::nullopt;
    auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [serial](const Job& job) { return job.serial == serial; });
    if (queued != m_jobs.end() && queued != m_jobs.begin()) {
        Job job = std::move(*queued); // next in line: it is needed now
        m_jobs.erase(queued);
        m_jobs.push_front(std::move(job));
    }
    auto finished = m_finished.end();
    m_done.wait(lock, [&] {
        finished = std::find_if(m_finished.begin(), m_finished.end(), [serial](const Decoded& d) { return d.serial == serial; });
        return finished != m_finished.end() || m_stopping;
    });
    if (finished == m_finished.end())
        return std::nullopt;
    Decoded picture = *finished;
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
            continue;
        }
        Decoded picture;
        picture.serial = job.serial;
        picture.surface = job.path.empty() ? nullptr : IMG_Load(job.path.c_str());
        if (picture.surface)
            picture.content = measure(picture.surface);
        {
            std::lock_guard lock(m_mutex);
            m_finished.push_back(picture);
        }
        m_done.notify_all();
    }
}

PictureDecoder::Content PictureDecoder::measure(SDL_Surface* surface) {
    Content content;
    if (!surface->format->Amask) {
        content = {true, Rect(0, 0, 1, 1), true};
        return content;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return content;
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8 alpha = row[x * 4 + 3];
            if (alpha != 255)
                opaque = false;
            if (alpha == 0)
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const float w = static_cast<float>(rgba->w), h = static_cast<float>(rgba->h);
    SDL_FreeSurface(rgba);
    if (x1 < 0) {
        content = {true, Rect(), false}; // nothing to draw at all
        return content;
    }
    // A texel of margin each side keeps linear filtering at the edge of the ink as it was.
    const float left = std::max(0, x0 - 1) / w, top = std::max(0, y0 - 1) / h;
    const float right = std::min(w, x1 + 2.0f) / w, bottom = std::min(h, y1 + 2.0f) / h;
    content = {true, Rect(left, top, right - left, bottom - top), opaque};
    return content;
}

} // namespace ve
