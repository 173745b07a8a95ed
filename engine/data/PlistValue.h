#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ve {

// One value of a property list. Reading never throws: a missing key, a wrong type or an index past
// the end gives an empty value, and the as*() calls give their default.
class PlistValue {
public:
    enum class Type { None, Bool, Integer, Real, String, Array, Dictionary };
    using Array = std::vector<PlistValue>;
    // Keys stay in file order; a repeated key keeps its last value.
    using Dictionary = std::vector<std::pair<std::string, PlistValue>>;

    PlistValue() = default;
    PlistValue(bool value) : m_value(value) {}
    PlistValue(int value) : m_value(static_cast<std::int64_t>(value)) {}
    PlistValue(std::int64_t value) : m_value(value) {}
    PlistValue(double value) : m_value(value) {}
    PlistValue(const char* value) : m_value(std::string(value)) {}
    PlistValue(std::string value) : m_value(std::move(value)) {}
    PlistValue(Array value) : m_value(std::move(value)) {}
    PlistValue(Dictionary value) : m_value(std::move(value)) {}

    static PlistValue makeDictionary() { return PlistValue(Dictionary{}); }

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

    // Numbers convert to one another, bools count as 0/1, strings holding a number are read as one.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const;
    // Strings as they are; numbers and bools as text.
    std::string asString(const std::string& fallback = {}) const;
    // An empty array / dictionary for any other type.
    const Array& asArray() const;
    const Dictionary& asDictionary() const;

    // Element count of an array or dictionary, else 0.
    std::size_t size() const;
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const PlistValue& operator[](std::size_t index) const;
    const PlistValue& operator[](int index) const;
    bool contains(const std::string& key) const;

    bool getBool(const std::string& key, bool fallback = false) const { return (*this)[key].asBool(fallback); }
    int getInt(const std::string& key, int fallback = 0) const { return (*this)[key].asInt(fallback); }
    float getFloat(const std::string& key, float fallback = 0.0f) const { return (*this)[key].asFloat(fallback); }
    double getDouble(const std::string& key, double fallback = 0.0) const { return (*this)[key].asDouble(fallback); }
    std::string getString(const std::string& key, const std::string& fallback = {}) const {
        return (*this)[key].asString(fallback);
    }

    // Building: set replaces a key (turning a non-dictionary into one), append grows an array.
    void set(const std::string& key, PlistValue value);
    void append(PlistValue value);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dictionary> m_value;
};

} // namespace ve
