// The product list read straight from JSON text. Boost.JSON's own parser does the syntax
// (so the text is accepted or refused exactly as toolkit::json::parse would), and this
// handler builds the records from its events instead of building the document first.
//
// Type errors follow the document reader: a record's fields are checked in declaration
// order once its object is complete (a later duplicate key replaces an earlier value, as in
// the document), the first failing record ends the list, and the rest of the text is still
// parsed, because malformed text anywhere is reported before any type error.

#include "core/records/products/product_for_trade_model.h"

#include <boost/json/basic_parser_impl.hpp>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

namespace kavsar {

namespace {

using boost::system::error_code;
using toolkit::json::JsonTypeError;

struct Field {
    std::string_view key;
    QString ProductForTradeModel::*text = nullptr;
    double ProductForTradeModel::*decimal = nullptr;
    bool ProductForTradeModel::*flag = nullptr;
    // A text repeated across the list (a kind, a unit, a category): equal values share one
    // string, which saves an allocation per line and the memory of a branch's whole list.
    bool shared = false;

    std::string_view expected() const { return text ? "string" : decimal ? "number" : "boolean"; }
};

// In the order fromJson reads them, which is the order errors are reported in.
const std::array<Field, 19> kFields = {{
    {"productId", &ProductForTradeModel::productId},
    {"productTypePriceId", &ProductForTradeModel::productTypePriceId},
    {"type", &ProductForTradeModel::type, nullptr, nullptr, true},
    {"name", &ProductForTradeModel::name},
    {"barcode", &ProductForTradeModel::barcode},
    {"buyPrice", nullptr, &ProductForTradeModel::buyPrice},
    {"salePrice", nullptr, &ProductForTradeModel::salePrice},
    {"buyPriceDollar", nullptr, &ProductForTradeModel::buyPriceDollar},
    {"buyDollar", nullptr, nullptr, &ProductForTradeModel::buyDollar},
    {"salePriceDollar", nullptr, &ProductForTradeModel::salePriceDollar},
    {"saleDollar", nullptr, nullptr, &ProductForTradeModel::saleDollar},
    {"grossPrice", nullptr, &ProductForTradeModel::grossPrice},
    {"grossPriceDollar", nullptr, &ProductForTradeModel::grossPriceDollar},
    {"amount", nullptr, &ProductForTradeModel::amount},
    {"profitPercent", nullptr, &ProductForTradeModel::profitPercent},
    {"measurementName", &ProductForTradeModel::measurementName, nullptr, nullptr, true},
    {"minQuantity", nullptr, &ProductForTradeModel::minQuantity},
    {"photoId", &ProductForTradeModel::photoId},
    {"categoryId", &ProductForTradeModel::categoryId, nullptr, nullptr, true},
}};

constexpr int kUnknownField = -1;

std::string_view toStd(boost::json::string_view text) {
    return {text.data(), text.size()};
}

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The strings of one shared field, by their UTF-8 bytes. Bounded, so a field that turns out
// to hold a different value on every line costs one lookup per line and no more memory.
class SharedTexts {
public:
    QString get(std::string_view utf8) {
        const auto found = m_texts.find(utf8);
        if (found != m_texts.end())
            return found->second;
        QString text = toQString(utf8);
        if (m_texts.size() < kLimit)
            m_texts.emplace(std::string(utf8), text);
        return text;
    }

private:
    static constexpr std::size_t kLimit = 512;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

class ProductListHandler {
public:
    // The document parser's limits, so that the same texts are refused.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    explicit ProductListHandler(std::string_view member) : m_member(member), m_memberMode(!member.empty()) {}

    // After the whole text parsed: the list, or the first type error.
    QList<ProductForTradeModel> result() {
        if (m_error)
            throw *m_error;
        return std::move(m_products);
    }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_comment_part(boost::json::string_view, error_code&) { return true; }
    bool on_comment(boost::json::string_view, error_code&) { return true; }
    bool on_number_part(boost::json::string_view part, error_code&) {
        m_numberParts.append(part.data(), part.size());
        return true;
    }

    bool on_object_begin(error_code&) {
        switch (slot()) {
        case Slot::Top:
            if (!m_memberMode)
                fail(JsonTypeError({}, "array", "object"));
            break;
        case Slot::ListValue:
            replaceList(JsonTypeError(std::string(m_member), "array", "object"));
            break;
        case Slot::Element:
            beginRecord();
            break;
        case Slot::Field:
            mismatch("object");
            break;
        case Slot::Ignored:
            break;
        }
        ++m_depth;
        return true;
    }

