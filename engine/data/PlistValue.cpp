/*
 * Converts the single value a PlistValue holds into the type a caller asks for, and finds,
 * replaces or adds children of arrays and dictionaries. The as*() calls switch on the stored type
 * and give the caller's fallback when nothing fits, with numeric text going through parseNumber. A
 * lookup that misses returns a shared empty value, so a chain of lookups ends in a fallback
 * instead of an error.
 */
#include "engine/data/PlistValue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ve {
namespace {

// One static empty value serves the failed lookups, so operator[] can return a reference that
// outlives the call.
const PlistValue& none() {
    static const PlistValue v;
    return v;
}

// Whole-string number; leading/trailing blanks allowed.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    // strtod skips leading blanks itself, so only trailing ones are stepped over here: "12 " is a
    // number, "12px" is not.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end != '\0')
        return false;
    out = v;
    return true;
}

std::int64_t clampToInt64(double v) {
    // NaN passes neither comparison below, and casting it would be undefined.
    if (std::isnan(v))
        return 0;
    // 2^63 is exact as a double; anything at or beyond it would overflow the cast.
    if (v >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

} // namespace

bool PlistValue::asBool(bool fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_value);
    case Type::Integer: return std::get<std::int64_t>(m_value) != 0;
    case Type::Real: return std::get<double>(m_value) != 0.0;
    // Only these spellings count as words. "TRUE" goes on to parseNumber and gives the fallback,
    // while "0.5" gives true.
    case Type::String: {
        const auto& s = std::get<std::string>(m_value);
        if (s == "true" || s == "YES" || s == "yes")
            return true;
        if (s == "false" || s == "NO" || s == "no")
            return false;
        double v = 0;
        return parseNumber(s, v) ? v != 0.0 : fallback;
    }
    default: return fallback;
    }
}

std::int64_t PlistValue::asInt64(std::int64_t fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_value) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(m_value);
    case Type::Real: return clampToInt64(std::get<double>(m_value));
    case Type::String: {
        const auto& s = std::get<std::string>(m_value);
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // Whole decimal text is taken directly, which keeps digits a double would round away.
        // Other text goes through parseNumber: "12.9" gives 12, and "99999999999999999999" sets
        // ERANGE here, then clamps to the largest int64.
        if (end != s.c_str() && *end == '\0' && errno == 0)
            return v;
        double d = 0;
        return parseNumber(s, d) ? clampToInt64(d) : fallback;
    }
    default: return fallback;
    }
}

// Saturates instead of wrapping: 3000000000 gives 2147483647. The fallback takes the same path and
// comes back unchanged, since it already fits an int.
int PlistValue::asInt(int fallback) const {
    std::int64_t v = asInt64(fallback);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double PlistValue::asDouble(double fallback) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(m_value));
    case Type::Real: return std::get<double>(m_value);
    case Type::String: {
        double v = 0;
        return parseNumber(std::get<std::string>(m_value), v) ? v : fallback;
    }
    default: return fallback;
    }
}

float PlistValue::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type()) {
    case Type::String: return std::get<std::string>(m_value);
    case Type::Bool: return std::get<bool>(m_value) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(m_value));
    case Type::Real: {
        char buffer[64];
        // Seventeen significant digits are enough to read the same double back, at the price of
        // text such as 0.10000000000000001 for 0.1.
        std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(m_value));
        return buffer;
    }
    default: return fallback;
    }
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    const Array* a = std::get_if<Array>(&m_value);
    return a ? *a : empty;
}

const PlistValue::Dictionary& PlistValue::asDictionary() const {
    static const Dictionary empty;
    const Dictionary* d = std::get_if<Dictionary>(&m_value);
    return d ? *d : empty;
}

std::size_t PlistValue::size() const {
    if (const Array* a = std::get_if<Array>(&m_value))
        return a->size();
    if (const Dictionary* d = std::get_if<Dictionary>(&m_value))
        return d->size();
    return 0;
}

// Scans the entries in order, so the cost grows with the number of keys. A found reference points
// into this value and holds only until the dictionary changes.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    for (const auto& [k, v] : asDictionary())
        if (k == key)
            return v;
    return none();
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    const Array& a = asArray();
    return index < a.size() ? a[index] : none();
}

const PlistValue& PlistValue::operator[](int index) const {
    // Negative indexes are caught before the cast, which would turn them into huge positive ones.
    return index < 0 ? none() : (*this)[static_cast<std::size_t>(index)];
}

bool PlistValue::contains(const std::string& key) const {
    for (const auto& entry : asDictionary())
        if (entry.first == key)
            return true;
    return false;
}

// A replaced key keeps its place in the order; a new one goes to the end. If the value is not a
// dictionary, its old content is dropped first.
void PlistValue::set(const std::string& key, PlistValue value) {
    Dictionary* d = std::get_if<Dictionary>(&m_value);
    if (!d) {
        m_value = Dictionary{};
        d = std::get_if<Dictionary>(&m_value);
    }
    for (auto& entry : *d) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    d->emplace_back(key, std::move(value));
}

// As with set, content of another type is discarded: appending to a string leaves an array of one
// item.
void PlistValue::append(PlistValue value) {
    Array* a = std::get_if<Array>(&m_value);
    if (!a) {
        m_value = Array{};
        a = std::get_if<Array>(&m_value);
    }
    a->push_back(std::move(value));
}

} // namespace ve
