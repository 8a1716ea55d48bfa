#pragma once

#include <QSizeF>
#include <QString>
#include <concepts>
#include <initializer_list>

inline QString ToText(const QString& text) {
    return text;
}
inline QString ToText(const char* text) {
    return QString::fromUtf8(text);
}
inline QString ToText(bool value) {
    return value ? "True" : "False";
}
template <std::integral T>
QString ToText(T value) {
    return QString::number(value);
}
/// The shortest text that reads back as the same number: 35, 33.333332.
QString ToText(float value);
QString ToText(double value);
inline QString ToText(QSizeF size) {
    return u'(' + ToText(size.width()) + ", " + ToText(size.height()) + u')';
}

QString FillPlaceholders(const QString& pattern, std::initializer_list<QString> values);

/// Format("Loaded {0}/{1}", 3, 5). The values are never searched for placeholders themselves.
template <class... Values>
[[nodiscard]] QString Format(const QString& pattern, const Values&... values) {
    return FillPlaceholders(pattern, {ToText(values)...});
}
