/*
 * Lets the user pick a picture in a Qt Quick file dialog made from a line of QML. Pick returns the
 * future of the current promise, and the dialog's accepted or rejected signal later resolves it
 * with a local path or an empty string. Engine and dialog are built at the first call and then
 * reused.
 */
#include "platform/devices/Gallery.h"

#include <QDir>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>

#include "platform/Log.h"

namespace {

/// Only the types that the app can decode are offered.
QString NameFilter(const QString& typeFilter) {
    const auto wanted = QRegularExpression::fromWildcard(typeFilter);
    QStringList patterns;
    for (const QString type : {"image/png", "image/jpeg", "image/webp", "image/svg+xml"}) {
        if (wanted.match(type).hasMatch()) patterns += QMimeDatabase().mimeTypeForName(type).globPatterns();
    }
    return Format("Pictures ({0})", patterns.join(u' '));
}

}  // namespace

Future<QString> GalleryDialog::Pick(const QString& title, const QString& typeFilter) {
    // A pick still waiting is answered as cancelled. The new promise is in place before the old
    // one resolves.
    std::exchange(pick, {}).Resolve({});
    if (!dialog) {
        engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine.get());
        component.setData("import QtQuick.Dialogs\nFileDialog {}", {});
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        dialog.reset(component.createWithInitialProperties({
            {"parentWindow", QVariant::fromValue(QGuiApplication::topLevelWindows().value(0))},
            {"currentFolder", QUrl::fromLocalFile(QDir(pictures).exists() ? pictures : QDir::homePath())},
        }));
        // The dialog stays null after a failure, so the next call tries to build it again.
        if (!dialog) {
            Log::Error("Could not open the gallery: {0}", component.errorString());
            pick.Resolve({});
            return pick.GetFuture();
        }
        // The dialog's class exists only in QML, so its signals and properties are reached by
        // name.
        connect(dialog.get(), SIGNAL(accepted()), SLOT(OnAccepted()));
        connect(dialog.get(), SIGNAL(rejected()), SLOT(OnRejected()));
    }
    dialog->setProperty("title", title);
    dialog->setProperty("nameFilters", QStringList{NameFilter(typeFilter)});
    QMetaObject::invokeMethod(dialog.get(), "open");
    return pick.GetFuture();
}

void GalleryDialog::OnAccepted() {
    pick.Resolve(dialog->property("selectedFile").toUrl().toLocalFile());
}

void GalleryDialog::OnRejected() {
    pick.Resolve({});
}
