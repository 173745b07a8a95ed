/*
 * Quads are collected in a short list of open batches and handed to m_emit oldest first. add()
 * picks or opens a batch and returns room for four vertices, which the caller fills before the
 * next add() or flush(), since either can move or clear them. Emptied batches go to m_spare for
 * reuse.
 */
#include "engine/render/QuadBatcher.h"

#include <algorithm>

namespace ve {

SDL_Vertex* QuadBatcher::add(SDL_Texture* texture, int mode, bool covers, bool sharp, const SDL_FRect& box) {
    const float minX = box.x, minY = box.y, maxX = box.x + box.w, maxY = box.y + box.h;
    Batch* into = nullptr;
    // Searches from the newest batch back. With A then B open, a quad for A's texture joins A only
    // if its box stays clear of B's; otherwise it opens a new batch after B.
    for (auto batch = m_open.rbegin(); batch != m_open.rend(); ++batch) {
        if (batch->texture == texture && batch->mode == mode) {
            into = &*batch;
            break;
        }
        // Half a pixel of margin: quads that only meet at an edge may still share the pixels on it.
        constexpr float margin = 0.5f;
        if (minX < batch->maxX + margin && maxX > batch->minX - margin && minY < batch->maxY + margin &&
            maxY > batch->minY - margin)
            break; // it must come after this batch
    }
    if (!into) {
        if (m_open.size() == kOpen)
            emitOldest();
        if (m_spare.empty())
            m_open.emplace_back();
        else {
            m_open.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
        into = &m_open.back();
        into->texture = texture;
        into->mode = mode;
        into->covers = into->sharp = true;
        into->minX = minX, into->maxX = maxX, into->minY = minY, into->maxY = maxY;
    }
    // One quad that doesn't qualify clears the flag for its whole batch.
    into->covers = into->covers && covers;
    into->sharp = into->sharp && sharp;
    into->minX = std::min(into->minX, minX);
    into->maxX = std::max(into->maxX, maxX);
    into->minY = std::min(into->minY, minY);
    into->maxY = std::max(into->maxY, maxY);
    const std::size_t used = into->vertices.size();
    into->vertices.resize(used + 4);
    return into->vertices.data() + used;
}

void QuadBatcher::emitOldest() {
    m_emit(m_open.front());
    // clear() keeps the array's capacity, so a reused batch seldom allocates.
    m_open.front().vertices.clear();
    m_spare.push_back(std::move(m_open.front()));
    m_open.erase(m_open.begin());
}

void QuadBatcher::flush() {
    while (!m_open.empty())
        emitOldest();
}

bool QuadBatcher::uses(const SDL_Texture* texture) const {
    return std::any_of(m_open.begin(), m_open.end(), [texture](const Batch& b) { return b.texture == texture; });
}

} // namespace ve
