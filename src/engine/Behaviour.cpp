/*
 * Ties a behaviour to its engine: completion in QML connects the engine's signals and queues
 * `Start`, and `ShutDown` undoes this once.
 */
#include "engine/Behaviour.h"

#include "engine/ScaledCanvas.h"

void Behaviour::componentComplete() {
    engine = &Engine::Of(this);
    connect(engine, &Engine::focusChanged, this, &Behaviour::OnApplicationFocus);
    connect(engine, &Engine::pauseChanged, this, &Behaviour::OnApplicationPause);
    connect(engine, &Engine::quitting, this, &Behaviour::OnApplicationQuit);
    engine->StartLater(this);
    Awake();
}

void Behaviour::SurviveSceneLoads() {
    setParent(&engine->Canvas());
}

void Behaviour::ShutDown() {
    // A behaviour that QML never completed has no engine, and gets no `OnDestroy`.
    if (!engine || std::exchange(isShutDown, true)) return;
    engine->disconnect(this);
    routines.StopAll();
    OnDestroy();
}
