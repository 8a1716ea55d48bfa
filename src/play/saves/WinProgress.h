#pragma once

#include "play/saves/Player.h"

/// Works out the chapter's progress after a win and stores it, unless that would lower it: what the server holds, which
/// another device may have raised, as well as this device's copy. A failure is logged.
Task<> UpdateChapterProgress(Player player);
