#pragma once

#include "features/leads/models/lid_records.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace kavsar {
class UrlOpener;
}
namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::leads {

class LidsPageState;

// The application's channel of call recordings shared from the device.
inline constexpr char kCallRecordingShareChannel[] = "mornet.call_recording_share";

// Calls `phone` for `lid` through `opener` (a "tel:" link with the plain number) and remembers
// the lead, so that the recording shared afterwards goes to it.
QCoro::Task<void> callPhone(LidsPageState& state, LidItem lid, QString phone, std::shared_ptr<UrlOpener> opener);

// Asks the channel once for a recording shared while the page was away; a channel without a
// native side (the desktop) is silently ignored.
QCoro::Task<void> initializeCallRecordingShare(LidsPageState& state, toolkit::channels::ChannelRegistry& channels);

// Uploads a shared recording ({"path", "name"}) to the lead last called, or one the user picks,
// and refreshes its card. One at a time; the same path is taken up once while the page lives.
QCoro::Task<void> handleIncomingSharedAudio(LidsPageState& state, QVariant payload,
                                            toolkit::channels::ChannelRegistry& channels);

// Lets the user pick the lead a recording belongs to among the loaded ones.
QCoro::Task<std::optional<LidItem>> chooseSharedAudioLid(LidsPageState& state);

}  // namespace kavsar::leads
