// The one number reader, and the JSON reader's decimals: no infinity or NaN ever comes out, a
// number read writes and reads back unchanged, and where a text is both a plain number and a
// JSON number the two readers agree.

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include "fuzz_check.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the syntax: separators and whether an exponent is allowed.
    const std::uint8_t choice = data[0];
    toolkit::numbers::Syntax syntax;
    syntax.decimalSeparator = choice & 1 ? u',' : u'.';
    syntax.groupSeparator = (choice & 6) == 2 ? QChar(u' ') : (choice & 6) == 4 ? QChar(u'.') : QChar();
    syntax.exponent = !(choice & 8);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

    const std::optional<double> value = toolkit::numbers::read(typed, syntax);
    if (value) {
        FUZZ_CHECK(std::isfinite(*value), "read a number that is not finite");
        FUZZ_CHECK(!std::signbit(*value) || *value != 0.0, "read -0");
        const std::string written = toolkit::json::formatDecimal(*value);
        FUZZ_CHECK(toolkit::numbers::read(QString::fromStdString(written)) == value, written + " reads back otherwise");
    }
    if (isJsonNumber(text)) {
        const double json = toolkit::json::numberFromText(text);
        FUZZ_CHECK(!std::isnan(json), "NaN from a JSON number");
        const std::optional<double> plain = toolkit::numbers::read(typed);
        // Below a double's smallest step the JSON reader gives zero, as its parser always did,
        // while the number reader refuses the typed text as out of range.
        const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
        const bool underflow = json == 0.0 && mantissa.find_first_of("123456789") != std::string_view::npos;
        if (underflow) {
            FUZZ_CHECK(!plain, "the number reader took a number below a double's smallest step");
        } else if (std::isfinite(json)) {
            FUZZ_CHECK(plain.has_value() && *plain == json, "the readers disagree");
            const std::string written = toolkit::json::formatDecimal(json);
            const double again = toolkit::json::numberFromText(written);
            FUZZ_CHECK(again == json && std::signbit(again) == std::signbit(json), written + " reads back otherwise");
        } else {
            FUZZ_CHECK(!plain, "the number reader took a number beyond a double");
        }
    }
    return 0;
}
