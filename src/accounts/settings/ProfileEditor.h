#pragma once

#include "accounts/settings/PictureChooser.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// The form for name, e-mail and picture: what is saved, what is edited, and Save and Cancel between the two.
class ProfileEditor : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        BackgroundWork& background;
    };
    enum class Edits { Replace, Keep };

    ELEMENT(InputField, playerNameInput)
    ELEMENT(InputField, playerEmailInput)
    /// Confirms a change of the e-mail.
    ELEMENT(InputField, passwordInputField)
    ELEMENT(Panel, passwordPanel)
    ELEMENT(Button, saveButton)
    ELEMENT(Button, cancelButton)
    ELEMENT(Label, feedbackText)
    ELEMENT(Panel, changePasswordPanel)
    REFERENCE(PictureChooser, chooser)

    /// Takes the record as what is saved, and shows it.
    void Fill(const DocumentSnapshot& student, Edits edits);
    void EmptyInputs();
    /// Takes an e-mail that the records have been given.
    void AdoptEmail(const QString& email);
    /// The student has gone.
    void Forget();

    /// Not valid until the student's record was found.
    [[nodiscard]] const DocumentReference& Record() const { return studentDocRef; }
    [[nodiscard]] const QString& SavedEmail() const { return originalEmail; }

    /// Enter in an input.
    Q_INVOKABLE void Submit();

private:
    void Start() override;
    void OnNameChanged(const QString& text);
    void OnEmailChanged(const QString& text);
    void CheckForChanges();
    Task<> OnSaveClicked();
    void OnCancelClicked();
    /// Exactly as given: a stored name is not formatted anew.
    void ShowName(const QString& name);
    void ClosePasswordPanel();

    Wired<Needs> needs{this};
    DocumentReference studentDocRef;
    QString originalName;
    QString originalEmail;
    bool isNameBeingFormatted = false;
};
