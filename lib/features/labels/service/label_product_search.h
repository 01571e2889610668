#pragma once

// The product search of the label and price-tag pages: GET "product/search/" + branch id
// with the bearer token of the token store.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::labels {

struct LabelSearchAnswer {
    bool found = false;  // status 200 with "success" true
    QList<boost::json::object> products;  // the answer's "object", as the server sent them
};

// None when nobody is signed in (no token): nothing is sent. Throws for no answer, a status
// of 500 or more, an answer without a boolean "success", or an "object" that is not a list
// of objects.
QCoro::Task<std::optional<LabelSearchAnswer>> searchLabelProducts(ApiClient& client, QString branchId, QString text);

}  // namespace kavsar::labels
