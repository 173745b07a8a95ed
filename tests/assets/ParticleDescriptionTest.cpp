/*
 * Checks the particle effect descriptions for structure, value ranges and fitness for use. The
 * first three tests take their file names from particles.tsv through the shared manifest reader,
 * and each description is then parsed as a property list. They cover unique names, required keys
 * with sane values, and a pool large enough for the emission rate. The last test works from its
 * own table of effects and compares two bursts with each other.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/LanguageText.h"
#include "assets/ManifestRows.h"
#include "engine/data/PropertyList.h"

namespace {

struct ParticleRow {
    std::string name;
    std::string texture;
};

std::vector<ParticleRow> manifestRows() {
    std::vector<ParticleRow> rows;
    // Asking for 2 columns pads short rows, so cells[1] exists even when the texture is left out.
    // Such a row then fails the ".png" check below.
    for (const auto& cells : assettest::manifestRows("particles.tsv", 2))
        rows.push_back({cells[0], cells[1]});
    return rows;
}

ve::PlistValue readDescription(const std::string& name) {
    std::string xml;
    if (!assettest::readFile(std::string(VELMORA_TEST_ASSET_DIR) + "/" + name, xml))
        return {};
    return ve::PropertyList::readString(xml, name);
}

const char* const kNumberKeys[] = {
    "maxParticles", "emissionRate", "duration", "emitterType", "particleLifespan", "particleLifespanVariance",
    "speed", "speedVariance", "angle", "angleVariance", "gravityx", "gravityy", "radialAcceleration",
    "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "startParticleSize",
    "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "rotationStart",
    "rotationStartVariance", "rotationEnd", "rotationEndVariance", "sourcePositionVariancex",
    "sourcePositionVariancey", "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond",
    "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination",
};

TEST(ParticleDescription, ManifestListsEveryDescriptionOnce) {
    std::vector<ParticleRow> rows = manifestRows();
    // An unreadable manifest gives no rows, and the tests that loop over rows would then pass
    // without checking anything.
    EXPECT_FALSE(rows.empty());
    std::set<std::string> names;
    for (const ParticleRow& row : rows) {
        EXPECT_TRUE(row.name.ends_with(".plist")) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
    }
}

TEST(ParticleDescription, EveryDescriptionParsesWithTheDesignerKeys) {
    // The blend factors OpenGL defines as GL_ZERO, GL_ONE and GL_SRC_COLOR (0x300) up to
    // GL_ONE_MINUS_DST_COLOR (0x307).
    const std::set<int> glFactors = {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307};
    for (const ParticleRow& row : manifestRows()) {
        SCOPED_TRACE(row.name);
        ve::PlistValue d = readDescription(row.name);
        ASSERT_TRUE(d.isDictionary());
        for (const char* key : kNumberKeys)
            EXPECT_TRUE(d[key].isNumber()) << key;
        for (const char* side : {"start", "finish"})
            for (const char* variance : {"", "Variance"})
                for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                    // Builds 16 keys, from "startColorRed" to "finishColorVarianceAlpha".
                    std::string key = std::string(side) + "Color" + variance + channel;
                    ASSERT_TRUE(d[key].isNumber()) << key;
                    EXPECT_GE(d[key].asDouble(), 0.0) << key;
                    EXPECT_LE(d[key].asDouble(), 1.0) << key;
                }
        // The manifest and the description must name the same texture. PictureManifestTest looks
        // only at the manifest's column, so this link ties its result to the file the effect
        // names.
        EXPECT_EQ(d.getString("textureFileName"), row.texture);
        EXPECT_TRUE(row.texture.ends_with(".png"));
        EXPECT_FALSE(d.contains("textureImageData"));
        // The fallback -1 is not in the set, so a missing factor fails instead of passing as 0.
        // The emitter type below uses the same trick.
        EXPECT_TRUE(glFactors.count(d.getInt("blendFuncSource", -1)));
        EXPECT_TRUE(glFactors.count(d.getInt("blendFuncDestination", -1)));
        int type = d.getInt("emitterType", -1);
        EXPECT_TRUE(type == 0 || type == 1);
        EXPECT_GT(d.getInt("maxParticles"), 0);
        EXPECT_GT(d.getDouble("emissionRate"), 0.0);
        EXPECT_GT(d.getDouble("particleLifespan"), 0.0);
        // Keeps the shortest life above zero when the variance is taken off: a life of 1.0 with a
        // variance of 0.4 still leaves 0.6.
        EXPECT_GT(d.getDouble("particleLifespan"), d.getDouble("particleLifespanVariance"));
        double duration = d.getDouble("duration");
        // Exactly -1 marks an endless effect; zero and other negative values are refused.
        EXPECT_TRUE(duration == -1.0 || duration > 0.0) << duration;
    }
}

// A pool smaller than rate x emitting time starves the emitter and the effect looks thin.
TEST(ParticleDescription, PoolHoldsEverythingTheRateEmits) {
    for (const ParticleRow& row : manifestRows()) {
        ve::PlistValue d = readDescription(row.name);
        double life = d.getDouble("particleLifespan");
        double duration = d.getDouble("duration");
        // Once a full life has passed, particles die as fast as new ones appear, so emission
        // counts for one life at most. At 100 per second with a life of 2, an endless effect needs
        // a pool of 200, while a burst of 0.5 seconds needs 50.
        double emitting = duration < 0 ? life : std::min(duration, life);
        EXPECT_GE(d.getDouble("maxParticles"), d.getDouble("emissionRate") * emitting) << row.name;
    }
}

// Each description fits its use: bursts end, ambient effects keep running, water and sugar fall.
TEST(ParticleDescription, EachDescriptionSuitsItsUse) {
    struct Use { const char* name; bool endless; bool falls; };
    // This table is kept by hand, so an effect added to the manifest is checked here only once it
    // gets a row. A false `falls` just skips the direction check and does not demand that the
    // particles rise.
    const Use uses[] = {
        {"PhaseCompleteParticle.plist", false, false}, {"eventPartical1.plist", false, false},
        {"StawberryPar.plist", false, false},          {"makeupSpray.plist", false, false},
        {"Sugar.plist", false, true},                  {"V1_Water.plist", true, true},
        {"Buble.plist", true, false},                  {"WarmLiquidBubble.plist", true, false},
        {"steamWave.plist", true, false},              {"shineOnChandelier1.plist", true, false},
        {"shineOnChandelier2.plist", true, false},     {"shineOnChandelier3.plist", true, false},
        {"shineOnChandelier4.plist", true, false},     {"shineparticles2.plist", true, false},
        {"jungleParticle.plist", true, false},         {"jungleJugnu.plist", true, false},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        ve::PlistValue d = readDescription(use.name);
        ASSERT_TRUE(d.isDictionary());
        if (use.endless) {
            EXPECT_EQ(d.getDouble("duration"), -1.0);
        } else {
            EXPECT_GT(d.getDouble("duration"), 0.0);
            // A burst must stop emitting within 1.5 seconds.
            EXPECT_LE(d.getDouble("duration"), 1.5);
        }
        // Falling needs both a downward pull and a downward start: 270 degrees points straight
        // down, and 240 to 300 is accepted.
        if (use.falls) {
            EXPECT_LT(d.getDouble("gravityy"), 0.0);
            EXPECT_NEAR(d.getDouble("angle"), 270.0, 30.0);
        }
    }
    // The phase-complete burst is the big one: more, larger and longer-lived than the small burst.
    ve::PlistValue big = readDescription("PhaseCompleteParticle.plist");
    ve::PlistValue small = readDescription("eventPartical1.plist");
    // Strictly more than three times: against a small pool of 50, the big one needs at least 151.
    EXPECT_GT(big.getInt("maxParticles"), 3 * small.getInt("maxParticles"));
    EXPECT_GT(big.getDouble("startParticleSize"), small.getDouble("startParticleSize"));
    EXPECT_GT(big.getDouble("particleLifespan"), small.getDouble("particleLifespan"));
}

} // namespace
