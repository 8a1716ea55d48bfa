#pragma once

#include "accounts/SignOut.h"
#include "app/Options.h"
#include "course/topics/ProgressRechecks.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/FrameLoop.h"
#include "platform/HttpClient.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/StoredSettings.h"
#include "platform/devices/AudioMixer.h"
#include "platform/devices/Cameras.h"
#include "platform/devices/Gallery.h"
#include "platform/devices/OnScreenKeyboard.h"
#include "platform/devices/QrSearch.h"
#include "platform/devices/Vibrator.h"
#include "store/StoreClient.h"

/// What the app takes from the device, and a test steers.
struct Device {
    Clock& clock;
    RandomSource& random;
    Reachability& network;
    Cameras& cameras;
    Gallery& gallery;
    Vibrator& vibrator;
    OnScreenKeyboard& keyboard;
    FrameLoop::Pace pace = FrameLoop::Pace::RealTime;
};

/// Everything that lives as long as the app and is not on the screen.
struct Services {
    Options options;
    Device device;

    DataFolder folder{options.dataFolder};
    StoredSettings settings{folder};
    AudioMixer mixer;
    HttpClient http;
    FrameLoop frames{device.clock, device.pace};
    StoreClient client{QUrl(options.server), folder.Path(), device.network, options.store};
    DocumentStore& store = client.Store();
    AuthService& auth = client.Auth();
    BackgroundWork background;
    QrSearch qrSearch;
    ProgressRechecks rechecks{folder, settings, store, auth, background, device.clock};
    SignInNotice signInNotice;
};
