#pragma once

#include <QString>
#include <stdexcept>

namespace Server {

/// Ends a command; main() prints the message.
class OperatorError : public std::runtime_error {
public:
    explicit OperatorError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace Server
