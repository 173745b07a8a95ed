#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/InkMap.h"

struct SDL_Surface;

namespace ve {

// Reads picture files on worker threads, so the pictures of a screen that is about to show can be
// decoded while a fade runs without stalling its frames. It never touches a texture or the GPU: the
// renderer hands it paths and uploads what comes back on the main thread.
class PictureDecoder {
public:
    // The part of a picture a surface holds: the box round its ink (with the ink map's texel of
    // margin), or all of it when `fullWidth` is 0. In the picture's own texels, y down.
    struct Crop {
        int x = 0, y = 0, width = 0, height = 0;
        int fullWidth = 0, fullHeight = 0;
        bool cropped() const { return fullWidth > 0; }
    };

    struct Decoded {
        std::uint64_t serial = 0; // the texture's
        SDL_Surface* surface = nullptr; // as read from the file, cut to `crop`; null when it could not be read
        InkMap content;
        Crop crop;
        bool waitedFor = false; // claimed before it was read
    };

    // One worker: more read a screen's pictures sooner but keep about 10 MiB more resident (their
    // malloc arenas), measured on the screen bench.
    static constexpr int kThreads = 1;

    // `crop`: hand over only the box round each picture's ink (see cropToInk).
    explicit PictureDecoder(bool crop = true);
    ~PictureDecoder(); // waits for the pictures being read, frees what nobody took
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues a file once per serial until its result is taken.
    void request(std::uint64_t serial, std::string path);
    bool requested(std::uint64_t serial) const;
    // The pictures read so far; the caller owns their surfaces.
    std::vector<Decoded> takeFinished();
    // One picture needed now: its result, read next if it is still queued and waited for; nothing
    // when it was never asked for.
    std::optional<Decoded> claim(std::uint64_t serial);

    // Hands a surface that came from here back to be freed on a worker: what the workers allocate
    // stays in their own malloc arenas, which they give back to the system once they are idle.
    void release(SDL_Surface* surface);

    // Read once when a picture is loaded, on whichever thread loads it.
    static InkMap measure(SDL_Surface* surface);
    // The surface in the layout the renderer uploads without converting (the given one, or a
    // converted copy that replaces it).
    static SDL_Surface* readyToUpload(SDL_Surface* surface);
    // The box round the ink of a 32-bit picture, copied out, when that leaves out at least an
    // eighth of it: the rest is never drawn, and the largest pictures are mostly empty (a wing of
    // 1000 x 860 has ink on a quarter). Anything else comes back as it was, with `crop` whole.
    static SDL_Surface* cropToInk(SDL_Surface* surface, const InkMap& ink, Crop& crop);
    // The same box cut out of another copy of the picture (its colour-weighted twin).
    static SDL_Surface* cropTo(SDL_Surface* surface, const Crop& crop);

private:
    struct Job {
        std::uint64_t serial;
        std::string path;
    };
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or stop
    std::condition_variable m_done; // a picture was read
    std::deque<Job> m_jobs;
    std::vector<Decoded> m_finished;
    std::vector<SDL_Surface*> m_toFree;
    std::unordered_set<std::uint64_t> m_requested; // queued, being read or finished and not taken
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
    bool m_crop;
};

} // namespace ve
