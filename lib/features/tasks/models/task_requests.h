#pragma once

// The request of the task duties' and task settings' calls: the API request, labelled as JSON
// when it carries a body.

#include "core/api_client/http/http_types.h"

namespace kavsar::tasks {

HttpRequest jsonApiRequest(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {});

}  // namespace kavsar::tasks
