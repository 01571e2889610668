#pragma once

// Strict JSON readers and ordered writers over Boost.JSON.
//
// Reading: a missing key and a null value give the field's default; a value of another
// JSON kind than the field accepts throws JsonTypeError naming the key, so no partial
// record is ever produced. Integers and decimals are kept apart: an integer field takes
// any number and drops a fraction toward zero, a decimal field takes any number.
//
// Writing: keys stay in the order they were written, decimals are written in their
// shortest round-trip form with ".0" on whole values (4500.0), integers as integers.

#include <QList>
#include <QtCore/qcontainerfwd.h>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace toolkit::json {

// A value of the wrong JSON kind, or out of the field's range.
class JsonTypeError : public std::runtime_error {
public:
    JsonTypeError(std::string key, std::string_view expected, std::string_view found);

    // The key path of the offending value ("branches[1].name").
    const std::string& key() const noexcept { return m_key; }
    const std::string& expected() const noexcept { return m_expected; }
    const std::string& found() const noexcept { return m_found; }

    // The same error seen from the enclosing record or list.
    JsonTypeError nestedIn(std::string_view outerKey) const;

private:
    std::string m_key;
    std::string m_expected;
    std::string m_found;
};

// Text that is not JSON.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value the writer refuses to produce (a NaN or infinite decimal).
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- text -------------------------------------------------------------------------------

inline QString toQString(boost::json::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline boost::json::string toJsonString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The name of a value's JSON kind, for error texts.
std::string_view kindName(const boost::json::value& value) noexcept;

// --- parsing and serialising ------------------------------------------------------------

// Decimals are read correctly rounded from their text (see numberFromText).
boost::json::value parse(std::string_view text);
boost::json::value parse(const QByteArray& text);

// Ordered, compact JSON text; decimals by formatDecimal. (Not boost::json::serialize,
// which writes 4500.0 as 4.5E3.)
std::string toText(const boost::json::value& value);
QByteArray toBytes(const boost::json::value& value);

// The same text indented for people to read (a log, a page's details): two blanks a level, a
// member or element a line, empty objects and arrays as {} and []. A number JSON cannot hold
// (NaN, an infinity) reads null, so that one such value does not cost the reader the rest.
std::string toIndentedText(const boost::json::value& value);

// The correctly rounded double of a JSON number's text ("-12.5e3"); a magnitude beyond a
// double's range gives infinity, one below its smallest step zero, each with its sign.
double numberFromText(std::string_view text) noexcept;

// Shortest round-trip form with ".0" on whole values, the sign kept ("-0.0"); exponent form
// only from 1e21 up ("1e+21"), so 1.5e-7 is "0.00000015". Throws JsonWriteError for NaN and
// infinities.
std::string formatDecimal(double value);

// --- element conversions used by readers and writers ------------------------------------

template <typename T>
concept JsonRecord = requires(const T& record, const boost::json::value& value) {
    { T::fromJson(value) } -> std::same_as<T>;
};

template <typename T>
concept JsonWritable = requires(const T& record) {
    { record.toJson() } -> std::convertible_to<boost::json::value>;
};

// One non-null value of each kind, by the field rules above; `key` names it in errors.
QString readText(const boost::json::value& value, std::string_view key);
qint64 readInteger(const boost::json::value& value, std::string_view key);
double readDecimal(const boost::json::value& value, std::string_view key);
bool readBoolean(const boost::json::value& value, std::string_view key);
// Any value's text form: a string its own text, the number 12 gives "12", true "true". A
// decimal beyond a double's range (1e400), alone or inside an array or object, has no form
// that could be written back: it throws JsonTypeError naming `key`.
QString anyAsText(const boost::json::value& value, std::string_view key = {});
// The key path of a list element ("branches[2]").
std::string elementKey(std::string_view key, qsizetype index);
// The value under `key`, or none when the key is missing or holds null: the servers send null
// for "not set" as often as they leave the key out.
const boost::json::value* presentValue(const boost::json::object& object, std::string_view key) noexcept;

// Reads one non-null value as T: QString, qint64, int, double, bool or a record.
template <typename T>
T readValue(const boost::json::value& value, std::string_view key) {
    if constexpr (std::is_same_v<T, QString>) {
        return readText(value, key);
    } else if constexpr (std::is_same_v<T, bool>) {
        return readBoolean(value, key);
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int>) {
        return static_cast<T>(readInteger(value, key));
    } else if constexpr (std::is_same_v<T, double>) {
        return readDecimal(value, key);
    } else {
        static_assert(JsonRecord<T>, "readValue needs a record with a static fromJson");
        try {
            return T::fromJson(value);
        } catch (const JsonTypeError& error) {
            throw error.nestedIn(key);
        }
    }
}

// Writes one value: text as a string, integers as integers, decimals as decimals,
// records by their writer, lists as arrays, maps with text keys as objects, none as null.
template <typename T>
boost::json::value toValue(const T& value);

// A map with text keys as an object, its keys in the map's order.
template <typename T>
boost::json::value toValue(const QMap<QString, T>& values) {
    boost::json::object object;
    object.reserve(static_cast<std::size_t>(values.size()));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        object.insert_or_assign(std::string_view(key.constData(), static_cast<std::size_t>(key.size())),
                                toValue(it.value()));
    }
    return object;
}

