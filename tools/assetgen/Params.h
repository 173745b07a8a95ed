// Painter parameters: "key=value" words from the manifest, with typed getters and defaults.
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace assetgen
{

struct Rgb
{
    double r = 0, g = 0, b = 0;
};

inline Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb lighter(Rgb c, double t = 0.35) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t = 0.45) { return mix(c, {0, 0, 0}, t); }

// Takes '#' plus six hex digits. On failure out is left untouched.
inline bool parseColor(const std::string& s, Rgb& out)
{
    if (s.size() != 7 || s[0] != '#')
        return false;
    unsigned v = 0;
    std::istringstream in(s.substr(1));
    in >> std::hex >> v;
    if (in.fail())
        return false;
    // One byte per channel, scaled to 0..1: "#ff8000" gives r = 1, g = 128/255 (about 0.5), b = 0.
    out = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    return true;
}

class Params
{
public:
    explicit Params(const std::string& text = {});

    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    std::string str(const std::string& key, const std::string& def = {}) const
    {
        // find rather than operator[], which would insert the missing key and cannot be used in a
        // const method.
        auto it = m_values.find(key);
        return it == m_values.end() ? def : it->second;
    }

    double num(const std::string& key, double def = 0) const
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            return def;
        try
        {
            return std::stod(it->second);
        }
        catch (...)
        {
            // Text that is not a number, or is out of range for double, counts as a missing key.
            return def;
        }
    }

    // The cast drops the fraction, so "2.9" gives 2 and "-2.9" gives -2.
    int integer(const std::string& key, int def = 0) const { return static_cast<int>(num(key, def)); }

    Rgb color(const std::string& key, Rgb def) const
    {
        Rgb c;
        return parseColor(str(key), c) ? c : def;
    }

    void set(const std::string& key, const std::string& value) { m_values[key] = value; }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace assetgen
