#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// A mono 16-bit PCM WAV file of a sine tone, small enough to write in a test.
inline std::string makeWav(double seconds, int rate = 22050) {
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    auto put32 = [&out](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto put16 = [&out](std::uint16_t v) { out += static_cast<char>(v & 0xff); out += static_cast<char>(v >> 8); };
    out += "RIFF";
    put32(36 + samples * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.12))));
    return out;
}
