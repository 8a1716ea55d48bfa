#pragma once

#include "shell/navigation/NavigatingScreen.h"

// These two screens hold their place in the navigation bar, and offer nothing but navigation.

class PracticeManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT
};

class LeaderboardsManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT
};
