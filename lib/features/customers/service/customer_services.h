#pragma once

#include "core/page_fwd.h"
#include "core/repositories/repositories_fwd.h"

#include <QString>

class QWidget;

#include <functional>
#include <memory>

namespace kavsar {
class UserStorage;
class NumberFormatStore;
class SessionDrafts;
}  // namespace kavsar

namespace kavsar {
class PositionProvider;
}

namespace kavsar::customers {

class FetchCustomersBloc;

// What the customer screens and dialogs are built from: the application's shared objects.
struct CustomerServices {
    ApiClient& client;
    CustomerRepository& customers;
    UserRepository& users;
    TradeRepository& trades;
    UserStorage& storage;
    const NumberFormatStore& formats;
    Tr& tr;
    // The application-wide customer list state, told to reload after a save; may be null.
    FetchCustomersBloc* appCustomers = nullptr;
    // Opens the detail page of a customer (the router's "customer_detail"); may be empty.
    std::function<void(const QString& customerId)> openDetail{};
    // Opens an address outside the program; answers whether it could. Empty: never.
    std::function<bool(const QString& address)> openUrl{};
    // Opens a file the program saved (an export) with the desktop's program for it; answers
    // whether it could. Empty: never.
    std::function<bool(const QString& path)> openFile{};
    // The products recommended for a customer (the balance tab); may be null: none shown.
    DeliveryRepository* deliveries = nullptr;
    // The device position a route to a customer starts from; may be null: routes become
    // links to the customer's point.
    std::shared_ptr<PositionProvider> deviceLocation{};
    // Opens the detail dialog of a stored sale over `parent`; may be empty.
    std::function<void(QWidget* parent, const QString& tradeId)> openSale{};
    // Keeps a new customer being entered when the server ends the session; may be null: it is
    // lost with the form.
    SessionDrafts* sessionDrafts = nullptr;
};

// The translated text of `key` with "{value}" replaced by `value`.
QString trWith(Tr& tr, const QString& key, const QString& value);

}  // namespace kavsar::customers
