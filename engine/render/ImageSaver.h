#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Image.h"
#include "engine/render/ImageFormat.h"

namespace ve {

// Encodes pictures and writes them to files on a worker thread: a screen-sized PNG and the disk's
// sync cost a frame three times over. Pictures are written in the order they were handed in, so
// of two saves to one file the later one is what stays.
class ImageSaver {
public:
    struct Saved {
        bool written = false; // complete on disk under its name
        Image image;          // the pixels handed in, given back
    };

    static ImageSaver& instance();

    ImageSaver() = default;
    ~ImageSaver(); // writes what is still queued: a photo asked for is never dropped at exit
    ImageSaver(const ImageSaver&) = delete;
    ImageSaver& operator=(const ImageSaver&) = delete;

    // Written as ImageFile::save writes it (beside the file, then renamed over it).
    std::future<Saved> save(Image image, std::string path, ImageFormat format = ImageFormat::PNG);

private:
    struct Job {
        Image image;
        std::string path;
        ImageFormat format;
        std::promise<Saved> done;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker; // started with the first save
};

} // namespace ve
