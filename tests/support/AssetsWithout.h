#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"

// The built assets as links in a fresh folder, but for the named files: a game started on it finds
// everything else where it always is.
class AssetsWithout {
public:
    explicit AssetsWithout(std::vector<std::string> gone) {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(VELMORA_TEST_ASSET_DIR)) {
            const std::string name = entry.path().filename().string();
            if (std::find(gone.begin(), gone.end(), name) == gone.end())
                fs::create_symlink(entry.path(), fs::path(m_folder.path()) / name);
        }
    }

    const std::string& path() const { return m_folder.path(); }

private:
    TestFolder m_folder;
};
