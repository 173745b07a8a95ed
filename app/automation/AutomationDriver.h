#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/DriverTarget.h"
#include "app/automation/JsonValue.h"
#include "app/automation/NodeRecord.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Geometry.h"
#include "host/HostBridge.h"

class GameRuntime;
namespace ve {
class Node;
}

// Plays the game as a finger, a back key and a host would, and reads back what happened. Scripts,
// the demo, the monkey run and the end-to-end tests all go through it. Points are design space.
class AutomationDriver {
public:
    static constexpr int kFingerId = 0;

    // Drives a launched runtime.
    explicit AutomationDriver(GameRuntime& runtime);
    // Drives anything else that can step frames (the driver's own tests).
    explicit AutomationDriver(DriverTarget& target);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    DriverTarget& target() { return *m_target; }

    // --- time: whole 1/60 s frames ---
    void frames(int count);
    void wait(double seconds);

    // --- one finger; each event is followed by one frame ---
    void down(ve::Vec2 p);
    void move(ve::Vec2 p);
    void up(ve::Vec2 p);
    void tap(ve::Vec2 p);
    // Down at `from`, `steps` moves along the line (the last one at `to`), up at `to`.
    void drag(ve::Vec2 from, ve::Vec2 to, int steps);
    void longPress(ve::Vec2 p, int heldFrames);
    void back();

    // The same, aimed at the centre of a named node's world box. False (see lastError) when there is no such node.
    bool tapNode(const std::string& name);
    bool dragNode(const std::string& name, ve::Vec2 to, int steps);

    // --- the host ---
    // The vertical-shrink request with its raw text, posted from a host thread into the inbox.
    void hostScale(const std::string& text);
    void hostShareDone();
    // False when the value did not reach the disk (it is kept and written at a later flush).
    bool storeSet(const std::string& key, int value);
    // Null when the key is not stored.
    JsonValue storeGet(const std::string& key) const;

    // --- reading ---
    // "scene" is the class of the running scene's main layer.
    JsonValue scene() const;
    // A node by name or by a path of names ("panel/doneButton"): the first match in drawing order.
    ve::Node* findNode(const std::string& name) const;
    std::optional<NodeRecord> node(const std::string& name);
    JsonValue dump();
    JsonValue globals() const;
    // What happened since the previous call of the same reader.
    std::vector<ve::AudioRecord> sounds();
    std::vector<HostBridge::Call> hostCalls();
    std::vector<std::string> log();
    // False (see lastError) without rendering or when the file cannot be written.
    bool screenshot(const std::string& path);
    // Picture and sound names the engine could not find.
    std::vector<std::string> missingPictures() const;
    std::vector<std::string> missingSounds() const;

    const std::string& lastError() const { return m_error; }

    // --- the text protocol ---
    // One command line -> one JSON answer; nothing for blank and comment lines. `failed` tells errors apart.
    std::optional<std::string> execute(const std::string& line, bool* failed = nullptr);
    // Answers each line as it is read and flushes. Returns 0, or 2 on the first error when strict.
    int runScript(std::istream& in, std::ostream& out, bool strict);

    static JsonValue soundsJson(const std::vector<ve::AudioRecord>& records);
    static JsonValue hostCallsJson(const std::vector<HostBridge::Call>& calls);

private:
    bool fail(std::string message);
    ve::Vec2 centreOf(ve::Node& node);

    std::unique_ptr<DriverTarget> m_ownedTarget;
    DriverTarget* m_target;
    std::string m_error;
    std::size_t m_soundCursor = 0;
    std::size_t m_hostCursor = 0;
    std::size_t m_logCursor = 0;
};
