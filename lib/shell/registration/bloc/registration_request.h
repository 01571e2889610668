#pragma once

#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// The body of "business/create" as the wizard starts it: the business, its first branch
// and its owner, with the keys in the order the server's other clients send them.
boost::json::object newRegistrationRequest(const QString& categoryId, const QString& username);

// Puts the chosen point into "branchDto" (each coordinate as its shortest decimal text) and,
// when there is one, the chat id into "userDto", as the request is sent.
void completeRegistrationRequest(boost::json::object& request, double latitude, double longitude,
                                 std::optional<qint64> chatId);

}  // namespace kavsar
