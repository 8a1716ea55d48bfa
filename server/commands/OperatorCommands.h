#pragma once

#include <span>

#include "server/DataFolder.h"

namespace Server {

/// A command that works through the running server.
struct OperatorCommand {
    const char* name;
    const char* arguments;
    const char* help;
    qsizetype leastArguments;
    qsizetype mostArguments;
    void (*run)(const DataFolder& folder, const QStringList& arguments);
};

[[nodiscard]] std::span<const OperatorCommand> OperatorCommands();

}  // namespace Server