    bool on_object_end(std::size_t, error_code&) {
        --m_depth;
        if (m_inRecord && m_depth == m_listDepth)
            endRecord();
        return true;
    }

    bool on_array_begin(error_code&) {
        switch (slot()) {
        case Slot::Top:
            if (m_memberMode)
                fail(JsonTypeError({}, "answer object", "array"));
            else
                openList();
            break;
        case Slot::ListValue:
            replaceList(std::nullopt);
            openList();
            break;
        case Slot::Element:
            badElement("array");
            break;
        case Slot::Field:
            mismatch("array");
            break;
        case Slot::Ignored:
            break;
        }
        ++m_depth;
        return true;
    }

    bool on_array_end(std::size_t, error_code&) {
        --m_depth;
        if (m_listOpen && m_depth + 1 == m_listDepth)
            m_listOpen = false;
        return true;
    }

    bool on_key_part(boost::json::string_view part, std::size_t, error_code&) {
        m_keyParts.append(part.data(), part.size());
        return true;
    }

    bool on_key(boost::json::string_view part, std::size_t, error_code&) {
        std::string_view key = toStd(part);
        if (!m_keyParts.empty()) {
            m_keyParts.append(part.data(), part.size());
            key = m_keyParts;
        }
        if (m_inRecord && m_depth == m_listDepth + 1)
            m_field = findField(key);
        else if (m_memberMode && m_depth == 1)
            m_atMember = key == m_member;
        m_keyParts.clear();
        return true;
    }

    bool on_string_part(boost::json::string_view part, std::size_t, error_code&) {
        m_stringParts.append(part.data(), part.size());
        return true;
    }

    bool on_string(boost::json::string_view part, std::size_t, error_code&) {
        std::string_view text = toStd(part);
        if (!m_stringParts.empty()) {
            m_stringParts.append(part.data(), part.size());
            text = m_stringParts;
        }
        if (const Field* field = scalarField("string")) {
            if (field->text)
                m_record->*field->text =
                    field->shared ? m_shared[static_cast<std::size_t>(m_field)].get(text) : toQString(text);
            else
                m_pending[static_cast<std::size_t>(m_field)] = "string";
        }
        m_stringParts.clear();
        return true;
    }

    bool on_int64(std::int64_t value, boost::json::string_view, error_code&) {
        m_numberParts.clear();
        number(static_cast<double>(value), "integer");
        return true;
    }

    bool on_uint64(std::uint64_t value, boost::json::string_view, error_code&) {
        m_numberParts.clear();
        number(static_cast<double>(value), "integer");
        return true;
    }

    // Read from the number's text, as the document reader does (Boost.JSON's own value is
    // not always correctly rounded).
    bool on_double(double, boost::json::string_view part, error_code&) {
        std::string_view text = toStd(part);
        if (!m_numberParts.empty()) {
            m_numberParts.append(part.data(), part.size());
            text = m_numberParts;
        }
        number(toolkit::json::numberFromText(text), "decimal");
        m_numberParts.clear();
        return true;
    }

    bool on_bool(bool value, error_code&) {
        if (const Field* field = scalarField("boolean")) {
            if (field->flag)
                m_record->*field->flag = value;
            else
                m_pending[static_cast<std::size_t>(m_field)] = "boolean";
        }
        return true;
    }

    bool on_null(error_code&) {
        switch (slot()) {
        case Slot::Top:
            fail(JsonTypeError({}, m_memberMode ? "answer object" : "array", "null"));
            break;
        case Slot::ListValue:
            replaceList(std::nullopt);  // a null list is an empty one
            break;
        case Slot::Element:
            if (!m_error)
                fail(JsonTypeError(elementKey(), "non-null element", "null"));
            ++m_index;
            break;
        case Slot::Field:
            if (m_field != kUnknownField && !m_error) {
                const Field& field = kFields[static_cast<std::size_t>(m_field)];
                if (field.text)
                    m_record->*field.text = QString();
                else if (field.decimal)
                    m_record->*field.decimal = 0.0;
                else
                    m_record->*field.flag = false;
                m_pending[static_cast<std::size_t>(m_field)] = {};
            }
            break;
        case Slot::Ignored:
            break;
        }
        return true;
    }

private:
    // What the value that starts at the current depth is to the list.
    enum class Slot { Top, ListValue, Element, Field, Ignored };

    Slot slot() const {
        if (m_depth == 0)
            return Slot::Top;
        if (m_listOpen && m_depth == m_listDepth)
            return Slot::Element;
        if (m_inRecord && m_depth == m_listDepth + 1)
            return Slot::Field;
        if (m_memberMode && m_depth == 1 && m_atMember)
            return Slot::ListValue;
        return Slot::Ignored;
    }

