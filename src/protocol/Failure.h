#pragma once

#include <QString>
#include <stdexcept>

/// Base of the failures that the store, the auth service and the network report. `what()` is UTF-8.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};
