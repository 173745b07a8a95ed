#include "phases/kit/DecorationPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace {

constexpr ve::Vec2 kParked{10000, 10000};

std::string filled(const char* pattern, int index) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

std::string indexed(const std::string& member, int i) { return member + "[" + std::to_string(i) + "]"; }

ve::Sprite* addSprite(ve::Node& parent, const std::string& picture, const std::string& name, ve::Vec2 at, int z) {
    auto sprite = ve::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setName(name);
    sprite->setPosition(at);
    ve::Sprite* raw = sprite.get();
    parent.addChild(sprite, z);
    return raw;
}

} // namespace

void DecorationPanel::build(ve::Node& parent, const DecorationPanelLook& look, const std::vector<DecorationTabRow>& tabs,
                            int panelZ) {
    m_look = look;
    m_tabs = tabs;
    toolPanel = addSprite(parent, look.panelPicture, "toolPanel", look.offAt, panelZ);
    if (!toolPanel)
        return;
    toolPanel->setScale(look.scale);

    for (std::size_t i = 0; i < look.capsAt.size(); ++i)
        panelCaps.push_back(addSprite(*toolPanel, filled(look.capPicture, static_cast<int>(i) + 1),
                                      indexed("panelCaps", static_cast<int>(i)), look.capsAt[i], 0));
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        ve::Sprite* button = addSprite(*toolPanel, look.tabOffPicture, indexed("tabButtons", static_cast<int>(t)),
                                       tabs[t].tabAt, 1);
        tabButtons.push_back(button);
        ve::Sprite* icon = nullptr;
        if (button) {
            const ve::Size size = button->getContentSize();
            icon = addSprite(*button, tabs[t].iconPicture, indexed("tabIcons", static_cast<int>(t)),
                             ve::Vec2(size.width / 2, size.height / 2), 1);
        }
        tabIcons.push_back(icon);
    }
    upButton = addSprite(*toolPanel, look.upPicture, "upButton", look.upAt, 1);
    downButton = addSprite(*toolPanel, look.downPicture, "downButton", look.downAt, 1);
    if (upButton)
        upButton->setOpacity(look.dimmed);

    for (std::size_t t = 0; t < tabs.size(); ++t) {
        const DecorationTabRow& tab = tabs[t];
        std::vector<ve::Sprite*> row;
        for (std::size_t i = 0; i < tab.thumbsAt.size(); ++i) {
            const int item = static_cast<int>(i) + 1;
            ve::Sprite* thumb = addSprite(*toolPanel, filled(tab.thumbPicture, item),
                                          indexed(tab.thumbsName, static_cast<int>(i)), tab.thumbsAt[i], 2);
            if (thumb) {
                // The first tab's first page is on show; its other thumbs are collapsed to no width,
                // the other tabs' thumbs to nothing.
                if (!tab.shownAtStart)
                    thumb->setScale(0);
                else if (item <= look.perPage)
                    thumb->setScale(tab.thumbScale);
                else
                    thumb->setScale(0, 1);
            }
            row.push_back(thumb);
        }
        thumbs.push_back(row);

        ve::Sprite* worn = addSprite(parent, filled(tab.wornPicture, 1), tab.wornName, kParked, tab.wornZ);
        ve::Sprite* flyer = addSprite(parent, filled(tab.wornPicture, 1), tab.flyerName, kParked, tab.flyerZ);
        for (ve::Sprite* s : {worn, flyer})
            if (s) {
                s->setScale(tab.wornScale.x, tab.wornScale.y);
                s->setVisible(false);
            }
        if (worn)
            worn->setPosition(tab.wornAt);
        wornItems.push_back(worn);
        flyers.push_back(flyer);
    }
}

void DecorationPanel::buildPinch(ve::Node& parent, const DecorationPinchLook& look) {
    pinchPanel = addSprite(parent, look.panelPicture, "pinchPanel", ve::Vec2(look.row.hiddenX, look.y), look.z);
    pinchPreview = addSprite(*pinchPanel, look.previewPicture, "pinchPreview", look.previewAt, 1);
    pinchPreview->setScale(look.previewScale);
    std::array<ve::Node*, 4> buttons{};
    for (std::size_t b = 0; b < look.buttonsAt.size(); ++b) {
        pinchButtons[b] = addSprite(*pinchPanel, filled(look.buttonPicture, static_cast<int>(b) + 1),
                                    indexed("pinchButtons", static_cast<int>(b)), look.buttonsAt[b], 1);
        buttons[b] = pinchButtons[b];
    }
    pinch = std::make_unique<PinchPanel>(pinchPanel, buttons, look.row);
}

