// How the fixture finds elements and acts on them.

#include <QTest>

#include "app_support/AppTest.h"
#include "engine/ScaledCanvas.h"
#include "engine/elements/ScrollView.h"
#include "shell/layout/SceneElements.h"

namespace {

// Walks the tree depth first, so that a match stands in `found` ahead of the matches below it, and
// siblings keep the order of `Children()`. The root itself is never tested. Matches are added to
// what `found` already holds, which lets `Named` gather from several roots in turn.
void Collect(const Element& root, const std::function<bool(const Element&)>& matches, std::vector<Element>& found) {
    for (const Element& child : root.Children()) {
        if (matches(child)) found.push_back(child);
        Collect(child, matches, found);
    }
}

// Takes a path one name at a time. For "card/title" the first round turns the root into all cards
// below it, at any depth, and the second turns those cards into the titles below them. A name that
// matches nothing leaves the list empty for the rounds that follow.
std::vector<Element> Named(const Element& root, const QString& path) {
    std::vector<Element> found{root};
    for (const QString& name : path.split(u'/')) {
        // The exchange empties `found` while the loop runs over its old content, so matches of
        // this name never mix with those of the name before.
        for (const Element& above : std::exchange(found, {})) {
            Collect(above, [&](const Element& element) { return element.Name() == name; }, found);
        }
        // The ids inside the theme's controls count only where the scene has no such name itself.
        if (!std::ranges::all_of(found, IsInnerPart)) std::erase_if(found, IsInnerPart);
    }
    return found;
}

// The centre in window pixels, mapped from the item's own units, so that any scaling above the
// item is counted in.
QPoint CentreOf(const Element& element) {
    // Not by `boundingRect`, which for a text input is only as wide as its text.
    return element.Item()->mapToScene(QRectF({}, element.Size()).center()).toPoint();
}

}  // namespace

Element AppTest::Search(const Target& target) const {
    if (const auto* element = std::get_if<Element>(&target)) return *element;
    const std::vector<Element> found = Named(GetEngine().Window().contentItem(), std::get<QString>(target));
    const auto shown = std::find_if(found.begin(), found.end(), std::mem_fn(&Element::IsActive));
    // A hidden element is still returned when no shown one has the name. `TapWithoutWaiting` and
    // the drags rely on this: they pass over a hidden target quietly, while an absent one throws
    // in `Find`.
    return shown != found.end() ? *shown : found.empty() ? Element() : found.front();
}

Element AppTest::Find(const Target& target) const {
    if (const Element element = Search(target)) return element;
    const auto* name = std::get_if<QString>(&target);
    throw std::logic_error("There is no element " + (name ? *name : "like that").toStdString() + " in " +
                           CurrentScene().toStdString());
}

std::vector<Element> AppTest::FindAll(const QString& name) const {
    std::vector<Element> found = Named(GetEngine().Window().contentItem(), name);
    std::erase_if(found, std::not_fn(&Element::IsActive));
    return found;
}

Element AppTest::FindText(const QString& text) const {
    std::vector<Element> found;
    const auto showsIt = [&](const Element& element) {
        // The label test must stand before the comparison, as elements of every kind come through
        // here.
        return element.IsActive() && Label::Of(element) && Label::Of(element).Text() == text;
    };
    Collect(GetEngine().Window().contentItem(), showsIt, found);
    // The last match of the walk is taken for the topmost, as Qt Quick paints later siblings over
    // earlier ones unless `z` says otherwise.
    return found.empty() ? Element() : found.back();
}

bool AppTest::IsShown(const Target& target) const {
    // Asks `Search` and not `Find`, which would throw for a name that is not there.
    return Search(target).IsActive();
}

QString AppTest::TextOf(const Target& target) const {
    const Element element = Find(target);
    if (const Label label = Label::Of(element)) return label.Text();
    const QVariant own = element.Read("text");
    // An input or a button without a label of its own kind answers by its `text` property, even
    // when that is empty. Only an element without such a property is searched for a label.
    return own.isValid() ? own.toString() : Label::FirstIn(element).Text();
}

QStringList AppTest::TextsOf(const QString& name) const {
    QStringList texts;
    for (const Element& element : FindAll(name)) texts << TextOf(element);
    return texts;
}

// The centre must be taken last, since scrolling moves the element. A point from an earlier call
// is stale once another `Reach` has scrolled.
QPoint AppTest::Reach(const Element& element) const {
    Draw();
    ScrollIntoView(element);
    Draw();
    return CentreOf(element);
}

