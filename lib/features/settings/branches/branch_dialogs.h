#pragma once

#include "features/settings/branches/branch_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <optional>

namespace kavsar {
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

class BranchService;

// What the branch dialogs need besides the service: the number format the maximum discount
// is typed in, and where the map's tiles come from.
struct BranchDialogContext {
    BranchService& service;
    const NumberFormatStore& formats;
    QUrl tilesBase;
};

// Sends what a branch dialog holds: none when the server took it, else the failure's text for
// the user.
using SendBranch = std::function<QCoro::Task<std::optional<QString>>(BranchDto)>;

// The dialogs of the branch list. A dialog sends what was typed through `send` and closes only
// once the server took it; on a failure it stays with the input and says why.
class BranchDialogHelper {
public:
    // Where the maps start when neither the branch nor the device gives a point.
    static constexpr double kStartLatitude = 41.2995;
    static constexpr double kStartLongitude = 69.2401;
    static constexpr int kStartZoom = 15;

    // A name and a point on the map, as the server took them; none when cancelled.
    static QCoro::Task<std::optional<BranchDto>> showAddBranchDialog(QWidget* screen, BranchDialogContext context,
                                                                     SendBranch send);
    // The branch with its trade settings, pictures, contacts and point, as the server took
    // them; none when cancelled.
    static QCoro::Task<std::optional<BranchDto>> showEditBranchDialog(QWidget* screen, Branch branch,
                                                                      BranchDialogContext context, SendBranch send);
    // True only when the deletion was confirmed.
    static QCoro::Task<bool> showDeleteBranchDialog(QWidget* screen, Tr& tr);
    // One picture file chosen by the user, or none.
    static QCoro::Task<std::optional<QFileInfo>> pickImage(QWidget* context);
};

}  // namespace kavsar::settings
