#pragma once

// What the board and the toolbar open of the lead's dialogs: the detail sheet, the edits, the
// call, manual creation and the four managers. The page fills these in one place; an action
// left empty is not offered.

#include "features/leads/models/lid_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar::leads {

struct LidCardActions {
    std::function<void(const LidItem&)> showDetails;
    std::function<void(const LidItem&)> editUserName;
    std::function<void(const LidItem&)> editDescription;
    std::function<void(const LidItem&)> editResponsible;
    std::function<void(const LidItem&)> editCallbackAt;
    std::function<void(const LidItem&)> editStatus;
    std::function<void(const LidItem&)> editPurchaseProbability;
    std::function<void(const LidItem&)> openSocialChat;
    std::function<void(const LidItem&, const QString& phone)> callPhone;
    std::function<void(const LidItem&)> deleteLid;
    // The call-back countdown of a card; the card shows the time as a tag without it.
    std::function<QWidget*(const LidItem&, QWidget* parent)> callbackCountdown;
};

struct LidToolbarActions {
    std::function<void()> create;
    std::function<void()> showStatusManager;
    std::function<void()> showSourceManager;
    std::function<void()> showFieldManager;
    std::function<void()> showRejectionReasonManager;
};

}  // namespace kavsar::leads
