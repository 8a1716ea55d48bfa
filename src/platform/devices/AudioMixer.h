#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <memory>
#include <span>
#include <vector>

#include "platform/AppService.h"

/// One clip being played. Whoever started it may hold on to it and change it.
struct Voice {
    QByteArray samples;
    qsizetype position = 0;
    float volume = 1;
    bool loop = false;
    bool muted = false;
    bool paused = false;
    bool ended = false;
};

/// Adds up the sounds that play at once. Clips are 16-bit mono WAV resources at `sampleRate`.
class AudioMixer : public QObject, public AppService {
    Q_OBJECT

public:
    static constexpr int sampleRate = 22050;

    std::shared_ptr<Voice> Play(const QUrl& clip, Voice settings = {});

    /// False while there is only silence to play, so that the sound device can rest.
    [[nodiscard]] bool IsAudible() const;
    void Mix(std::span<qint16> output);

signals:
    void started(const QUrl& clip);
    /// A voice was added, or its holder changed it.
    void changed();

private:
    QHash<QUrl, QByteArray> clips;
    std::vector<std::shared_ptr<Voice>> voices;
};
