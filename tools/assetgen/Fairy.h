// The fairy sisters: a whole figure and the separate parts their scenes assemble.
#pragma once

#include "Draw.h"
#include "Params.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace assetgen
{

struct FairyLook
{
    Rgb skin{1.0, 0.86, 0.76};
    Rgb hair{1.0, 0.82, 0.35};
    Rgb dress{1.0, 0.5, 0.75};
    Rgb eyes{0.3, 0.55, 0.95};
    std::string hairStyle = "long"; // long, bun, pony, curly
    std::string mood = "happy";     // happy, normal, sad, open
    bool eyesOpen = true;
    bool wings = false;
    double wingPhase = 0;           // 0..1, how far the wings are swung
    double wingSpan = 1;            // wing length as a share of the usual
    double reach = 1.5; // how far out a hand at the side goes, in head radii
    std::string arms = "down";      // down, up, clap, side
    // Empty draws the whole figure; otherwise only the listed layers (comma separated): wingL, wingR,
    // hairback, legs, arms, dress, head, fringe, eyes, lids, brows, mouth, basket, ponytail.
    std::string only;
    double basketBox[4] = {0, 0, 0, 0}; // x, y, w, h in pixels (y down); zero = beside her skirt
    std::string basketPart = "whole";   // whole, back, front
    bool noTail = false;                // the ponytail is its own swinging picture
    bool wants(const char* layer) const
    {
        if (only.empty())
            return std::string(layer) != "lids" && std::string(layer) != "basket" && std::string(layer) != "ponytail";
        // Word search without building strings (GCC 12 warns falsely on the concatenation).
        const std::string_view list(only), word(layer);
        for (std::size_t at = 0; at <= list.size();)
        {
            const std::size_t end = std::min(list.find(',', at), list.size());
            if (list.substr(at, end - at) == word)
                return true;
            at = end + 1;
        }
        return false;
    }
};

FairyLook fairyLookFrom(const Params& prm);

// Whole figure with its feet at `footY`, `height` tall, centred on cx.
void drawFairy(const Pen& p, double cx, double footY, double height, const FairyLook& look);

// Face pieces, drawn around a point, reused by the part painters.
void drawEye(const Pen& p, double cx, double cy, double rx, double ry, Rgb iris, bool open, bool lashes);
void drawMouth(const Pen& p, double cx, double cy, double s, const std::string& mood);
void drawWing(const Pen& p, double rootX, double rootY, double len, double dir, double phase, Rgb tint);
void drawHairBack(const Pen& p, double cx, double cy, double r, Rgb c, const std::string& style);
void drawHairFront(const Pen& p, double cx, double cy, double r, Rgb c, const std::string& style);

} // namespace assetgen
