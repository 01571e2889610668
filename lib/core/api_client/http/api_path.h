#pragma once

#include <QString>

#include <stdexcept>

namespace kavsar {

// A path segment taken from data that would change which endpoint a request reaches.
class InvalidPathSegment : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One path segment from data (an id, a code, a date), percent-encoded so that "/", "?",
// "#" and "%" stay inside the segment. "." and ".." are refused: encoding leaves dots
// alone and the address would resolve them to another endpoint. The empty text stays
// empty ("business/" + "" is the path "business/").
QString pathSegment(const QString& value);

}  // namespace kavsar
