/*
 * Plays through the game by giving each running scene to the bot registered for its class, then
 * reports how far it got. The loop in run() waits for transitions to end, reads the scene class,
 * runs the bot and stops once a bot leaves the same class on screen. Bots report back through a
 * callback to milestone(), which takes the picture and adds it to m_summary. The closing report
 * and writeIndex() both read that summary, so the page is written last, after the phase outcomes
 * are filled in.
 */
#include "app/automation/Demo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "app/automation/AutomationDriver.h"
#include "app/automation/DemoBotRegistry.h"

namespace {

constexpr int kSettleFrames = 5 * 60;
constexpr double kBackKeyLock = 3.2; // a phase takes its back key 3.0 s after it opens

// Each run of other characters becomes one underscore, and none is kept at either end: "Make-up:
// done!" gives "make_up_done". The cut to 60 characters comes after the trimming, so a long text
// may still end in an underscore.
std::string slug(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The cast is needed because isalnum and tolower are undefined for negative char values,
        // which bytes outside ASCII can have.
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.substr(0, 60);
}

// Quotes are escaped as well because the result is also placed inside attributes. Working
// character by character keeps an added '&' from being escaped again: "<" becomes "&lt;" and not
// "&amp;lt;".
std::string htmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string currentScene(AutomationDriver& driver) { return driver.scene()["scene"].asString(); }

} // namespace

const std::vector<Demo::Phase>& Demo::phases() {
    // The order matters: run() pushes one status per entry, and the report and the page pair the
    // two lists by index.
    static const std::vector<Phase> list = {
        {1, "bottle maker", "Phase_1_BottleMaker"}, {2, "dress sewing", "Phase2_DressView"},
        {3, "dress-up wardrobe", "Phase3_Dressup"}, {4, "make-up", "Phase4_MakeUp"},
        {5, "pony care", "HourseView"},             {6, "fruit collection", "Phase6_FruitCollection"},
    };
    return list;
}

Demo::Demo(AutomationDriver& driver, std::string outDir, std::ostream& out)
    : m_driver(driver), m_outDir(std::move(outDir)), m_out(out) {}

void Demo::milestone(const std::string& screen, const std::string& what) {
    // Counted before the picture is taken, so a failed screenshot leaves a gap in the file
    // numbers. The number also keeps names apart when two milestones share a text: the first
    // "Dress done" is "01_dress_done.png".
    ++m_summary.milestones;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", m_summary.milestones);
    std::string name = std::string(number) + "_" + slug(what) + ".png";
    std::string file = (std::filesystem::path(m_outDir) / name).string();
    bool saved = m_driver.screenshot(file);
    if (saved)
        ++m_summary.screenshots;
    m_summary.shots.push_back({screen, what, saved ? name : std::string(), m_driver.target().gameTime()});
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", m_driver.target().gameTime());
    m_out << "demo [" << number << "] " << time << " s " << screen << ": " << what << " -> "
          << (saved ? file : "(no screenshot: " + m_driver.lastError() + ")") << '\n';
    m_out.flush();
}

void Demo::waitForStillScene() {
    // Gives up after 300 frames even if the transition is still going, so callers must read the
    // scene again and not assume it has changed.
    for (int i = 0; i < kSettleFrames && m_driver.scene()["transition"].asBool(); ++i)
        m_driver.frames(1);
}

bool Demo::leftPhaseWithoutBot(const std::string& screen) {
    // A phase reached by the previous one's next button: back to the map, whose bot goes on.
    const bool phase = std::any_of(phases().begin(), phases().end(),
                                   [&](const Phase& p) { return p.sceneClass == screen; });
    if (!phase)
        return false;
    // 3.2 s is 192 frames against the 180 of the 3.0 s lock, which leaves 12 to spare; a key sent
    // earlier would come before the phase listens for it.
    m_driver.wait(kBackKeyLock);
    m_driver.back();
    m_driver.frames(1);
    waitForStillScene();
    const std::string now = currentScene(m_driver);
    // Still the same class means the back key led nowhere. Returning false makes run() end the
    // demo instead of trying the same phase again.
    if (now == screen)
        return false;
    m_out << "demo: no bot plays " << screen << " yet; its back key went to " << now << '\n';
    return true;
}

