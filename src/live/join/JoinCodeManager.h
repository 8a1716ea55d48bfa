#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "shell/scanner/QrScannerPanel.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// The join screen, which lies over the hub: it takes a typed or scanned code and leads into that session's lobby.
class JoinCodeManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& db;
        AuthService& auth;
        Clock& clock;
    };

    /// Set by a join, and cleared by the session screen when it returns to the hub.
    static inline QString JoinedSessionId;
    static inline QString JoinedSessionTitle;

    REFERENCE(QrScannerPanel, qrScannerPanel)
    ELEMENT(InputField, joinCodeInput)
    ELEMENT(Label, feedbackText)
    ELEMENT(Button, joinButton)
    ELEMENT(Button, scanButton)
    ELEMENT(Panel, qrAndLoadingPanel)
    ELEMENT(Panel, displayQRPanel)
    ELEMENT(Panel, loadingPanel)
    ELEMENT(Label, loadingText)

    Q_INVOKABLE void CloseOverlayScene();

private:
    void Start() override;
    Task<> InitializeServices();
    Task<bool> ResolveStudentAdmin();
    void SetupUI();

    void OnJoinCodeChanged(const QString& value);
    void OnJoinButtonClicked();
    void OnScanButtonClicked();
    Task<> ValidateAndJoinSession(QString joinCode);
    void Refuse(const QString& message);

    void ShowFeedback(const QString& message, const QColor& color) { feedbackText.SetText(message, color); }
    void ShowLoading(const QString& message);
    void HideLoading();

    Wired<Needs> needs{this};
    /// Empty until the student's record has been found.
    QString currentUserId;
    QString currentUserDisplayName;
};
