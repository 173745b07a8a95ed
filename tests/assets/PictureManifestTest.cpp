#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "../../tools/assetgen/PictureManifest.h"

namespace {

const std::string kManifest = std::string(VELMORA_SOURCE_DIR) + "/assets/manifest/pictures.tsv";

std::vector<assetgen::PictureRow> manifest(std::vector<assetgen::ManifestError>* errors = nullptr) {
    return assetgen::loadManifest(kManifest, errors);
}

std::vector<std::string> names(const std::vector<assetgen::PictureRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r.name);
    return out;
}

std::vector<assetgen::PictureRow> parse(const std::string& text, std::vector<assetgen::ManifestError>* errors = nullptr) {
    std::istringstream in(text);
    return assetgen::parseManifest(in, errors);
}

TEST(PictureManifest, PatternsExpandLikePrintf) {
    struct Case {
        std::string row;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Plain.png\t-\t10\t10\tshape\t-\tg\t", {"Plain.png"}},
        {"FlagNo_%d.png\t54-55\t9\t6\tflag\t-\tg\t", {"FlagNo_54.png", "FlagNo_55.png"}},
        // A literal 0 before %d stays, so 10 gives "010".
        {"phase3_dress0%d.png\t9-10\t9\t9\tclothes\t-\tg\t", {"phase3_dress09.png", "phase3_dress010.png"}},
        {"P1_V7_Cap_%d_%d.png\t1-2x0-1\t9\t9\titem\t-\tg\t",
         {"P1_V7_Cap_1_0.png", "P1_V7_Cap_1_1.png", "P1_V7_Cap_2_0.png", "P1_V7_Cap_2_1.png"}},
        {"Lang_%d.png\t13\t9\t9\ttitle\t-\tg\t", {"Lang_13.png"}},
        {"Default~ipad 2.png\t-\t9\t9\tscene\t-\tg\tspaces are part of the name", {"Default~ipad 2.png"}},
    };
    for (const auto& c : cases) {
        std::vector<assetgen::ManifestError> errors;
        EXPECT_EQ(names(parse(c.row + "\n", &errors)), c.expected) << c.row;
        EXPECT_TRUE(errors.empty()) << c.row;
    }
}

TEST(PictureManifest, IndicesReachThePainter) {
    const auto rows = parse("Char_1_%d.png\t1-2\t9\t9\tfairy\topen={i} sister=1\tmain\t\n"
                            "P1_V7_jar_%d_%d.png\t3x2\t9\t9\titem\tpart={j}\tp1\t\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].params, "open=1 sister=1 i=1");
    EXPECT_EQ(rows[1].params, "open=2 sister=1 i=2");
    EXPECT_EQ(rows[2].params, "part=2 i=3 j=2");
    EXPECT_EQ(rows[2].group, "p1");
}

TEST(PictureManifest, BadRowsAreReportedWithTheirLine) {
    const std::vector<std::string> bad = {
        "Short.png\t-\t10\n",                          // too few columns
        "Size.png\t-\t0\t10\tshape\t-\tg\t\n",         // zero width
        "Size.png\t-\tten\t10\tshape\t-\tg\t\n",       // not a number
        "Range_%d.png\t5-2\t10\t10\tshape\t-\tg\t\n",  // backwards range
        "Range_%d.png\t-\t10\t10\tshape\t-\tg\t\n",    // pattern without range
        "Two_%d_%d.png\t1-3\t10\t10\tshape\t-\tg\t\n", // one range for two %d
    };
    for (const auto& row : bad) {
        std::vector<assetgen::ManifestError> errors;
        const auto rows = parse("# comment\n" + row, &errors);
        EXPECT_TRUE(rows.empty()) << row;
        ASSERT_EQ(errors.size(), 1u) << row;
        EXPECT_EQ(errors[0].line, 2) << row;
    }
}

TEST(PictureManifest, TheManifestIsCleanAndEveryNameIsUnique) {
    std::vector<assetgen::ManifestError> errors;
    const auto rows = manifest(&errors);
    for (const auto& e : errors)
        ADD_FAILURE() << "pictures.tsv line " << e.line << ": " << e.message;
    ASSERT_FALSE(rows.empty());
    std::set<std::string> seen;
    for (const auto& r : rows) {
        EXPECT_TRUE(seen.insert(r.name).second) << "listed twice: " << r.name;
        EXPECT_FALSE(r.group.empty()) << r.name;
    }
}

TEST(PictureManifest, EveryParticleTextureIsAPicture) {
    std::set<std::string> pictures;
    for (const auto& r : manifest())
        pictures.insert(r.name);
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets/manifest/particles.tsv");
    if (!in)
        GTEST_SKIP() << "no particle manifest";
    int textures = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream cells(line);
        std::string name, texture;
        std::getline(cells, name, '\t');
        std::getline(cells, texture, '\t');
        ++textures;
        EXPECT_TRUE(pictures.count(texture)) << name << " uses " << texture << ", which no picture row makes";
    }
    EXPECT_GT(textures, 0);
}

