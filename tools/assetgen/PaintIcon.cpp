// The desktop icon: the title's sister 3 waving from a rounded sky tile, readable down to 64 px.
#include "Fairy.h"
#include "Painters.h"

namespace assetgen
{

void paintIcon(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double s = p.w;
    const double r = s * 0.2;
    cairo_save(cr);
    pathRoundRect(cr, s * 0.02, s * 0.02, s * 0.96, s * 0.96, r);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.78, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.98, 0.8, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.55, 0.85, 0.5);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);
    drawSparkle(cr, s * 0.2, s * 0.22, s * 0.07, {1, 0.95, 0.6});
    drawSparkle(cr, s * 0.82, s * 0.3, s * 0.05, {1, 1, 1});
    drawSparkle(cr, s * 0.76, s * 0.12, s * 0.035, {1, 0.95, 0.6});
    // Head and wings fill the tile; her feet are below it.
    Params look = prm;
    look.set("sister", prm.str("sister").empty() ? "3" : prm.str("sister"));
    drawFairy(p, s * 0.5, s * 1.5, s * 1.5, fairyLookFrom(look));
    cairo_restore(cr);
    pathRoundRect(cr, s * 0.02, s * 0.02, s * 0.96, s * 0.96, r);
    cairo_set_line_width(cr, s * 0.025);
    setRgb(cr, {0.45, 0.25, 0.6});
    cairo_stroke(cr);
}

} // namespace assetgen
