#include "core/records/login/login_request_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

boost::json::object LoginRequestModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

}  // namespace kavsar
