#pragma once

#include "engine/text/FontCache.h"
#include "engine/text/FontResolver.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRequest.h"

namespace ve {

// Turns UTF-8 text into placed glyphs: bidi levels from FriBidi, runs split by script and font
// coverage, HarfBuzz shaping, word wrap inside the box and alignment.
class TextShaper {
public:
    TextShaper(FontResolver& resolver, FontCache& fonts) : m_resolver(resolver), m_fonts(fonts) {}

    TextLayout layout(const TextRequest& request);

private:
    FontResolver& m_resolver;
    FontCache& m_fonts;
};

} // namespace ve
