/*
 * Edits the student's name, e-mail and picture, and saves what differs from the loaded values.
 * Fill sets those originals, each input change goes through CheckForChanges to switch the save
 * button, and OnSaveClicked sends the differences to SaveProfile in the background. After a save
 * or a cancel, AdoptEmail brings the inputs and originals back in line. An e-mail that differs
 * also opens the password panel.
 */
#include "accounts/settings/ProfileEditor.h"

#include <QScopedValueRollback>

#include "accounts/settings/AccountChanges.h"
#include "accounts/settings/SettingsRules.h"
#include "platform/Format.h"
#include "protocol/Email.h"

void ProfileEditor::Start() {
    saveButton.SetInteractable(false);
    passwordPanel.Hide();
    playerNameInput.OnChanged([this](const QString& text) { OnNameChanged(text); });
    playerEmailInput.OnChanged([this](const QString& text) { OnEmailChanged(text); });
    saveButton.OnClick([this] { StartRoutine(OnSaveClicked()); });
    cancelButton.OnClick([this] { OnCancelClicked(); });
    connect(chooser, &PictureChooser::pendingChanged, this, &ProfileEditor::CheckForChanges);
}

void ProfileEditor::Fill(const DocumentSnapshot& student, Edits edits) {
    // Both tests must run before the originals are replaced below, because an edit is told by its
    // difference from the old value. With "Ann" loaded and "Anna" typed, Keep leaves "Anna" in the
    // input even if the record now says "Ann Lee".
    const bool keepsName = edits == Edits::Keep && playerNameInput.Text() != originalName;
    const bool keepsEmail = edits == Edits::Keep && playerEmailInput.Text() != originalEmail;
    const QString accountEmail = needs->auth.CurrentUser().value_or(AuthUser()).email;

    studentDocRef = student.Reference();
    originalName = student.Text("name");
    // The account's address wins, since SaveProfile changes the account first and a failure after
    // that leaves the record with the old one.
    originalEmail = accountEmail.isEmpty() ? student.Text("email") : accountEmail;
    if (!keepsName) ShowName(originalName);
    if (!keepsEmail) playerEmailInput.SetText(originalEmail);
    CheckForChanges();
}

void ProfileEditor::EmptyInputs() {
    ShowName({});
    playerEmailInput.SetText({});
}

void ProfileEditor::AdoptEmail(const QString& email) {
    // Set before the input, so that if the write calls OnEmailChanged, it finds no difference and
    // leaves the password panel closed.
    originalEmail = email;
    playerEmailInput.SetText(email);
    ClosePasswordPanel();
    CheckForChanges();
}

void ProfileEditor::Forget() {
    originalName.clear();
    originalEmail.clear();
    studentDocRef = {};
}

void ProfileEditor::Submit() {
    // An e-mail change needs the password, so the first submit moves to that field instead of
    // saving.
    if (passwordPanel.IsActive() && passwordInputField.Text().isEmpty()) return passwordInputField.Focus();
    if (saveButton.IsInteractable()) StartRoutine(OnSaveClicked());
}

void ProfileEditor::OnNameChanged(const QString& text) {
    if (!isNameBeingFormatted) ShowName(TitleCase(text));
    CheckForChanges();
}

void ProfileEditor::OnEmailChanged(const QString& text) {
    CheckForChanges();
    const bool differs = text != originalEmail;
    passwordPanel.SetActive(differs);
    feedbackText.SetText(differs ? "Please enter your password to confirm email change." : "");
}

void ProfileEditor::CheckForChanges() {
    saveButton.SetInteractable(playerNameInput.Text() != originalName || playerEmailInput.Text() != originalEmail ||
                               !chooser->Pending().isEmpty());
}

Task<> ProfileEditor::OnSaveClicked() {
    const QString name = playerNameInput.Text().trimmed();
    const QString email = playerEmailInput.Text().trimmed();
    const QString picture = chooser->Pending();
    Fields changes;
    if (name != originalName) changes["name"] = name;
    if (email != originalEmail) changes["email"] = NormalEmail(email);
    if (!picture.isEmpty()) changes["profilePicUrl"] = picture;
    // The button compares untrimmed text: "Ann " against "Ann" enables it, but nothing is left to
    // save after trimming.
    if (changes.isEmpty()) co_return feedbackText.SetText("No valid changes to save.");

    try {
        // SaveProfile uses the password only when the e-mail is among the changes, so it may be
        // empty otherwise.
        co_await needs->background.Run(SaveProfile, AccountStore(needs->store), needs->auth, studentDocRef, changes,
                                       passwordInputField.Text().trimmed());
    } catch (const Failure& failure) {
        // The originals and the pending picture are untouched, so the same edits can be saved
        // again.
        feedbackText.SetText(Format("❌ Error saving changes: {0}", failure.what()));
        co_return;
    }
    // A picture, a name or an e-mail that came while the save ran is still to be saved.
    if (!picture.isEmpty() && picture == chooser->Pending()) chooser->MarkSaved();
    originalName = name;
    if (playerNameInput.Text().trimmed() == name) ShowName(name);
    const QString typedSince = playerEmailInput.Text();
    // The saved form of the address becomes the original, which may differ from what was typed.
    // The next line compares with the typed form, so only an edit made during the save is put
    // back.
    AdoptEmail(changes.value("email", email).AsText());
    if (typedSince.trimmed() != email) playerEmailInput.SetText(typedSince);
    changePasswordPanel.Hide();
    feedbackText.SetText("✅ Profile updated.");
}

void ProfileEditor::OnCancelClicked() {
    // The picture goes first, so that the check at the end of AdoptEmail finds nothing pending and
    // disables the button.
    chooser->Discard();
    ShowName(originalName);
    AdoptEmail(originalEmail);
    changePasswordPanel.Hide();
    feedbackText.SetText("Changes canceled.");
}

void ProfileEditor::ShowName(const QString& name) {
    // While the flag is up, OnNameChanged skips TitleCase. A name set by code is thus shown as
    // stored, and formatting does not call itself again. The former value returns when the
    // function ends.
    const QScopedValueRollback formatting(isNameBeingFormatted, true);
    if (playerNameInput.Text() != name) playerNameInput.SetText(name);
}

void ProfileEditor::ClosePasswordPanel() {
    passwordInputField.SetText({});
    passwordPanel.Hide();
}
