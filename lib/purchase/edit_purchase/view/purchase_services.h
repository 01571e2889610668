#pragma once

#include <functional>
#include <memory>

namespace kavsar {
class ApiClient;
class PersistentStorage;
class PurchaseRepository;
class Tr;
class UserRepository;
namespace sozlamalar {
class NumberFormatStore;
class ScaleSessionManager;
}  // namespace sozlamalar
namespace ai {
struct ProductCreationServices;
}
}  // namespace kavsar

namespace kavsar::purchase {

// What the purchase pages are built from; every object belongs to the application and
// outlives them.
struct PurchaseServices {
    ApiClient& client;
    PurchaseRepository& purchases;
    UserRepository& users;
    PersistentStorage& preferences;
    const Tr& tr;
    const sozlamalar::NumberFormatStore& formats;
    sozlamalar::ScaleSessionManager& scaleSessions;
    // What the product search creates a missing product with; none: it offers no creation.
    std::shared_ptr<const ai::ProductCreationServices> productCreation{};
};

}  // namespace kavsar::purchase
