#pragma once

namespace ve {

// The writing systems the game's languages use; each has its own fallback fonts.
enum class TextScript {
    Common, // spaces, digits, punctuation, combining marks: take the script of their neighbours
    Latin,
    Greek,
    Cyrillic,
    Hebrew,
    Arabic,
    Devanagari,
    Bengali,
    Gurmukhi,
    Tamil,
    Telugu,
    Kannada,
    Georgian,
    Thai,
    Han, // Han, Kana and Hangul share one font
    Other,
};

TextScript scriptOfCodepoint(char32_t c);
const char* scriptName(TextScript s);

} // namespace ve
