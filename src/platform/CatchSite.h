#pragma once

#include <source_location>

#include "platform/Format.h"

/// For the log, in place of a stack trace: a failure that arrives through a future has no stack that tells anything.
[[nodiscard]] inline QString CatchSite(std::source_location place = std::source_location::current()) {
    return Format("at {0}, line {1}", place.function_name(), place.line());
}
