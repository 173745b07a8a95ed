/*
 * Parses the host's text into a clamped int and publishes it through the two globals ScalePixels
 * and IsScaleWithAnimation.
 */
#include "app/ShrinkRequest.h"

#include <cctype>
#include <climits>

#include "app/Globals.h"
#include "engine/Log.h"

int parseShrinkRequest(const std::string& text) {
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative char values.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap is 2147483648, one past INT_MAX, so that "-2147483648" survives the negation
        // below. Without a minus sign the same value is cut to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate; keeps going without overflow
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void applyShrinkRequest(const std::string& text) {
    int n = parseShrinkRequest(text);
    ve::log("%d View Scale", n);
    IsScaleWithAnimation = true;
    // In float so that n + 1 cannot overflow an int.
    ScalePixels = static_cast<float>(n) + 1.0f;
}
