// Contact sheet: every picture of one manifest group on one PNG, each with its name underneath.
#pragma once

#include <string>

namespace assetgen
{
int makeSheet(const std::string& group, const std::string& out, const std::string& manifest, const std::string& assetDir);
}
