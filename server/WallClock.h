#pragma once

#include <functional>

#include "protocol/Timestamp.h"

/// Timestamp::Now, unless a test steps the time.
using WallClock = std::function<Timestamp()>;
