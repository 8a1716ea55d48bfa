#pragma once

#include "app/Services.h"
#include "engine/Engine.h"

/// The student's app: its services, its window, and the wiring between them.
class App {
public:
    /// Throws a `Failure` when the data folder cannot be made, or another app is using it.
    App(Options options, Device device);

    /// Shows the window, on the scene of that name when there is one.
    void Open(const QString& scene);

    /// Tells the screens that the app ends, and then gives their saves a short time to get through.
    [[nodiscard]] Future<> Quit();

    /// Whether an answer from the server, the web or a QR search is still on its way.
    [[nodiscard]] bool IsBusy() const {
        return services.client.IsBusy() || services.http.IsBusy() || services.qrSearch.IsBusy();
    }

    [[nodiscard]] Services& GetServices() { return services; }
    [[nodiscard]] Engine& GetEngine() { return engine; }

private:
    Task<> FinishSaves();

    Services services;
    Engine engine{services.frames};
    TaskScope scope;
};
