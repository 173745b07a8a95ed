/*
 * Feeds touches, back keys and host calls into the running game and reads its state back as
 * records or JSON. Text lines come in through runScript, and execute hands each command to
 * DriverCommand together with this driver. Touches go to the director's dispatcher and are
 * followed by one stepped frame, so the game handles one event before the next is sent. Actions on
 * a named node first resolve it with findNode and then take the same touch path. Failed lookups
 * and screenshots leave their text in m_error, while the sound, host call and log readers each
 * keep their own cursor.
 */
#include "app/automation/AutomationDriver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

#include "app/Globals.h"
#include "app/NativeBridge.h"
#include "app/SceneRegistry.h"
#include "app/automation/DriverCommand.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TextureCache.h"
#include "engine/data/KeyValueStore.h"

namespace {

ve::TouchDispatcher& touches() { return ve::Director::instance().getTouchDispatcher(); }

// Depth-first in drawing order: negative-z children, the node itself, then the rest.
ve::Node* findInDrawOrder(ve::Node& node, const std::string& name, bool includeSelf) {
    const std::vector<ve::Node*>& children = node.getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z: with -2, -1, 0 and 3 this loop visits the first
    // two, and the later one continues from the same index with the rest.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        if (ve::Node* found = findInDrawOrder(*children[i], name, true))
            return found;
    if (includeSelf && node.getName() == name)
        return &node;
    for (; i < children.size(); ++i)
        if (ve::Node* found = findInDrawOrder(*children[i], name, true))
            return found;
    return nullptr;
}

} // namespace

// The target is borrowed here and m_ownedTarget stays empty, so the target must outlive the
// driver.
AutomationDriver::AutomationDriver(DriverTarget& target) : m_target(&target) {}

AutomationDriver::~AutomationDriver() = default;

// Returns false so that a caller can report and leave in one statement. A later success does not
// clear the text, so lastError() only means something right after a failure.
bool AutomationDriver::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

void AutomationDriver::frames(int count) {
    if (count > 0)
        m_target->advanceFrames(count);
}

void AutomationDriver::wait(double seconds) {
    // Rounds to the nearest frame: 0.51 s is 30.6 and steps 31 frames, 0.008 s is 0.48 and steps
    // none. A negative time gives a negative count, which frames() ignores.
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void AutomationDriver::down(ve::Vec2 p) {
    touches().touchesBegan(kFingerId, p);
    m_target->stepFrame();
}

void AutomationDriver::move(ve::Vec2 p) {
    touches().touchesMoved(kFingerId, p);
    m_target->stepFrame();
}

void AutomationDriver::up(ve::Vec2 p) {
    touches().touchesEnded(kFingerId, p);
    m_target->stepFrame();
}

void AutomationDriver::tap(ve::Vec2 p) {
    down(p);
    up(p);
}

// With 4 steps from x = 0 to x = 100 the moves land on 25, 50, 75 and 100, and the whole drag
// takes 6 frames including down and up. A step count below 1 is treated as 1.
void AutomationDriver::drag(ve::Vec2 from, ve::Vec2 to, int steps) {
    steps = std::max(steps, 1);
    down(from);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
    }
    up(to);
}

// The press itself steps a frame, so the finger is down for heldFrames + 1 frames before the
// release is sent.
void AutomationDriver::longPress(ve::Vec2 p, int heldFrames) {
    down(p);
    frames(heldFrames);
    up(p);
}

void AutomationDriver::back() {
    touches().backKey();
    m_target->stepFrame();
}

// Each part of the path is looked up in the whole subtree of the previous match, so
// "panel/doneButton" also finds a button several levels below the panel. The search does not
// backtrack: when the first "panel" has no such button, a second "panel" is not tried.
ve::Node* AutomationDriver::findNode(const std::string& name) const {
    ve::Node* current = ve::Director::instance().getRunningScene();
    if (!current || name.empty())
        return nullptr;
    std::size_t start = 0;
    // The <= lets a trailing slash through for one more round: for "panel/" start equals the size,
    // the part comes out empty and the lookup fails below.
    while (current && start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty())
            return nullptr;
        // The node is left out of its own search, so "panel/panel" needs a second node and the
        // scene's own name does not match the scene.
        current = findInDrawOrder(*current, part, false);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return current;
}

