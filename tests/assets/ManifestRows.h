#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "assets/LanguageText.h"

namespace assettest {

// The rows of assets/manifest/<file>, split at tabs, with comments and blank lines skipped. Short rows are
// padded with empty cells up to `columns` so a test can index them and fail on the value, not crash.
inline std::vector<std::vector<std::string>> manifestRows(const std::string& file, std::size_t columns) {
    std::string text;
    readFile(std::string(VELMORA_SOURCE_DIR) + "/assets/manifest/" + file, text);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() < columns)
            cells.resize(columns);
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace assettest
