/*
 * Registers the address of each scene's QML file with the engine and gives it one Needs value per
 * kind of behaviour, filled from the single Services object. Wire, the entry point, calls one
 * helper per area of the app and passes the same services to all of them, so behaviours in
 * different scenes work on the same store, sign-in and settings. Most helpers only register
 * things. WireAccounts and WireRechecks also connect to the sign-in service and set work going at
 * once. The members of each Needs are matched by position, so their order here has to follow the
 * struct's declaration.
 */
#include "app/Wiring.h"

#include "accounts/SignOut.h"
#include "accounts/profile/ProfileManager.h"
#include "accounts/registration/RegisterManager.h"
#include "accounts/registration/ThrowAwayAccounts.h"
#include "accounts/settings/AccountDeleter.h"
#include "accounts/settings/PasswordChanger.h"
#include "accounts/settings/ProfileSettingsManager.h"
#include "accounts/signin/LoginManager.h"
#include "app/Services.h"
#include "course/exam/TestEngine.h"
#include "course/questions/QuestionBoard.h"
#include "course/slides/LessonSlidesViewer.h"
#include "course/topics/TopicsManager.h"
#include "engine/Engine.h"
#include "live/join/JoinCodeManager.h"
#include "live/session/GameSessionManager.h"
#include "platform/Format.h"
#include "play/PlayLevelManager.h"
#include "shell/avatar/ProfilePicture.h"
#include "shell/menu/MenuManager.h"
#include "shell/navigation/SceneNames.h"
#include "shell/scanner/QrScannerPanel.h"
#include "shell/services/AudioManager.h"
#include "shell/services/AudioToggleManager.h"
#include "shell/startup/SlideManager.h"
#include "shell/startup/SplashLoader.h"
#include "shell/widgets/FormViewport.h"
#include "shell/widgets/KeyboardHandler.h"

