/*
 * Fills in picture names and builds named sprites; an empty name from picture() leads addSprite()
 * to make a sprite without a picture.
 */
#include "phases/kit/SceneBuild.h"

#include <cstdio>

#include "engine/core/Sprite.h"

namespace SceneBuild {

std::string picture(const char* pattern, int a) {
    char name[256];
    // A null pattern gives an empty name, and a result over 255 characters is cut to fit the
    // buffer.
    std::snprintf(name, sizeof name, pattern ? pattern : "", a);
    return name;
}

std::string picture(const char* pattern, int a, int b) {
    char name[256];
    std::snprintf(name, sizeof name, pattern ? pattern : "", a, b);
    return name;
}

std::string indexed(const std::string& member, int i) { return member + "[" + std::to_string(i) + "]"; }

ve::Sprite* addSprite(ve::Node* parent, const std::string& name, const std::string& picture, ve::Vec2 at, int z) {
    if (!parent)
        return nullptr;
    auto sprite = picture.empty() ? ve::Sprite::create() : ve::Sprite::create(picture);
    sprite->setName(name);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    // The parent holds the sprite; the caller gets a pointer it does not own.
    return sprite.get();
}

} // namespace SceneBuild
