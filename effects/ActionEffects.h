#pragma once

// The canned movements of EntryEffects::EntryAction. Unscoped so screens can write EntryAction(node, FromLeft).
enum ActionEffects : int {
    FromTop = 0,
    FromBottom = 1,
    FromLeft = 2,
    FromRight = 3,
    ToTop = 4,
    ToBottom = 5,
    ToLeft = 6,
    ToRight = 7,
    PopSmall = 8,
    PopLarge = 9,
    FlipX = 10,
    FlipY = 11,
    Jump = 12,
    Shake = 13,
    Wobble = 14,
};