Demo::Summary Demo::run() {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(m_outDir, ec);
    if (ec)
        m_out << "demo: cannot make " << m_outDir << " (" << ec.message() << "); going on without screenshots\n";

    registerDemoBots();
    std::map<std::string, int> outcome; // scene class -> 1 played, 2 completed
    // Both limits are tested between bots, so a bot already running when the time is up finishes
    // its run first. Leaving a phase that has no bot also uses up one of the runs.
    for (int runs = 0; runs < kMaxBotRuns && m_driver.target().gameTime() < kMaxGameSeconds; ++runs) {
        waitForStillScene();
        std::string screen = currentScene(m_driver);
        if (std::find(m_summary.screens.begin(), m_summary.screens.end(), screen) == m_summary.screens.end())
            m_summary.screens.push_back(screen);
        DemoBot* bot = DemoBotRegistry::instance().find(screen);
        if (!bot && leftPhaseWithoutBot(screen))
            continue;
        // Reached when the screen is not one of the phases, or when its back key did not lead away
        // from it.
        if (!bot) {
            m_out << "demo: no bot plays " << screen << " yet; the demo ends here\n";
            break;
        }
        DemoBot::Result result = bot->run(m_driver, [&](const std::string& what) { milestone(screen, what); });
        // A missing entry starts at 0, and max keeps the best result: a phase completed once and
        // only partly played on a later visit stays at 2.
        outcome[screen] = std::max(outcome[screen], result.completed ? 2 : 1);
        waitForStillScene();
        // Only the class is compared, so a fresh scene of the same class also counts as no
        // progress and ends the demo.
        if (currentScene(m_driver) == screen) {
            m_out << "demo: " << bot->name() << " bot left nothing more to play on " << screen << '\n';
            break;
        }
    }

    m_summary.gameSeconds = m_driver.target().gameTime();
    // A phase left by its back key has no outcome entry, so it reads "not played (no bot)" even
    // though it is listed among the screens reached.
    for (const Phase& phase : phases()) {
        auto it = outcome.find(phase.sceneClass);
        std::string status;
        if (it != outcome.end())
            status = it->second == 2 ? "completed" : "played, not completed";
        else if (!DemoBotRegistry::instance().find(phase.sceneClass))
            status = "not played (no bot)";
        else
            status = "not reached";
        m_summary.phaseStatus.push_back(status);
    }

    m_out << "demo: screens reached:";
    for (std::size_t i = 0; i < m_summary.screens.size(); ++i)
        m_out << (i ? ", " : " ") << m_summary.screens[i];
    m_out << '\n';
    int completed = 0;
    for (std::size_t i = 0; i < phases().size(); ++i) {
        m_out << "demo: phase " << phases()[i].number << " (" << phases()[i].title << "): " << m_summary.phaseStatus[i]
              << '\n';
        // The comparison adds 0 or 1 and needs the exact text set above; "played, not completed"
        // does not count.
        completed += m_summary.phaseStatus[i] == "completed";
    }
    char time[64];
    std::snprintf(time, sizeof time, "%.1f", m_summary.gameSeconds);
    m_out << "demo: " << completed << " of " << phases().size() << " phases completed, " << m_summary.milestones
          << " milestones, " << m_summary.screenshots << " screenshots in " << m_outDir << ", " << time
          << " s of game time played\n";
    std::string index = writeIndex();
    m_out << "demo: " << (index.empty() ? "could not write the picture page in " + m_outDir : "pictures and summary: " + index)
          << '\n';
    m_out.flush();
    return m_summary;
}

std::string Demo::writeIndex() const {
    std::filesystem::path path = std::filesystem::path(m_outDir) / "index.html";
    std::ofstream page(path);
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Velmora demo</title>\n"
         << "<style>body{font-family:sans-serif;margin:2em;background:#faf7ff}figure{display:inline-block;margin:0 1em 1.5em 0;"
            "vertical-align:top}img{width:512px;border:1px solid #ccc}td,th{padding:.2em 1em;text-align:left}</style>"
            "</head><body>\n<h1>Velmora demo</h1>\n<table>\n<tr><th>phase</th><th>outcome</th></tr>\n";
    // The second bound covers a call before run() has filled the statuses: the table then stays
    // without rows instead of reading past the end.
    for (std::size_t i = 0; i < phases().size() && i < m_summary.phaseStatus.size(); ++i)
        page << "<tr><td>" << phases()[i].number << " " << htmlText(phases()[i].title) << "</td><td>"
             << htmlText(m_summary.phaseStatus[i]) << "</td></tr>\n";
    char time[64];
    std::snprintf(time, sizeof time, "%.1f", m_summary.gameSeconds);
    page << "</table>\n<p>" << m_summary.milestones << " milestones, " << time << " s of game time.</p>\n";
    for (std::size_t i = 0; i < m_summary.shots.size(); ++i) {
        const Milestone& shot = m_summary.shots[i];
        std::snprintf(time, sizeof time, "%.2f", shot.gameTime);
        page << "<figure>";
        // The picture is stored as a bare file name, so the link is relative to the page and the
        // output folder can be moved as a whole.
        if (!shot.picture.empty())
            page << "<img src=\"" << htmlText(shot.picture) << "\" alt=\"" << htmlText(shot.what) << "\">";
        else
            page << "<p>(no screenshot)</p>";
        // i + 1 matches the number in the picture's file name, since every milestone adds one shot
        // whether or not it was saved.
        page << "<figcaption>" << i + 1 << ". " << time << " s, " << htmlText(shot.screen) << ": " << htmlText(shot.what)
             << "</figcaption></figure>\n";
    }
    page << "</body></html>\n";
    // Closing writes out what is still buffered, so the test below also catches a failure in that
    // last write, besides a failed open.
    page.close();
    return page ? path.string() : std::string();
}
