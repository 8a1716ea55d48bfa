#pragma once

#include "platform/Reachability.h"

/// A network that the test switches on and off.
class FakeReachability : public Reachability {
public:
    [[nodiscard]] bool IsReachable() const override { return reachable; }
    void SetReachable(bool value) { reachable = value; }

private:
    bool reachable = true;
};
