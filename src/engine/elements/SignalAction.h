#pragma once

#include <QObject>
#include <functional>

/// The one run-time action on a signal of a QML object, whose C++ type is not public.
class SignalAction : public QObject {
    Q_OBJECT

public:
    /// `signal` is written with the `SIGNAL` macro. An empty action unbinds.
    static void Bind(QObject* sender, const char* signal, std::function<void()> action) {
        auto* bound = sender->findChild<SignalAction*>(signal, Qt::FindDirectChildrenOnly);
        if (!bound) {
            bound = new SignalAction;
            bound->setParent(sender);
            bound->setObjectName(signal);
            connect(sender, signal, bound, SLOT(Run()));
        }
        bound->action = std::move(action);
    }

private slots:
    void Run() {
        // A copy, because an action may bind its own successor.
        if (const auto running = action) running();
    }

private:
    std::function<void()> action;
};
