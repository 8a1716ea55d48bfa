#pragma once

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "app/App.h"
#include "app_support/FakeDevice.h"
#include "engine/elements/Controls.h"
#include "shell/navigation/SceneNames.h"
#include "store_support/StorePrinters.h"
#include "support/Await.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

/// An element, or its name (QML id or `objectName`); "card/title" is a `title` somewhere below a `card`.
using Target = std::variant<Element, QString>;

enum class Pointer { Mouse, Finger };

/// Whether a wrapped line of Burmese may begin here, after the line `before`: not on a vowel sign, a tone or a medial,
/// nor on the full stop, nor on a consonant that a killer or a stacker joins to the syllable before it.
[[nodiscard]] bool BeginsABurmeseSyllable(const QString& line, const QString& before);

/// A right-to-left text as it stands from the left: `FromTheLeft("عدد")` is its three letters from the last to the
/// first.
[[nodiscard]] QString FromTheLeft(QString rightToLeft);

inline std::ostream& operator<<(std::ostream& out, Pointer pointer) {
    return out << (pointer == Pointer::Mouse ? "by mouse" : "by finger");
}

/// Opens the real app offscreen and uses it as a person would. Its clock stands still but for the steps below, and a
/// warning from Qt or QML fails the test. A step that cannot be taken (no such element, a wait that never ends)
/// throws, which ends the test.
class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Running
    /// Starts the app with `options`, on no scene. A running one is ended first without notice, as by a kill.
    void Launch();
    /// The same on the real clock, for the benchmarks. The app then runs by itself, and must not be stepped.
    void LaunchInRealTime();
    /// Loads a scene, launching the app if need be, and lets it settle.
    void Open(const QString& scene);
    /// The same for a scene that is given as text: an `Item` with this body, the app's QML modules imported.
    void OpenQml(const QString& body);
    [[nodiscard]] Engine& GetEngine() const { return app->GetEngine(); }
    [[nodiscard]] Services& GetServices() const { return app->GetServices(); }
    /// The topmost scene.
    [[nodiscard]] QString CurrentScene() const;

    // Time
    /// Lets the answers that are on their way arrive (see `awaitsAnswers`), then runs a frame of 1/60 s.
    void Step(int frames = 1);
    void Wait(double seconds);
    void WaitUntil(const std::function<bool()>& condition, const QString& what = "the condition");
    void WaitForScene(const QString& scene);
    void WaitUntilShown(const Target& target);
    /// Steps until nothing moves or loads any more, but for a second at most. Timed waits are not waited for.
    void Settle();

    // Looking
    /// A shown element is preferred to a hidden one of the same name.
    [[nodiscard]] Element Find(const Target& target) const;
    /// The shown ones, in hierarchy order.
    [[nodiscard]] std::vector<Element> FindAll(const QString& name) const;
    /// The topmost shown label with exactly this text, or an unset handle.
    [[nodiscard]] Element FindText(const QString& text) const;
    [[nodiscard]] bool IsShown(const Target& target) const;
    [[nodiscard]] bool IsEnabled(const Target& target) const { return Find(target).As<Control>().IsInteractable(); }
    /// Its own text, or that of the first label in it.
    [[nodiscard]] QString TextOf(const Target& target) const;
    [[nodiscard]] QStringList TextsOf(const QString& name) const;
    [[nodiscard]] QColor ColorOf(const Target& target) const { return Find(target).Read("color").value<QColor>(); }
    /// A label's lines as Qt lays them out and draws them, each from left to right, but for a run of right-to-left
    /// letters, which is written in its own order: `x = "שלום";` drawn wholly right to left reads `;"שלום" = x`.
    [[nodiscard]] QStringList DrawnLines(const Target& label) const;
    /// The same for labels that stand in one row, and blanks, which read "@": the row as a whole, so that a run of
    /// right-to-left words that spans labels reads in its order only if the labels stand in it.
    [[nodiscard]] QString DrawnRow(std::vector<Element> row) const;
    /// A label's lines and a row of labels as drawn: each character in the place of its glyph, from the left, as a
    /// reader sees it. `FromTheLeft` writes the right-to-left parts that a test expects.
    [[nodiscard]] QStringList DrawnFromTheLeft(const Target& label) const;
    [[nodiscard]] QString RowFromTheLeft(std::vector<Element> row) const;
    /// A label's lines as Qt wraps them, each as it was written.
    [[nodiscard]] QStringList WrappedLines(const Target& label) const;
    template <class T>
    [[nodiscard]] T& BehaviourOf() const {
        if (T* found = GetEngine().Window().findChild<T*>()) return *found;
        throw std::logic_error("The app holds no such behaviour");
    }

    // Acting. Each scrolls to its element first and settles afterwards. As for a person, nothing comes of a control
    // that is hidden, covered or disabled.
    void Tap(const Target& target, Pointer pointer = Pointer::Mouse);
    void TapText(const QString& text);
    /// The tap alone: no frame runs after it.
    void TapWithoutWaiting(const Target& target, Pointer pointer = Pointer::Mouse);
    /// Replaces the text of an input.
    void Type(const Target& target, const QString& text);
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void Choose(const Target& dropdown, const QString& option);
    void Drag(const Target& from, const Target& onto, Pointer pointer = Pointer::Mouse);
    /// By canvas units; `whileHeld` runs before the pointer is lifted.
    void DragBy(const Target& from, QPointF distance, Pointer pointer = Pointer::Mouse,
                const std::function<void()>& whileHeld = {});
    /// Pulls a scroll view far enough past its top to refresh it.
    void PullDown(const Target& scrollView, Pointer pointer = Pointer::Finger);
    /// Positive notches scroll down.
    void TurnWheel(const Target& over, int notches);
    void Resize(QSize pixels);
    /// For gestures of a test's own: scrolls to the element and gives its centre in the window.
    [[nodiscard]] QPoint Reach(const Element& element) const;
    void MovePointer(Pointer pointer, QEventPoint::State state, QPoint position);

    // Looks
    /// Saves the window as build/screenshots/<name>.png.
    void Screenshot(const QString& name) const;
    /// At each of four screen sizes, fails on whatever is cut off, out of reach, too small to touch, too faint to read,
    /// drawn as a box for want of a font or without an accessible name. With TAVIMO_SCREENSHOTS set it saves a
    /// screenshot of each. No time passes.
    void Review(const QString& name);
    /// What `Review` holds against the screen, a line for each fault: "hub-360x640: title "…" is cut off".
    [[nodiscard]] QStringList FaultsIn(const QString& name);

    QTemporaryDir folder;
    LogCapture log;
    FakeDevice device;
    Options options;
    /// The names of the sounds that were started: "win", "level-music".
    QStringList sounds;
    /// Switch this off while the test holds an answer back.
    bool awaitsAnswers = true;
    std::unique_ptr<App> app;

private:
    class SteppedAnimations;

    void TearDown() override;
    void Draw() const;
    void FinishAnimations();
    [[nodiscard]] Element Search(const Target& target) const;
    void DragBetween(QPoint from, QPoint to, Pointer pointer, const std::function<void()>& whileHeld);

    std::unique_ptr<SteppedAnimations> animations;
};
