#pragma once

#include <array>
#include <string_view>

// Language ids are positions in this table of device language codes.
inline constexpr int kLanguageCount = 55;
inline constexpr int kDefaultLanguageId = 13; // "en"

inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", //  0-10
    "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr", "he", "hi", // 11-21
    "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", // 22-32
    "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl", // 33-43
    "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh", // 44-54
};

// Exact, case-sensitive match; a code that is not in the table gives the default id.
constexpr int languageIdForCode(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguageCodes[i] == code)
            return i;
    return kDefaultLanguageId;
}

constexpr bool isValidLanguageId(int id) { return id >= 0 && id < kLanguageCount; }
