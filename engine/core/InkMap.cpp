/*
 * Finds the box round a picture's visible texels, then tries to split a large box into rectangles
 * that leave out its empty parts. The box comes first because the cell grid starts at its corner.
 * Inked cells are joined into runs along each row, equal runs are stacked down the rows, and the
 * pieces are kept only if they are few and save enough area. Results are fractions of the
 * picture's size, not texels.
 */
#include "engine/core/InkMap.h"

#include <algorithm>

namespace ve {
namespace {

// Indexes count from the ink box's corner, not from the picture's.
struct Run {
    int c0, c1, r0, r1; // cells, inclusive
};

} // namespace

InkMap InkMap::measure(const std::uint8_t* alpha, int width, int height, std::ptrdiff_t pitch, int step) {
    InkMap ink;
    // Without pixels the default map goes back: `known` stays false and `uv` spans the whole
    // picture, so nothing is cut away.
    if (!alpha || width <= 0 || height <= 0)
        return ink;
    auto at = [&](int x, int y) { return alpha[y * pitch + static_cast<std::ptrdiff_t>(x) * step]; };
    // The bounds start inside out, so the first inked texel sets all four and x1 stays -1 when
    // there is none.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = at(x, y);
            // Must come before the skip below, or a fully transparent texel would leave `opaque`
            // true.
            opaque = opaque && a == 255;
            if (a == 0)
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    ink.known = true;
    ink.opaque = opaque;
    if (x1 < 0) {
        ink.uv = Rect();
        return ink;
    }
    // A texel of margin keeps linear filtering at the edge of the ink as it was.
    const int bx0 = std::max(0, x0 - 1), by0 = std::max(0, y0 - 1);
    // One of the 2 turns an inclusive index into an exclusive end, the other is the margin: ink in
    // columns 10 to 20 gives 9 to 22.
    const int bx1 = std::min(width, x1 + 2), by1 = std::min(height, y1 + 2); // exclusive
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ink.uv = Rect(bx0 / w, by0 / h, (bx1 - bx0) / w, (by1 - by0) / h);
    // Rounds up, so a box 100 texels wide gets 4 columns, the last only 4 texels wide.
    const int columns = (bx1 - bx0 + kCell - 1) / kCell, rows = (by1 - by0 + kCell - 1) / kCell;
    if (opaque || columns < kMinCells || rows < kMinCells)
        return ink;

    // A cell is drawn when it or the texel round it has ink: a pixel inside a skipped cell samples
    // only texels within one of it, so it would have drawn nothing.
    std::vector<char> inked(static_cast<std::size_t>(columns) * rows, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int cx0 = std::max(0, bx0 + c * kCell - 1), cx1 = std::min(width, bx0 + (c + 1) * kCell + 1);
            const int cy0 = std::max(0, by0 + r * kCell - 1), cy1 = std::min(height, by0 + (r + 1) * kCell + 1);
            bool any = false;
            for (int y = cy0; y < cy1 && !any; ++y)
                for (int x = cx0; x < cx1 && !any; ++x)
                    any = at(x, y) != 0;
            inked[static_cast<std::size_t>(r) * columns + c] = any;
        }

    // Runs of inked cells in each row, stacked where the next row has the same run.
    std::vector<Run> done, open;
    for (int r = 0; r < rows; ++r) {
        std::vector<Run> next;
        const char* row = inked.data() + static_cast<std::size_t>(r) * columns;
        for (int c = 0; c < columns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && row[c])
                ++c;
            // Both ends must match exactly. Rows inked at cells 0-1, 0-1 and 0-2 give two
            // rectangles, the first two rows high; the pieces never overlap.
            auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.c0 == start && o.c1 == c - 1; });
            if (same != open.end()) {
                same->r1 = r;
                next.push_back(*same);
                // Taken out of `open` so that what remains there after the row is just the runs
                // that ended above it.
                open.erase(same);
            } else
                next.push_back({start, c - 1, r, r});
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());

    long long drawn = 0;
    auto pieces = std::make_shared<std::vector<Rect>>();
    for (const Run& run : done) {
        // The last column and row may overhang the ink box, so the ends are cut to it.
        const int px0 = bx0 + run.c0 * kCell, px1 = std::min(bx1, bx0 + (run.c1 + 1) * kCell);
        const int py0 = by0 + run.r0 * kCell, py1 = std::min(by1, by0 + (run.r1 + 1) * kCell);
        drawn += static_cast<long long>(px1 - px0) * (py1 - py0);
        pieces->push_back(Rect(px0 / w, py0 / h, (px1 - px0) / w, (py1 - py0) / h));
    }
    const long long box = static_cast<long long>(bx1 - bx0) * (by1 - by0);
    // A box of 200 x 200 texels keeps its pieces only if they cover at most about 32000 of its
    // 40000 texels; otherwise `pieces` stays null.
    if (pieces->size() <= kMaxPieces && drawn <= kMaxShare * box)
        ink.pieces = std::move(pieces);
    return ink;
}

} // namespace ve