void DecorationPanel::buildDustBin(ve::Node& parent, const DecorationBinLook& look) {
    std::vector<ve::Node*> parts;
    for (std::size_t i = 0; i < look.partZ.size(); ++i) {
        dustbinParts.push_back(addSprite(parent, filled(look.partPicture, static_cast<int>(i) + 1),
                                         indexed("dustbinParts", static_cast<int>(i)), look.row.partsHidden,
                                         look.partZ[i]));
        parts.push_back(dustbinParts.back());
    }
    dustbinTarget = addSprite(parent, look.targetPicture, "dustbinTarget", look.row.targetHidden, look.targetZ);
    dustbinTarget->setVisible(false);
    bin = std::make_unique<DustBin>(parts, dustbinTarget, look.row);
}

void DecorationPanel::slideIn() {
    m_tab = 1;
    m_page = 0;
    if (!tabButtons.empty() && tabButtons[0])
        tabButtons[0]->setTexture(m_look.tabOnPicture);
    if (toolPanel)
        toolPanel->runAction(ve::MoveTo::create(m_look.slideTime, ve::Vec2(m_look.onX, toolPanel->getPositionY())));
}

void DecorationPanel::bounce(ve::Node* node) const {
    if (!node)
        return;
    node->runAction(ve::Sequence::create(ve::ScaleTo::create(m_look.bounceTime, m_look.bounceScale),
                                         ve::ScaleTo::create(m_look.bounceTime, 1.0f)));
}

void DecorationPanel::selectTab(int tab) {
    if (tab < 1 || tab > tabCount())
        return;
    ve::audio().playEffect(m_look.tabSound);
    for (ve::Sprite* button : tabButtons)
        if (button)
            button->setTexture(m_look.tabOffPicture);
    m_tab = tab;
    ve::Sprite* button = tabButtons[static_cast<std::size_t>(tab - 1)];
    bounce(button);
    bounce(tabIcons[static_cast<std::size_t>(tab - 1)]);
    if (button)
        button->setTexture(m_look.tabOnPicture);
    if (upButton)
        upButton->setOpacity(m_look.dimmed);
    if (downButton)
        downButton->setOpacity(lastPage(tab) > 0 ? 255 : m_look.dimmed);
    m_page = 0;
    resetAllThumbs();
    showPage(tab, 0);
}

bool DecorationPanel::pageDown() {
    if (m_page >= lastPage(m_tab))
        return false;
    ve::audio().playEffect(m_look.pageSound);
    ++m_page;
    resetAllThumbs();
    if (upButton)
        upButton->setOpacity(255);
    bounce(downButton);
    showPage(m_tab, m_page);
    if (m_page == lastPage(m_tab) && downButton)
        downButton->setOpacity(m_look.dimmed);
    return true;
}

bool DecorationPanel::pageUp() {
    if (m_page <= 0)
        return false;
    ve::audio().playEffect(m_look.pageSound);
    resetAllThumbs();
    if (downButton)
        downButton->setOpacity(255);
    bounce(upButton);
    --m_page;
    showPage(m_tab, m_page);
    if (m_page == 0 && upButton)
        upButton->setOpacity(m_look.dimmed);
    return true;
}

void DecorationPanel::resetAllThumbs() {
    for (std::vector<ve::Sprite*>& row : thumbs)
        for (ve::Sprite* thumb : row)
            if (thumb) {
                thumb->stopAllActions();
                thumb->setScale(0, 1);
            }
}

void DecorationPanel::showPage(int tab, int page) {
    const DecorationTabRow& row = tabRow(tab);
    const int first = page * m_look.perPage + 1;
    const int last = std::min(itemCount(tab), first + m_look.perPage - 1);
    for (int item = first; item <= last; ++item)
        if (ve::Sprite* t = thumb(tab, item))
            t->runAction(ve::ScaleTo::create(m_look.thumbInTime, row.thumbScale));
}

