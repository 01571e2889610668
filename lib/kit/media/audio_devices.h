#pragma once

// The recorder and player of this build (Qt Multimedia). Pages take a maker of these, so tests
// hand in the fakes of tests/support/media and no test needs a microphone.

#include "kit/media/audio_player.h"
#include "kit/media/audio_recorder.h"

#include <functional>
#include <memory>

namespace kavsar {

using AudioRecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;
using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

struct AudioDevices {
    AudioRecorderFactory recorder;
    AudioPlayerFactory player;
};

std::unique_ptr<AudioRecorder> makeDefaultAudioRecorder();
std::unique_ptr<AudioPlayer> makeDefaultAudioPlayer();
AudioDevices defaultAudioDevices();

// The media backend: FFmpeg on Linux, chosen before the first media object exists unless the
// environment already names one.
void chooseMediaBackend();

}  // namespace kavsar
