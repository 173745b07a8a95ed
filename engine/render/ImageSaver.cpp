/*
 * Pictures wait in a queue that one worker thread empties, and each result returns through a
 * future. save() queues under the mutex, while run() writes with it released, so a caller never
 * waits for the disk.
 */
#include "engine/render/ImageSaver.h"

#include <utility>

#include "engine/render/ImageFile.h"

namespace ve {

ImageSaver& ImageSaver::instance() {
    static ImageSaver saver;
    return saver;
}

ImageSaver::~ImageSaver() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

std::future<ImageSaver::Saved> ImageSaver::save(Image image, std::string path, ImageFormat format) {
    std::future<Saved> result;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(image), std::move(path), format, {}});
        // Taken before the lock is released, because the worker may then move the job out at once.
        result = m_jobs.back().done.get_future();
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    return result;
}

void ImageSaver::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Tests the queue, not m_stopping: with two jobs left at stop, both are written first.
        if (m_jobs.empty())
            return; // stopping, and everything asked for is written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        Saved saved;
        saved.written = ImageFile::save(job.image, job.path, job.format);
        saved.image = std::move(job.image);
        job.done.set_value(std::move(saved));
        lock.lock();
    }
}

} // namespace ve