ve::Vec2 DecorationPanel::toPanel(ve::Vec2 point) const {
    ve::Node* parent = toolPanel ? toolPanel->getParent() : nullptr;
    if (!parent)
        return point;
    return toolPanel->convertToNodeSpace(parent->convertToWorldSpace(point));
}

int DecorationPanel::tabAt(ve::Vec2 point) const {
    const ve::Vec2 p = toPanel(point);
    for (std::size_t t = 0; t < tabButtons.size(); ++t)
        if (tabButtons[t] && tabButtons[t]->boundingBox().containsPoint(p))
            return static_cast<int>(t) + 1;
    return 0;
}

int DecorationPanel::thumbAt(int tab, ve::Vec2 point) const {
    if (tab < 1 || tab > tabCount())
        return 0;
    const ve::Vec2 p = toPanel(point);
    const std::vector<ve::Sprite*>& row = thumbs[static_cast<std::size_t>(tab - 1)];
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] && row[i]->getScaleX() > 0 && row[i]->boundingBox().containsPoint(p))
            return static_cast<int>(i) + 1;
    return 0;
}

bool DecorationPanel::liveArrow(const ve::Sprite* arrow, ve::Vec2 point) const {
    if (!arrow || arrow->getOpacity() <= m_look.dimmed || arrow->numberOfRunningActions() > 0)
        return false;
    return const_cast<ve::Sprite*>(arrow)->boundingBox().containsPoint(toPanel(point));
}

bool DecorationPanel::downAt(ve::Vec2 point) const { return liveArrow(downButton, point); }
bool DecorationPanel::upAt(ve::Vec2 point) const { return liveArrow(upButton, point); }

void DecorationPanel::fly(int tab, int item, ve::Vec2 from) {
    ve::Sprite* f = flyer(tab);
    ve::Sprite* w = worn(tab);
    if (!f || !w)
        return;
    const DecorationTabRow& row = tabRow(tab);
    f->stopAllActions();
    f->setPosition(from);
    f->setTexture(filled(row.wornPicture, item));
    f->runAction(ve::Sequence::create(ve::Show::create(), ve::MoveTo::create(row.flightTime, w->getPosition()),
                                      ve::CallFunc::create([f, scale = row.wornScale] { f->setScale(scale.x, scale.y); }),
                                      ve::Hide::create()));
}

void DecorationPanel::putOn(int tab, int item) {
    ve::Sprite* w = worn(tab);
    if (!w || item < 1 || item > itemCount(tab))
        return;
    w->setTexture(filled(tabRow(tab).wornPicture, item));
    w->setVisible(true);
    // The landing may come before the flight's last step: the copy must not stay beside the item.
    if (ve::Sprite* f = flyer(tab)) {
        f->stopAllActions();
        f->setVisible(false);
    }
}

void DecorationPanel::takeOff(int tab) {
    if (ve::Sprite* w = worn(tab))
        w->setVisible(false);
}

bool DecorationPanel::flying(int tab) const {
    const ve::Sprite* f = flyer(tab);
    return f && f->numberOfRunningActions() > 0;
}

int DecorationPanel::itemCount(int tab) const {
    if (tab < 1 || tab > tabCount())
        return 0;
    return static_cast<int>(tabRow(tab).thumbsAt.size());
}

int DecorationPanel::lastPage(int tab) const {
    const int count = itemCount(tab);
    if (count == 0 || m_look.perPage <= 0)
        return 0;
    return (count - 1) / m_look.perPage;
}

ve::Sprite* DecorationPanel::worn(int tab) const {
    if (tab < 1 || tab > static_cast<int>(wornItems.size()))
        return nullptr;
    return wornItems[static_cast<std::size_t>(tab - 1)];
}

ve::Sprite* DecorationPanel::flyer(int tab) const {
    if (tab < 1 || tab > static_cast<int>(flyers.size()))
        return nullptr;
    return flyers[static_cast<std::size_t>(tab - 1)];
}

ve::Sprite* DecorationPanel::thumb(int tab, int item) const {
    if (tab < 1 || tab > static_cast<int>(thumbs.size()))
        return nullptr;
    const std::vector<ve::Sprite*>& row = thumbs[static_cast<std::size_t>(tab - 1)];
    if (item < 1 || item > static_cast<int>(row.size()))
        return nullptr;
    return row[static_cast<std::size_t>(item - 1)];
}
