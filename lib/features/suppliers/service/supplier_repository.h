#pragma once

// The suppliers feature's own requests: its repository (the business's pay methods and a
// connected supplier's catalogue) and the requests of the supplier screens themselves (the
// list, search, add, edit, delete and the repayment). Every request goes straight to the
// client's HTTP channel (no reachability probe); a refused answer is raised as a
// SupplierRequestRefused, which the screens word by the shared rule.

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/supplier_requests.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"
#include "features/suppliers/models/product_global_dto.h"
#include "features/suppliers/models/supplier_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace boost::json {
class object;
}

namespace kavsar {
class ApiClient;
}

namespace kavsar::suppliers {

struct RepaymentInput;

class SupplierRepository {
public:
    // The kind of a supplier's repayment among the writes in doubt.
    static constexpr const char* kRepaymentWrites = "supplier-repayment";

    explicit SupplierRepository(ApiClient& client) : m_client(client) {}

    ApiClient& client() const { return m_client; }

    // GET "paymethod/get-by-business/{businessId}": the list under "object". Any failure is
    // raised as a PlainException "Error fetching pay methods: " + the cause's text.
    QCoro::Task<QList<PayMethodModel>> fetchPayMethods();
    // GET "supplier-products/{supplierId}": the body itself is the list. Another status
    // than 200 is a PlainException "Failed to fetch supplier products".
    QCoro::Task<QList<ProductGlobalDto>> getProductsBySupplierId(QString supplierId);
    // addRepayment, remembering an accepted repayment for the look-ups below.
    QCoro::Task<void> addRepayment(QString supplierId, RepaymentInput input);
    // Whether the supplier's history holds `input`, whose answer was lost: its entries carry
    // no ids, so it does when, since it was sent (with the clocks' slack), the first page
    // lists more payments without a purchase of its sums and description than the program
    // knows were accepted or found. An empty id when it does, none when not; a
    // failure of the read reaches the caller.
    QCoro::Task<std::optional<QString>> findLostRepayment(QString supplierId, RepaymentInput input);

private:
    ApiClient& m_client;
};

// The business's suppliers: GET "supplier/get-by-business/{businessId}" for an empty term,
// otherwise GET "supplier/search" with "businessId" and "searchTerm" (the term as typed).
QCoro::Task<QList<SupplierModel>> fetchSuppliers(ApiClient& client, QString searchTerm);
// PUT "supplier/{id}"; refused unless 200.
QCoro::Task<void> updateSupplier(ApiClient& client, QString supplierId, SupplierInput input);
// DELETE "supplier/{id}"; refused unless 200.
QCoro::Task<void> deleteSupplier(ApiClient& client, QString supplierId);

// One repayment to a supplier, as the repayment dialog collects it.
struct RepaymentInput {
    double amount = 0.0;  // above 0; the minus switch gives the sign
    bool negative = false;
    bool debtIsDollar = false;
    bool paymentIsDollar = false;
    double exchangeRate = 0.0;  // above 0
    QString description;
    QString paymentMethodId;
    QString branchId;
    QDateTime payDate;  // local time
};

// The amount typed into the repayment dialog: none unless it reads as a number above 0
// (a repayment of nothing is no repayment).
std::optional<double> repaymentAmountOf(const QString& text);
// The rate sent: the typed one when it reads above 0, else the loaded one.
double repaymentRateOf(const QString& text, double loadedRate);

boost::json::object repaymentBody(const RepaymentInput& input);
// POST "supplier/repayment/{id}"; accepted on 200 or 201, otherwise refused with
// "Failed to add repayment: " and the status.
QCoro::Task<void> addRepayment(ApiClient& client, QString supplierId, RepaymentInput input);

// What the repayment dialog's amount and rate fields keep of a text: its leading run of
// digits with at most one decimal point, cut at the first character that does not fit.
QString leadingDecimalRun(const QString& text);

}  // namespace kavsar::suppliers
