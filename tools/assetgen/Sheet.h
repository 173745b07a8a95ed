// Contact sheet: every picture of one manifest group on one PNG, each with its name underneath.
#pragma once

#include <string>

namespace assetgen
{
int makeSheet(const std::string& group, const std::string& out, const std::string& manifest, const std::string& assetDir);
}

namespace assetgen
{
// Assembles sprites as a scene would, from a layout file, to check that parts of a figure join:
//   canvas W H            size of the picture (default 1024 x 768)
//   layer SX SY           scale of the following sprites about the canvas centre (a squeezed layer)
//   sprite NAME X Y [AX AY] [SX SY]   centre-anchored unless AX AY given; positions with y up
int composeLayout(const std::string& layout, const std::string& out, const std::string& assetDir);
}
