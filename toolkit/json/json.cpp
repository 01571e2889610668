#include "toolkit/json/json.h"

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace toolkit::json {

JsonTypeError::JsonTypeError(std::string key, std::string_view expected, std::string_view found)
    : std::runtime_error("JSON value \"" + key + "\": expected " + std::string(expected) + ", found " +
                         std::string(found)),
      m_key(std::move(key)),
      m_expected(expected),
      m_found(found) {}

JsonTypeError JsonTypeError::nestedIn(std::string_view outerKey) const {
    if (outerKey.empty())
        return *this;
    std::string path(outerKey);
    if (!m_key.empty()) {
        if (m_key.front() != '[')
            path += '.';
        path += m_key;
    }
    return JsonTypeError(std::move(path), m_expected, m_found);
}

std::string_view kindName(const boost::json::value& value) noexcept {
    switch (value.kind()) {
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::bool_:
        return "boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
        return "integer";
    case boost::json::kind::double_:
        return "decimal";
    case boost::json::kind::string:
        return "string";
    case boost::json::kind::array:
        return "array";
    case boost::json::kind::object:
        return "object";
    }
    return "unknown";
}

// --- parsing ------------------------------------------------------------------------------

double numberFromText(std::string_view text) noexcept {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const bool negative = first != last && *first == '-';
    const auto [stop, error] = std::from_chars(first + (negative ? 1 : 0), last, value);
    (void)stop;
    if (error == std::errc::result_out_of_range) {
        // Past a double's range either way: the order of magnitude says which way.
        std::string_view digits = text.substr(negative ? 1 : 0);
        const std::size_t e = digits.find_first_of("eE");
        long long magnitude = 0;
        if (e != std::string_view::npos) {
            std::string_view exponent = digits.substr(e + 1);
            const bool below = !exponent.empty() && exponent.front() == '-';
            if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
                exponent.remove_prefix(1);
            for (const char c : exponent)
                magnitude = std::min(magnitude * 10 + (c - '0'), 1'000'000'000'000LL);
            if (below)
                magnitude = -magnitude;
            digits = digits.substr(0, e);
        }
        const std::size_t point = std::min(digits.find('.'), digits.size());
        // Only a number with a non-zero digit is ever out of range.
        const std::size_t significant = digits.find_first_not_of("0.");
        magnitude += significant < point ? static_cast<long long>(point - significant)
                                         : -static_cast<long long>(significant - point);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

namespace {

// Builds the document as Boost.JSON's own parser does, except that decimals are read from
// their text: Boost.JSON 1.81 rounds some of them wrongly (1000.9999999999999 as 1001, 6e88
// one step off) and turns 0e400 into NaN.
class DocumentHandler {
public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // The document's values live in `storage`; the stack's own work space on the heap.
    explicit DocumentHandler(boost::json::storage_ptr storage) { m_stack.reset(std::move(storage)); }

    boost::json::value release() { return m_stack.release(); }

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_object_begin(boost::system::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::system::error_code&) {
        m_stack.push_object(n);
        return true;
    }
    bool on_array_begin(boost::system::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::system::error_code&) {
        m_stack.push_array(n);
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_stack.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_stack.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_stack.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_stack.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view s, boost::system::error_code&) {
        m_numberParts.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&) {
        m_numberParts.clear();
        m_stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::system::error_code&) {
        m_numberParts.clear();
        m_stack.push_uint64(u);
        return true;
    }
    bool on_double(double, boost::json::string_view s, boost::system::error_code&) {
        if (m_numberParts.empty()) {
            m_stack.push_double(numberFromText(std::string_view(s.data(), s.size())));
        } else {
            m_numberParts.append(s.data(), s.size());
            m_stack.push_double(numberFromText(m_numberParts));
            m_numberParts.clear();
        }
        return true;
    }
    bool on_bool(bool b, boost::system::error_code&) {
        m_stack.push_bool(b);
        return true;
    }
    bool on_null(boost::system::error_code&) {
        m_stack.push_null();
        return true;
    }
    bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }

private:
    boost::json::value_stack m_stack;
    std::string m_numberParts;
};

}  // namespace

boost::json::value parse(std::string_view text) {
    // An answer is read once and dropped whole, so one arena per document beats a
    // heap allocation per string, array and object.
    boost::json::basic_parser<DocumentHandler> parser(
        boost::json::parse_options{}, boost::json::make_shared_resource<boost::json::monotonic_resource>());
    boost::system::error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw JsonParseError("malformed JSON: " + error.message());
    return parser.handler().release();
}

boost::json::value parse(const QByteArray& text) {
    return parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// --- serialising --------------------------------------------------------------------------

std::string formatDecimal(double value) {
    if (!std::isfinite(value))
        throw JsonWriteError("a decimal that is not a finite number cannot be written as JSON");
    if (value == 0.0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // The shortest digits that read back as the same double, in scientific form.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec;  // 64 characters always hold a double
    std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));

    std::string out;
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point after the first digit
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += "e+";
        out += std::to_string(n - 1);
    }
    return out;
}

namespace {

void writeString(std::string& out, boost::json::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void writeValue(std::string& out, const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        return;
    case boost::json::kind::bool_:
        out += value.get_bool() ? "true" : "false";
        return;
    case boost::json::kind::int64:
        out += std::to_string(value.get_int64());
        return;
    case boost::json::kind::uint64:
        out += std::to_string(value.get_uint64());
        return;
    case boost::json::kind::double_:
        out += formatDecimal(value.get_double());
        return;
    case boost::json::kind::string:
        writeString(out, value.get_string());
        return;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const boost::json::value& element : value.get_array()) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, element);
        }
        out += ']';
        return;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const boost::json::key_value_pair& member : value.get_object()) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, member.key());
            out += ':';
            writeValue(out, member.value());
        }
        out += '}';
        return;
    }
    }
}

}  // namespace

