/*
 * Loads one page that holds the app's controls, a scrolling area and a dialog, and uses it by
 * mouse, finger, keyboard and wheel. The inline QML is loaded anew for each test, and the tests
 * read their results back from the controls or from the click counter on the page's root, which
 * only the submit button raises. Labels such as "<iostream>" are there to show that text is not
 * taken for markup.
 */
#include "app_support/AppTest.h"
#include "engine/elements/ScrollView.h"

namespace {

class Theme : public AppTest {
protected:
    void SetUp() override {
        OpenQml(R"(
            property int clicks
            id: root
            Backdrop { anchors.fill: parent }
            TopBar { id: bar; width: parent.width; title: "Every control" }
            ScrollArea {
                id: page
                anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                Card {
                    Layout.fillWidth: true
                    AppTextField { id: email; label: "E-mail"; Layout.fillWidth: true }
                    AppCheckBox { id: terms; text: "I agree"; textColor: Theme.ink; Layout.fillWidth: true }
                    AppDropdown { id: header; label: "Header"; model: ["<iostream>", "a != b", "<b>"]; Layout.fillWidth: true }
                    AppButton { id: submit; text: "<iostream>"; glyph: "check"; onClicked: root.clicks++; Layout.fillWidth: true }
                    AppProgressBar { value: 0.4; Layout.fillWidth: true }
                    LinkButton { text: "A link"; textColor: Theme.rust; Layout.fillWidth: true }
                }
                Repeater {
                    model: ["#000000", "#ff0000", "#279642", "#00ff00", "#ffffff"]
                    StatusLine { text: "A status"; color: modelData; Layout.fillWidth: true }
                }
                AppButton { id: last; text: "Last"; color: Theme.raised; onClicked: dialog.visible = true }
            }
            Modal {
                id: dialog
                RawImage { source: Theme.picture("chapter-1"); cover: true; radius: 24; Layout.fillWidth: true; implicitHeight: 200 }
                AudioToggles { Layout.fillWidth: true }
                AppButton { id: close; text: "Close"; onClicked: dialog.visible = false; Layout.fillWidth: true }
            })");
    }

    // The page's root goes by the name of its scene, so the counter is read from there.
    int Clicks() const { return Find(CurrentScene()).Read("clicks").toInt(); }
};

TEST_F(Theme, ControlsWorkByPointerAndAreReadableAtEverySize) {
    Type("email", "zoë@example.org");
    Tap("terms", Pointer::Finger);
    Choose("header", "a != b");
    Tap("submit");

    EXPECT_EQ(TextOf("email"), "zoë@example.org");
    EXPECT_TRUE(Find("terms").As<Toggle>().IsOn());
    EXPECT_EQ(Find("header").As<Dropdown>().SelectedText(), "a != b");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(sounds.contains("button-click"));
    // As markup, "<iostream>" would be an unknown tag and leave next to nothing to draw.
    EXPECT_GT(Label::FirstIn(Find("submit")).Width(), 100) << "the text was taken for markup";
    Review("controls");
    Tap("last");
    Review("dialog");
}

TEST_F(Theme, EscapeClosesAnOpenList) {
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
        SCOPED_TRACE(pointer);
        Tap("header", pointer);
        ASSERT_TRUE(Find("header").Read("popup").value<QObject*>()->property("visible").toBool());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(Find("header").Read("popup").value<QObject*>()->property("visible").toBool());
    }
    // After two closings by Escape the list must still open and take a choice.
    Tap("header");
    TapText("<b>");
    EXPECT_EQ(Find("header").As<Dropdown>().SelectedText(), "<b>") << "it opens and chooses again";
}

TEST_F(Theme, TabEnterAndTheWheelWork) {
    Tap("email");
    // From the e-mail field the stops are the check box, the drop-down and the submit button.
    for (int stop = 0; stop < 3; ++stop) Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    EXPECT_EQ(Clicks(), 1);

    const auto page = Find("page").As<ScrollView>();
    TurnWheel("page", 2);
    EXPECT_GT(page.Position(), 50);
    page.ScrollTo(0);
    // The wheel left the focus on the submit button, so two stops lead past the link to the last
    // button, below the status lines.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_GT(page.Position(), 50) << "the focused button was not scrolled to";
}

TEST_F(Theme, AHiddenDisabledOrCoveredControlCannotBeUsed) {
    const auto submit = Find("submit").As<Button>();
    for (const char* property : {"visible", "enabled"}) {
        submit.Write(property, false);
        Tap(submit);
        // Restored at once, so that each property is tested alone.
        submit.Write(property, true);
    }
    // The focus lies on a button that the dialog then covers; Return must not press it, and
    // Shift+Tab must stay inside the dialog.
    submit.Item()->forceActiveFocus();
    Find("dialog").Show();
    Press(Qt::Key_Return);
    Press(Qt::Key_Backtab);
    EXPECT_TRUE(Find("close").Item()->hasActiveFocus());
    Tap("email");
    EXPECT_FALSE(Find("email").Item()->hasActiveFocus());
    EXPECT_EQ(Clicks(), 0);
}

}  // namespace
