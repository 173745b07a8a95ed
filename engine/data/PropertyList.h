#pragma once

#include <string>
#include <string_view>

#include "engine/data/PlistValue.h"

namespace ve {

// Reader of XML property lists (dict, array, string, integer, real, true, false; date and data as text).
class PropertyList {
public:
    // Resolved through the asset search path. A missing or malformed file gives an empty
    // dictionary and one log line naming it.
    static PlistValue readFile(const std::string& name);
    // `sourceName` names the text in the log line.
    static PlistValue readString(std::string_view xml, const std::string& sourceName = "<text>");
};

} // namespace ve
