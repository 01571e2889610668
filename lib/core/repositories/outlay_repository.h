#pragma once

#include "core/api_client/api_client.h"
#include "core/records/car/car_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_failures.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// GET car/get-by-driver/{userId}: the driver's car id ("carId" at the top of the answer).
// No probe, and no failure for an answer or a transport failure: no value then.
QCoro::Task<std::optional<QString>> fetchCarIdByUserId(ApiClient& client, QString userId);
// GET outlayCategory/for-planning/{business id}: the answer itself is the list. No probe;
// a fault or no answer is the layer's failure.
QCoro::Task<QList<OutlayCategoryForPlanningDto>> getOutlayCategoriesForPlanning(ApiClient& client);

// Expenses, their categories and item lines, the business's cars, and its pay methods.
class OutlayRepository {
public:
    // The kind of an expense among the writes in doubt.
    static constexpr const char* kOutlayWrites = "outlay";

    // `now` stamps the expenses this client saw booked, on the clock the form's sends are
    // stamped with, so a lost one is told from them.
    explicit OutlayRepository(ApiClient& client, WriteClock now = {});

    ApiClient& client() const { return m_client; }

    QCoro::Task<QList<OutlayModel>> fetchOutlaysByBusiness();
    // `date` goes into the path as given (the day at midnight, ISO-8601 local text).
    QCoro::Task<QList<OutlayModel>> fetchOutlaysByDate(QString date);
    QCoro::Task<QList<OutlayModel>> fetchOutlaysByBranch(QString branchId);
    QCoro::Task<QList<OutlayModel>> fetchOutlaysByDateAndBranch(QString branchId, QString date);
    // Page 1 of 30 of one expense type; "KITCHEN" when none is given.
    QCoro::Task<QList<OutlayModel>> fetchOutlaysByType(QString branchId, std::optional<QString> type = std::nullopt);
    QCoro::Task<QList<Product>> fetchOutlayTypeInfo(QString outlayId);
    QCoro::Task<QList<OutlayCategoryModel>> getOutlayCategory();
    QCoro::Task<QList<OutlayCategoryModel>> getOutlayCategoryByBranch(QString branchId);
    QCoro::Task<QList<CarModel>> fetchCars();
    QCoro::Task<QList<PayMethodModel>> getPaymethods();

    // The saves are accepted on 200 or 201; another answer is a refusal with its status and
    // the server's message.
    QCoro::Task<void> addOutlay(OutlayUploadModel outlay);
    // An expense sent at `sentAtMs` whose answer was lost, looked for among its branch's
    // expenses by its spender, pay method, sum and note: found (an empty id, as expenses are
    // answered without one) when they hold more such expenses since then than this client saw
    // booked, none when they do not; throws when they cannot be read.
    QCoro::Task<std::optional<QString>> findLostOutlay(OutlayUploadModel outlay, qint64 sentAtMs);
    // True on 200; any other answer is NoInternetConnection. The copy is not returned.
    QCoro::Task<bool> copyOutlay(QString outlayId);
    QCoro::Task<bool> deleteOutlay(QString outlayId);
    QCoro::Task<void> addOutlayType(KitchenUploadModel outlay);
    QCoro::Task<void> editOutlayType(KitchenUploadModel outlay, QString outlayId);
    QCoro::Task<void> addOutlayCategory(OutlayCategoryUploadModel category);
    QCoro::Task<void> editOutlayCategory(QString categoryId, OutlayCategoryUploadModel category);
    QCoro::Task<bool> deleteOutlayCategory(QString categoryId);
    QCoro::Task<void> addCar(CarUploadModel car);
    QCoro::Task<void> addCarInvoice(CarInvoiceModel invoice);

private:
    ApiClient& m_client;
    WriteClock m_now;
};

}  // namespace kavsar
