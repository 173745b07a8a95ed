#pragma once

#include "effects/ActionEffects.h"

namespace ve {
class Menu;
class MenuItem;
class Node;
class Sprite;
} // namespace ve

// Runs one canned movement on a node, measured from where the node is at the call. The action
// belongs to the node; a value outside 0..14 is logged and does nothing.
class EntryEffects {
public:
    static void EntryAction(ve::Sprite* node, float duration, float delay, ActionEffects effect);
    static void EntryAction(ve::Sprite* node, float duration, ActionEffects effect);
    static void EntryAction(ve::Sprite* node, ActionEffects effect);

    static void EntryAction(ve::MenuItem* node, float duration, float delay, ActionEffects effect);
    static void EntryAction(ve::MenuItem* node, float duration, ActionEffects effect);
    static void EntryAction(ve::MenuItem* node, ActionEffects effect);

    static void EntryAction(ve::Menu* node, float duration, float delay, ActionEffects effect);
    static void EntryAction(ve::Menu* node, float duration, ActionEffects effect);
    static void EntryAction(ve::Menu* node, ActionEffects effect);

private:
    // The one implementation behind all nine overloads.
    static void run(ve::Node* node, float duration, float delay, ActionEffects effect);
};