std::string toText(const boost::json::value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

namespace {

void writeIndented(std::string& out, const boost::json::value& value, std::size_t depth) {
    const auto newLine = [&out](std::size_t level) {
        out += '\n';
        out.append(level * 2, ' ');
    };
    if (const boost::json::object* object = value.if_object()) {
        if (object->empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (auto member = object->begin(); member != object->end(); ++member) {
            if (member != object->begin())
                out += ',';
            newLine(depth + 1);
            writeValue(out, boost::json::value(member->key()));
            out += ": ";
            writeIndented(out, member->value(), depth + 1);
        }
        newLine(depth);
        out += '}';
        return;
    }
    if (const boost::json::array* array = value.if_array()) {
        if (array->empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (auto element = array->begin(); element != array->end(); ++element) {
            if (element != array->begin())
                out += ',';
            newLine(depth + 1);
            writeIndented(out, *element, depth + 1);
        }
        newLine(depth);
        out += ']';
        return;
    }
    try {
        out += toText(value);
    } catch (const JsonWriteError&) {
        out += "null";
    }
}

}  // namespace

std::string toIndentedText(const boost::json::value& value) {
    std::string out;
    writeIndented(out, value, 0);
    return out;
}

QByteArray toBytes(const boost::json::value& value) {
    const std::string text = toText(value);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// --- reading ------------------------------------------------------------------------------

QString readText(const boost::json::value& value, std::string_view key) {
    if (const boost::json::string* text = value.if_string())
        return toQString(*text);
    throw JsonTypeError(std::string(key), "string", kindName(value));
}

qint64 readInteger(const boost::json::value& value, std::string_view key) {
    switch (value.kind()) {
    case boost::json::kind::int64:
        return value.get_int64();
    case boost::json::kind::uint64:
        if (value.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            throw JsonTypeError(std::string(key), "64-bit integer", "integer out of range");
        return static_cast<qint64>(value.get_uint64());
    case boost::json::kind::double_: {
        const double number = std::trunc(value.get_double());
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
            throw JsonTypeError(std::string(key), "64-bit integer", "decimal out of range");
        return static_cast<qint64>(number);
    }
    default:
        throw JsonTypeError(std::string(key), "number", kindName(value));
    }
}

double readDecimal(const boost::json::value& value, std::string_view key) {
    switch (value.kind()) {
    case boost::json::kind::double_:
        // The parser turns 1e400 into infinity; no amount may become one.
        if (!std::isfinite(value.get_double()))
            throw JsonTypeError(std::string(key), "number", "number out of range");
        return value.get_double();
    case boost::json::kind::int64:
        return static_cast<double>(value.get_int64());
    case boost::json::kind::uint64:
        return static_cast<double>(value.get_uint64());
    default:
        throw JsonTypeError(std::string(key), "number", kindName(value));
    }
}

bool readBoolean(const boost::json::value& value, std::string_view key) {
    if (const bool* flag = value.if_bool())
        return *flag;
    throw JsonTypeError(std::string(key), "boolean", kindName(value));
}

const boost::json::value* presentValue(const boost::json::object& object, std::string_view key) noexcept {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

QString anyAsText(const boost::json::value& value, std::string_view key) {
    if (const boost::json::string* text = value.if_string())
        return toQString(*text);
    std::string form;
    try {
        form = toText(value);
    } catch (const JsonWriteError&) {
        // The parser's infinity for 1e400, alone or inside an array or object.
        throw JsonTypeError(std::string(key), "number", "number out of range");
    }
    return QString::fromUtf8(form.data(), static_cast<qsizetype>(form.size()));
}

std::string elementKey(std::string_view key, qsizetype index) {
    std::string path(key);
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

Reader::Reader(const boost::json::value& value, std::string_view what) {
    m_object = value.if_object();
    if (!m_object)
        throw JsonTypeError(std::string(), std::string(what) + " object", kindName(value));
}

const boost::json::value* Reader::find(std::string_view key) const noexcept {
    const boost::json::value* value = m_object->if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

QString Reader::text(std::string_view key, const QString& fallback) const {
    const boost::json::value* value = find(key);
    return value ? readText(*value, key) : fallback;
}

qint64 Reader::integer(std::string_view key, qint64 fallback) const {
    const boost::json::value* value = find(key);
    return value ? readInteger(*value, key) : fallback;
}

double Reader::decimal(std::string_view key, double fallback) const {
    const boost::json::value* value = find(key);
    return value ? readDecimal(*value, key) : fallback;
}

bool Reader::boolean(std::string_view key, bool fallback) const {
    const boost::json::value* value = find(key);
    return value ? readBoolean(*value, key) : fallback;
}

QString Reader::anyAsText(std::string_view key, const QString& fallback) const {
    const boost::json::value* value = find(key);
    return value ? json::anyAsText(*value, key) : fallback;
}

}  // namespace toolkit::json