    // The field a scalar of `kind` goes to, or nullptr when it is not a known field of a
    // record being built (a scalar in any other place only ends a wrong list or element).
    const Field* scalarField(std::string_view kind) {
        switch (slot()) {
        case Slot::Top:
            fail(JsonTypeError({}, m_memberMode ? "answer object" : "array", kind));
            return nullptr;
        case Slot::ListValue:
            replaceList(JsonTypeError(std::string(m_member), "array", kind));
            return nullptr;
        case Slot::Element:
            badElement(kind);
            return nullptr;
        case Slot::Field:
            if (m_field == kUnknownField || m_error)
                return nullptr;
            m_pending[static_cast<std::size_t>(m_field)] = {};
            return &kFields[static_cast<std::size_t>(m_field)];
        case Slot::Ignored:
            return nullptr;
        }
        return nullptr;
    }

    void number(double value, std::string_view kind) {
        if (const Field* field = scalarField(kind)) {
            if (field->decimal && !std::isfinite(value))
                m_pending[static_cast<std::size_t>(m_field)] = "number out of range";  // 1e400
            else if (field->decimal)
                m_record->*field->decimal = value;
            else
                m_pending[static_cast<std::size_t>(m_field)] = kind;
        }
    }

    void mismatch(std::string_view kind) {
        if (m_field != kUnknownField)
            m_pending[static_cast<std::size_t>(m_field)] = kind;
    }

    int findField(std::string_view key) const {
        // Servers send the keys in the record's order: try the one after the last first.
        const int next = m_field + 1;
        if (next >= 0 && next < static_cast<int>(kFields.size()) && kFields[static_cast<std::size_t>(next)].key == key)
            return next;
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (kFields[i].key == key)
                return static_cast<int>(i);
        }
        return kUnknownField;
    }

    void openList() {
        m_listOpen = true;
        m_listDepth = m_depth + 1;
        m_index = 0;
    }

    // A new value of the list member replaces everything an earlier one gave.
    void replaceList(std::optional<JsonTypeError> error) {
        m_products.clear();
        m_error = std::move(error);
        m_listOpen = false;
    }

    void fail(JsonTypeError error) {
        if (!m_error)
            m_error = std::move(error);
    }

    std::string elementKey() const { return toolkit::json::elementKey(m_member, m_index); }

    void badElement(std::string_view kind) {
        if (!m_error)
            fail(JsonTypeError({}, "ProductForTradeModel object", kind).nestedIn(elementKey()));
        ++m_index;
    }

    void beginRecord() {
        m_inRecord = true;
        m_field = kUnknownField;
        if (m_error)
            return;
        // Built in its place in the list, and taken out again if it turns out wrong.
        m_record = &m_products.emplace_back();
        m_pending.fill({});
    }

    void endRecord() {
        m_inRecord = false;
        if (!m_error) {
            for (std::size_t i = 0; i < kFields.size(); ++i) {
                if (!m_pending[i].empty()) {
                    fail(JsonTypeError(std::string(kFields[i].key), kFields[i].expected(), m_pending[i])
                             .nestedIn(elementKey()));
                    m_products.removeLast();
                    break;
                }
            }
        }
        m_record = nullptr;
        ++m_index;
    }

    const std::string_view m_member;
    const bool m_memberMode;

    int m_depth = 0;
    bool m_atMember = false;  // the last key of the answer object was the list member
    bool m_listOpen = false;
    int m_listDepth = -1;  // depth of the list's elements
    qsizetype m_index = 0;
    bool m_inRecord = false;
    int m_field = kUnknownField;

    ProductForTradeModel* m_record = nullptr;
    // The kind found for each field whose latest value has the wrong kind; empty when fine.
    std::array<std::string_view, kFields.size()> m_pending{};
    QList<ProductForTradeModel> m_products;
    std::optional<JsonTypeError> m_error;
    std::array<SharedTexts, kFields.size()> m_shared;

    std::string m_keyParts;
    std::string m_stringParts;
    std::string m_numberParts;
};

}  // namespace

QList<ProductForTradeModel> ProductForTradeModel::listFromJsonText(std::string_view text, std::string_view member) {
    boost::json::basic_parser<ProductListHandler> parser(boost::json::parse_options{}, member);
    error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw toolkit::json::JsonParseError("malformed JSON: " + error.message());
    return parser.handler().result();
}

}  // namespace kavsar
