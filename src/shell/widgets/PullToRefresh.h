#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/ScrollView.h"

/// Starts a refresh when a scroll view's content is pulled down past its top.
class PullToRefresh : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    /// How a screen's refresh differs from the plain one, which is what the defaults give.
    struct Variant {
        QString startedLog = "🔄 Refresh triggered...";
        QString finishedLog = "✅ Refresh complete!";
        /// How far a full pull turns the indicator, clockwise. With 0 it is not shown during the pull.
        double pullDegrees = 0;
        bool spins = false;
        double spinDegreesPerSecond = 180;
        bool playsSound = false;
        /// The refresh waits for this, and then for `holdSeconds`.
        std::function<Task<>()> reload;
        double holdSeconds = 1;
        std::function<void()> finished;
    };

    ELEMENT(ScrollView, scrollRect)
    ELEMENT(Element, content)
    ELEMENT(Element, refreshIndicator)
    SETTING(float, pullThreshold, 100)

    void Configure(Variant value) { variant = std::move(value); }
    [[nodiscard]] bool IsRefreshing() const { return isRefreshing; }

signals:
    /// The refresh does not wait for its subscribers.
    void OnRefresh();

private:
    void Start() override;
    void FollowPull();
    Task<> DoRefresh();
    Task<> SpinRefreshIcon();

    Variant variant;
    bool isRefreshing = false;
    Routine spinRoutine;
};
