/*
 * Holds, prints and reads back JSON values. Parsing is recursive descent over a single cursor, and
 * a failure at any depth gives an empty optional that travels up to parse(). Printing walks the
 * value tree and appends to one string. Both directions share the same UTF-8 check, but the parser
 * refuses malformed bytes while quote() replaces them. Lookups that find nothing return a shared
 * null value, so chained reads need no tests in between.
 */
#include "app/automation/JsonValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The lookups return references, so a miss needs an object that outlives the call; this one is
// shared and const.
const JsonValue& nullValue() {
    static const JsonValue value;
    return value;
}

// Each continuation byte carries six bits under a 0x80 mark, and the lead byte holds the remaining
// high bits. U+00E9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `pos` (1 to 4), or 0: no overlong forms, no
// surrogates, nothing past U+10FFFF.
std::size_t utf8Length(const std::string& text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte under 0xA0 would spell a code point below 0x800, which fits two
        // bytes. After 0xED one above 0x9F would spell a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same idea for four bytes: under 0x90 after 0xF0 the value would fit three bytes, and
        // over 0x8F after 0xF4 it would pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end of the text is refused before
    // its second byte is read.
    if (pos + length > text.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF)
            return 0;
    return length;
}

// On success each parse method leaves m_pos just past what it read. After a failure the cursor may
// stand anywhere, which is harmless because the callers give up as well and do not try another
// reading.
class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    std::optional<JsonValue> parseDocument() {
        auto value = parseValue(0);
        skipSpace();
        // Anything but blanks after the value fails the whole text: "1 2" gives nothing, not 1.
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    static constexpr int kMaxDepth = 200; // deep nesting in a bad line must not blow the stack

    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool literal(const char* word) {
        std::size_t n = std::char_traits<char>::length(word);
        // compare() clamps the length at the end of the text, so a shorter remainder is a plain
        // mismatch. The cursor moves only on a match, which lets parseValue() try one word after
        // another.
        if (m_text.compare(m_pos, n, word) != 0)
            return false;
        m_pos += n;
        return true;
    }

    std::optional<JsonValue> parseValue(int depth) {
        // The outermost value has depth 0, so a value inside 200 containers is still read and one
        // inside 201 is refused.
        if (depth > kMaxDepth)
            return std::nullopt;
        skipSpace();
        if (m_pos >= m_text.size())
            return std::nullopt;
        char c = m_text[m_pos];
        if (c == '{')
            return parseObject(depth);
        if (c == '[')
            return parseArray(depth);
        if (c == '"') {
            auto s = parseString();
            if (!s)
                return std::nullopt;
            return JsonValue(std::move(*s));
        }
        // The character after the word is not looked at here. For "trueish" this yields true, and
        // the caller then fails on the leftover "ish".
        if (literal("true"))
            return JsonValue(true);
        if (literal("false"))
            return JsonValue(false);
        if (literal("null"))
            return JsonValue();
        // Everything else is tried as a number; a stray character such as ']' fails there for want
        // of a digit.
        return parseNumber();
    }

