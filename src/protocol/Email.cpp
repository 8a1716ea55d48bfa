/*
 * Tests a whole text against one pattern: dot-separated words, an @, and dot-separated words
 * again.
 */
#include "protocol/Email.h"

#include <QRegularExpression>

bool IsEmailAddress(const QString& text) {
    static const QString word = R"([^\p{Z}\p{C}@.,;:<>()\[\]\\"]+)";
    static const QRegularExpression form(QString(R"(\A%1(?:\.%1)*@%1(?:\.%1)*\z)").arg(word));
    return text.size() <= 254 && form.match(text).hasMatch();
}
