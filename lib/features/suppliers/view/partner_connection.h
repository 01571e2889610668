#pragma once

// Connecting a partner business as a supplier from the code one of its branches shows: the
// code is read by the camera or, where there is none, its text is typed or pasted (a hand
// scanner types it too); the server is then asked to connect the two businesses.

#include "core/page_fwd.h"
#include "core/repositories/customer_repository.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/counter/widgets/code_scan_dialog.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::suppliers {

// The branch a code names; none when "branchId", "businessName" or "phoneNumber" is missing
// or null. Text that is not a JSON object throws FormatException ("QR JSON emas").
std::optional<BusinessConnection> partnerFromCode(const QString& text);

// Waits for one code: the first one the camera reads, or the typed text on "Ulash". Cancelled,
// it closes rejected with no code.
class PartnerScanDialog : public counter::CodeScanDialog {
    Q_OBJECT

public:
    PartnerScanDialog(std::unique_ptr<counter::CameraScanner> camera, const Tr& tr, QWidget* parent = nullptr);
};

// The whole flow, its outcome shown at the bottom of `context`'s window while `context` is
// still shown; `onConnected` runs once after the server connected the businesses.
QCoro::Task<void> showScanAndConnectDialog(ApiClient& client, const Tr& tr, QWidget* context,
                                           std::function<void()> onConnected,
                                           counter::CameraScannerFactory cameras = {});

// The commerce menu's partner connection: once a partner is connected, it offers to open the
// suppliers page, which `openSuppliers` does while `context` is still shown.
QCoro::Task<void> connectPartnerFromMenu(ApiClient& client, Tr& tr, QWidget* context,
                                         std::function<void()> openSuppliers,
                                         counter::CameraScannerFactory cameras = {});

}  // namespace kavsar::suppliers
