/*
 * Turns loads and unloads into requests, which the engine has applied at the start of a frame.
 * `Ask` begins to compile a scene when its name is first used and queues the request;
 * `ApplyRequests` waits until no queued scene is compiling; `Apply` makes or destroys the root
 * elements and settles the future. Components are kept by name, so a later load of the same scene
 * does not compile it again.
 */
#include "engine/SceneManager.h"

#include <QQmlProperty>
#include <algorithm>

#include "engine/Engine.h"
#include "engine/ScaledCanvas.h"
#include "engine/elements/Template.h"
#include "platform/Log.h"
#include "protocol/Failure.h"

namespace {

constexpr double sceneLayer = 0;
// Scenes share one z and so stack in the order they were made; this one keeps persistent objects
// above them all.
constexpr double persistentLayer = 1000;

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

void SceneManager::Register(const QString& name, const QUrl& file) {
    files.insert(name, file);
}

void SceneManager::Load(const QString& name) {
    Ask(Change::Replace, name, QQmlComponent::PreferSynchronous);
}

Future<> SceneManager::LoadAsync(const QString& name) {
    return Ask(Change::Replace, name, QQmlComponent::Asynchronous);
}

void SceneManager::LoadAdditive(const QString& name) {
    Ask(Change::Add, name, QQmlComponent::PreferSynchronous);
}

void SceneManager::Unload(const QString& name) {
    Ask(Change::Remove, name, QQmlComponent::PreferSynchronous);
}

QQuickItem* SceneManager::AddPersistent(const QUrl& file) {
    QQmlComponent component(&engine.Qml(), file);
    // The root is not entered in `loaded`, which is why no scene change destroys it.
    QQuickItem* root = Make(&component, persistentLayer);
    if (!root) qWarning().noquote() << component.errorString();
    return root;
}

QStringList SceneManager::LoadedScenes() const {
    QStringList names;
    for (const Scene& scene : loaded) names << scene.name;
    return names;
}

Future<> SceneManager::Ask(Change change, const QString& name, QQmlComponent::CompilationMode mode) {
    // The mode counts only for the first request of a name. Registering another file after that
    // has no effect, as the component is already there.
    if (files.contains(name) && !components.contains(name)) {
        auto* component = new QQmlComponent(&engine.Qml(), files[name], mode, &engine.Qml());
        // Requests held back during compilation need a new frame once it ends, even if nothing
        // else asks for one.
        QObject::connect(component, &QQmlComponent::statusChanged, &engine.Frames(), &FrameLoop::RequestFrame);
        components.insert(name, component);
    }
    // Of several whole-screen loads before the next frame, such as from a double tap, the last one counts.
    if (change == Change::Replace) requests.clear();
    requests.push_back({change, name, {}});
    engine.Frames().RequestFrame();
    return requests.back().done.GetFuture();
}

bool SceneManager::IsCompiling() const {
    return std::ranges::any_of(requests, [this](const Request& request) {
        const QQmlComponent* component = components.value(request.name);
        return component && component->isLoading();
    });
}

void SceneManager::ApplyRequests() {
    // One scene that is still compiling holds back the whole queue, which keeps the requests in
    // order.
    if (IsCompiling()) return;
    // The queue is emptied first, because making or destroying a scene can run code that asks for
    // another; that request waits for a later frame.
    for (const Request& request : std::exchange(requests, {})) Apply(request);
}

void SceneManager::Apply(const Request& request) {
    const auto present = std::ranges::find(loaded, request.name, &Scene::name);
    if (request.change == Change::Remove) {
        if (present == loaded.end()) return;
        QQuickItem* root = present->root;
        loaded.erase(present);
        return Engine::DestroyNow(root);
    }
    // Replacing a scene by itself does go on, and makes it afresh.
    if (request.change == Change::Add && present != loaded.end()) return;

    QQmlComponent* component = components.value(request.name);
    QQuickItem* root = Make(component, sceneLayer);
    // A failed load returns before `loaded` is touched, so the present scenes stay.
    if (!root) {
        const QString reason = component ? component->errorString() : "there is no such scene";
        Log::Error("Could not load {0}: {1}", request.name, reason);
        if (component) qWarning().noquote() << reason;
        return request.done.Reject(Failure(reason));
    }
    root->setObjectName(request.name);
    // If `menu` is replaced by `quiz`, `loaded` holds only `quiz` by the time the future is
    // resolved and `menu` is destroyed.
    const auto replaced = request.change == Change::Replace ? std::exchange(loaded, {}) : std::vector<Scene>();
    loaded.push_back({request.name, root});
    request.done.Resolve();
    for (const Scene& scene : replaced) Engine::DestroyNow(scene.root);
}

QQuickItem* SceneManager::Make(QQmlComponent* component, double z) {
    if (!component || !component->isReady()) return nullptr;
    return Template(component).Instantiate(&engine.Canvas(), [&](QQuickItem* item) {
        item->setZ(z);
        QQmlProperty::write(item, "anchors.fill", QVariant::fromValue<QQuickItem*>(&engine.Canvas()));
    });
}
