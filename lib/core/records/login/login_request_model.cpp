#include "core/records/login/login_request_model.h"

namespace kavsar {

boost::json::object LoginRequestModel::toJson() const {
    boost::json::object o;
    toolkit::json::put(o, "username", username);
    toolkit::json::put(o, "password", password);
    return o;
}

}  // namespace kavsar
