#include "shell/router/text_argument.h"

#include "shell/router/page_registry.h"

#include <QString>

namespace kavsar {

QString textArgument(const RouteArguments& arguments, const QString& name) {
    if (!arguments.contains(name))
        return {};
    return arguments.get<QString>(name);
}

}  // namespace kavsar
