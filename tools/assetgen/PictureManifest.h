// The picture manifest: one tab-separated row per picture or per printf pattern with a range.
// Header-only so the asset tests read the manifest exactly as the generator does.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen
{

struct PictureRow
{
    std::string name;    // file name, printf pattern already expanded
    int width = 0;
    int height = 0;
    std::string painter;
    std::string params;  // "key=value key=value", with i= and j= added for pattern rows
    std::string group;   // contact-sheet group
    std::string note;
    // Rows expanded from one pattern share this number.
    int line = 0;        // manifest line the row came from
};

struct ManifestError
{
    // Stays 0 when the file itself could not be opened; manifest lines count from 1.
    int line = 0;
    std::string message;
};

namespace detail
{
inline std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        out.push_back(cell);
    // getline yields no cell after a final tab, so the empty last column is added by hand: "a\t"
    // gives "a" and "". Without it the column count would be one short.
    if (!line.empty() && line.back() == '\t')
        out.emplace_back();
    return out;
}

// "1-55", "3", or "1-3x0-2" for two %d in one name.
inline bool parseRange(const std::string& text, std::vector<std::pair<int, int>>& dims)
{
    dims.clear();
    // No range is valid and leaves dims empty, which parseManifest accepts only for a name without
    // %d.
    if (text == "-" || text.empty())
        return true;
    std::istringstream in(text);
    std::string dim;
    while (std::getline(in, dim, 'x'))
    {
        int lo = 0, hi = 0;
        char dash = 0;
        std::istringstream d(dim);
        if (!(d >> lo))
            return false;
        // A lone number is a range of one: "3" becomes 3..3.
        if (d >> dash)
        {
            if (dash != '-' || !(d >> hi))
                return false;
        }
        else
            hi = lo;
        // A reversed range is refused, since the expansion loop emits its first value before
        // testing the upper bound.
        if (hi < lo)
            return false;
        dims.push_back({lo, hi});
    }
    return !dims.empty();
}

inline int countPercentD(const std::string& s)
{
    int n = 0;
    for (std::size_t p = s.find("%d"); p != std::string::npos; p = s.find("%d", p + 2))
        ++n;
    return n;
}

inline std::string substitute(std::string s, const std::string& key, int value)
{
    const std::string v = std::to_string(value);
    // The search resumes after the inserted digits, so replaced text is not scanned again.
    for (std::size_t p = s.find(key); p != std::string::npos; p = s.find(key, p + v.size()))
        s.replace(p, key.size(), v);
    return s;
}

inline std::string formatName(const std::string& pattern, const std::vector<int>& values)
{
    std::string out;
    std::size_t k = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p)
    {
        // Expanded by hand instead of passing manifest text to printf as a format. Values fill the
        // %d marks from left to right; any other '%' is copied as it stands.
        if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd' && k < values.size())
        {
            out += std::to_string(values[k++]);
            ++p;
        }
        else
            out += pattern[p];
    }
    return out;
}
} // namespace detail

// Columns: name, range, width, height, painter, params, group, note. Lines starting with '#' are comments.
inline std::vector<PictureRow> parseManifest(std::istream& in, std::vector<ManifestError>* errors = nullptr)
{
    std::vector<PictureRow> rows;
    std::string line;
    int lineNo = 0;
    // A rejected line is reported and skipped while parsing goes on, so the result may hold fewer
    // rows than the manifest describes. With errors null the skip is silent.
    auto fail = [&](const std::string& msg) {
        if (errors)
            errors->push_back({lineNo, msg});
    };
    while (std::getline(in, line))
    {
        ++lineNo;
        // Drops the carriage return of CRLF files, which would otherwise end up in the last
        // column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto cells = detail::splitTabs(line);
        // Only the eighth column, the note, may be left out.
        if (cells.size() < 7)
        {
            fail("expected at least 7 tab-separated columns");
            continue;
        }
        std::vector<std::pair<int, int>> dims;
        if (!detail::parseRange(cells[1], dims))
        {
            fail("bad range '" + cells[1] + "'");
            continue;
        }
        // Ensures formatName has exactly one value for each %d, so no marker is left in a file
        // name.
        if (detail::countPercentD(cells[0]) != static_cast<int>(dims.size()))
        {
            fail("range does not match the %d count of '" + cells[0] + "'");
            continue;
        }
        int w = 0, h = 0;
        try
        {
            w = std::stoi(cells[2]);
            h = std::stoi(cells[3]);
        }
        catch (...)
        {
            // stoi throws on text that is not a number or does not fit an int; zero sends both
            // cases into the size check below.
            w = h = 0;
        }
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        {
            fail("bad size " + cells[2] + " x " + cells[3]);
            continue;
        }
        std::vector<int> values(dims.size());
        for (std::size_t d = 0; d < dims.size(); ++d)
            values[d] = dims[d].first;
        // The row is emitted before the counters advance, so a line without a range, whose values
        // are empty, still yields exactly one row.
        while (true)
        {
            PictureRow row;
            row.name = detail::formatName(cells[0], values);
            row.width = w;
            row.height = h;
            row.painter = cells[4];
            row.params = cells[5] == "-" ? std::string() : cells[5];
            // {i} and {j} stand for the first and second range value. Further dimensions reach the
            // file name but not the params.
            const char* keys[] = {"{i}", "{j}"};
            for (std::size_t d = 0; d < values.size() && d < 2; ++d)
                row.params = detail::substitute(row.params, keys[d], values[d]);
            // Added after the row's own params: Params keeps the last value of a repeated key, so
            // this i wins over one written in the manifest. The leading space is harmless, as
            // Params splits on whitespace.
            if (values.size() >= 1)
                row.params += " i=" + std::to_string(values[0]);
            if (values.size() >= 2)
                row.params += " j=" + std::to_string(values[1]);
            row.group = cells[6];
            row.note = cells.size() > 7 ? cells[7] : std::string();
            row.line = lineNo;
            rows.push_back(row);
            // Odometer over the range dimensions, last one fastest.
            int d = static_cast<int>(values.size()) - 1;
            // A dimension that passes its end returns to its start and carries to the one on its
            // left. "1-3x0-2" runs 1,0 then 1,1 then 1,2 then 2,0 and so on to 3,2, nine rows in
            // all. When the carry leaves the first dimension, d is -1 and the line is done.
            while (d >= 0 && ++values[d] > dims[d].second)
            {
                values[d] = dims[d].first;
                --d;
            }
            if (d < 0)
                break;
        }
    }
    return rows;
}

// An unreadable file gives an empty list, as does a manifest without rows; pass errors to tell
// them apart.
inline std::vector<PictureRow> loadManifest(const std::string& path, std::vector<ManifestError>* errors = nullptr)
{
    std::ifstream in(path);
    if (!in)
    {
        if (errors)
            errors->push_back({0, "cannot open " + path});
        return {};
    }
    return parseManifest(in, errors);
}

} // namespace assetgen
