// Screenshots, and the checks that every screen must pass at every size.

#include <QDir>
#include <QGlyphRun>
#include <QTextLayout>
#include <cmath>

#include "app_support/AppTest.h"
#include "engine/input/InputBarrier.h"
#include "platform/Format.h"

namespace {

// Window sizes in pixels, visited in this order by `FaultsIn`. The last is the third turned on its
// side.
constexpr QSize screenSizes[] = {{360, 640}, {412, 915}, {800, 1280}, {1280, 800}};
// Compared with an item's own width and height, before any scaling to the window, so the limit is
// the same at each screen size.
constexpr double touchUnits = 96;
constexpr double leastContrast = 4.5;

// Relative luminance from 0 for black to 1 for white. Each sRGB part is made linear before
// weighting. The weights add up to 1, so a grey with parts of 0.5 gives the linear value of 0.5,
// about 0.21.
double Luminance(const QColor& color) {
    const auto linear = [](double part) {
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/// Against the commonest other colour in the text's box.
double ContrastOf(const QColor& text, const QImage& box) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) ++counts[box.pixel(x, y)];
    }
    // The text's own colour must not win as the background, as it could under bold letters. Where
    // it is the only colour in the box it stays, the ratio is 1, and text that cannot be told from
    // its ground is reported.
    if (counts.size() > 1) counts.erase(text.rgb());
    // Needs at least one pixel, so the caller checks that the box is not empty.
    const QColor behind = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    const double ratio = (Luminance(text) + 0.05) / (Luminance(behind) + 0.05);
    // The same for dark on light as for light on dark: black on white gives 0.05 / 1.05, whose
    // inverse is 21.
    return std::max(ratio, 1 / ratio);
}

/// Whether the text, set as Qt sets it with every fallback font, holds a character that no font has: it shows a box.
/// Qt then draws glyph 0 of some font or, in a script that needs shaping, glyphs of a stand-in of its own, which is no
/// font file and so has none of the tables that every font has.
bool DrawsAMissingGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
    layout.beginLayout();
    // The loop has no body because creating the lines is its purpose: the layout has no glyph runs
    // without them.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return std::ranges::any_of(runs, [](const QGlyphRun& run) {
        return run.glyphIndexes().contains(0) || run.rawFont().fontTable("head").isEmpty();
    });
}

// Hebrew and Arabic letters. Digits, punctuation and combining marks have other directions and so
// end a run.
bool IsRightToLeft(QChar character) {
    return character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
}

/// Writes each run of right-to-left letters, with the spaces between them, in its reading order.
QString ReadRunsInTheirOrder(QString line) {
    // With capitals for right-to-left letters, "x CBA FED y" becomes "x DEF ABC y". The run starts
    // at 2, and `end` moves only past letters, so it stops at 9 and the blank before "y" stays in
    // place.
    for (qsizetype start = 0; start < line.size(); ++start) {
        if (!IsRightToLeft(line[start])) continue;
        qsizetype end = start + 1;
        for (qsizetype next = end; next < line.size() && (IsRightToLeft(line[next]) || line[next] == u' '); ++next) {
            if (IsRightToLeft(line[next])) end = next + 1;
        }
        std::reverse(line.begin() + start, line.begin() + end);
        // The loop's increment then skips the character at `end`. That loses nothing, for a
        // right-to-left letter there would have been part of the run.
        start = end;
    }
    return line;
}

/// The label's text as Qt lays it out: one paragraph, at the label's own width.
struct LaidOutText {
    explicit LaidOutText(const QQuickItem* label)
        : text(label->property("text").toString().replace(u'\n', QChar::LineSeparator)),
          layout(text, label->property("font").value<QFont>()) {
        QTextOption option;
        // 0 is QML's `Text.NoWrap`. Any other mode is laid out as wrapping at words, or anywhere
        // if a word is too long.
        option.setWrapMode(label->property("wrapMode").toInt() == 0 ? QTextOption::NoWrap
                                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double width =
            label->width() - label->property("leftPadding").toDouble() - label->property("rightPadding").toDouble();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line needs its width before the next is created, as the next begins where this
            // one ends. A label of 300 with paddings of 10 and 10 wraps at 280. One with no room
            // gets a width that no ordinary text fills.
            line.setLineWidth(width > 0 ? width : 1e6);
        }
        layout.endLayout();
    }

    QString text;
    QTextLayout layout;
};

