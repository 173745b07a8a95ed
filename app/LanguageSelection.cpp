/*
 * Builds the language pop-up and handles the two ways out of it. Each row carries its language id
 * in its tag, and the scroll list reports a tapped row to scrollTouchHandler(). That stores the
 * pick and, after a short delay, OpenScreen() moves to the main screen; close() leaves LanguageID
 * and the store as they were. Both ways out clear isMultiLanguagePopupOpen, which init() sets.
 */
#include "app/LanguageSelection.h"

#include <string>

#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "app/SceneRegistry.h"
#include "app/demoClass.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/PlistValue.h"
#include "engine/data/PropertyList.h"
#include "engine/text/Label.h"

namespace {

constexpr ve::Color3B kCellTint{27, 181, 247};
constexpr ve::Color3B kBlack{0, 0, 0};
constexpr const char* kClickSound = "Other button.mp3";
constexpr const char* kNamesFile = "LanguageName.plist";
constexpr const char* kBackdropPicture = "Complete_PopupBg.png";
constexpr const char* kBoxPicture = "PopUp_Box.png";
constexpr const char* kClosePicture = "PopUp_Close.png";
constexpr const char* kCellPicture = "RoundBox.png";

// Picture numbers start at 1 and ids at 0: id 0 uses FlagNo_1.png and id 54 uses FlagNo_55.png.
std::string flagPicture(int i) { return "FlagNo_" + std::to_string(i + 1) + ".png"; }

// One text of the names file, or the language's code from the table when the file lacks it
// (logged once per key and build, not once per row).
std::string nameEntry(const ve::PlistValue& names, const char* key, int id, bool& logged) {
    const ve::PlistValue& text = names[key][id];
    if (text.isString())
        return text.asString();
    if (!logged)
        ve::log("%s: \"%s\" has no text for language %d; rows without a text show their code", kNamesFile, key, id);
    logged = true;
    return std::string(kLanguageCodes[id]);
}

} // namespace

ve::RefPtr<LanguageSelection> LanguageSelection::create() { return ve::create<LanguageSelection>(); }

// Has to match what init() and addLanguageCells() create: four shared pictures plus one flag for
// each of the 55 languages, 59 names. A picture added there must be added here too.
std::vector<std::string> LanguageSelection::pictures() {
    std::vector<std::string> names{kBackdropPicture, kBoxPicture, kClosePicture, kCellPicture};
    for (int i = 0; i < kLanguageCount; ++i)
        names.push_back(flagPicture(i));
    return names;
}

bool LanguageSelection::init() {
    if (!ve::Layer::init())
        return false;
    setTouchEnabled(true);
    isMultiLanguagePopupOpen = true;

    auto bg = ve::Sprite::create(kBackdropPicture);
    bg->setName("backdrop");
    bg->setPosition(512 * sx(), 384 * sy());
    bg->setScale(sx(), sy());
    bg->setTag(kBackdropTag);
    // The member pointers don't own their nodes; the node tree keeps them alive once they are
    // added.
    backdrop = bg.get();
    addChild(bg, 0);

    auto box = ve::Sprite::create(kBoxPicture);
    box->setName("box");
    box->setRotation(90);
    // The box is a child of the backdrop, so it is centred in the backdrop's own size and takes on
    // its scale.
    ve::Size bgSize = backdrop->getContentSize();
    box->setPosition(bgSize.width / 2, bgSize.height / 2);
    backdrop->addChild(box);

    auto close = ve::Sprite::create(kClosePicture);
    close->setName("closeButton");
    // One mean scale for both axes, so the button keeps its proportions where the backdrop may be
    // stretched.
    close->setScale(designScale());
    close->setPosition(850 * sx(), 680 * sy());
    close->setTag(kCloseTag);
    closeButton = close.get();
    addChild(close, 25);

    auto list = VEScrollView::create();
    list->setName("scrollView");
    list->setPosition(512 * sx(), 384 * sy());
    // 568 high in the 768-high design space, which leaves 100 free above and below.
    list->setViewSize(ve::Size(600, My_ScreenSize.height - 200));
    list->cellTarget = this;
    // The cast drops the class from the member pointer's type, so cellTarget must be a
    // LanguageSelection, as it is here, for the call to be valid.
    list->cellHandler = static_cast<VEScrollView::CellHandler>(&LanguageSelection::scrollTouchHandler);
    scrollView = list.get();
    // Needs scrollView to be set already, because the rows are added through that member.
    addLanguageCells();
    addChild(list, 20);
    return true;
}

