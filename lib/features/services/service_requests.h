#pragma once

// What the services pages share: the business's paged lists read to their last page, and the
// verdicts of the changes they send.

#include "core/page_fwd.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar {
struct HttpResponse;
}  // namespace kavsar

namespace kavsar::services {

// How a page answer without a "content" list is taken.
enum class MissingContent { fails, isEmpty };

// Every page of GET `path` ("page" = 0, 1, ...) with the rows of their "content" lists in the
// server's order, up to the page the server marks as the last ("last", or "totalPages"; a page
// that says neither is the only one). A page answered with another status than 200, without
// "success" true or without a page object fails with the plain error `failure`.
QCoro::Task<boost::json::array> fetchEveryPage(ApiClient& client, QString path, QString failure,
                                               MissingContent missing);

// The business's rows at `pathBeforeId` and the business's id, over every page as
// fetchEveryPage reads them.
QCoro::Task<boost::json::array> fetchBusinessPages(ApiClient& client, QString pathBeforeId, QString failure,
                                                   MissingContent missing);

// DELETE `resource`/{id}; true when the server answered 200.
QCoro::Task<bool> deleteRow(ApiClient& client, QString resource, QString id);

// A new row without an id (POST `resource`), the row `id` with one (PUT `resource`/{id}); true
// for 200 or 201.
QCoro::Task<bool> saveRow(ApiClient& client, QString resource, boost::json::object body, std::optional<QString> id);

// The answer's "object" whatever its status, an empty list when it holds none; an answer that
// is no JSON object fails with the plain error `failure`.
boost::json::array objectList(const HttpResponse& response, const QString& failure);

// Whether a change was taken: one of `statuses`, and no proxy's page in its place (that stored
// nothing, whatever its status).
bool changeAccepted(const HttpResponse& response, QList<int> statuses);

// "id" and "name" of a row in their text form; empty when absent or null.
QString rowText(const boost::json::object& row, std::string_view key);

// How a change a page sent ended: taken or not, and what was thrown when it failed so.
struct SentChange {
    bool taken = false;
    std::exception_ptr failure;
};

// `sending` awaited, what it throws kept rather than passed on.
QCoro::Task<SentChange> sentChange(QCoro::Task<bool> sending);

// `body` sent by `send` for the user's business once its id is read, with the business and no
// branches; not sent when `page` or `form` is gone by then.
QCoro::Task<SentChange> sentForBusiness(ApiClient& client, QObject* page, QObject* form,
                                        boost::json::object body,
                                        std::function<QCoro::Task<bool>(boost::json::object body)> send);

// The pages' last resort for a page whose server never says it ended.
inline constexpr int kMostPages = 500;

}  // namespace kavsar::services