/// Each line of the label as Qt lays its text out: its characters in the order in which their glyphs stand, from the
/// left.
QStringList GlyphsFromTheLeft(const QQuickItem* label) {
    const LaidOutText laidOut(label);
    const QString& text = laidOut.text;
    const QTextLayout& layout = laidOut.layout;

    std::vector<std::vector<std::pair<double, QChar>>> lines(layout.lineCount());
    for (int index = 0; index < text.size(); ++index) {
        // Asks for one character at a time, which ties each glyph position to its place in the
        // text.
        const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
        const QChar character = text[index];
        // Direction marks and other format characters are invisible, and a separator only ends its
        // line, so neither belongs in what a reader sees.
        if (runs.isEmpty() || runs.first().positions().isEmpty() || character.category() == QChar::Other_Format ||
            character == QChar::LineSeparator) {
            continue;
        }
        const double x = runs.first().positions().first().x();
        lines[layout.lineForTextPosition(index).lineNumber()].emplace_back(x, character);
    }
    QStringList drawn;
    for (auto& glyphs : lines) {
        // Stable, so that characters at the same x, such as a letter and a mark upon it, keep the
        // order of the text.
        std::ranges::stable_sort(glyphs, {}, &std::pair<double, QChar>::first);
        QString line;
        for (const auto& glyph : glyphs) line += glyph.second;
        drawn << line;
    }
    return drawn;
}

// Walks the element tree and checks it against one grabbed picture of the window, collecting all
// faults rather than stopping at the first. `picture` must stay the first member, since `FaultsIn`
// sets it by position.
struct Inspector {
    /// `seen` is the part of the window in which the element can show.
    void Inspect(const Element& element, QRectF seen, bool scrolls) {
        QQuickItem* item = element;
        // Children of a hidden or fully transparent item do not show either, so the whole branch
        // is left out.
        if (!element.IsActive() || item->opacity() == 0) return;
        // In window coordinates, as are `seen` and the picture. The checks of size and of cut-off
        // text use the item's own units instead.
        const QRectF place = item->mapRectToScene(item->boundingRect());
        const Label label = Label::Of(element);
        const bool isControl = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
                               item->inherits("QQuickTextInput");
        // A string property `label` is preferred as the name; otherwise `text` serves, which is
        // empty for an element without one.
        const QString words =
            element.Read(element.Read("label").typeId() == QMetaType::QString ? "label" : "text").toString();
        const auto report = [&](const QString& fault) {
            faults << Format("{0} \"{1}\" {2}", element.Name(), words.left(40), fault);
        };

        if (isControl || !label.Text().isEmpty()) {
            const QRectF room = seen.adjusted(-1, -1, 1, 1);
            const bool fitsAcross = place.left() >= room.left() && place.right() <= room.right();
            // What lies above or below the view can be scrolled to, but the sides are checked even
            // there. One pixel of overhang is forgiven for rounding.
            const bool fitsDown = scrolls || (place.top() >= room.top() && place.bottom() <= room.bottom());
            if (!fitsAcross || !fitsDown) report("is out of reach");
        }
        if (isControl && words.isEmpty()) report("has no accessible name");
        // The shorter side decides: a button of 300 by 90 fails, one of 96 by 95.5 passes.
        if (isControl && std::min(item->width(), item->height()) < touchUnits - 0.5) report("is too small to touch");
        if (!label.Text().isEmpty()) {
            // Text may be elided by Qt, or overflow its item without being elided, so both are
            // checked, the latter with 2 units to spare.
            if (label.Read("truncated").toBool() || label.Read("contentWidth").toDouble() > item->width() + 2 ||
                label.Read("contentHeight").toDouble() > item->height() + 2) {
                report("is cut off");
            }
            if (DrawsAMissingGlyph(label.Text(), label.Read("font").value<QFont>())) {
                report("draws a character that no font has");
            }
            const QQuickItem* mask = item->parentItem();
            // Only the part inside a clipping parent is sampled, as the pixels beyond it belong to
            // something else. For the same reason a label that is partly outside `seen` is not
            // judged. Disabled text may be faint.
            const QRect box = (mask->clip() ? place & mask->mapRectToScene(mask->boundingRect()) : place).toRect();
            if (item->isEnabled() && !box.isEmpty() && seen.contains(place) &&
                ContrastOf(label.Read("color").value<QColor>(), picture.copy(box)) < leastContrast) {
                report("is too faint");
            }
        }
        // What is clipped on purpose, such as a folded text, is not held against the screen either.
        for (const Element& child : element.Children()) {
            // Only a clipping Flickable narrows the part that can show. Any clipping item, though,
            // frees everything below it from the check of height.
            Inspect(child, item->clip() && item->inherits("QQuickFlickable") ? seen & place : seen,
                    scrolls || item->clip());
        }
    }

    QImage picture;
    QStringList faults;
};

}  // namespace

QStringList AppTest::DrawnLines(const Target& label) const {
    QStringList drawn = DrawnFromTheLeft(label);
    for (QString& line : drawn) line = ReadRunsInTheirOrder(line);
    return drawn;
}