void LanguageSelection::addLanguageCells() {
    ve::PlistValue names = ve::PropertyList::readFile(kNamesFile);
    bool codeLogged = false, nameLogged = false;
    for (int i = 0; i < kLanguageCount; ++i) {
        auto cell = ve::Sprite::create(kCellPicture);
        cell->setName("cells[" + std::to_string(i) + "]");
        cell->setScale(sx(), sy());
        // Language 13 gets tag 10013; scrollTouchHandler() subtracts the base to get the id back.
        cell->setTag(kCellTagBase + i);
        cell->setColor(kCellTint);
        ve::Sprite* row = cell.get();
        scrollView->addCell(cell);

        ve::Size size = row->getContentSize();
        auto flag = ve::Sprite::create(flagPicture(i));
        flag->setName("flag");
        // The columns are fractions of the row's width: in a row 600 wide the flag sits at 80, the
        // code at about 158 and the name at about 333.
        flag->setPosition(size.width / 7.5f, size.height / 2);
        flag->setScale(0.7f);
        row->addChild(flag);

        auto code = ve::Label::create(nameEntry(names, "LanguageCode", i, codeLogged), "Arial Bold", 30);
        code->setName("code");
        code->setColor(kBlack);
        code->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        code->setPosition(size.width / 3.8f, size.height / 2);
        row->addChild(code);

        auto name = ve::Label::create(nameEntry(names, "Name", i, nameLogged), "Arial", 30);
        name->setName("name");
        name->setColor(kBlack);
        name->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        name->setPosition(size.width / 1.8f, size.height / 2);
        row->addChild(name);
    }
}

void LanguageSelection::scrollTouchHandler(ve::Node* cell) {
    if (!cell)
        return;
    int tag = cell->getTag();
    int id = tag - kCellTagBase;
    // Guards the later use of the id as a table position: tag 10054 gives 54 and passes, 10055
    // gives 55 and is refused.
    if (!isValidLanguageId(id)) {
        ve::log("LanguageSelection: cell tag %d is not a language; ignored", tag);
        return;
    }
    LanguageID = id;
    ve::log("scrollTouchHandler %d", tag);
    ve::KeyValueStore& store = ve::KeyValueStore::instance();
    // Both keys in one commit: a crash between two would bring the flag back without the language.
    store.setBool("IsLocalAppLanguage", true);
    // resolveCurrentLanguage() reads this id only when the flag above is true, so a pick needs
    // both keys to survive a restart.
    store.setInt("MyMultiLanguageID", id);
    store.flush();
    ve::audio().playEffect(kClickSound);
    demoClass::My_LanguageCodeIs(id);
    // Makes handleTouchesEnded() ignore the close button during the 0.2 s before OpenScreen()
    // runs.
    m_picked = true;
    scheduleOnce([this](float) { OpenScreen(); }, kOpenDelay, "OpenScreen");
}

void LanguageSelection::OpenScreen() {
    // Leaving the scene or the parent may release the last other reference; this one keeps the
    // object alive until the method returns.
    ve::RefPtr<LanguageSelection> keepAlive(this);
    isMultiLanguagePopupOpen = false;
    goToScene("Main_Screen");
    removeFromParent();
}

void LanguageSelection::handleTouchesEnded(const ve::TouchSet& touches) {
    if (m_picked || touches.empty() || !touches.front() || !closeButton)
        return;
    // boundingBox() is in the coordinates of the button's parent, which is this layer, so the
    // touch is converted to the same space. Only the first touch counts.
    ve::Vec2 p = convertTouchToNodeSpace(touches.front());
    if (closeButton->boundingBox().containsPoint(p))
        close();
}

void LanguageSelection::close() {
    // Holds the chooser through removeFromParent(), since the method still has work to do after
    // it.
    ve::RefPtr<LanguageSelection> keepAlive(this);
    demoClass::TevPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    ve::audio().playEffect(kClickSound);
    removeFromParent();
    // The chooser may have been opened over another screen; the home screen pop-up is asked for
    // only while the main screen is running.
    if (isMainScreen)
        demoClass::TevPromotion_ShowHomeScreenPopup(true);
}