template <typename T>
boost::json::value toValue(const std::optional<T>& value) {
    return value ? toValue(*value) : boost::json::value(nullptr);
}

template <typename T>
boost::json::value toValue(const QList<T>& values) {
    boost::json::array array;
    array.reserve(static_cast<std::size_t>(values.size()));
    for (const T& element : values)
        array.push_back(toValue(element));
    return array;
}

template <typename T>
boost::json::value toValue(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return toJsonString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return boost::json::value(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return boost::json::value(value);
    } else if constexpr (std::is_integral_v<T>) {
        return boost::json::value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, boost::json::value> || std::is_same_v<T, boost::json::object> ||
                         std::is_same_v<T, boost::json::array>) {
        return boost::json::value(value);
    } else {
        static_assert(JsonWritable<T>, "toValue needs a record with toJson");
        return boost::json::value(value.toJson());
    }
}

// Sets `key` to `value` at the end of `object` (or in its place when already there).
template <typename T>
void put(boost::json::object& object, std::string_view key, const T& value) {
    object.insert_or_assign(key, toValue(value));
}

// A JSON array read element by element as T; a null element or one of another kind fails.
template <typename T>
QList<T> readList(const boost::json::value& value, std::string_view key) {
    const boost::json::array* array = value.if_array();
    if (!array)
        throw JsonTypeError(std::string(key), "array", kindName(value));
    QList<T> result;
    result.reserve(static_cast<qsizetype>(array->size()));
    qsizetype index = 0;
    for (const boost::json::value& element : *array) {
        if (element.is_null())
            throw JsonTypeError(elementKey(key, index), "non-null element", "null");
        try {
            result.push_back(readValue<T>(element, {}));
        } catch (const JsonTypeError& error) {
            throw error.nestedIn(elementKey(key, index));
        }
        ++index;
    }
    return result;
}

// --- the object reader --------------------------------------------------------------------

// Reads the fields of one JSON object. Construct it from the value a record's fromJson
// receives; a value that is not an object throws JsonTypeError.
class Reader {
public:
    explicit Reader(const boost::json::value& value, std::string_view what = "record");
    explicit Reader(const boost::json::object& object) : m_object(&object) {}
    // A reader keeps a pointer to what it reads: one made from a temporary would read freed
    // memory from its next line on. Hold the value in a local first.
    explicit Reader(boost::json::value&& value, std::string_view what = "record") = delete;
    explicit Reader(boost::json::object&& object) = delete;

    const boost::json::object& object() const noexcept { return *m_object; }

    // The value under `key`, or nullptr when it is missing or null.
    const boost::json::value* find(std::string_view key) const noexcept;
    bool has(std::string_view key) const noexcept { return find(key) != nullptr; }

    QString text(std::string_view key, const QString& fallback = {}) const;
    qint64 integer(std::string_view key, qint64 fallback = 0) const;
    double decimal(std::string_view key, double fallback = 0.0) const;
    bool boolean(std::string_view key, bool fallback = false) const;

    // Any JSON value's text form (the number 12 gives "12", a string its text).
    QString anyAsText(std::string_view key, const QString& fallback = {}) const;

    template <typename T>
    std::optional<T> optional(std::string_view key) const {
        const boost::json::value* value = find(key);
        if (!value)
            return std::nullopt;
        return readValue<T>(*value, key);
    }

    // A nested record; its all-defaults value when missing or null.
    template <JsonRecord T>
    T record(std::string_view key) const {
        const boost::json::value* value = find(key);
        return value ? readValue<T>(*value, key) : T{};
    }

    // A list whose elements are all of kind T; the empty list when missing or null.
    template <typename T>
    QList<T> list(std::string_view key) const {
        const boost::json::value* value = find(key);
        if (!value)
            return {};
        return readList<T>(*value, key);
    }

    QStringList textList(std::string_view key) const { return QStringList(list<QString>(key)); }

private:
    const boost::json::object* m_object;
};

}  // namespace toolkit::json
