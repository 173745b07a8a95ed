/*
 * Reduces a frame's draw calls to hashes and works out which parts of the screen differ between
 * two frames. Quads and clips arrive in drawing order; each quad kept leaves a hash and a box in
 * m_quads and also feeds the running m_hash, so the same quads in another order give another
 * signature. damage then walks the lists of two finished signatures, marks the tiles under quads
 * that differ and joins those tiles into rectangles.
 */
#include "engine/core/FrameSignature.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Texture.h"

namespace ve {
namespace {

constexpr std::uint64_t kPrime = 1099511628211ull; // FNV-1a

std::uint64_t mixBytes(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= kPrime;
    }
    return hash;
}

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) { return mixBytes(hash, &value, sizeof value); }

// Boxes that are apart or merely touch give the default Rect, so a negative size never gets out.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0)
        return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Marks the tiles a box touches; a box of no size marks nothing.
constexpr float kTile = 32;

struct TileMap {
    int columns, rows;
    std::vector<char> marked;
    // Rounds up so a partly covered last column or row still gets a tile: 1000 wide gives 32
    // columns. At least one tile exists even for a screen of no size.
    TileMap(Size screen)
        : columns(std::max(1, static_cast<int>(std::ceil(screen.width / kTile)))),
          rows(std::max(1, static_cast<int>(std::ceil(screen.height / kTile)))),
          marked(static_cast<std::size_t>(columns) * rows, 0) {}
    void mark(const Rect& box) {
        if (box.size.width <= 0 || box.size.height <= 0)
            return;
        // A pixel of slack: edges are rounded to pixels and soft pictures bleed into the next one.
        int c0 = std::max(0, static_cast<int>(std::floor((box.minX() - 1) / kTile)));
        // The slack pulls in neighbours at tile edges: a box from x = 32 to 64 gives c0 = floor(31
        // / 32) = 0 and c1 = floor(65 / 32) = 2. Clamping keeps the indexes inside the grid, and a
        // box wholly off screen leaves an empty range.
        int c1 = std::min(columns - 1, static_cast<int>(std::floor((box.maxX() + 1) / kTile)));
        int r0 = std::max(0, static_cast<int>(std::floor((box.minY() - 1) / kTile)));
        int r1 = std::min(rows - 1, static_cast<int>(std::floor((box.maxY() + 1) / kTile)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                marked[static_cast<std::size_t>(r) * columns + c] = 1;
    }
};

// True when the quad replaces every pixel in its bounding box. A turned or skewed quad fails
// because its bounds reach past its corners, and alpha blending replaces what lies below only if
// both the texture and the four corner colours are fully opaque.
bool coversOpaquely(const Texture* texture, const Vertex (&c)[4], BlendFunc blend) {
    const bool upright = c[0].y == c[1].y && c[0].x == c[2].x && c[3].x == c[1].x && c[3].y == c[2].y;
    const bool covers = blend == BlendFunc::alphaBlend() || blend == BlendFunc{BlendFactor::One, BlendFactor::Zero};
    return upright && covers && texture && texture->contentKnown() && texture->isOpaque() && !texture->isRenderTarget() &&
           c[0].color.a == 255 && c[1].color.a == 255 && c[2].color.a == 255 && c[3].color.a == 255;
}

} // namespace

void FrameSignature::add(std::uint64_t value) { m_hash = mix(m_hash, value); }

void FrameSignature::drawQuad(Texture* texture, const Vertex (&given)[4], BlendFunc blend) {
    if (leavesPixelsAlone(given, blend))
        return; // the renderer draws nothing for it either
    // Works on a copy so the caller's vertices stay as given. With m_snap on, the hash sees the
    // snapped corners, so a move too small to change them does not count as a change.
    Vertex corners[4] = {given[0], given[1], given[2], given[3]};
    if (m_snap)
        snapToWholeUnits(corners);
    std::uint64_t hash = mix(1469598103934665603ull, texture ? texture->serial() : 0);
    // The serial alone would miss new pixels put into the same texture; the content version makes
    // that change the hash.
    if (texture)
        hash = mix(hash, texture->contentVersion());
    for (const Vertex& v : corners) {
        // Fields are copied into plain arrays so that no struct padding reaches the hash. Floats
        // are compared by their bits: 0.0 and -0.0 differ, which costs at most a needless redraw.
        const float numbers[4] = {v.x, v.y, v.u, v.v};
        hash = mixBytes(hash, numbers, sizeof numbers);
        const std::uint8_t colour[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        hash = mixBytes(hash, colour, sizeof colour);
    }
    hash = mix(hash, (static_cast<std::uint64_t>(blend.src) << 16) | static_cast<std::uint64_t>(blend.dst));
    // The box of the ink only, as the renderer draws it, once the picture has been measured.
    Rect box = quadBounds(corners);
    // Comes after the corners are hashed, since trimming may move them. A picture with no ink in
    // view gets an empty box: its quad stays in the list for matching but marks no tiles.
    if (texture && texture->contentKnown())
        box = trimToContent(corners, texture->contentUv()) ? quadBounds(corners) : Rect();
    if (!m_clips.empty()) {
        box = intersect(box, m_clips.back());
        // The clip is part of the quad's own hash because damage compares quads alone; without it,
        // a clip that moved over unmoved quads would go unnoticed.
        const Rect& clip = m_clips.back();
        const float numbers[4] = {clip.origin.x, clip.origin.y, clip.size.width, clip.size.height};
        hash = mixBytes(hash, numbers, sizeof numbers);
    }
    if (m_clips.empty() && coversOpaquely(texture, corners, blend)) {
        if (m_quads.empty())
            m_opaqueBase = Rect(box.minX() + 1, box.minY() + 1, box.size.width - 2, box.size.height - 2); // whole pixels only
        // Must run before the push_back below, while size() is still this quad's own index. A
        // later full-screen quad overwrites it, so m_hidden ends up counting the quads painted
        // over by the last one.
        if (m_screen.width > 0 && box.minX() <= 0 && box.minY() <= 0 && box.maxX() >= m_screen.width &&
            box.maxY() >= m_screen.height)
            m_hidden = m_quads.size();
    }
    m_quads.push_back({hash, box});
    add(hash);
}

void FrameSignature::pushClip(const Rect& worldRect) {
    // Each entry is already cut to the ones beneath it, so back() alone is the clip in force.
    m_clips.push_back(m_clips.empty() ? worldRect : intersect(worldRect, m_clips.back()));
    add(0xC1u);
}

void FrameSignature::popClip() {
    if (!m_clips.empty())
        m_clips.pop_back();
    add(0xC0u);
}

std::vector<Rect> FrameSignature::damage(const FrameSignature& before, const FrameSignature& after, Size screen) {
    TileMap tiles(screen);
    const std::vector<Quad>& a = before.m_quads;
    const std::vector<Quad>& b = after.m_quads;
    // Walk both lists in order; where they part, look a little ahead for where they meet again
    // (a particle born or gone, a node added), and mark what lies between.
    constexpr std::size_t kLookAhead = 16;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].hash == b[j].hash) {
            ++i;
            ++j;
            continue;
        }
        bool met = false;
        // Example: before A B C, after A X B C. At B against X, k = 1 finds B one further on in
        // the new list, so X is marked and the walk resumes with B on both sides.
        for (std::size_t k = 1; k <= kLookAhead && !met; ++k) {
            if (j + k < b.size() && a[i].hash == b[j + k].hash) {
                for (std::size_t n = j; n < j + k; ++n)
                    tiles.mark(b[n].box);
                j += k;
                met = true;
            } else if (i + k < a.size() && a[i + k].hash == b[j].hash) {
                for (std::size_t n = i; n < i + k; ++n)
                    tiles.mark(a[n].box);
                i += k;
                met = true;
            }
        }
        if (!met) {
            // No match nearby means the quad itself changed: both its old and its new place need
            // drawing.
            tiles.mark(a[i++].box);
            tiles.mark(b[j++].box);
        }
    }
    for (; i < a.size(); ++i)
        tiles.mark(a[i].box);
    for (; j < b.size(); ++j)
        tiles.mark(b[j].box);

    // Runs of marked tiles in each row, then runs stacked where rows repeat the same run.
    struct Run {
        int c0, c1, r0, r1;
    };
    std::vector<Run> runs, open;
    for (int r = 0; r < tiles.rows; ++r) {
        std::vector<Run> row;
        for (int c = 0; c < tiles.columns;) {
            if (!tiles.marked[static_cast<std::size_t>(r) * tiles.columns + c]) {
                ++c;
                continue;
            }
            int start = c;
            while (c < tiles.columns && tiles.marked[static_cast<std::size_t>(r) * tiles.columns + c])
                ++c;
            row.push_back({start, c - 1, r, r});
        }
        std::vector<Run> next;
        for (Run& run : row) {
            // Only a run with the same columns that ended on the row just above may grow. Runs
            // left in open after this row can grow no further and move to runs.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Run& o) { return o.c0 == run.c0 && o.c1 == run.c1 && o.r1 == r - 1; });
            if (same != open.end()) {
                same->r1 = r;
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back(run);
            }
        }
        runs.insert(runs.end(), open.begin(), open.end());
        open = std::move(next);
    }
    runs.insert(runs.end(), open.begin(), open.end());

    std::vector<Rect> rects;
    for (const Run& run : runs) {
        // Columns 4 to 6 on rows 2 and 3 become x 128, y 64, width 96, height 64. The cut below
        // trims last tiles that stick out past the screen.
        Rect tile(run.c0 * kTile, run.r0 * kTile, (run.c1 - run.c0 + 1) * kTile, (run.r1 - run.r0 + 1) * kTile);
        rects.push_back(intersect(tile, Rect(0, 0, screen.width, screen.height)));
    }
    return rects;
}

} // namespace ve
