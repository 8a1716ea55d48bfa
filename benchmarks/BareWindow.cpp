// A Qt Quick window with one line of text: the floor for the app's start and memory.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 450; height: 800; visible: true; Text { text: 'Hello' } }");
    QObject::connect(
        static_cast<QQuickWindow*>(engine.rootObjects().first()), &QQuickWindow::frameSwapped, &engine,
        [] { std::fputs("The first screen is up.\n", stderr); }, Qt::QueuedConnection);
    return QGuiApplication::exec();
}
