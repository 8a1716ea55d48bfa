#pragma once

#include <QMarginsF>

#include "engine/elements/Element.h"
#include "platform/Log.h"

class LinearLayoutGroup;

/// Writes lines that begin with a tag; without a tag it writes nothing.
struct TaggedLog {
    QString tag;

    template <class... Values>
    void operator()(const QString& pattern, const Values&... values) const {
        if (!tag.isEmpty()) Log::Info(tag + u' ' + pattern, values...);
    }
};

/// The room between a container's children, and around them.
struct Gaps {
    /// Those of `group`; without one, `defaultSpacing` and a padding of 50.
    [[nodiscard]] static Gaps Of(const LinearLayoutGroup* group, double defaultSpacing = 20);

    double spacing = 0;
    QMarginsF padding;
};

/// The height that the active children of `container` need, one below the other.
[[nodiscard]] double StackedHeight(const Element& container, double defaultSpacing, const TaggedLog& log);
/// The height that they need in rows, each as full as the container's width allows.
[[nodiscard]] double WrappedHeight(const Element& container, const TaggedLog& log);

[[nodiscard]] int GetActiveChildCount(const Element& parent);
