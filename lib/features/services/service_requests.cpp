#include "features/services/service_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "core/api_client/user_storage/user_storage.h"

namespace kavsar::services {

namespace {

bool isLastPage(const boost::json::object& page, int number, std::size_t rows) {
    if (rows == 0)
        return true;
    if (const boost::json::value* last = page.if_contains("last"); last && last->is_bool())
        return last->as_bool();
    if (const boost::json::value* total = page.if_contains("totalPages"); total && total->is_number())
        return number + 1 >= total->to_number<double>();
    return true;
}

}  // namespace

QCoro::Task<boost::json::array> fetchEveryPage(ApiClient& client, QString path, QString failure,
                                               MissingContent missing) {
    boost::json::array rows;
    for (int number = 0; number < kMostPages; ++number) {
        QCoro::Task<HttpResponse> sending =
            client.http().get(path, {{QStringLiteral("page"), QString::number(number)}});
        const HttpResponse response = co_await sending;
        const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::successTrue());
        const boost::json::object* page = answer ? answer->object().if_object() : nullptr;
        if (!page)
            throw PlainException(failure);
        const boost::json::value* content = page->if_contains("content");
        if (!content || !content->is_array()) {
            if (missing == MissingContent::fails)
                throw PlainException(failure);
            break;
        }
        for (const boost::json::value& row : content->get_array())
            rows.push_back(row);
        if (isLastPage(*page, number, content->get_array().size()))
            break;
    }
    co_return rows;
}

QCoro::Task<boost::json::array> fetchBusinessPages(ApiClient& client, QString pathBeforeId, QString failure,
                                                   MissingContent missing) {
    const QString businessId = co_await client.userStorage().fetchBusinessID();
    QCoro::Task<boost::json::array> reading =
        fetchEveryPage(client, pathBeforeId + pathSegment(businessId), std::move(failure), missing);
    co_return co_await reading;
}

QCoro::Task<bool> deleteRow(ApiClient& client, QString resource, QString id) {
    QCoro::Task<HttpResponse> sending = client.http().deleteResource(resource + u'/' + pathSegment(id));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200});
}

QCoro::Task<bool> saveRow(ApiClient& client, QString resource, boost::json::object body, std::optional<QString> id) {
    QCoro::Task<HttpResponse> sending =
        id ? client.http().put(resource + u'/' + pathSegment(*id), boost::json::value(std::move(body)))
           : client.http().post(resource, boost::json::value(std::move(body)));
    const HttpResponse response = co_await sending;
    co_return changeAccepted(response, {200, 201});
}

boost::json::array objectList(const HttpResponse& response, const QString& failure) {
    const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::envelope());
    // A refusal lists nothing, whatever its body carries.
    if (!answer && response.status >= 400 && response.status <= 499 && response.data.is_object())
        return {};
    if (!answer)
        throw PlainException(failure);
    const boost::json::value& object = answer->object();
    return object.is_array() ? object.get_array() : boost::json::array();
}

bool changeAccepted(const HttpResponse& response, QList<int> statuses) {
    return acceptedAnswer(response, Accepts::statusOnly(std::move(statuses))).has_value();
}

QString rowText(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

QCoro::Task<SentChange> sentChange(QCoro::Task<bool> sending) {
    SentChange sent;
    try {
        sent.taken = co_await sending;
    } catch (const std::exception&) {
        sent.failure = std::current_exception();
    }
    co_return sent;
}

QCoro::Task<SentChange> sentForBusiness(ApiClient& client, QObject* page, QObject* form,
                                        boost::json::object body,
                                        std::function<QCoro::Task<bool>(boost::json::object body)> send) {
    const QPointer<QObject> pageShown(page);
    const QPointer<QObject> formShown(form);
    SentChange sent;
    try {
        const QString businessId = co_await client.userStorage().fetchBusinessID();
        if (!pageShown || !formShown)
            co_return sent;
        body["businessId"] = toolkit::json::toJsonString(businessId);
        body["branchIdList"] = boost::json::array();
        QCoro::Task<bool> sending = send(std::move(body));
        sent.taken = co_await sending;
    } catch (const std::exception&) {
        sent.failure = std::current_exception();
    }
    co_return sent;
}

}  // namespace kavsar::services
