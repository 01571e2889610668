#include "features/services/service_requests.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"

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

const boost::json::object* acceptedPage(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    if (response.status != 200 || !body)
        return nullptr;
    const boost::json::value* success = successIn(body);
    if (!success || !success->is_bool() || !success->as_bool())
        return nullptr;
    const boost::json::value* object = body->if_contains("object");
    return object ? object->if_object() : nullptr;
}

}  // namespace

QCoro::Task<boost::json::array> fetchEveryPage(ApiClient& client, QString path, QString failure,
                                               MissingContent missing) {
    boost::json::array rows;
    for (int number = 0; number < kMostPages; ++number) {
        QCoro::Task<HttpResponse> sending = client.http().get(path, {{QStringLiteral("page"), QString::number(number)}});
        const HttpResponse response = co_await sending;
        const boost::json::object* page = acceptedPage(response);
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

boost::json::array objectList(const HttpResponse& response, const QString& failure) {
    const boost::json::object* body = response.data.if_object();
    if (!body)
        throw PlainException(failure);
    const boost::json::value* object = body->if_contains("object");
    return object && object->is_array() ? object->get_array() : boost::json::array();
}

QString rowText(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

}  // namespace kavsar::services
