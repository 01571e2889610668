#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

// The sign-in request body.
struct LoginRequestModel {
    QString username;
    QString password;

    boost::json::object toJson() const;
    bool operator==(const LoginRequestModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(LoginRequestModel, (), (username, password))

}  // namespace kavsar
