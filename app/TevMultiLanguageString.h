#pragma once

#include <string>

// The translation of `key` in the current language (resolved anew, so LanguageID is written).
// "MultiLanguage.plist" is read on the first call and kept. A missing file or key, or an array
// without an entry for the language, gives the key itself and one log line per key.
std::string TevMultiLanguageString(const std::string& key);

// Drops the kept translation file and the per-key log memory; the next lookup reads the file again.
void TevMultiLanguageStringReload();