QStringList AppTest::DrawnFromTheLeft(const Target& label) const {
    return GlyphsFromTheLeft(Find(label));
}

QStringList AppTest::WrappedLines(const Target& label) const {
    const LaidOutText laidOut(Find(label));
    QStringList lines;
    for (int index = 0; index < laidOut.layout.lineCount(); ++index) {
        const QTextLine line = laidOut.layout.lineAt(index);
        QString written = laidOut.text.mid(line.textStart(), line.textLength());
        // Drops the same characters as `GlyphsFromTheLeft`, so that the written and the drawn
        // lines can be compared.
        written.removeIf([](QChar character) {
            return character.category() == QChar::Other_Format || character == QChar::LineSeparator;
        });
        lines << written;
    }
    return lines;
}

// The row is joined before its runs are turned, which lets a run that spans several labels be read
// as one.
QString AppTest::DrawnRow(std::vector<Element> row) const {
    return ReadRunsInTheirOrder(RowFromTheLeft(std::move(row)));
}

QString AppTest::RowFromTheLeft(std::vector<Element> row) const {
    // By where the pieces stand in the window, so the caller may pass them in any order.
    std::ranges::sort(row, {}, [](const Element& piece) { return piece.Item()->mapToScene({}).x(); });
    QStringList pieces;
    for (const Element& piece : row) {
        const Label label = Label::FirstIn(piece);
        // A label that wraps adds its lines one after another. One that draws nothing is left out
        // below, so it leaves no double blank.
        const QString glyphs = label ? GlyphsFromTheLeft(label).join(u' ') : "@";
        if (!glyphs.isEmpty()) pieces << glyphs;
    }
    return pieces.join(u' ');
}

bool BeginsABurmeseSyllable(const QString& line, const QString& before) {
    // The Myanmar block. A line that starts with anything else may begin anywhere, and so may the
    // first line, which has none before it.
    const bool isMyanmar = !line.isEmpty() && line[0].unicode() >= 0x1000 && line[0].unicode() <= 0x109F;
    if (!isMyanmar || before.isEmpty()) return true;
    // A killer (U+103A) or stacker (U+1039) in second place means that the consonant at the start
    // closes the syllable on the line before. `isMark` below covers the vowel signs, tones and
    // medials.
    const bool joinsTheOneBefore = line.size() > 1 && (line[1] == u'\u103A' || line[1] == u'\u1039');
    return !line[0].isMark() && line[0] != u'\u104A' && line[0] != u'\u104B' && !joinsTheOneBefore &&
           !before.endsWith(u'\u1039');
}

QString FromTheLeft(QString rightToLeft) {
    // Turns every character, Latin ones and digits too, so it suits only the right-to-left part of
    // an expected line.
    std::ranges::reverse(rightToLeft);
    return rightToLeft;
}

void AppTest::Screenshot(const QString& name) const {
    const QDir screenshots(TAVIMO_SOURCE_DIR "/build/screenshots");
    screenshots.mkpath(".");
    GetEngine().Window().grabWindow().save(screenshots.filePath(name + ".png"));
}

void AppTest::Review(const QString& name) {
    const QStringList faults = FaultsIn(name);
    // The test goes on after a failure here, and one message lists the faults of all four sizes.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n');
}

QStringList AppTest::FaultsIn(const QString& name) {
    QStringList faults;
    FinishAnimations();
    QQuickWindow& window = GetEngine().Window();
    const QSize original = window.size();
    for (const QSize size : screenSizes) {
        Resize(size);
        // Frames without time, for layouts that take a few to follow, or that follow once the bindings are done.
        for (int frame = 0; frame < 6; ++frame) {
            // Delivers queued calls, such as those of `Qt.callLater`, which would otherwise wait
            // for the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            GetServices().frames.RunFrame();
            Draw();
        }
        QQuickItem* root = window.contentItem();
        // While a barrier is up, only what is in it is inspected; the screen beneath is not
        // judged.
        QQuickItem* barrier = InputBarrier::Topmost(window);
        // Grabbed after the frames above, so that the pixels match the positions that `Inspect`
        // reads.
        Inspector inspector{window.grabWindow()};
        inspector.Inspect(barrier ? barrier : root, root->boundingRect(), false);

        const QString shot = Format("{0}-{1}x{2}", name, size.width(), size.height());
        // A size with faults is saved even when the variable is not set, so that there is a
        // picture to each failure.
        if (qEnvironmentVariableIsSet("TAVIMO_SCREENSHOTS") || !inspector.faults.isEmpty()) Screenshot(shot);
        for (const QString& fault : inspector.faults) faults << shot + ": " + fault;
    }
    // Gives the test its own window size back for the steps that follow.
    Resize(original);
    return faults;
}
