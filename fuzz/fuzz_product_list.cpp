// The product-list readers against the document reader: the same records, the same type error,
// the same refusal of bad text, for a bare list and for the list member of an answer; the quick
// reader, where it does not leave a text to the strict one, the same records.

#include "core/records/products/product_for_trade_list.h"

#include "fuzz_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using kavsar::ProductForTradeModel;

struct TypeFailure {
    std::string message;
    bool operator==(const TypeFailure&) const = default;
};
struct ParseFailure {
    bool operator==(const ParseFailure&) const = default;
};
using Outcome = std::variant<QList<ProductForTradeModel>, TypeFailure, ParseFailure>;

template <typename Read>
Outcome outcome(Read read) {
    try {
        return read();
    } catch (const toolkit::json::JsonTypeError& error) {
        return TypeFailure{error.what()};
    } catch (const toolkit::json::JsonParseError&) {
        return ParseFailure{};
    }
}

std::string describe(const Outcome& result) {
    if (const auto* list = std::get_if<QList<ProductForTradeModel>>(&result))
        return std::to_string(list->size()) + " records";
    if (const auto* failure = std::get_if<TypeFailure>(&result))
        return failure->message;
    return "malformed JSON";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte says whether the text is an answer with the list under "object".
    const std::string_view member = data[0] & 1 ? "object" : "";
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Outcome expected = outcome([&] {
        const boost::json::value document = toolkit::json::parse(text);
        if (member.empty())
            return toolkit::json::readList<ProductForTradeModel>(document, "");
        return toolkit::json::Reader(document, "answer").list<ProductForTradeModel>(member);
    });
    const Outcome actual = outcome([&] { return ProductForTradeModel::listFromJsonText(text, member); });
    FUZZ_CHECK(expected == actual, "document: " + describe(expected) + "; streaming: " + describe(actual));
    const Outcome strict = outcome([&] { return kavsar::trade_list::strictList(text, member); });
    FUZZ_CHECK(expected == strict, "document: " + describe(expected) + "; strict: " + describe(strict));
    if (std::optional<QList<ProductForTradeModel>> quick = kavsar::trade_list::quickList(text, member)) {
        const Outcome read = std::move(*quick);
        FUZZ_CHECK(expected == read, "document: " + describe(expected) + "; quick: " + describe(read));
    }
    return 0;
}
