/*
 * Overwrites every file in the app's data folder with rubbish and checks that the app still
 * starts, signs in and shows its three chapters.
 */
#include <QDirIterator>

#include "app_support/ClassTest.h"

namespace {

using DamagedData = ClassTest;

TEST_F(DamagedData, TheAppStartsAndWorksWithEveryOneOfItsFilesCorrupt) {
    SignIn();
    GetServices().settings.SetInt("hasLaunched", 1);
    Open(SceneName::game);
    // The app has to be gone first, or it could write its files anew after the damage.
    app.reset();
    int damaged = 0;
    for (QDirIterator files(options.dataFolder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();
         ++damaged) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName();
        file.write(QByteArray("\xff{ rubbish").repeated(1000));
    }
    ASSERT_GE(damaged, 3) << "the settings, the sign-in and the cache";

    Open(SceneName::splash);
    WaitForScene(SceneName::slides);
    SignIn();
    Open(SceneName::game);
    EXPECT_EQ(FindAll("chapterCard").size(), 3U);
}

}  // namespace
