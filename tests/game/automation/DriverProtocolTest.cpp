/*
 * Tests the driver's text protocol: one command line in, one line of JSON out. The helper answer()
 * runs a line through execute(), checks the form of the reply and hands back the parsed value,
 * while the script tests feed several lines to runScript(). Blank lines and comments get no
 * answer, and a refused command gives an object with an "error" text. The tests also compare the
 * frame count before and after, because action commands run frames themselves and refused ones
 * must not run any.
 */
#include <sstream>

#include "DriverFixture.h"
#include "app/automation/JsonValue.h"

namespace drivertest {
namespace {

// Uses EXPECT and not ASSERT because ASSERT can only be used in functions that return void. After
// a failure it returns a default value, so the caller's own checks go on without reading an empty
// optional.
JsonValue answer(AutomationDriver& driver, const std::string& line, bool* failed = nullptr) {
    std::optional<std::string> text = driver.execute(line, failed);
    EXPECT_TRUE(text.has_value()) << line;
    if (!text)
        return {};
    // A script's reader splits the answers at line ends, so a raw line break inside one would tear
    // it in two.
    EXPECT_EQ(text->find('\n'), std::string::npos) << "one line per answer: " << *text;
    std::optional<JsonValue> parsed = JsonValue::parse(*text);
    EXPECT_TRUE(parsed.has_value()) << "not JSON: " << *text;
    return parsed ? *parsed : JsonValue();
}

TEST_F(DriverTest, BadCommandsAnswerWithAnErrorAndChangeNothing) {
    struct Case {
        const char* line;
        const char* fragment; // expected in the error text
    };
    // Covers a wrong number of arguments (too few and too many), text that is no number, values
    // out of range, unknown names and broken bytes. Each bad byte becomes one U+FFFD: the five in
    // "\xc0\xaf\xed\xa0\x80" give five, while the valid four-byte character in the last case comes
    // back unchanged.
    const Case cases[] = {
        {"jump 1 2", "unknown command: jump"},
        {"tap 1", "usage: tap X Y"},
        {"tap 1 2 3", "usage: tap X Y"},
        {"tap x 2", "not a number: x"},
        {"tap nan 2", "not a number"},
        {"frames 1.5", "not a whole number"},
        {"frames -2", "must not be negative"},
        {"wait -0.5", "must not be negative"},
        {"wait 1e9", "too large"},
        {"drag 0 0 10 10 0", "STEPS must be at least 1"},
        {"tapnode nosuch", "no node named 'nosuch'"},
        {"tapnode panel/nosuch", "no node named 'panel/nosuch'"},
        {"node", "usage: node NAME"},
        {"host bogus", "unknown command: host bogus"},
        {"store set volume loud", "not a number: loud"},
        {"store set volume 99999999999", "out of range"},
        {"screenshot /tmp/x.png", "rendering is off"},
        // Bytes that are not UTF-8 come back as U+FFFD, so the answer is still JSON.
        {"\xff\xfe", "unknown command: \xef\xbf\xbd\xef\xbf\xbd"},
        {"tapnode caf\xc3", "no node named 'caf\xef\xbf\xbd'"},
        {"tapnode \xc0\xaf\xed\xa0\x80", "no node named '\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd'"},
        {"tapnode \xf0\x9f\x8c\xb8", "no node named '\xf0\x9f\x8c\xb8'"},
    };
    for (const Case& c : cases) {
        std::uint64_t before = frame();
        // Starts as the opposite of what is expected, so the check below fails if execute() never
        // sets it.
        bool failed = false;
        JsonValue out = answer(*driver, c.line, &failed);
        EXPECT_TRUE(failed) << c.line;
        EXPECT_NE(out["error"].asString().find(c.fragment), std::string::npos)
            << c.line << " -> " << out.dump();
        EXPECT_EQ(frame(), before) << c.line << " must not run frames";
    }
    // Lines such as "tap 1 2 3" hold two usable numbers, yet no touch may have been sent for them.
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(DriverTest, ActionCommandsRunTheirFramesAndReportWhereTimeIs) {
    struct Case {
        const char* line;
        int frames;
    };
    // The frames follow from the command: a tap takes 2, a drag its steps plus 2, a wait its
    // seconds times 60. "wait 0.01" is 0.6 of a frame and still runs one, while "wait 0" runs
    // none. The cases share one driver and run in this order, so "down", "move" and "up" form a
    // single gesture.
    const Case cases[] = {
        {"frames 3", 3}, {"wait 0.5", 30}, {"wait 0.01", 1}, {"wait 0", 0},   {"down 1 2", 1},
        {"move 3 4", 1}, {"up 3 4", 1},    {"tap 5 6", 2},   {"back", 1},     {"drag 0 0 90 0 3", 5},
        {"tapnode button", 2}, {"dragnode items[1] 0 0 4", 6}, {"  tap   7 8  ", 2},
    };
    for (const Case& c : cases) {
        std::uint64_t before = frame();
        bool failed = true;
        JsonValue out = answer(*driver, c.line, &failed);
        EXPECT_FALSE(failed) << c.line << " -> " << out.dump();
        EXPECT_TRUE(out["ok"].asBool()) << c.line;
        // Counts the frames from the director itself, then checks that the answer names the same
        // frame and time, both taken after the command has run.
        EXPECT_EQ(frame() - before, static_cast<std::uint64_t>(c.frames)) << c.line;
        EXPECT_EQ(out["frame"].asNumber(), static_cast<double>(frame())) << c.line;
        EXPECT_NEAR(out["time"].asNumber(), ve::Director::instance().getGameTime(), 1e-9) << c.line;
    }
    // Only the "back" line may reach handleBackKey().
    EXPECT_EQ(probe->backKeys, 1);
}

TEST_F(DriverTest, BlankAndCommentLinesAreSkipped) {
    // A line holding nothing but a carriage return is blank too, which is what an empty line in a
    // file with Windows line ends looks like once it is split at "\n".
    for (const char* line : {"", "   ", "\t", "# tap 1 2", "   # indented comment", "\r"})
        EXPECT_FALSE(driver->execute(line).has_value()) << '"' << line << '"';
    EXPECT_EQ(frame(), 0u);
}

TEST_F(DriverTest, ScriptAnswersEveryCommandLineAndGoesOnAfterAnError) {
    // Six lines give four answers, as the comment and the blank line are passed over. The tap ends
    // in a carriage return that must not become part of its last number.
    std::istringstream in("# warm up\n"
                          "frames 2\n"
                          "\n"
                          "tapnode ghost\n"
                          "tap 10 20\r\n"
                          "scene\n");
    std::ostringstream out;
    // Without the strict flag the result is 0 even though one command failed; the error shows up
    // only in the answers.
    EXPECT_EQ(driver->runScript(in, out, false), 0);

    std::vector<JsonValue> lines;
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);) {
        auto parsed = JsonValue::parse(line);
        ASSERT_TRUE(parsed) << line;
        lines.push_back(*parsed);
    }
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_TRUE(lines[0]["ok"].asBool());
    EXPECT_TRUE(lines[1].has("error"));
    EXPECT_TRUE(lines[2]["ok"].asBool());
    // 2 frames from "frames 2", none from the failed tapnode and 2 from the tap.
    EXPECT_EQ(lines[3]["frame"].asNumber(), 4);
    EXPECT_EQ(probe->phases(), "be");
}

TEST_F(DriverTest, StrictScriptStopsAtTheFirstErrorWithCodeTwo) {
    std::istringstream in("tap 10 20\n"
                          "frames x\n"
                          "tap 30 40\n");
    std::ostringstream out;
    EXPECT_EQ(driver->runScript(in, out, true), 2);
    std::string text = out.str();
    // Two answers: the tap's and the error itself, which is written out before the script stops.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("\"error\""), std::string::npos);
    EXPECT_EQ(probe->phases(), "be") << "the line after the error must not run";
}

TEST_F(DriverTest, HostScaleTakesTheRawRestOfTheLineAndLandsOnTheNextFrame) {
    struct Case {
        const char* line;
        float scalePixels;
    };
    // The text is passed on as it stands, and the number at its start gets 1 added: 42 gives 43,
    // and "-7 px" gives -6 with the rest ignored. Without a number it counts as 0, so both "abc"
    // and no text at all give 1.
    const Case cases[] = {
        {"host scale 42", 43.0f},
        {"host scale   -7 px", -6.0f},
        {"host scale abc", 1.0f},
        {"host scale", 1.0f},
    };
    for (const Case& c : cases) {
        // Clears the flag that the case before has set; otherwise the check for "not yet" would
        // fail from the second case on.
        resetGlobals();
        JsonValue out = answer(*driver, c.line);
        EXPECT_TRUE(out["ok"].asBool()) << c.line << " -> " << out.dump();
        // Queued like a host thread's call: nothing changes until a frame drains the inbox.
        EXPECT_FALSE(IsScaleWithAnimation) << c.line;
        answer(*driver, "frames 1");
        // The flag stays set after the frame because the probe layer does not take shrink
        // requests.
        EXPECT_TRUE(IsScaleWithAnimation) << c.line;
        EXPECT_EQ(ScalePixels, c.scalePixels) << c.line;
    }
    // Reads what the last case left behind, "host scale" without text, hence the 1.
    JsonValue globals = answer(*driver, "globals");
    EXPECT_EQ(globals["ScalePixels"].asNumber(), 1.0);
    EXPECT_TRUE(globals["IsScaleWithAnimation"].asBool());
    EXPECT_EQ(globals["whichLevel"].asNumber(), whichLevel);
    EXPECT_EQ(globals.size(), 9u);
}

TEST_F(DriverTest, StoreCommandsWriteAndReadIntegers) {
    // A key that was never written answers null, so a script can tell it from a stored 0.
    EXPECT_TRUE(answer(*driver, "store get V3_actionOnShare")["value"].isNull());
    EXPECT_TRUE(answer(*driver, "store set V3_actionOnShare 1")["ok"].asBool());
    JsonValue got = answer(*driver, "store get V3_actionOnShare");
    EXPECT_EQ(got["key"].asString(), "V3_actionOnShare");
    EXPECT_EQ(got["value"].type(), JsonValue::Type::Number);
    EXPECT_EQ(got["value"].asNumber(), 1);
    // Asks the target's store directly, to show that the command wrote there and not to a copy
    // inside the driver.
    EXPECT_EQ(target->store().getInt("V3_actionOnShare"), 1);
    answer(*driver, "store set V3_actionOnShare -5");
    EXPECT_EQ(answer(*driver, "store get V3_actionOnShare")["value"].asNumber(), -5);
    // The whole int range, both ends, as a host may write it.
    for (const char* v : {"-2147483648", "2147483647"}) {
        EXPECT_TRUE(answer(*driver, std::string("store set V3_actionOnShare ") + v)["ok"].asBool()) << v;
        // Compares the written text, so a number printed with an exponent or rounded on its way
        // through JSON would be noticed.
        EXPECT_EQ(answer(*driver, "store get V3_actionOnShare")["value"].dump(), v);
    }
}

TEST_F(DriverTest, NodeAnswerCarriesTheRecordAndDumpTheWholeTree) {
    JsonValue node = answer(*driver, "node panel/button");
    EXPECT_EQ(node["name"].asString(), "button");
    EXPECT_EQ(node["class"].asString(), "Sprite");
    // The button was made without a picture, so the field is there but null.
    EXPECT_TRUE(node["picture"].isNull());
    // The box is in world coordinates: 40 x 20 doubled by the panel is 80 x 40, and around the
    // centre (160, 130) it starts at (120, 110). The position below stays in the panel's own
    // coordinates.
    EXPECT_EQ(node["box"].dump(), "[120, 110, 80, 40]");
    EXPECT_EQ(node["position"].dump(), "[30, 40]");
    EXPECT_EQ(node["anchor"].dump(), "[0.5, 0.5]");

    JsonValue item = answer(*driver, "node items[0]");
    EXPECT_EQ(item["picture"].asString(), "a.png");
    EXPECT_EQ(item["box"].dump(), "[600, 300, 100, 50]");

    JsonValue tree = answer(*driver, "dump");
    // The root of the dump is the scene, and the probe layer is its only child.
    const JsonValue& layer = tree["children"][0];
    EXPECT_EQ(layer["name"].asString(), "probe");
    EXPECT_EQ(layer["class"].asString(), "drivertest::ProbeLayer");
    // The panel, two items and two twins. The twin with z -1 carries tag 2 and comes first, ahead
    // of the panel, although it was added last.
    ASSERT_EQ(layer["children"].size(), 5u);
    // Children come in drawing order, as records.
    EXPECT_EQ(layer["children"][0]["tag"].asNumber(), 2);
    EXPECT_EQ(layer["children"][1]["name"].asString(), "panel");
    EXPECT_EQ(layer["children"][1]["children"][0]["name"].asString(), "button");
}

} // namespace
} // namespace drivertest
