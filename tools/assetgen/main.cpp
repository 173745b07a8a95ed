// assetgen: paints the game's pictures from the manifest rows, and contact sheets to look at them.
//   assetgen paint-row ROWFILE OUT.png       one row file written by the build (name, w, h, painter, params)
//   assetgen paint NAME OUT.png MANIFEST     the row of NAME in the manifest
//   assetgen sheet GROUP OUT.png MANIFEST ASSETDIR
//   assetgen compose LAYOUT OUT.png ASSETDIR  assemble a figure as its scene does
#include "Painters.h"
#include "PictureManifest.h"
#include "Sheet.h"

#include <cairo.h>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>
#include <fstream>
#include <string>

namespace
{

int paint(const assetgen::PictureRow& row, const std::string& out)
{
    assetgen::PainterFn fn = assetgen::findPainter(row.painter);
    if (!fn)
    {
        std::fprintf(stderr, "assetgen: %s: unknown painter '%s'\n", row.name.c_str(), row.painter.c_str());
        return 1;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    assetgen::Params params(row.params);
    params.set("name", row.name);
    // Outlines grow with the picture but stay visible on small icons.
    const double line = params.num("line", std::clamp(std::min(row.width, row.height) / 40.0, 1.5, 6.0));
    // stretch=K: drawn K times narrower, then widened, for sprites inside a layer squeezed by 1/K.
    const double stretch = params.num("stretch", 1.0);
    if (stretch > 0 && stretch != 1.0)
        cairo_scale(cr, stretch, 1.0);
    // inset=N: drawn N px smaller on every side about the centre, for a figure that would touch its edges.
    const double inset = std::clamp(params.num("inset", 0.0), 0.0, std::min(row.width, row.height) / 4.0);
    if (inset > 0)
    {
        cairo_translate(cr, inset, inset);
        cairo_scale(cr, (row.width - 2 * inset) / row.width, (row.height - 2 * inset) / row.height);
    }
    assetgen::Pen pen{cr, row.width / (stretch > 0 ? stretch : 1.0), double(row.height), line};
    fn(pen, params);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", out.c_str(), cairo_status_to_string(status));
        return 1;
    }
    return 0;
}

int paintRowFile(const std::string& rowFile, const std::string& out)
{
    std::ifstream in(rowFile);
    std::string line;
    if (!in || !std::getline(in, line))
    {
        std::fprintf(stderr, "assetgen: cannot read row file %s\n", rowFile.c_str());
        return 1;
    }
    // Same columns as the manifest, already expanded by the build: name, -, w, h, painter, params, group.
    std::istringstream rowText(line + "\n");
    std::vector<assetgen::ManifestError> errors;
    auto rows = assetgen::parseManifest(rowText, &errors);
    if (rows.size() != 1)
    {
        std::fprintf(stderr, "assetgen: bad row file %s: %s\n", rowFile.c_str(),
                     errors.empty() ? "no row" : errors[0].message.c_str());
        return 1;
    }
    return paint(rows[0], out);
}

int paintByName(const std::string& name, const std::string& out, const std::string& manifest)
{
    std::vector<assetgen::ManifestError> errors;
    for (const auto& row : assetgen::loadManifest(manifest, &errors))
        if (row.name == name)
            return paint(row, out);
    std::fprintf(stderr, "assetgen: %s is not in %s\n", name.c_str(), manifest.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "paint-row" && argc == 4)
        return paintRowFile(argv[2], argv[3]);
    if (mode == "paint" && argc == 5)
        return paintByName(argv[2], argv[3], argv[4]);
    if (mode == "sheet" && argc == 6)
        return assetgen::makeSheet(argv[2], argv[3], argv[4], argv[5]);
    if (mode == "compose" && argc == 5)
        return assetgen::composeLayout(argv[2], argv[3], argv[4]);
    std::fprintf(stderr,
                 "usage: assetgen paint-row ROWFILE OUT.png\n"
                 "       assetgen paint NAME OUT.png MANIFEST\n"
                 "       assetgen sheet GROUP OUT.png MANIFEST ASSETDIR\n"
                 "       assetgen compose LAYOUT OUT.png ASSETDIR\n");
    return 2;
}
