#pragma once

// Where the purchases list opens the purchase editor: the router's page outside the warehouse
// workspace; inside it a new purchase as a workspace tab (while the workspace's tab hook is
// set) and a purchase to change, or a new one without the hook, in the workspace's frame.

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::purchases {

struct PurchaseEditorPlaces {
    const Tr& tr;
    // The router's editor page; true when it closed after a save.
    std::function<QCoro::Task<bool>(std::optional<QString> purchaseId)> pushRoute;
    // A new editor shown inside the workspace; it leaves through `close` (true after a save
    // or the draft button).
    std::function<std::unique_ptr<QWidget>(std::optional<QString> purchaseId, std::function<void(bool)> close)>
        makeEditor;
    // Shows `page` in the workspace's frame over `opener` and answers the frame, which is
    // deleted when it closes.
    std::function<QWidget*(QWidget* opener, std::unique_ptr<QWidget> page, const QString& title)> showFramed;
};

// True when the editor closed after a save; a workspace tab answers false at once (a save
// there renews the purchases tab itself).
QCoro::Task<bool> openPurchaseEditor(const PurchaseEditorPlaces& places, QWidget* opener, bool inWorkspace,
                                     std::optional<QString> purchaseId);

}  // namespace kavsar::purchases
