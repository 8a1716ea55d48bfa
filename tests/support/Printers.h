#pragma once

#include <gtest/gtest-printers.h>

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <ostream>

// How failures show Qt's values: as text and numbers rather than as their bytes.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(const QColor& color, std::ostream* out) {
    *out << "rgba(" << color.red() << ", " << color.green() << ", " << color.blue() << ", " << color.alpha() << ')';
}

inline void PrintTo(QSize size, std::ostream* out) {
    *out << size.width() << " × " << size.height();
}
inline void PrintTo(QSizeF size, std::ostream* out) {
    *out << size.width() << " × " << size.height();
}
inline void PrintTo(QPoint point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(QPointF point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << rect.width() << " × " << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

// GoogleTest shows a C string that is compared with anything but a std::string as a pointer, since it cannot know that
// it points to text. Compared with Qt's texts it always does.
namespace testing::internal {

template <class CString>
class FormatCStringAsText {
public:
    static std::string Format(CString value) { return PrintToString(value); }
};

template <>
class FormatForComparison<const char*, QString> : public FormatCStringAsText<const char*> {};
template <>
class FormatForComparison<char*, QString> : public FormatCStringAsText<char*> {};
template <>
class FormatForComparison<const char*, QByteArray> : public FormatCStringAsText<const char*> {};
template <>
class FormatForComparison<char*, QByteArray> : public FormatCStringAsText<char*> {};

}  // namespace testing::internal
