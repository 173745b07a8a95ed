#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

namespace ve {

// Pictures about to be shown (what an item in flight becomes when it lands): while they are held
// the window reads them ahead, so the frame that shows them does not stop to read them.
class PicturesAhead {
public:
    PicturesAhead() = default;
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
    ~PicturesAhead() { release(); }

    // Holds these (empty names skipped) instead of what was held.
    void hold(const std::vector<std::string>& names);
    void release();
    std::size_t count() const { return m_held.size(); }

private:
    std::vector<RefPtr<Texture>> m_held;
};

} // namespace ve