    // The shape is checked by hand because strtod accepts more than JSON does. A digit is required
    // before the point, after the point and in the exponent, so ".5", "5." and "1e" all fail.
    std::optional<JsonValue> parseNumber() {
        std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        std::size_t digits = m_pos;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        if (m_pos == digits)
            return std::nullopt;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            std::size_t frac = m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            if (m_pos == frac)
                return std::nullopt;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            std::size_t exp = m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            if (m_pos == exp)
                return std::nullopt;
        }
        // Only the checked slice is converted. For "0x10" that is "0", and the leftover "x10" then
        // makes the caller fail instead of reading a hex number.
        return JsonValue(std::strtod(m_text.substr(start, m_pos - start).c_str(), nullptr));
    }

    // Reads exactly four digits, making room for each by shifting four bits: "00e9" gives 0xE9.
    std::optional<std::uint32_t> hex4() {
        if (m_pos + 4 > m_text.size())
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_pos++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        return v;
    }

    // The cursor must be on the opening quote, which both callers check. The result is the decoded
    // text without its quotes.
    std::optional<std::string> parseString() {
        ++m_pos; // opening quote
        std::string out;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"')
                return out;
            // JSON wants control characters inside strings to be escaped, so a raw newline or tab
            // ends the parse.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (static_cast<unsigned char>(c) >= 0x80) {
                // m_pos is already past the lead byte, hence the minus one here and the length - 1
                // step after the copy.
                std::size_t length = utf8Length(m_text, m_pos - 1);
                if (length == 0)
                    return std::nullopt; // JSON text is UTF-8
                out.append(m_text, m_pos - 1, length);
                m_pos += length - 1;
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return std::nullopt;
            char e = m_text[m_pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto cp = hex4();
                if (!cp)
                    return std::nullopt;
                if (*cp >= 0xD800 && *cp < 0xDC00) {
                    if (!literal("\\u"))
                        return std::nullopt;
                    auto low = hex4();
                    if (!low || *low < 0xDC00 || *low >= 0xE000)
                        return std::nullopt;
                    *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                } else if (*cp >= 0xDC00 && *cp < 0xE000) {
                    // A low half that comes first has no partner, and encoding it alone would
                    // produce invalid UTF-8.
                    return std::nullopt;
                }
                appendUtf8(out, *cp);
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonValue> parseArray(int depth) {
        ++m_pos;
        JsonValue out = JsonValue::array();
        skipSpace();
        // The empty array needs its own test because the loop insists on a value at each turn. For
        // the same reason a trailing comma, as in [1,], fails.
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return out;
        }
        for (;;) {
            auto item = parseValue(depth + 1);
            if (!item)
                return std::nullopt;
            out.push(std::move(*item));
            skipSpace();
            if (m_pos >= m_text.size())
                return std::nullopt;
            char c = m_text[m_pos++];
            if (c == ']')
                return out;
            if (c != ',')
                return std::nullopt;
        }
    }

    std::optional<JsonValue> parseObject(int depth) {
        ++m_pos;
        JsonValue out = JsonValue::object();
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return out;
        }
        for (;;) {
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                return std::nullopt;
            auto key = parseString();
            if (!key)
                return std::nullopt;
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos++] != ':')
                return std::nullopt;
            auto value = parseValue(depth + 1);
            if (!value)
                return std::nullopt;
            // A repeated key does not fail: {"a":1,"a":2} ends up with one member, a, whose value
            // is 2.
            out.set(*key, std::move(*value));
            skipSpace();
            if (m_pos >= m_text.size())
                return std::nullopt;
            char c = m_text[m_pos++];
            if (c == '}')
                return out;
            if (c != ',')
                return std::nullopt;
        }
    }

    // A reference, not a copy: the text must outlive the parser. parse() meets this by using a
    // temporary Parser within one expression.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

} // namespace

// Pushing makes the value an array whatever it was before. The returned reference is good until
// the next push, which may move the items.
JsonValue& JsonValue::push(JsonValue value) {
    m_type = Type::Array;
    m_items.push_back(std::move(value));
    return m_items.back();
}

// An index past the end reads as null. The int overload turns negative indices into the largest
// size_t, so they end up here as null too.
const JsonValue& JsonValue::operator[](std::size_t index) const {
    return index < m_items.size() ? m_items[index] : nullValue();
}

// A linear search keeps insertion order, and replacing a value leaves the key at its old place.
// Adding a new key may move the members and end references returned earlier.
JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
    m_type = Type::Object;
    for (auto& member : m_members)
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    m_members.emplace_back(key, std::move(value));
    return m_members.back().second;
}

// Tells a key holding null from an absent one, which operator[] cannot, as both read as null
// there.
bool JsonValue::has(const std::string& key) const {
    for (const auto& member : m_members)
        if (member.first == key)
            return true;
    return false;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& member : m_members)
        if (member.first == key)
            return member.second;
    return nullValue();
}

std::string JsonValue::quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Bytes that are not UTF-8 (a mistyped or damaged line) become U+FFFD, so the answer stays JSON.
            std::size_t length = utf8Length(text, i);
            if (length == 0) {
                // i moves on by one byte only, so each bad byte gets its own replacement mark and
                // good text after it is kept.
                out += "\xEF\xBF\xBD";
            } else {
                out.append(text, i, length);
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonValue::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

// Nested values append to the caller's string, so no temporary string is built for each level.
void JsonValue::dumpTo(std::string& out) const {
    switch (m_type) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += m_bool ? "true" : "false"; break;
    case Type::Number: {
        if (!std::isfinite(m_number)) {
            out += "null"; // JSON has no NaN or infinity
            break;
        }
        char buf[32];
        // to_chars writes the shortest digits that read back to the same value, so 3 prints as 3.
        // A float widened to double would show as 0.10000000149011612; casting it back first gives
        // 0.1. The longest double takes 24 characters, and no terminator is written, so r.ptr
        // marks the end.
        std::to_chars_result r = m_single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(m_number))
                                          : std::to_chars(buf, buf + sizeof buf, m_number);
        out.append(buf, r.ptr);
        break;
    }
    case Type::String: out += quote(m_string); break;
    case Type::Array: {
        out += '[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ", ";
            m_items[i].dumpTo(out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (i)
                out += ", ";
            out += quote(m_members[i].first);
            out += ": ";
            m_members[i].second.dumpTo(out);
        }
        out += '}';
        break;
    }
    }
}

std::optional<JsonValue> JsonValue::parse(const std::string& text) {
    return Parser(text).parseDocument();
}
