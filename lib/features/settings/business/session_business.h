#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar::settings {

// The entry of the user's businesses ("business/myAllBusiness") that the session works in:
// the one whose "id" is the session's business id, or the first when no business id is
// stored. A user may own several businesses, and the first of the list is not necessarily
// the one signed into; none when the session's business is not in the list.
const boost::json::object* sessionBusinessOf(const boost::json::value& businesses, const QString& sessionBusinessId);

}  // namespace kavsar::settings
