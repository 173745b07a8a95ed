/*
 * Keeps a row of layers under one parent and moves through them one at a time, forward only. The
 * constructor creates every layer at once and places the later ones off screen; next() then sends
 * the current one off, brings in its successor and runs that view's set-up. The three vectors
 * share one index, view minus 1, and m_current is 0 until the first next(). Set-ups must be
 * registered before next() reaches their view, since a view is entered only once.
 */
#include "phases/kit/ViewSequence.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

ViewSequence::ViewSequence(ve::Node& parent, std::vector<ViewRow> rows) : m_rows(std::move(rows)) {
    const float width = ve::Director::instance().getWinSize().width;
    for (const ViewRow& row : m_rows) {
        auto layer = ve::Layer::create();
        layer->setName(row.name ? row.name : "view");
        if (!row.startsOnScreen) {
            // Scale 0 is given only to a view that starts away; one that starts on screen can
            // still shrink later, when it leaves.
            layer->setPosition(width, 0);
            if (row.shrinksWhileAway)
                layer->setScale(0);
        }
        // Bare pointers: the parent holds the layers, so it must outlive this object's use of
        // them.
        m_layers.push_back(layer.get());
        parent.addChild(layer, row.z);
    }
    m_setViews.resize(m_layers.size());
}

void ViewSequence::onSetView(int view, SetView setView) {
    // A number outside 1 to count() is dropped silently; a second call for the same view replaces
    // the first.
    if (view >= 1 && view <= count())
        m_setViews[static_cast<std::size_t>(view - 1)] = std::move(setView);
}

ve::Layer* ViewSequence::layer(int view) const {
    return view >= 1 && view <= count() ? m_layers[static_cast<std::size_t>(view - 1)] : nullptr;
}

bool ViewSequence::next() {
    if (m_current >= count())
        return false;
    // On the first call m_current is 0, layer(0) is null and nothing leaves.
    if (ve::Layer* leaving = layer(m_current)) {
        const ViewRow& row = m_rows[static_cast<std::size_t>(m_current - 1)];
        ve::ActionList steps;
        for (const ViewSlide& slide : row.out)
            steps.push_back(ve::MoveTo::create(slide.time, slide.to));
        // Queued after the slides, so the view keeps its size until it is away; with no slides it
        // shrinks at once.
        if (row.shrinksWhileAway)
            steps.push_back(ve::CallFunc::create([leaving] { leaving->setScale(0); }));
        // Ends a slide in that is still running, which would otherwise pull against the slides
        // out.
        leaving->stopAllActions();
        if (!steps.empty())
            leaving->runAction(ve::Sequence::createWithList(std::move(steps)));
    }
    ++m_current;
    ve::Layer* coming = layer(m_current);
    const ViewRow& row = m_rows[static_cast<std::size_t>(m_current - 1)];
    // Undoes the scale 0 of a view that shrank while away, before it starts to move.
    coming->setScale(1);
    coming->stopAllActions();
    if (coming->getPosition() != ve::Vec2(0, 0))
        coming->runAction(ve::MoveTo::create(row.inTime, ve::Vec2(0, 0)));
    // m_current has already advanced, so current() called from the set-up gives the new view.
    if (const SetView& setView = m_setViews[static_cast<std::size_t>(m_current - 1)])
        setView();
    // Read while the view slides in, and the next one, if it is built already, while this one plays.
    // The views' own scene: while a phase is built, the running one is still the screen it leaves.
    if (ve::Scene* scene = ve::Scene::containing(*coming)) {
        scene->expectPicturesIn(*coming);
        if (ve::Layer* following = layer(m_current + 1))
            scene->expectPicturesIn(*following);
    }
    return true;
}
