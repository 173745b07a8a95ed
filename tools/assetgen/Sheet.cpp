/*
 * Builds one PNG out of many with cairo, in two independent ways. One filters manifest rows by
 * group and lays the pictures out on a fixed grid with captions; the other reads a layout script
 * line by line and places sprites on a canvas, so there the order of the lines matters. Both
 * return 0 on success and 1 on failure, but a picture that cannot be loaded fails only the layout,
 * while the grid just marks its cell.
 */
#include "Sheet.h"

#include "Draw.h"
#include "PictureManifest.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen
{

int makeSheet(const std::string& group, const std::string& out, const std::string& manifest, const std::string& assetDir)
{
    std::vector<ManifestError> errors;
    std::vector<PictureRow> rows;
    for (const auto& row : loadManifest(manifest, &errors))
        if (row.group == group || group == "all")
            rows.push_back(row);
    if (rows.empty())
    {
        std::fprintf(stderr, "assetgen: no pictures in group %s\n", group.c_str());
        return 1;
    }
    const int cell = 200, label = 28, cols = std::min<int>(8, static_cast<int>(rows.size()));
    // Rounds up so a part-filled last row gets its space: 11 pictures give 8 columns and (11 + 7)
    // / 8 = 2 rows, a 1600 x 456 sheet. The empty check above keeps cols from being 0.
    const int rowsN = (static_cast<int>(rows.size()) + cols - 1) / cols;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rowsN * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.6, 0.65);
    cairo_paint(cr);
    for (std::size_t k = 0; k < rows.size(); ++k)
    {
        const double x0 = (k % cols) * cell, y0 = (k / cols) * (cell + label);
        // Checkerboard so transparent parts show.
        for (int cy = 0; cy < cell; cy += 20)
            for (int cx = 0; cx < cell; cx += 20)
            {
                const bool dark = ((cx + cy) / 20) % 2;
                cairo_set_source_rgb(cr, dark ? 0.72 : 0.8, dark ? 0.74 : 0.82, dark ? 0.78 : 0.86);
                cairo_rectangle(cr, x0 + cx, y0 + cy, 20, 20);
                cairo_fill(cr);
            }
        cairo_surface_t* pic = cairo_image_surface_create_from_png((assetDir + "/" + rows[k].name).c_str());
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS)
        {
            const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
            // Fits the picture into 192 px, leaving a 4 px margin, and the 1.0 stops small ones
            // from being enlarged. A 400x100 picture gets 0.48, so it is drawn 192x48 at offset
            // (4, 76) in its cell.
            const double s = std::min({(cell - 8) / pw, (cell - 8) / ph, 1.0});
            cairo_save(cr);
            cairo_translate(cr, x0 + (cell - pw * s) / 2, y0 + (cell - ph * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        else
        {
            cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
            cairo_move_to(cr, x0 + 10, y0 + 10);
            cairo_line_to(cr, x0 + cell - 10, y0 + cell - 10);
            cairo_stroke(cr);
        }
        // Cairo returns a surface object even when loading fails, so both branches need this
        // release.
        cairo_surface_destroy(pic);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_rectangle(cr, x0, y0 + cell, cell, label);
        cairo_fill(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The size shown comes from the manifest row, not from the PNG that was loaded.
        const std::string text = rows[k].name + " " + std::to_string(rows[k].width) + "x" + std::to_string(rows[k].height);
        cairo_move_to(cr, x0 + 3, y0 + cell + 17);
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

} // namespace assetgen

#include <fstream>
#include <sstream>

namespace assetgen
{

int composeLayout(const std::string& layout, const std::string& out, const std::string& assetDir)
{
    std::ifstream in(layout);
    if (!in)
    {
        std::fprintf(stderr, "assetgen: cannot read layout %s\n", layout.c_str());
        return 1;
    }
    int W = 1024, H = 768;
    double lsx = 1, lsy = 1;
    cairo_surface_t* canvas = nullptr;
    cairo_t* cr = nullptr;
    // Creation waits for the first sprite so a canvas line can still set W and H; the surface is
    // made once, so that line must come before any sprite.
    auto ensure = [&]() {
        if (canvas)
            return;
        canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cr = cairo_create(canvas);
        cairo_set_source_rgb(cr, 0.75, 0.78, 0.82);
        cairo_paint(cr);
    };
    int missing = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd.empty() || cmd[0] == '#')
            continue;
        if (cmd == "canvas")
            words >> W >> H;
        else if (cmd == "layer")
            words >> lsx >> lsy;
        else if (cmd == "sprite")
        {
            ensure();
            // Names may hold spaces: the name is everything up to the first number pair.
            std::string name;
            double x = 0, y = 0, ax = 0.5, ay = 0.5, sx = 1, sy = 1;
            // The name runs to its ".png", so names with spaces work.
            std::string rest;
            std::getline(words, rest);
            // For "sprite left arm.png 100 50", rest is " left arm.png 100 50", end is 9 and start
            // is 1, so 12 characters are taken: "left arm.png".
            const auto end = rest.find(".png");
            if (end == std::string::npos)
                continue;
            const auto start = rest.find_first_not_of(' ');
            name = rest.substr(start, end + 4 - start);
            // Reading to the end of the line set the eof flag, and str() does not reset it;
            // without clear() the numbers below would all fail to read.
            words.clear();
            words.str(rest.substr(end + 4));
            words >> x >> y;
            // An incomplete pair resets both values. The failed stream then makes the scale read
            // fail too, so a scale can only follow a full anchor.
            if (!(words >> ax >> ay))
                ax = ay = 0.5;
            if (!(words >> sx >> sy))
                sx = sy = 1;
            cairo_surface_t* pic = cairo_image_surface_create_from_png((assetDir + "/" + name).c_str());
            if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS)
            {
                std::fprintf(stderr, "assetgen: layout %s: no picture %s\n", layout.c_str(), name.c_str());
                ++missing;
                cairo_surface_destroy(pic);
                continue;
            }
            const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
            cairo_save(cr);
            // Cairo applies the last transform to points first: sprite scale, then position with y
            // flipped, then layer scale about the centre. With W 1024 and lsx 0.5, x = 100 lands
            // at 512 + 0.5 * (100 - 512) = 306.
            cairo_translate(cr, W / 2.0, H / 2.0);
            cairo_scale(cr, lsx, lsy);
            cairo_translate(cr, -W / 2.0, -H / 2.0);
            cairo_translate(cr, x, H - y);
            cairo_scale(cr, sx, sy);
            // ay counts from the bottom edge: 0 puts the picture's bottom on the position, 1 its
            // top.
            cairo_set_source_surface(cr, pic, -ax * pw, -(1 - ay) * ph);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
        }
    }
    // A layout without sprites still needs a canvas to write.
    ensure();
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(canvas, out.c_str());
    cairo_surface_destroy(canvas);
    return (status == CAIRO_STATUS_SUCCESS && missing == 0) ? 0 : 1;
}

} // namespace assetgen