ve::Vec2 AutomationDriver::centreOf(ve::Node& node) {
    ve::Rect box = worldBoxOf(node);
    return {box.midX(), box.midY()};
}

bool AutomationDriver::tapNode(const std::string& name) {
    ve::Node* target = findNode(name);
    // The lookup comes before any touch, so a missing node costs no frame and leaves the game as
    // it was.
    if (!target)
        return fail("no node named '" + name + "' on " + runningScreenClass());
    tap(centreOf(*target));
    return true;
}

bool AutomationDriver::dragNode(const std::string& name, ve::Vec2 to, int steps) {
    ve::Node* target = findNode(name);
    if (!target)
        return fail("no node named '" + name + "' on " + runningScreenClass());
    drag(centreOf(*target), to, steps);
    return true;
}

// Host calls come from the host's own thread; the bridge queues them for the next frame.
void AutomationDriver::hostScale(const std::string& text) {
    std::thread host([text] { NativeBridge::ScaleMyView(text); });
    // Joining makes sure the request has been posted before the next command runs, so a frame
    // stepped right afterwards can already pick it up.
    host.join();
}

void AutomationDriver::hostShareDone() {
    std::thread host([] { NativeBridge::saveShareCallback(); });
    host.join();
}

bool AutomationDriver::storeSet(const std::string& key, int value) {
    ve::KeyValueStore& store = m_target->store();
    store.setInt(key, value);
    return store.flush();
}

JsonValue AutomationDriver::storeGet(const std::string& key) const {
    ve::KeyValueStore& store = m_target->store();
    if (!store.contains(key))
        return {};
    // NaN serves as the "not a number" answer: when it comes back, the value is returned as text
    // instead.
    float number = store.getFloat(key, NAN);
    if (std::isnan(number))
        return JsonValue(store.getString(key));
    // Ints near either end of the range round to +-2^31 as floats; the store's own int is exact.
    if (number == std::floor(number) && std::fabs(number) <= 2147483648.0f)
        return JsonValue(store.getInt(key));
    // Left for fractions such as 2.5 and for magnitudes above 2^31, which do not go through
    // getInt.
    return JsonValue(number);
}

JsonValue AutomationDriver::scene() const {
    ve::Director& director = ve::Director::instance();
    JsonValue out = JsonValue::object();
    out.set("scene", runningScreenClass());
    out.set("frame", director.getFrameCount());
    out.set("time", m_target->gameTime());
    // A scene that is queued but not yet running counts as a transition too; otherwise a caller
    // waiting for a still scene could stop on the old one.
    out.set("transition", director.isInTransition() || director.hasPendingScene());
    return out;
}

std::optional<NodeRecord> AutomationDriver::node(const std::string& name) {
    ve::Node* found = findNode(name);
    if (!found) {
        fail("no node named '" + name + "' on " + runningScreenClass());
        return std::nullopt;
    }
    return NodeRecord::of(*found);
}

JsonValue AutomationDriver::dump() {
    ve::Scene* running = ve::Director::instance().getRunningScene();
    if (!running)
        return JsonValue();
    return NodeRecord::treeOf(*running);
}

JsonValue AutomationDriver::globals() const {
    JsonValue out = JsonValue::object();
    out.set("whichLevel", whichLevel);
    out.set("LanguageID", LanguageID);
    out.set("music", music);
    out.set("musicVocal", musicVocal);
    out.set("ScalePixels", ScalePixels);
    out.set("IsScaleWithAnimation", IsScaleWithAnimation);
    out.set("isCameraOpen", isCameraOpen);
    out.set("isMainScreen", isMainScreen);
    out.set("isMultiLanguagePopupOpen", isMultiLanguagePopupOpen);
    return out;
}