struct Decoded {
    int w = 0, h = 0;
    int opaque = 0;  // pixels with alpha above 200
    int visible = 0; // pixels with any alpha
    int edgeRun = 0; // longest run of solid pixels along one of the outermost rows or columns
};

// Longest run of pixels with alpha above 128 along a line of n pixels starting at p, step apart.
int solidRun(const Uint8* p, int n, int step) {
    int best = 0, run = 0;
    for (int k = 0; k < n; ++k, p += step) {
        run = p[3] > 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

bool decode(const std::string& path, Decoded& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s)
        return false;
    out.w = s->w;
    out.h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8 a = row[x * 4 + 3];
            out.visible += a > 0;
            out.opaque += a > 200;
        }
    }
    const auto* px = static_cast<const Uint8*>(s->pixels);
    const int w = s->w, h = s->h, pitch = s->pitch;
    out.edgeRun = std::max({solidRun(px, w, 4), solidRun(px + (h - 1) * pitch, w, 4), solidRun(px, h, pitch),
                            solidRun(px + (w - 1) * 4, h, pitch)});
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Painters of whole objects; scenes, panels, bars, flags, rigs and pony pieces may fill their box, and a
// row marked "bleed" (a flame's flat base, a branch growing from its foot) touches its edge by design.
const std::set<std::string> kItemPainters = {"item",  "clothes", "fruit",      "shape",
                                             "button", "pony",   "fairy", "levelfigure"};

TEST(PictureFiles, EveryPictureExistsDecodesAtItsSizeAndShowsSomething) {
    const auto rows = manifest();
    ASSERT_FALSE(rows.empty());
    const std::string dir = VELMORA_TEST_ASSET_DIR;
    int checked = 0;
    for (const auto& r : rows) {
        const std::string path = dir + "/" + r.name;
        Decoded d;
        if (!decode(path, d)) {
            ADD_FAILURE() << "missing or undecodable: " << path << " (" << IMG_GetError() << ")";
            continue;
        }
        ++checked;
        EXPECT_EQ(d.w, r.width) << r.name;
        EXPECT_EQ(d.h, r.height) << r.name;
        // A painter that draws nothing (a typo in its parameters) leaves an empty picture.
        if (r.painter != "blank") {
            EXPECT_GT(d.visible, 0) << r.name << " is fully transparent";
        } else {
            EXPECT_EQ(d.opaque, 0) << r.name << " is meant to be invisible";
        }
        // Objects drawn whole (items, clothes, fruit, shapes) must not run into their picture's edge: a
        // cut-off hem or hair end shows on screen. A petal tip may touch it.
        const bool whole = r.painter != "pony" || r.params.find("part=whole") != std::string::npos;
        if (kItemPainters.count(r.painter) && whole && r.params.find("bleed") == std::string::npos) {
            EXPECT_LE(d.edgeRun, 3) << r.name << " (" << r.painter << ") is cut off at its edge: " << d.edgeRun
                                    << " solid pixels in a row";
        }
        // Full-screen backgrounds must cover the screen.
        if (r.painter == "scene" || r.painter == "map") {
            EXPECT_EQ(d.opaque, d.w * d.h) << r.name << " has holes";
        }
    }
    EXPECT_EQ(checked, static_cast<int>(rows.size()));
}

} // namespace
