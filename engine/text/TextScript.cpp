/*
 * Sorts characters by script with HarfBuzz's Unicode data, so that the shaper can pick fallback
 * fonts and find line breaks, and gives each script a printable name.
 */
#include "engine/text/TextScript.h"

#include <hb.h>

namespace ve {

TextScript scriptOfCodepoint(char32_t c) {
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), c)) {
    // Unknown characters count as Common too, so the shaper gives them the script of their
    // neighbours.
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_INHERITED:
    case HB_SCRIPT_UNKNOWN: return TextScript::Common;
    case HB_SCRIPT_LATIN: return TextScript::Latin;
    case HB_SCRIPT_GREEK: return TextScript::Greek;
    case HB_SCRIPT_CYRILLIC: return TextScript::Cyrillic;
    case HB_SCRIPT_HEBREW: return TextScript::Hebrew;
    case HB_SCRIPT_ARABIC: return TextScript::Arabic;
    case HB_SCRIPT_DEVANAGARI: return TextScript::Devanagari;
    case HB_SCRIPT_BENGALI: return TextScript::Bengali;
    case HB_SCRIPT_GURMUKHI: return TextScript::Gurmukhi;
    case HB_SCRIPT_TAMIL: return TextScript::Tamil;
    case HB_SCRIPT_TELUGU: return TextScript::Telugu;
    case HB_SCRIPT_KANNADA: return TextScript::Kannada;
    case HB_SCRIPT_GEORGIAN: return TextScript::Georgian;
    case HB_SCRIPT_THAI: return TextScript::Thai;
    // Sharing one value also means that the shaper's line breaking treats Hangul and Bopomofo like
    // Han.
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO: return TextScript::Han;
    default: return TextScript::Other;
    }
}

const char* scriptName(TextScript s) {
    // Indexed by the enum's value, so the names must keep the order of TextScript, and a new
    // script needs its name at the same place.
    static const char* const names[] = {"Common", "Latin", "Greek", "Cyrillic", "Hebrew", "Arabic",
        "Devanagari", "Bengali", "Gurmukhi", "Tamil", "Telugu", "Kannada", "Georgian", "Thai", "Han", "Other"};
    return names[static_cast<int>(s)];
}

} // namespace ve