std::vector<ve::AudioRecord> AutomationDriver::sounds() {
    ve::RecordingAudioEngine* audio = m_target->audio();
    // Without a recording engine the answer is empty and the cursor stays where it was.
    if (!audio)
        return {};
    return audio->recordsSince(m_soundCursor);
}

std::vector<HostBridge::Call> AutomationDriver::hostCalls() { return HostBridge::instance().callsSince(m_hostCursor); }

std::vector<std::string> AutomationDriver::log() { return ve::Log::linesSince(m_logCursor); }

bool AutomationDriver::screenshot(const std::string& path) {
    // Tested first so that missing rendering gets its own message and is not reported as a file
    // that cannot be written.
    if (!m_target->rendering())
        return fail("screenshot: rendering is off (--no-render)");
    if (!m_target->screenshot(path))
        return fail("screenshot: cannot write " + path);
    return true;
}

std::vector<std::string> AutomationDriver::missingPictures() const {
    return ve::TextureCache::instance().missingNames();
}

std::vector<std::string> AutomationDriver::missingSounds() const {
    ve::RecordingAudioEngine* audio = m_target->audio();
    return audio ? audio->missingSounds() : std::vector<std::string>{};
}

JsonValue AutomationDriver::soundsJson(const std::vector<ve::AudioRecord>& records) {
    JsonValue out = JsonValue::array();
    for (const ve::AudioRecord& r : records) {
        JsonValue item = JsonValue::object();
        item.set("time", r.time);
        item.set("operation", r.operation);
        item.set("file", r.file);
        item.set("id", r.id);
        item.set("loop", r.loop);
        item.set("volume", r.volume);
        out.push(std::move(item));
    }
    return out;
}

JsonValue AutomationDriver::hostCallsJson(const std::vector<HostBridge::Call>& calls) {
    JsonValue out = JsonValue::array();
    for (const HostBridge::Call& c : calls) {
        JsonValue item = JsonValue::object();
        item.set("time", c.time);
        item.set("class", c.className);
        item.set("method", c.method);
        item.set("signature", c.signature);
        item.set("argument", c.argument);
        item.set("found", c.found);
        out.push(std::move(item));
    }
    return out;
}

std::optional<std::string> AutomationDriver::execute(const std::string& line, bool* failed) {
    std::size_t first = line.find_first_not_of(" \t\r\n");
    // Set before the early return, so a blank or comment line leaves the caller's flag at false
    // and not at an old value.
    if (failed)
        *failed = false;
    // Only a '#' that is the first visible character starts a comment; one further along stays
    // part of the command.
    if (first == std::string::npos || line[first] == '#')
        return std::nullopt;
    std::string command = line.substr(first);
    // getline strips the newline but leaves the '\r' of a CRLF script, which would otherwise stick
    // to the last argument. Trailing spaces and tabs are kept.
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.pop_back();
    JsonValue answer = DriverCommand::execute(*this, command);
    // An "error" key is the only sign of failure, so a successful answer must not carry a
    // top-level key of that name.
    bool isError = answer.has("error");
    if (isError)
        ve::log("driver: %s: %s", command.c_str(), answer["error"].asString().c_str());
    if (failed)
        *failed = isError;
    return answer.dump();
}

int AutomationDriver::runScript(std::istream& in, std::ostream& out, bool strict) {
    std::string line;
    while (std::getline(in, line)) {
        bool failed = false;
        std::optional<std::string> answer = execute(line, &failed);
        if (!answer)
            continue;
        out << *answer << '\n';
        // Flushing after each answer lets a program on the other end of a pipe read it before
        // sending its next line.
        out.flush();
        // The failing line's answer has already been written at this point. Without strict the
        // script runs on and the result is 0 even after errors.
        if (failed && strict)
            return 2;
    }
    return 0;
}
