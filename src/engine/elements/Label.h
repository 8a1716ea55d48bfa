#pragma once

#include <QColor>

#include "engine/elements/Element.h"

/// A text label: the theme's `AppText`, or a type built on it.
class Label : public Element {
public:
    using Element::Element;

    /// `element` as a label; unset when it is none. An icon is none.
    [[nodiscard]] static Label Of(Element element);
    /// `element` itself or the first label below it.
    [[nodiscard]] static Label FirstIn(Element element);

    /// As it was written: a label shows its text with marks that lay it out (`TextLayout`), which this leaves out.
    [[nodiscard]] QString Text() const;
    void SetText(const QString& text) const { Write("text", text); }
    void SetText(const QString& text, const QColor& color) const;
    void SetColor(const QColor& color) const { Write("color", color); }

    /// The width of its text without wrapping.
    [[nodiscard]] double PreferredWidth() const { return item ? item->implicitWidth() : 0; }
    /// The height of its text at its present width.
    [[nodiscard]] double PreferredHeight() const { return item ? item->implicitHeight() : 0; }

    [[nodiscard]] float FontSize() const { return Read("fontSize").toFloat(); }
    /// Also switches automatic sizing off.
    void SetFontSize(float size) const;
    /// Takes the largest size in the range at which the text fits.
    void SetAutoSize(float smallest, float largest) const;
    void SetWordWrap(bool wrap) const;
    /// Ends a text that does not fit in "…".
    void SetEllipsis() const { Write("elide", static_cast<int>(Qt::ElideRight)); }
    void Centre() const;
};
