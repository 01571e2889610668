#pragma once

// Returns of goods a customer bought: find the lines of the customer's past sales, choose
// how much of each comes back, and send the whole return in one request.

#include "core/repositories/write_once_against_records.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

class QCompleter;
class QStandardItemModel;

namespace kavsar::customers {

// One returnable line of a past sale.
struct ProductBackingModel {
    QString tradeProductId;
    std::optional<QString> productId;
    std::optional<QString> productTypePriceId;
    QString productName;
    QString barcode;
    double salePrice = 0.0;
    double purchasedQuantity = 0.0;
    double alreadyBackedQuantity = 0.0;

    static ProductBackingModel fromJson(const boost::json::value& value);
    // What may still come back; never below 0.
    double maxQuantity() const;

    bool operator==(const ProductBackingModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductBackingModel, (),
                      (tradeProductId, productId, productTypePriceId, productName, barcode, salePrice,
                       purchasedQuantity, alreadyBackedQuantity))

struct BackingItem {
    QString tradeProductId;
    double quantity = 0.0;
};

// The two requests of the returns, through the client's HTTP client (bearer token added).
class BackingService {
public:
    // The kind of a customer's return among the writes in doubt.
    static constexpr const char* kBackingWrites = "customer-backing";

    explicit BackingService(ApiClient& client) : m_client(client) {}

    // GET backing/search-in-trades; "Xatolik: " + the status for any answer but 200.
    QCoro::Task<QList<ProductBackingModel>> searchInCustomerTrades(QString customerId, QString search);
    // POST backing/execute; an answer outside 200-299 is a refusal: "Xatolik: " + the status
    // and the server's text.
    QCoro::Task<void> executeBacking(QString customerId, QList<BackingItem> items);

private:
    ApiClient& m_client;
};

class BackingPage : public AppDialog {
    Q_OBJECT

public:
    BackingPage(CustomerServices services, QString customerId, QString customerName, QWidget* parent = nullptr);

    const QList<ProductBackingModel>& suggestions() const { return m_suggestions; }
    const QList<ProductBackingModel>& selected() const { return m_selected; }
    double calculateTotalSum() const;

    QCoro::Task<void> search(QString text);
    void choose(const ProductBackingModel& line);

private:
    void render();
    QCoro::Task<void> saveBacking();

    CustomerServices m_services;
    QString m_customerId;
    BackingService m_service;
    QList<ProductBackingModel> m_suggestions;
    QList<ProductBackingModel> m_selected;
    QHash<QString, double> m_quantities;
    bool m_saving = false;
    // The returns: one whose answer was lost is looked for in the customer's sales before a like
    // return goes out, from this page opened again or after a restart.
    WriteOnceAgainstRecords m_returns;
    int m_searchGeneration = 0;
    QLineEdit* m_search;
    QStandardItemModel* m_suggestionModel;
    QCompleter* m_completer;
    QVBoxLayout* m_lines;
    QLabel* m_total;
    QPushButton* m_save;
};

// Opens the returns of a customer over the window; true after a return was booked.
QCoro::Task<bool> showBackingPage(QWidget* context, CustomerServices services, QString customerId,
                                  QString customerName);

}  // namespace kavsar::customers
