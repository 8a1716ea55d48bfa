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

/// Marks a service that acts for whoever is signed in at the moment of each call. Work that outlives a screen must not
/// hold one, or it would go on as the next student: it takes what the service hands out for the account that began it.
class ActsForWhoeverIsSignedIn {
protected:
    ActsForWhoeverIsSignedIn() = default;
    ~ActsForWhoeverIsSignedIn() = default;
};
