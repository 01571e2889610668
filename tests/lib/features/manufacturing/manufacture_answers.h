#pragma once

// Server answers that several manufacturing tests give alike, kept in one place so that the
// tests compiled together see each of them once.

#include "support/http/fake_http_server.h"

#include <QByteArray>
#include <QString>

#include <boost/json.hpp>

namespace kavsar::testing {

// A success whose object is null: what a save answers.
inline const QByteArray kNullObject = R"({"success":true,"object":null})";

// The two cost types of branch b-1, gas and light.
inline const QByteArray kBranchCostTypes = R"({"success":true,"object":[{"id":"ct-1","name":"Gaz","branchId":"b-1"},)"
                                           R"({"id":"ct-2","name":"Svet","branchId":"b-1"}]})";

inline const QString kRequestsConfigPath = QStringLiteral("/api/v1/production-requests/config");

// `object` in the envelope of a successful answer.
inline FakeResponse successAnswer(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"object", std::move(object)}}));
}

}  // namespace kavsar::testing
