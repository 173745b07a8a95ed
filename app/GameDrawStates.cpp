/*
 * Gives the renderer's warm-up its list of draw states: render target, picture kind and blend
 * function, with two more flags for each entry. GameRuntime::launch() hands the list to
 * SdlRenderer::warmUp() when warmUpDrawing is set and there is a renderer. The blend functions are
 * named once at the top, so the window and canvas groups share the same definitions.
 */
#include "app/GameDrawStates.h"

namespace GameDrawStates {

const std::vector<ve::SdlRenderer::DrawState>& all() {
    using State = ve::SdlRenderer::DrawState;
    using Picture = State::Picture;
    using ve::BlendFactor;
    constexpr ve::BlendFunc alpha = ve::BlendFunc::alphaBlend(), added = ve::BlendFunc::additive();
    constexpr ve::BlendFunc replace{BlendFactor::One, BlendFactor::Zero};               // a partial frame's clear
    constexpr ve::BlendFunc premultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; // canvases drawn on
    // The source adds no colour and only scales down what is there: a stroke with alpha 0.25
    // leaves 75% of the canvas, alpha included.
    constexpr ve::BlendFunc erase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};     // wiping a canvas
    // Works per channel: a source red of 0.2 leaves 80% of the canvas red, so a black source
    // changes nothing.
    constexpr ve::BlendFunc tint{BlendFactor::Zero, BlendFactor::OneMinusSrcColor};      // make-up colours
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<State> states = {
        // The window: opaque backgrounds, pictures, sparkles, canvases shown, solid fills.
        {false, Picture::Opaque, alpha, true, true},
        {false, Picture::Opaque, alpha, true, false},
        {false, Picture::Opaque, alpha, false, false},
        {false, Picture::WithAlpha, alpha, false, true},
        {false, Picture::WithAlpha, alpha, false, false},
        {false, Picture::WithAlpha, added, false, false},
        {false, Picture::WithAlpha, premultiplied, false, true},
        {false, Picture::WithAlpha, premultiplied, false, false},
        {false, Picture::None, replace, false, false},
        {false, Picture::None, alpha, false, false},
        // Canvases: photos, painting, baked make-up layers.
        {true, Picture::Opaque, alpha, true, true},
        {true, Picture::WithAlpha, alpha, false, true},
        {true, Picture::WithAlpha, alpha, false, false},
        {true, Picture::WithAlpha, added, false, false},
        {true, Picture::WithAlpha, premultiplied, false, true},
        {true, Picture::WithAlpha, premultiplied, false, false},
        {true, Picture::WithAlpha, erase, false, false},
        {true, Picture::WithAlpha, tint, false, false},
        {true, Picture::None, alpha, false, false},
    };
    return states;
}

} // namespace GameDrawStates
