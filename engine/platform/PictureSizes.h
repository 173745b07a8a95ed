#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {

// The pixel sizes of every picture in the asset folders, read from their headers on a worker thread
// as the game starts. Building a screen asks for 80-190 sizes, and reading those headers on the main
// thread cost 0.4-0.9 ms of the frame that builds a phase.
class PictureSizes {
public:
    // Starts reading every .png and .jpg under `folders`, a name taken from the first folder that
    // has it, as FileUtils finds it.
    explicit PictureSizes(std::vector<std::string> folders);
    ~PictureSizes();
    PictureSizes(const PictureSizes&) = delete;
    PictureSizes& operator=(const PictureSizes&) = delete;

    // The size of a picture read already; nothing when it has not been read (yet), is not in the
    // folders, or its header could not be read: the caller then reads it itself.
    std::optional<Size> find(const std::string& name) const;
    // The folders it reads, to tell whether they are still the ones searched.
    const std::vector<std::string>& folders() const { return m_folders; }
    // Blocks until every picture has been read (tests).
    void waitUntilRead();

private:
    void readAll();

    std::vector<std::string> m_folders;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Size> m_sizes;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

} // namespace ve
