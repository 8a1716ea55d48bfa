#pragma once

#include "platform/AppService.h"

class Vibrator : public AppService {
public:
    virtual ~Vibrator() = default;

    /// One short buzz. A desktop has no motor, so nothing happens there.
    virtual void Vibrate() {}
};
