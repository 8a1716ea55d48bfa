/*
 * Sets up QML text items through their properties, which are written by name because their C++
 * type is not public.
 */
#include "engine/elements/Label.h"

#include "engine/elements/TextLayout.h"

Label Label::Of(Element element) {
    // Icons are text items too, told apart by their `glyph` property.
    const bool isLabel =
        element && element.Item()->inherits("QQuickText") && !element.Item()->property("glyph").isValid();
    return isLabel ? element.As<Label>() : Label();
}

Label Label::FirstIn(Element element) {
    if (Label own = Of(element)) return own;
    return element.FindIf([](Element below) { return Of(below).Item() != nullptr; }).As<Label>();
}

QString Label::Text() const {
    // The `text` property may hold added marks and line separators, so the layout's own record
    // goes first.
    if (const TextLayout* layout = TextLayout::Of(item)) return layout->Written();
    return Read("text").toString();
}

void Label::SetText(const QString& text, const QColor& color) const {
    SetColor(color);
    SetText(text);
}

void Label::SetFontSize(float size) const {
    Write("fontSizeMode", "FixedSize");
    Write("fontSize", size);
}

void Label::SetAutoSize(float smallest, float largest) const {
    // In `Fit` mode the font size serves as the upper limit.
    Write("fontSize", largest);
    Write("minimumPixelSize", qRound(smallest));
    Write("fontSizeMode", "Fit");
}

void Label::SetWordWrap(bool wrap) const {
    Write("wrapMode", wrap ? "Wrap" : "NoWrap");
}

void Label::Centre() const {
    Write("horizontalAlignment", "AlignHCenter");
    Write("verticalAlignment", "AlignVCenter");
}
