#include "course/words/LooksLikeCode.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

/// A sign between spaces is arithmetic only between names or numbers and outside a sentence: `2 + 4`, not a dash in
/// "Loops - they repeat code".
bool HoldsCodeSigns(const QString& line) {
    static const QRegularExpression signs(R"([;{}<>=#\\\[\]|&_*%"]|::|\(\)|//|\w\(|\b[a-z]\w*(\+\+|--)|  )");
    static const QRegularExpression arithmetic(R"([A-Za-z0-9_)\]] [-+/] [A-Za-z0-9_(])");
    static const QRegularExpression threeWords(R"([\p{L}\p{M}]+ [\p{L}\p{M}]+ [\p{L}\p{M}]+)");
    return line.contains(signs) || (line.contains(arithmetic) && !line.contains(threeWords));
}

/// Two right-to-left words in a row, outside literals and comments, are a sentence: code names them one at a time.
bool IsRightToLeftProse(const QString& line) {
    static const QRegularExpression quoted(R"("[^"]*"?|'[^']*'?|//.*|#.*)");
    static const QRegularExpression twoWords(
        R"([\x{0590}-\x{08FF}\x{FB1D}-\x{FDFF}\x{FE70}-\x{FEFC}]+\s+[\x{0590}-\x{08FF}\x{FB1D}-\x{FDFF}\x{FE70}-\x{FEFC}]+)");
    return QString(line).remove(quoted).contains(twoWords);
}

}  // namespace

bool LooksLikeCode(const QString& text) {
    const QStringList lines = text.split(u'\n');
    const bool holdsCode = std::ranges::any_of(
        lines, [](const QString& line) { return HoldsCodeSigns(line) && !IsRightToLeftProse(line); });
    return holdsCode || (lines.size() > 1 && !std::ranges::all_of(lines, IsRightToLeftProse));
}
