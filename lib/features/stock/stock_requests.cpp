#include "features/stock/stock_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <cmath>

namespace kavsar::stock {

bool holdsSession(const ApiClient& client) {
    return client.authenticationStatus() == AuthenticationStatus::Authenticated;
}

QCoro::Task<std::optional<QList<boost::json::object>>> searchBranchProducts(ApiClient& client, QString branchId,
                                                                            QString text) {
    ServerRequest request = ServerRequest::get(QStringLiteral("product/search/") + pathSegment(branchId),
                                               {{QStringLiteral("name"), text}}, Accepts::successTrue());
    request.needsToken = true;
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return std::nullopt;
    QList<boost::json::object> entries;
    for (const boost::json::value& entry : answer->objectArray()) {
        if (!entry.is_object())
            throw toolkit::json::JsonTypeError("object[]", "object", toolkit::json::kindName(entry));
        entries.append(entry.as_object());
    }
    co_return entries;
}

std::optional<double> readTypedQuantity(const QString& text) {
    QString plain = text;
    plain.replace(u',', u'.');
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(plain, syntax);
}

QString groupedWhole(double value) {
    const qint64 whole = std::llround(value);
    const QString digits = groupDigits(QString::number(whole < 0 ? -whole : whole), QString(QChar(0x00A0)));
    return whole < 0 ? u'-' + digits : digits;
}

QString shownValue(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return toolkit::json::toQString(value->as_string());
    return QString::fromStdString(toolkit::json::toText(*value));
}

}  // namespace kavsar::stock
