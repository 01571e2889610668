#pragma once

class QString;

namespace kavsar {

class RouteArguments;

// The text the route hands a page under `name`; empty when the route gives none. A value of
// another type throws toolkit::router::RouteArgumentError, as RouteArguments::get does.
QString textArgument(const RouteArguments& arguments, const QString& name);

}  // namespace kavsar
