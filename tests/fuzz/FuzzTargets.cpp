/*
 * Feeds raw bytes to the property list, particle, JSON, shrink request, driver, store and picture
 * header code, and aborts on the first broken promise. A body wraps or copies the buffer, runs the
 * code under test and passes what it learns to check(), returning 0 whenever nothing aborted.
 * Engine setup, the scratch folder and the automation driver sit in function-level statics, so the
 * first input that needs them builds them and later inputs in the process share them. The table at
 * the end ties the names to the bodies, and a lookup by name hands out pointers into it.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/ShrinkRequest.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/DriverTarget.h"
#include "app/automation/JsonValue.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/ImageInfo.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/PropertyList.h"
#include "engine/particles/ParticleSystem.h"

namespace fs = std::filesystem;

namespace {

// Works in builds with NDEBUG too, unlike assert. Ending through abort() turns a wrong answer into
// a crash, which libFuzzer reports together with the input that caused it.
void check(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
        std::abort();
    }
}

// A view into the fuzzer's buffer, not a copy: it is good only during the current run and has no
// terminating zero. Bodies that need a std::string build one from it.
std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for the targets that need files; tmpfs when there is one. Never
// destroyed, so the exit handler that removes it can still name it.
const fs::path& scratch() {
    // The static's initialiser runs on the first call only, so the folder, the muted log echo and
    // the exit handler are set up once. The process id in the name keeps fuzz jobs running side by
    // side out of each other's files.
    static const fs::path* folder = [] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* made = new fs::path(base / ("velmora-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*made);
        ve::Log::setEcho(false);
        // Runs at a normal exit, when the static is long set and scratch() merely returns the
        // path; abort() does not run exit handlers. The error_code overload reports a failed
        // removal without throwing, since an exception leaving an exit handler would terminate the
        // process.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return made;
    }();
    return *folder;
}

// Has no check() of its own: an input passes when parsing and the conversions below finish without
// a crash or a sanitizer report.
int propertyList(const std::uint8_t* data, std::size_t size) {
    ve::PlistValue value = ve::PropertyList::readString(text(data, size), "fuzz.plist");
    // Reading every kind back must be safe whatever the file held.
    for (const auto& [key, item] : value.asDictionary()) {
        (void)item.asInt();
        (void)item.asDouble();
        (void)item.asString();
        (void)item.size();
        (void)key;
    }
    return 0;
}

// Builds a particle system from the input and runs it for ten frames of 1/60 s, with the pool size
// checked before the first frame and the live count after the last.
int particleDescription(const std::uint8_t* data, std::size_t size) {
    // Done once per process. The provider stays installed for later inputs and gives every texture
    // name the same 32 by 32 size.
    static bool ready = [] {
        ve::Log::setEcho(false);
        // Texture names come from the input: answer from here instead of opening what they name.
        ve::TextureCache::instance().setImageInfoProvider([](const std::string&) { return ve::Size(32, 32); });
        return true;
    }();
    (void)ready;
    ve::PlistValue description = ve::PropertyList::readString(text(data, size), "fuzz.plist");
    auto system = ve::ParticleSystem::createWithDictionary(description, "fuzz.plist");
    // Refusing a description is a valid outcome; the limits below are promised only for a system
    // that was made.
    if (!system)
        return 0;
    check(system->getTotalParticles() <= ve::ParticleSystem::kMaxParticles, "pool within its limit");
    for (int frame = 0; frame < 10; ++frame)
        system->update(1.0f / 60);
    check(system->particleCount() <= std::size_t(ve::ParticleSystem::kMaxParticles), "live particles within the pool");
    return 0;
}

// Any number is an acceptable answer. Parsing the same text twice catches a result that depends on
// state left by the first call or on memory outside the text.
int shrinkRequest(const std::uint8_t* data, std::size_t size) {
    std::string request(text(data, size));
    int value = parseShrinkRequest(request);
    check(parseShrinkRequest(request) == value, "the same text gives the same request");
    return 0;
}

int jsonText(const std::uint8_t* data, std::size_t size) {
    std::string raw(text(data, size));
    // Anything written must read back, whatever bytes it came from.
    std::optional<JsonValue> quoted = JsonValue::parse(JsonValue::quote(raw));
    check(quoted.has_value(), "a quoted string is JSON");
    // Input that is not JSON is passed over. The two dumps are compared with each other and not
    // with raw, because the same value can be written with different spacing.
    if (std::optional<JsonValue> parsed = JsonValue::parse(raw)) {
        std::string once = parsed->dump();
        std::optional<JsonValue> again = JsonValue::parse(once);
        check(again.has_value() && again->dump() == once, "what was read writes and reads back the same");
    }
    return 0;
}

// A bare director with one layer, stepped as the runtime steps it.
class DirectorOnly : public DriverTarget {
public:
    explicit DirectorOnly(const std::string& folder) : m_store(folder) {}
    void stepFrame() override { ve::Director::instance().stepFrame(); }
    double gameTime() const override { return ve::Director::instance().getGameTime(); }
    // The driver is told that nothing is drawn, and a screenshot request is answered with failure,
    // so the target needs no window.
    bool rendering() const override { return false; }
    bool screenshot(const std::string&) override { return false; }
    ve::RecordingAudioEngine* audio() override { return &m_audio; }
    ve::KeyValueStore& store() override { return m_store; }

private:
    ve::RecordingAudioEngine m_audio;
    ve::KeyValueStore m_store;
};

// Splits the input into lines and runs them as driver commands. Scene, target and driver outlive
// the call, so what one input's commands change is still there for the next. The target is
// declared first and so destroyed last, after the driver built on it.
int driverCommands(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<DirectorOnly> target;
    static std::unique_ptr<AutomationDriver> driver;
    if (!driver) {
        // Called early for its side effects: the log echo is off before the scene and driver are
        // made.
        scratch();
        auto scene = ve::Scene::create();
        auto layer = ve::Layer::create();
        layer->setName("screen");
        scene->addChild(layer);
        ve::Director::instance().runWithScene(scene);
        target = std::make_unique<DirectorOnly>((scratch() / "driver").string());
        driver = std::make_unique<AutomationDriver>(*target);
    }
    std::string_view lines = text(data, size);
    // Sixteen lines bound the time one input can take; lines that are skipped count towards them.
    for (int count = 0; count < 16 && !lines.empty(); ++count) {
        // On the last line end is npos: substr then takes all that is left, and lines becomes
        // empty, which ends the loop. "a\nb" gives "a", then "b".
        std::size_t end = lines.find('\n');
        std::string line(lines.substr(0, end));
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        // Long waits only cost time: the argument parsing they share is fuzzed through the others.
        if (line.rfind("wait", 0) == 0 || line.rfind("frames", 0) == 0 || line.rfind("drag", 0) == 0)
            continue;
        std::optional<std::string> answer = driver->execute(line);
        if (!answer)
            continue; // blank or a comment
        check(answer->find('\n') == std::string::npos, "one line per answer");
        check(JsonValue::parse(*answer).has_value(), "every answer is JSON");
    }
    return 0;
}

int storeFile(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = scratch() / "store";
    std::error_code ec;
    // Clears what an earlier input left, so the result depends on this input alone. The error code
    // is ignored, and a folder that does not exist yet is no error.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(folder / ve::KeyValueStore::kFileName, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                                static_cast<std::streamsize>(size));
    {
        // The inner block destroys this store before the second one opens the same folder.
        ve::KeyValueStore store(folder.string());
        (void)store.getBool("IsLocalAppLanguage");
        (void)store.getInt("MyMultiLanguageID", 13);
        (void)store.getString("sound_UI");
        store.setInt("MyMultiLanguageID", 7);
        bool saved = store.flush();
        // A store that could not be opened for keeping makes no promise about writes, so only a
        // persistent one has to report success.
        check(!store.isPersistent() || saved, "an open store takes a write");
    }
    ve::KeyValueStore again(folder.string());
    check(!again.isPersistent() || again.getInt("MyMultiLanguageID") == 7, "a saved value is there at the next open");
    return 0;
}

// Finding no size passes. Only a size that is returned must keep to 1 to 65535 on both sides, so a
// header that claims a width of 0 has to be refused, not passed on.
int pictureHeader(const std::uint8_t* data, std::size_t size) {
    if (std::optional<ve::Size> found = ve::ImageInfo::readSizeFromBytes(data, size))
        check(found->width >= 1 && found->height >= 1 && found->width <= 65535 && found->height <= 65535,
              "a size read from a header is a real size");
    return 0;
}

} // namespace

// Built on the first call and never changed, so pointers to its elements stay good until static
// objects are destroyed.
const std::vector<FuzzTarget>& fuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"property_list", propertyList},   {"particle_description", particleDescription},
        {"shrink_request", shrinkRequest}, {"driver_commands", driverCommands},
        {"json_text", jsonText},           {"store_file", storeFile},
        {"picture_header", pictureHeader},
    };
    return targets;
}

// Comparing a std::string with a char pointer compares the characters, not the addresses. The
// match is exact, case included.
const FuzzTarget* findFuzzTarget(const std::string& name) {
    for (const FuzzTarget& target : fuzzTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}
