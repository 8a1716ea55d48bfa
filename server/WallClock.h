#pragma once

#include <functional>

#include "protocol/Timestamp.h"

namespace Server {

/// Timestamp::Now, unless a test steps the time.
using WallClock = std::function<Timestamp()>;

}  // namespace Server