namespace {

/// A scene's file is named after the scene.
void AddScenes(Engine& engine, const QString& module, std::initializer_list<const char*> names) {
    // A name `quiz` in module `Course` leads to quiz.qml in the Course folder of the app's
    // resources. Resource paths are case-sensitive, so the scene name, the file name and the
    // module must agree to the letter.
    for (const char* name : names)
        engine.Scenes().Register(name, QUrl(Format("qrc:/Tavimo/{0}/{1}.qml", module, name)));
}

// The mixer goes to AudioSource here, while the Speaker that takes a mixer from the services is
// built in main only after the first frame. The sources are therefore wired before there is any
// sound output.
void WireShell(Engine& engine, Services& services) {
    AddScenes(engine, "Shell",
              {SceneName::splash, SceneName::slides, SceneName::menu, SceneName::about, SceneName::practice,
               SceneName::leaderboards});
    engine.Provide(AudioSource::Needs{services.mixer});
    engine.Provide(AudioManager::Needs{services.settings});
    engine.Provide(AudioToggleManager::Needs{services.settings});
    engine.Provide(KeyboardHandler::Needs{services.device.keyboard});
    engine.Provide(FormViewport::Needs{services.device.keyboard});
    engine.Provide(QrScannerPanel::Needs{services.device.cameras, services.device.gallery, services.device.vibrator,
                                         services.qrSearch});
    engine.Provide(ProfilePicture::Needs{services.http, services.folder, services.device.network});
    engine.Provide(SplashLoader::Needs{services.auth, services.device.network});
    engine.Provide(SlideManager::Needs{services.settings});
    engine.Provide(MenuManager::Needs{services.store, services.auth, services.settings, services.device.network,
                                      services.device.clock});
}

// Besides registering its scenes and behaviours, this starts background work, so the sign-in
// service, the folder and the clock must be ready for use when it is called.
void WireAccounts(Engine& engine, Services& services) {
    AddScenes(engine, "Accounts", {SceneName::login, SceneName::registration});
    const Options& options = services.options;
    // Gathers the mail options into one value for RegisterManager. The fields go by position: base
    // address, key, sender, template.
    const MailService mail{options.mailApiBaseUrl, options.mailApiKey, options.mailSenderAddress,
                           options.mailTemplateId};
    engine.Provide(LoginManager::Needs{services.store, services.auth, services.folder, services.background,
                                       services.device.clock, services.signInNotice});
    engine.Provide(RegisterManager::Needs{services.store, services.auth, services.folder, services.http,
                                          services.background, services.device.clock, mail, options.probePassword});
    // Takes the same signInNotice that LoginManager was given above, so the sign-out handling and
    // the sign-in screen share one notice.
    ConnectSignOutByTheServer(services.auth, services.settings, engine.Scenes(), services.signInNotice);
    // What a registration could not clean up before the app last ended.
    services.background.Run(DeleteLeftOverProbes, services.auth, services.folder, services.device.clock);
}

// Registers no scene of its own. The board needs nothing but randomness, and gets neither the
// store nor the sign-in.
void WireQuestions(Engine& engine, Services& services) {
    engine.Provide(QuestionBoard::Needs{services.device.random});
}

// These scenes are registered under the Accounts module as well, so their QML files lie beside
// those of login and registration.
void WireProfile(Engine& engine, Services& services) {
    AddScenes(engine, "Accounts", {SceneName::profile, SceneName::profileSettings});
    const Options& options = services.options;
    const Device& device = services.device;
    engine.Provide(ProfileManager::Needs{services.store, services.auth, device.network});
    engine.Provide(TestHistoryList::Needs{services.store, services.auth});
    engine.Provide(ProfileSettingsManager::Needs{services.store, services.auth, services.settings, device.network,
                                                 services.background});
    engine.Provide(ProfileEditor::Needs{services.store, services.auth, services.background});
    // The inner braces build the upload settings in place, again by position: base address, cloud
    // name, preset. Exchanging two of them would send uploads out with the wrong settings.
    engine.Provide(
        PictureChooser::Needs{device.gallery,
                              services.http,
                              {options.imageUploadBaseUrl, options.imageCloudName, options.imageUploadPreset}});
    engine.Provide(PasswordChanger::Needs{services.auth, services.background});
    engine.Provide(AccountDeleter::Needs{services.auth, services.settings, device.clock, services.background});
}

/// What a save worked out without some of its records is worked out again as soon as its student is signed in here, or
/// under her departed sign-in whoever is, not when she opens one screen.
void WireRechecks(Services& services) {
    // The sign-in service is both sender and context, so the connection ends with it. The lambda
    // holds `services` by reference and makes a new AccountStore at each sign-in, which means that
    // `services` must stay alive as long as the connection does.
    QObject::connect(&services.auth, &AuthService::signedIn, &services.auth,
                     [&services] { services.rechecks.Resume(AccountStore(services.store)); });
    // Runs once at startup, without waiting for the signal. The connection above is already in
    // place by then, so a sign-in that follows is not missed.
    services.rechecks.ResumeAll();
}

// TestEngine is given no store and no sign-in here, because it reaches both through ClassContext.
// The rechecks take the same way: ClassContext holds them, and TestEngine passes them on when it
// saves a result.
void WireCourse(Engine& engine, Services& services) {
    AddScenes(engine, "Course", {SceneName::game, SceneName::topics, SceneName::lessonSlides});
    engine.Provide(ClassContext::Needs{services.store, services.auth, services.device.network, services.rechecks});
    engine.Provide(ChapterList::Needs{services.device.random});
    engine.Provide(TopicsManager::Needs{services.settings});
    // The clock stamps the start of a test, the random source shuffles its questions, and the
    // background work carries the save of the result.
    engine.Provide(TestEngine::Needs{services.device.clock, services.device.random, services.background});
    engine.Provide(LessonSlidesViewer::Needs{services.http});
}

void WirePlay(Engine& engine, Services& services) {
    AddScenes(engine, "Play", {SceneName::playLevel});
    engine.Provide(PlayLevelManager::Needs{services.settings});
    engine.Provide(LevelLoop::Needs{services.store, services.device.network});
    engine.Provide(Wallet::Needs{services.store, services.auth, services.settings, services.background,
                                 services.device.clock, services.device.network});
}

void WireLive(Engine& engine, Services& services) {
    AddScenes(engine, "Live", {SceneName::realtimeScan, SceneName::realtime});
    engine.Provide(JoinCodeManager::Needs{services.store, services.auth, services.device.clock});
    engine.Provide(GameSessionManager::Needs{services.store, services.auth});
    engine.Provide(QuestionRound::Needs{services.store, services.background, services.device.clock});
}

}  // namespace

// Call it once per engine. A second call would connect the sign-in handler again, and each sign-in
// would then resume the rechecks twice.
void Wire(Engine& engine, Services& services) {
    WireShell(engine, services);
    WireAccounts(engine, services);
    WireQuestions(engine, services);
    WireProfile(engine, services);
    WireCourse(engine, services);
    WireRechecks(services);
    WirePlay(engine, services);
    WireLive(engine, services);
}
