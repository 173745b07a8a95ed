/*
 * Walks the asset folders on a worker thread and collects picture sizes keyed by path relative to
 * the folder. The worker fills a batch of its own and moves it into the shared map under the
 * mutex, so lookups can run meanwhile and see a growing set.
 */
#include "engine/platform/PictureSizes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_set>

#include "engine/core/ImageInfo.h"

namespace ve {
namespace {

bool isPictureName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

} // namespace

PictureSizes::PictureSizes(std::vector<std::string> folders) : m_folders(std::move(folders)) {
    m_worker = std::thread([this] { readAll(); });
}

PictureSizes::~PictureSizes() {
    // The worker looks at this flag at every directory entry, so the join waits for little more
    // than one header read; sizes still in its batch are dropped.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<Size> PictureSizes::find(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_sizes.find(name);
    if (it == m_sizes.end())
        return std::nullopt;
    return it->second;
}

void PictureSizes::waitUntilRead() {
    if (m_worker.joinable())
        m_worker.join();
}

void PictureSizes::readAll() {
    namespace fs = std::filesystem;
    std::unordered_set<std::string> seen; // names an earlier folder holds, found or not
    std::vector<std::pair<std::string, Size>> batch;
    auto handOver = [&] {
        std::lock_guard lock(m_mutex);
        for (auto& [name, size] : batch)
            m_sizes.emplace(std::move(name), size);
        batch.clear();
    };
    for (const std::string& folder : m_folders) {
        std::error_code ec;
        // An error opening or walking a folder ends this loop only; the next folder is still read.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (m_stop)
                return;
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || !isPictureName(it->path()))
                continue;
            // The key has forward slashes on every platform: assets/ui/a.png under assets becomes
            // ui/a.png.
            std::string name = it->path().lexically_relative(folder).generic_string();
            if (!seen.insert(name).second)
                continue;
            if (std::optional<Size> size = ImageInfo::readSize(it->path().string()))
                batch.emplace_back(std::move(name), *size);
            if (batch.size() >= 64) // a screen being built may already want these
                handOver();
        }
    }
    handOver();
}

} // namespace ve
