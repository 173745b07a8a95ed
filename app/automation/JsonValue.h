#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small JSON value for the driver's answers: objects keep their keys in insertion order so every
// answer reads the same way each run. parse() exists so tests and tools can read answers back.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : m_type(Type::Bool), m_bool(b) {}
    JsonValue(int n) : m_type(Type::Number), m_number(n) {}
    JsonValue(unsigned n) : m_type(Type::Number), m_number(n) {}
    JsonValue(long n) : m_type(Type::Number), m_number(static_cast<double>(n)) {}
    JsonValue(long long n) : m_type(Type::Number), m_number(static_cast<double>(n)) {}
    JsonValue(unsigned long n) : m_type(Type::Number), m_number(static_cast<double>(n)) {}
    JsonValue(unsigned long long n) : m_type(Type::Number), m_number(static_cast<double>(n)) {}
    JsonValue(double n) : m_type(Type::Number), m_number(n) {}
    JsonValue(float n) : m_type(Type::Number), m_number(n), m_single(true) {}
    JsonValue(const char* s) : m_type(Type::String), m_string(s ? s : "") {}
    JsonValue(std::string s) : m_type(Type::String), m_string(std::move(s)) {}

    static JsonValue array() { JsonValue v; v.m_type = Type::Array; return v; }
    static JsonValue object() { JsonValue v; v.m_type = Type::Object; return v; }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool asBool() const { return m_type == Type::Bool && m_bool; }
    double asNumber() const { return m_type == Type::Number ? m_number : 0.0; }
    const std::string& asString() const { return m_string; }

    // Arrays.
    JsonValue& push(JsonValue value);
    std::size_t size() const { return m_type == Type::Object ? m_members.size() : m_items.size(); }
    const JsonValue& operator[](std::size_t index) const;
    // Lets a literal 0 pick the array index, not the key overload.
    const JsonValue& operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? -1 : index)]; }
    const std::vector<JsonValue>& items() const { return m_items; }

    // Objects: set() replaces a key already there.
    JsonValue& set(const std::string& key, JsonValue value);
    bool has(const std::string& key) const;
    // A null value for keys that are absent.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return m_members; }

    // One line, no trailing newline.
    std::string dump() const;
    static std::string quote(const std::string& text);
    // Nothing when the text is not exactly one JSON value.
    static std::optional<JsonValue> parse(const std::string& text);

private:
    void dumpTo(std::string& out) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    bool m_single = false; // printed at float precision: 0.1f reads as 0.1
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};
