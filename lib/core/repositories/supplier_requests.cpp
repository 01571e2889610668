#include "core/repositories/supplier_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "core/repositories/repository_support.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSupplierCreation, "kavsar.purchase.suppliers")

namespace kavsar {

SupplierRequestRefused::SupplierRequestRefused(const QString& line, int status, std::optional<QString> serverMessage)
    : RefusedAnswer(status, std::move(serverMessage)),
      m_line(QStringLiteral("%1: %2").arg(line).arg(status).toStdString()) {}

ServerAnswer requireSupplierStatus(const HttpResponse& response, QList<int> accepted, const QString& message,
                                   Accepts::Body body) {
    if (!accepted.contains(response.status))
        throw SupplierRequestRefused(message, response.status, answerMessage(response.data));
    Accepts accepts = Accepts::statusOnly(std::move(accepted));
    accepts.body = body;
    return judgeAnswer(response, accepts);
}

boost::json::object createSupplierBody(const SupplierInput& input, const QString& businessId) {
    boost::json::object o = updateSupplierBody(input);
    toolkit::json::put(o, "businessId", businessId);
    return o;
}

boost::json::object updateSupplierBody(const SupplierInput& input) {
    boost::json::object o;
    toolkit::json::put(o, "name", input.name);
    toolkit::json::put(o, "phoneNumber", input.phoneNumber);
    toolkit::json::put(o, "telegram", input.telegram);
    toolkit::json::put(o, "juridical", input.juridical);
    return o;
}

QCoro::Task<void> createSupplier(ApiClient& client, SupplierInput input) {
    QCoro::Task<QString> read = client.userStorage().fetchBusinessID();
    const QString businessId = co_await read;
    HttpRequest request =
        apiRequest("POST", QStringLiteral("supplier"), {}, boost::json::value(createSupplierBody(input, businessId)));
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    requireSupplierStatus(response, {200}, QStringLiteral("Failed to add supplier"));
    qCInfo(lcSupplierCreation).noquote() << QString::fromUtf8("✅ Supplier qo‘shildi: ") + input.name;
}

}  // namespace kavsar
