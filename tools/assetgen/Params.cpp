#include "Params.h"

namespace assetgen
{

// Out of line: inlined into callers with literal text, GCC 12 reports a false -Wrestrict.
Params::Params(const std::string& text)
{
    std::istringstream in(text);
    std::string word;
    while (in >> word)
    {
        const auto eq = word.find('=');
        if (eq == std::string::npos)
            m_values[word].assign(1, '1');
        else
            m_values[word.substr(0, eq)] = word.substr(eq + 1);
    }
}

} // namespace assetgen
