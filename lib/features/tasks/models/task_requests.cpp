#include "features/tasks/models/task_requests.h"

#include "core/api_client/api_client.h"

#include <variant>

namespace kavsar::tasks {

HttpRequest jsonApiRequest(QByteArray method, QString path, QueryItems query, HttpBody body) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query), std::move(body));
    if (!std::holds_alternative<std::monostate>(request.body))
        request.setHeader("Content-Type", "application/json");
    return request;
}

}  // namespace kavsar::tasks
