#pragma once

#include "play/saves/Player.h"

/// Works out the chapter's progress after a win and stores it, unless that would lower it. A failure is logged.
Task<> UpdateChapterProgress(Player player);
