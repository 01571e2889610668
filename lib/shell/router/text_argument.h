#pragma once

class QString;

namespace kavsar {

struct PageRequest;

// The text the route hands a page under `name`; empty when the route gives none.
QString textArgument(const PageRequest& request, const QString& name);

}  // namespace kavsar
