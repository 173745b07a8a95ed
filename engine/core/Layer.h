#pragma once

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace ve {

// A screen-sized node that can take touches and the back key. Placed by its bottom-left corner;
// scale and rotation turn around its anchor (the centre unless changed).
class Layer : public Node {
public:
    static RefPtr<Layer> create() { return ve::create<Layer>(); }
    Layer();
    bool init() override { return true; }

    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setBackKeyEnabled(bool enabled) { m_backKeyEnabled = enabled; }
    bool isBackKeyEnabled() const { return m_backKeyEnabled; }

    virtual void handleTouchesBegan(const TouchSet&) {}
    virtual void handleTouchesMoved(const TouchSet&) {}
    virtual void handleTouchesEnded(const TouchSet&) {}
    virtual void handleTouchesCancelled(const TouchSet&) {}
    virtual void handleBackKey() {}

    // Called by the touch dispatcher. Returning true from began claims the touch: layers below do not
    // see it. Plain layers never claim.
    virtual bool dispatchTouchBegan(Touch* touch);
    virtual void dispatchTouchMoved(Touch* touch);
    virtual void dispatchTouchEnded(Touch* touch);
    virtual void dispatchTouchCancelled(Touch* touch);

private:
    bool m_touchEnabled = false;
    bool m_backKeyEnabled = false;
};

} // namespace ve
