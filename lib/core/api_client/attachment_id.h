#pragma once

#include <QString>

#include <optional>

namespace kavsar {

class ServerAnswer;

// The id of the stored file an upload's answer names: the "id" of its "object" as text (a
// number in its JSON form); none when there is no object or its "id" is missing or null. A
// number too large to write fails as the JSON reader's type error.
std::optional<QString> attachmentIdOf(const ServerAnswer& answer);

}  // namespace kavsar
