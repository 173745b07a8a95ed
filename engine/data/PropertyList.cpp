/*
 * Turns XML property list text into a tree of PlistValue. readFile finds and loads the bytes and
 * passes them to readString, which parses the XML, picks the first element inside <plist> and lets
 * a Reader walk it recursively. The first error stops the walk, and the partly built tree is then
 * thrown away for an empty dictionary, so callers get a whole document or nothing.
 */
#include "engine/data/PropertyList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"

namespace ve {
namespace {

// Deep enough for any real file, shallow enough that a hostile one cannot exhaust the stack.
constexpr int kMaxDepth = 256;

// Joins the direct text and CDATA children, since one string may be split over several nodes:
// a<![CDATA[b]]>c gives "abc". Text inside nested elements is left out.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (const auto& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// Walks one document. A non-empty error is the sign of failure, so each caller of value() must
// test it before using the result; the empty value returned alongside only fills the place.
class Reader {
public:
    std::string error;

    PlistValue value(const pugi::xml_node& node, int depth) {
        // The top element has depth 0 and each child one more, so depth 256 is still read and 257
        // is refused.
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        std::string_view tag = node.name();
        if (tag == "dict")
            return dict(node, depth);
        if (tag == "array") {
            PlistValue::Array items;
            for (const auto& child : node.children()) {
                // readString keeps blank text nodes, so the indentation between elements shows up
                // here and has to be skipped.
                if (child.type() != pugi::node_element)
                    continue;
                items.push_back(value(child, depth + 1));
                if (!error.empty())
                    return {};
            }
            return PlistValue(std::move(items));
        }
        if (tag == "string" || tag == "date")
            return PlistValue(textOf(node));
        if (tag == "data") {
            // Base64 text without its line breaks, ready to decode.
            std::string text;
            for (char c : textOf(node))
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                    text += c;
            return PlistValue(std::move(text));
        }
        // Numbers are trimmed first because the parsers below demand that the text ends right
        // after the last digit.
        if (tag == "integer")
            return integer(trimmed(textOf(node)));
        if (tag == "real")
            return real(trimmed(textOf(node)));
        if (tag == "true")
            return PlistValue(true);
        if (tag == "false")
            return PlistValue(false);
        return fail("unknown element <" + std::string(tag) + ">");
    }

private:
    // Keeps the first reason only, which is the one nearest the cause.
    PlistValue fail(const std::string& why) {
        if (error.empty())
            error = why;
        return {};
    }

    // Keys and values must alternate. haveKey says that a key is waiting for its value, so two
    // keys in a row, a value with no key and a key left over at the end each fail the document.
    PlistValue dict(const pugi::xml_node& node, int depth) {
        PlistValue result = PlistValue::makeDictionary();
        std::string key;
        bool haveKey = false;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) == "key") {
                if (haveKey)
                    return fail("key '" + key + "' has no value");
                // The key is taken untrimmed, so blanks inside <key> are part of the name.
                key = textOf(child);
                haveKey = true;
                continue;
            }
            if (!haveKey)
                return fail("value <" + std::string(child.name()) + "> without a key");
            PlistValue v = value(child, depth + 1);
            if (!error.empty())
                return {};
            result.set(key, std::move(v));
            haveKey = false;
        }
        if (haveKey)
            return fail("key '" + key + "' has no value");
        return result;
    }

    // Falls back to real() when strtoll cannot take the whole text: "2.5" stops at the point and
    // becomes the Real 2.5, and a number too long for 64 bits becomes a rounded Real.
    PlistValue integer(const std::string& text) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && *end == '\0' && errno == 0)
            return PlistValue(static_cast<std::int64_t>(v));
        // Some exporters write fractions as integers; keep the number rather than lose the file.
        PlistValue asReal = real(text);
        // The walk stops at the first error, so one found here can only come from real() just
        // above. It is overwritten to name the element the file used.
        if (!error.empty())
            error = "bad integer '" + text + "'";
        return asReal;
    }

    PlistValue real(const std::string& text) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0')
            return fail("bad number '" + text + "'");
        return PlistValue(v);
    }
};

} // namespace

PlistValue PropertyList::readString(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document doc;
    // Keep blank-only strings such as <string> </string>.
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        ve::log("PropertyList: cannot read '%s': %s at offset %td", sourceName.c_str(), parsed.description(),
                parsed.offset);
        return PlistValue::makeDictionary();
    }
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node top;
    if (root) {
        for (const auto& child : root.children())
            if (child.type() == pugi::node_element) {
                // Only the first element counts; later ones inside <plist> are ignored.
                top = child;
                break;
            }
    }
    if (!top) {
        ve::log("PropertyList: cannot read '%s': no <plist> with a value", sourceName.c_str());
        return PlistValue::makeDictionary();
    }
    Reader reader;
    PlistValue result = reader.value(top, 0);
    if (!reader.error.empty()) {
        ve::log("PropertyList: cannot read '%s': %s", sourceName.c_str(), reader.error.c_str());
        return PlistValue::makeDictionary();
    }
    // The top value need not be a dictionary: a file whose root is an array comes back as an
    // array, so callers that need keys must check.
    return result;
}

PlistValue PropertyList::readFile(const std::string& name) {
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        ve::log("PropertyList: cannot find '%s'", name.c_str());
        return PlistValue::makeDictionary();
    }
    auto bytes = files.getDataFromFile(path);
    if (!bytes) {
        ve::log("PropertyList: cannot read '%s'", path.c_str());
        return PlistValue::makeDictionary();
    }
    // The resolved path goes along as the source name, so parse errors name the file actually
    // opened. The view into bytes is needed only during this call, as the result holds its own
    // strings.
    return readString(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

} // namespace ve
