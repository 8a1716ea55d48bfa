/*
 * Checks that the forms for registering, signing in and choosing a password can be used while the
 * on-screen keyboard covers part of the window. ExpectUsable goes through a form's inputs at three
 * window sizes, and ExpectInSight measures each item against the space left above the keyboard.
 */
#include "accounts/AccountsTest.h"

namespace {

class OverTheKeyboard : public AccountsTest {
protected:
    void ExpectInSight(const QString& name) {
        const QQuickItem* item = Find(name);
        const QRectF place = item->mapRectToScene(item->boundingRect());
        const double keyboardHeight = device.keyboard.IsVisible() ? device.keyboard.Height() : 0;
        EXPECT_GE(place.top(), -1) << name;
        // In a window 640 high with a keyboard of 240, the item may reach down to 401. The one
        // pixel allows for rounding.
        EXPECT_LE(place.bottom(), GetEngine().Window().height() - keyboardHeight + 1) << name;
    }

    /// The keyboard comes up for the last input; then each input is tapped, and the button is reached by scrolling.
    void ExpectUsable(const QStringList& inputs, const QString& button) {
        for (const QSize size : {QSize(360, 640), QSize(412, 915), QSize(1280, 800)}) {
            Resize(size);
            Tap(inputs.last());
            device.keyboard.SetVisible(true);
            Wait(1);
            ExpectInSight(inputs.last());
            for (const QString& input : inputs) {
                Tap(input);
                // Shows that the tap reached the input itself and not something lying over it.
                EXPECT_TRUE(Find(input).Item()->hasActiveFocus()) << input;
                ExpectInSight(input);
            }
            TurnWheel(inputs.last(), 4);
            ExpectInSight(button);
            device.keyboard.SetVisible(false);
            Settle();
        }
        // The steps after this call run at the smallest size.
        Resize({360, 640});
    }
};

TEST_F(OverTheKeyboard, EveryFormCanBeFilledInAndSubmitted) {
    Open(SceneName::registration);
    ExpectUsable({"studentNumberInput", "fullNameInput", "emailInput", "classCodeInput"}, "regButton");
    device.keyboard.SetVisible(true);
    FillIn({});
    // Return in the first input must submit the whole form, and the answer must appear above the
    // keyboard, which is still up.
    Tap("studentNumberInput");
    Press(Qt::Key_Return);
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    ExpectInSight("feedbackText");
    device.keyboard.SetVisible(false);

    Open(SceneName::login);
    ExpectUsable({"emailInput", "passwordInput"}, "loginButton");
    // The temporary password brings up the panel for a new one in the same scene, so nothing is
    // opened before the next check.
    LogIn("grace@example.org", MailedPassword());
    ExpectUsable({"newPasswordInput", "confirmPasswordInput"}, "changePasswordButton");
}

}  // namespace
