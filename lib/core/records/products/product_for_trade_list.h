#pragma once

// The two readers behind ProductForTradeModel::listFromJsonText, apart so that each can be held
// to the document reader on its own.

#include "core/records/products/product_for_trade_model.h"

#include <optional>
#include <string_view>

namespace kavsar::trade_list {

// One pass over the bytes for the lists the server writes. Nothing when the text holds anything
// it leaves to the strict reader: every fault (of syntax or of kind), a duplicate key, an
// escaped key, an exponent of more than three digits, nesting past the parser's limit. What it
// does return is what the strict reader returns for the same text.
std::optional<QList<ProductForTradeModel>> quickList(std::string_view text, std::string_view member);

// Boost.JSON's parser with a handler that builds the records from its events: every text,
// every fault reported as the document reader reports it.
QList<ProductForTradeModel> strictList(std::string_view text, std::string_view member);

}  // namespace kavsar::trade_list
