#include <gmock/gmock.h>

#include <QGuiApplication>

// Qt 6.4's text field keeps a copy of a press that it never frees when it is pressed again quickly.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6QuickTemplates2";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QML_DISK_CACHE_PATH", TAVIMO_BUILD_DIR "/qml-cache");
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
