#include "shell/router/text_argument.h"

#include "shell/router/page_registry.h"

#include <QString>

namespace kavsar {

QString textArgument(const PageRequest& request, const QString& name) {
    if (!request.arguments.contains(name))
        return {};
    return request.arguments.get<QString>(name);
}

}  // namespace kavsar
