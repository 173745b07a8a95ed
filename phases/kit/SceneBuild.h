#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
class Sprite;
} // namespace ve

// The small steps every phase's scene build repeats: picture names from the tables' patterns, the
// names of array members, and a named sprite put in its place.
namespace SceneBuild {

// A printf pattern with one or two %d, filled in ("P1_V3_jar_%d_0.png", 2).
std::string picture(const char* pattern, int a);
std::string picture(const char* pattern, int a, int b);
// "member[i]", the name of an array member's node (from 0).
std::string indexed(const std::string& member, int i);
// A sprite named `name` at `at` under `parent` at z; an empty picture gives a picture-less sprite
// (a carrier of actions or children). Null without a parent.
ve::Sprite* addSprite(ve::Node* parent, const std::string& name, const std::string& picture, ve::Vec2 at, int z = 0);

} // namespace SceneBuild
