#pragma once

// The order list read straight from an answer's text, for the list readers of the order
// record and the order service.

#include "core/orders/waiting.h"

#include <QList>

#include <optional>
#include <string_view>

namespace kavsar {

struct WaitingListText {
    bool success = false;  // the answer's "success" is true (answers only)
    QList<Waiting> orders;
};

// The orders of `text`: a JSON array of orders, or with `answer` a list page's answer (its
// "success", and its orders under "object" → "content"). None when the text holds something
// that only the document reader reads as it should: the caller then parses the text and reads
// the document. Text that is not JSON throws JsonParseError, as toolkit::json::parse does.
std::optional<WaitingListText> readWaitingListText(std::string_view text, bool answer);

}  // namespace kavsar
