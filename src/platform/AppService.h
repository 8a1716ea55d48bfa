#pragma once

/// Marks a class whose objects the app makes at start and keeps until it ends. Work that outlives a screen may hold
/// references to these, and to nothing else.
class AppService {
public:
    AppService(const AppService&) = delete;
    AppService& operator=(const AppService&) = delete;

protected:
    AppService() = default;
    ~AppService() = default;
};
