#include <gmock/gmock.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QML_DISK_CACHE_PATH", TAVIMO_BUILD_DIR "/qml-cache");
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