void AppTest::MovePointer(Pointer pointer, QEventPoint::State state, QPoint position) {
    QQuickWindow* window = &GetEngine().Window();
    // A finger cannot leave the screen.
    position = {std::clamp(position.x(), 1, window->width() - 1), std::clamp(position.y(), 1, window->height() - 1)};
    if (pointer == Pointer::Mouse) {
        // The delay given to QTest for each mouse event, about one frame at 60 Hz.
        constexpr int milliseconds = 16;
        const auto action = state == QEventPoint::Pressed    ? QTest::MousePress
                            : state == QEventPoint::Released ? QTest::MouseRelease
                                                             : QTest::MouseMove;
        const auto button = action == QTest::MouseMove ? Qt::NoButton : Qt::LeftButton;
        return QTest::mouseEvent(action, window, button, {}, position, milliseconds);
    }
    // One touch device serves the whole test process. The point id 0 below is the same in each
    // call, which makes press, moves and release one finger's gesture.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    // The sequence sends its events when it is destroyed, at the end of this method.
    auto touch = QTest::touchEvent(window, screen);
    if (state == QEventPoint::Pressed) touch.press(0, position);
    if (state == QEventPoint::Updated) touch.move(0, position);
    if (state == QEventPoint::Released) touch.release(0, position);
}

void AppTest::TapWithoutWaiting(const Target& target, Pointer pointer) {
    const Element element = Find(target);
    if (!element.IsActive()) return;
    const QPoint position = Reach(element);
    MovePointer(pointer, QEventPoint::Pressed, position);
    MovePointer(pointer, QEventPoint::Released, position);
}

void AppTest::Tap(const Target& target, Pointer pointer) {
    TapWithoutWaiting(target, pointer);
    Settle();
}

void AppTest::TapText(const QString& text) {
    if (!FindText(text)) throw std::logic_error("Nothing reads " + text.toStdString());
    Tap(FindText(text));
}

void AppTest::Type(const Target& target, const QString& text) {
    const Element input = Find(target);
    TapWithoutWaiting(input);
    // A disabled or covered input does not get the focus from the tap. Without this return the
    // keys would go to whatever holds it.
    if (!input.Item()->hasActiveFocus()) return;
    QQuickWindow* window = &GetEngine().Window();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Delete);
    // By whole code points, so that a character outside the basic plane, two UTF-16 units in a
    // `QString`, arrives as one key press.
    for (const char32_t character : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString::fromUcs4(&character, 1), {});
    }
    Settle();
}

void AppTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&GetEngine().Window(), key, modifiers);
    Settle();
}

void AppTest::Choose(const Target& dropdown, const QString& option) {
    Tap(dropdown);
    // If the tap did not open the list, the option is not looked for: `TapText` would throw, or
    // tap the same words elsewhere.
    if (Find(dropdown).Read("down").toBool()) TapText(option);
}

void AppTest::DragBetween(QPoint from, QPoint to, Pointer pointer, const std::function<void()>& whileHeld) {
    constexpr int steps = 10;
    MovePointer(pointer, QEventPoint::Pressed, from);
    for (int step = 1; step <= steps; ++step) {
        // Ten equal moves with a frame after each: over 200 pixels the pointer goes 20 at a time.
        // The multiplication comes first, so the last move ends exactly on `to`.
        MovePointer(pointer, QEventPoint::Updated, from + (to - from) * step / steps);
        Step();
    }
    if (whileHeld) whileHeld();
    MovePointer(pointer, QEventPoint::Released, to);
    const auto isMoving = [](Element element) { return element.Read("moving").toBool(); };
    // A flick glides on after the release, so any element with a true `moving` property is waited
    // for before settling.
    WaitUntil([&] { return !Element(&GetEngine().Canvas()).FindIf(isMoving); }, "the scrolling to end");
    Settle();
}

void AppTest::Drag(const Target& from, const Target& onto, Pointer pointer) {
    const Element source = Find(from);
    const Element destination = Find(onto);
    if (!source.IsActive()) return;
    // The source is reached last because the press needs it in view. That may shift the
    // destination, so its centre is read afresh below instead of using this result.
    std::ignore = Reach(destination);
    const QPoint start = Reach(source);
    DragBetween(start, CentreOf(destination), pointer, {});
}

void AppTest::DragBy(const Target& from, QPointF distance, Pointer pointer, const std::function<void()>& whileHeld) {
    if (!Find(from).IsActive()) return;
    const QPoint start = Reach(Find(from));
    // Canvas units become window pixels: at a canvas scale of 0.5, a distance of 360 is a drag of
    // 180 pixels.
    DragBetween(start, start + (distance * GetEngine().Canvas().scale()).toPoint(), pointer, whileHeld);
}

void AppTest::PullDown(const Target& scrollView, Pointer pointer) {
    Find(scrollView).As<ScrollView>().ScrollTo(0);
    DragBy(scrollView, {0, 360}, pointer);
}

void AppTest::TurnWheel(const Target& over, int notches) {
    QQuickWindow& window = GetEngine().Window();
    const QPoint position = Reach(Find(over));
    // Qt counts 120 to a notch and takes a negative angle as scrolling down, so two notches give
    // -240.
    QWheelEvent wheel(position, window.mapToGlobal(position), {}, {0, -120 * notches}, {}, {}, Qt::NoScrollPhase,
                      false);
    // Moves on the clock that QTest keeps for its mouse events, so that the wheel's time stamp is
    // later than theirs.
    wheel.setTimestamp(QTest::lastMouseTimestamp += 100);
    QCoreApplication::sendEvent(&window, &wheel);
    Wait(1);
}
