#pragma once

#include "features/leads/edits/lid_edit_dialogs.h"
#include "features/leads/models/lid_records.h"

#include <QCoroTask>
#include <QDateTime>

#include <optional>

namespace kavsar::leads {

class LidsPageState;

// The edits of one lead that the card's menu opens. Each opens its dialog over the page, sends
// one request when the dialog's button is pressed, keeps the dialog open with the failure's
// text when the server refuses, and on success applies the change to the lead as the board
// holds it then (so two edits of one lead that overlap both stay), with a green snack. Each
// completes when its dialog has closed.
QCoro::Task<void> editStatus(LidsPageState& state, LidItem lid, LidClock now = {});
QCoro::Task<void> editResponsible(LidsPageState& state, LidItem lid);
QCoro::Task<void> editPurchaseProbability(LidsPageState& state, LidItem lid);
QCoro::Task<void> editCallbackAt(LidsPageState& state, LidItem lid, LidClock now = {});
QCoro::Task<void> editDescription(LidsPageState& state, LidItem lid);
QCoro::Task<void> editUserName(LidsPageState& state, LidItem lid);

// The reason a move into a rejection status needs: none when the business has no reasons (a
// red snack says so) or when the user cancels.
QCoro::Task<std::optional<LidRejectionReason>> pickRejectionReason(LidsPageState& state,
                                                                   std::optional<QString> currentReasonId);
// The call-back time a move into a status needs; none when cancelled or when the page closed.
QCoro::Task<std::optional<QDateTime>> chooseCallbackAt(LidsPageState& state, std::optional<QDateTime> current,
                                                       LidClock now = {});

// Gives the page's asks the two pickers above (the confirmation stays the page's own).
void installLidEditAsks(LidsPageState& state, LidClock now = {});

// Shows `dialog` and completes when it has closed, then deletes it; the dialog's failed saves
// also go to the page's red snack.
QCoro::Task<int> runLidDialog(LidsPageState& state, LidSavingDialog* dialog);

}  // namespace kavsar::leads
