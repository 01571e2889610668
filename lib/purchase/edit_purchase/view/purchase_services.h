#pragma once

#include <functional>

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
};

}  // namespace kavsar::purchase
