#pragma once

#include "core/page_fwd.h"
#include "features/counter/widgets/counter_context.h"
#include "features/settings/hub/settings_cubit.h"
#include "kit/widgets/app_dialog.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class CustomerRepository;
class ImageSource;
class ProductRepository;
class SessionDrafts;
class TradeRepository;
class UserRepository;
}  // namespace kavsar

namespace kavsar::counter {

class SelectProduct;
class TradeTable;
class TotalPriceWidget;
class TradeBottomBar;
class TradeAppBar;

// What the counter window is opened with.
struct TradeWindowArguments {
    std::optional<QString> tradeId;
    std::optional<QString> invoice;
    std::optional<bool> backing;
    std::optional<QString> customerId;
    bool orderMode = false;
    std::function<void()> onOrderTaken;
    std::function<void()> onOpenOrders;
};

// The shared objects and outside actions the counter window works with.
struct TradeWindowServices {
    ApiClient& client;
    CustomerRepository& customers;
    ProductRepository& products;
    TradeRepository& trades;
    UserRepository& users;
    const NumberFormatStore& formats;
    Tr& tr;
    std::shared_ptr<CounterDialogs> dialogs;  // none: the base, which opens nothing
    CameraScannerFactory cameraScanners;      // none: this build's scanner
    sales::TradeReceiptPrinter receiptPrinter;
    std::function<void()> goHome;
    // Closes the page with the result true (after an order in order mode).
    std::function<void()> closePage;
    // Keeps the cart when the server ends the session; none: it is lost with the page.
    SessionDrafts* sessionDrafts = nullptr;
    // Where a new sale outlives the page, for the next counter of the session; none: it is
    // lost with the page.
    std::shared_ptr<KeptCarts> keptCarts{};
};

// The blocking "please wait" card of the counter, in the application's dialog frame; it
// cannot be dismissed (no close button; Escape and the window's close leave it open).
class TradeWaitDialog : public AppDialog {
    Q_OBJECT

public:
    TradeWaitDialog(const Tr& tr, QWidget* parent);
};

// The arrangement of the counter's parts and its reactions to the controller's status:
// the wait card, the finished-sale confirmation, the offline toast, the error dialog that
// offers to create a missing product, and failures of a sale sent from the bottom bar.
class TradeWindowView : public QWidget {
    Q_OBJECT

public:
    TradeWindowView(CounterContext& context, const settings::SettingsCubit& settings, const TradeWindowArguments& args,
                    std::function<void()> goHome, std::function<void()> closePage, QWidget* parent = nullptr);
    ~TradeWindowView() override;

    SelectProduct* searchBox() const { return m_search; }
    TradeWaitDialog* waitDialog() const { return m_wait; }

private:
    void onStateChanged();
    void onStatus(const TradeWindowState& state);
    QCoro::Task<void> showProductMissing(QString message);
    QCoro::Task<void> addProductThenReload();
    QCoro::Task<void> correctBalance(QString branchId, std::optional<QString> customerId);

    CounterContext& m_context;
    QString m_invoice;
    SelectProduct* m_search;
    QPointer<TradeWaitDialog> m_wait;
    qint64 m_receiptFailuresTold = 0;
    TradeStatus m_previousStatus;
    std::optional<int> m_previousStatusCode;
};

// The counter window: makes the sale's controller and the business-settings container,
// starts the load, and shows the view.
class TradeWindowPage : public QWidget {
    Q_OBJECT

public:
    TradeWindowPage(TradeWindowServices services, TradeWindowArguments args, QWidget* parent = nullptr);
    ~TradeWindowPage() override;

    TradeWindowBloc& bloc() { return *m_bloc; }
    settings::SettingsCubit& settings() { return *m_settings; }
    TradeWindowView* view() const { return m_view; }

private:
    TradeWindowServices m_services;
    // The sale goes on in the next counter: a new sale, not an order or a stored sale.
    bool m_keepsSale = false;
    std::unique_ptr<ImageSource> m_images;
    std::unique_ptr<settings::SettingsCubit> m_settings;
    std::unique_ptr<TradeWindowBloc> m_bloc;
    std::unique_ptr<CounterContext> m_context;
    TradeWindowView* m_view;
};

}  // namespace kavsar::counter
