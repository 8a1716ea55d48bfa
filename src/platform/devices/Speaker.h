#pragma once

#include <QTimer>
#include <memory>

#include "platform/devices/AudioMixer.h"

class QAudioSink;
class QIODevice;

/// Feeds the mixer's sound to the default device, or does nothing where there is none. Making one starts
/// Qt Multimedia, which is slow: do it after the first frame.
class Speaker {
public:
    explicit Speaker(AudioMixer& mixer);
    ~Speaker();

private:
    void Feed();

    AudioMixer& mixer;
    std::unique_ptr<QAudioSink> sink;
    QIODevice* stream = nullptr;
    QTimer feeding;
};
