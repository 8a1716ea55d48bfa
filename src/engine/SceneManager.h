#pragma once

#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>
#include <vector>

#include "platform/Future.h"

class Engine;

/// Scenes by name. A load or an unload takes effect at the start of the next frame, never inside its caller.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);

    void Register(const QString& name, const QUrl& file);

    /// Replaces every loaded scene.
    void Load(const QString& name);
    /// The same, but the scene is compiled in the background. The future ends once the new scene is made and before
    /// the old ones go, so that one of them can wait for it; it fails when the scene cannot be made.
    [[nodiscard]] Future<> LoadAsync(const QString& name);
    /// Lays the scene over the loaded ones, unless it is among them.
    void LoadAdditive(const QString& name);
    void Unload(const QString& name);

    /// Makes an object that stands above all scenes and survives every load.
    QQuickItem* AddPersistent(const QUrl& file);

    /// The lowest first.
    [[nodiscard]] QStringList LoadedScenes() const;
    /// Whether a load waits for its scene to be compiled.
    [[nodiscard]] bool IsCompiling() const;

private:
    friend class Engine;
    enum class Change { Replace, Add, Remove };
    struct Request {
        Change change;
        QString name;
        Promise<> done;
    };
    struct Scene {
        QString name;
        QQuickItem* root;
    };

    Future<> Ask(Change change, const QString& name, QQmlComponent::CompilationMode mode);
    void ApplyRequests();
    void Apply(const Request& request);
    QQuickItem* Make(QQmlComponent* component, double z);

    Engine& engine;
    QHash<QString, QUrl> files;
    QHash<QString, QQmlComponent*> components;
    std::vector<Request> requests;
    std::vector<Scene> loaded;
};
