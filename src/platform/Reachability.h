#pragma once

#include <QUrl>

#include "platform/AppService.h"

/// Whether the device has a network. It does not say that the server answers.
class Reachability : public AppService {
public:
    /// A `server` on this very device needs no network, so with one the answer is always yes.
    explicit Reachability(const QUrl& server = {});
    virtual ~Reachability() = default;

    /// False only when the system says that it is disconnected: unknown counts as reachable.
    [[nodiscard]] virtual bool IsReachable() const;

private:
    bool serverIsLocal;
};
