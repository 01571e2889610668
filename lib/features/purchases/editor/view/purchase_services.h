#pragma once

#include <functional>
#include <memory>

class QString;
class QWidget;

namespace QCoro {
template <typename T>
class Task;
}

namespace kavsar {
class ApiClient;
class PersistentStorage;
class PurchaseRepository;
class SessionDrafts;
class Tr;
class UserRepository;
class NumberFormatStore;
namespace settings {
class ScaleSessionManager;
}
namespace assistant {
struct ProductCreationServices;
}
namespace counter {
class CameraScanner;
}
}  // namespace kavsar

namespace kavsar::purchases {

// What the purchase pages are built from; every object belongs to the application and
// outlives them.
struct PurchaseServices {
    ApiClient& client;
    PurchaseRepository& purchases;
    UserRepository& users;
    PersistentStorage& preferences;
    const Tr& tr;
    const NumberFormatStore& formats;
    settings::ScaleSessionManager& scaleSessions;
    // What the product search creates a missing product with; none: it offers no creation.
    std::shared_ptr<const assistant::ProductCreationServices> productCreation{};
    // Shows a page in the warehouse workspace's frame as a window over `opener`; none: the
    // page is shown as a window of its own.
    std::function<void(QWidget* opener, std::unique_ptr<QWidget> page, const QString& title)> showFramed{};
    // Edits the product of a line over `context`; true once it was saved. None: lines offer
    // no product editing.
    std::function<QCoro::Task<bool>(QWidget* context, QString productId)> editProduct{};
    // The camera of the product search's scanner; none: this build's camera.
    std::function<std::unique_ptr<counter::CameraScanner>()> cameraScanners{};
    // Keeps the form when the server ends the session; none: it is lost with the page.
    SessionDrafts* sessionDrafts = nullptr;
};

}  // namespace kavsar::purchases
