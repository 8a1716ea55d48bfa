#pragma once

#include "shell/layout/ContentSizeFitterController.h"

/// Size fitters whose conflicts a `ContentSizeFitterController` settles in the same way.
class CSFGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList contentSizeFitters READ Fitters WRITE SetFitters)

public:
    using QObject::QObject;

    SETTING(QString, groupName)
    SETTING(int, priority, 0)
    SETTING(ContentSizeFitterController::ConflictResolution, conflictResolution,
            ContentSizeFitterController::ConflictResolution::ModifySettings)
    SETTING(bool, isPrimary, false)

    /// An entry is empty when the scene left it so, or when its fitter is gone.
    QList<QPointer<ContentSizeFitter>> contentSizeFitters;

private:
    [[nodiscard]] QVariantList Fitters() const {
        QVariantList fitters;
        for (ContentSizeFitter* fitter : contentSizeFitters) fitters << QVariant::fromValue(fitter);
        return fitters;
    }
    void SetFitters(const QVariantList& fitters) {
        contentSizeFitters.clear();
        for (const QVariant& fitter : fitters) contentSizeFitters << fitter.value<ContentSizeFitter*>();
    }
};
