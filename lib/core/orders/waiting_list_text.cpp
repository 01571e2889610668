// Orders read straight from the answer's text. Boost.JSON's own parser does the syntax, so
// text is accepted or refused exactly as toolkit::json::parse would, and the handler fills
// the records from its events instead of building the document first: a branch's order list
// is read in about half the time and without the document's memory.
//
// The handler takes the shapes the server sends. Anything else (a value of a kind that fails
// the reading or that the record reads through its JSON text form, a key given twice, an
// element that is no order) stops it, and the text is read through the document instead, so
// every reading rule and every error stays the document reader's own.

#include "core/orders/waiting_list_text.h"

#include "core/orders/waiting_reading.h"
#include "toolkit/json/json.h"

#include <boost/json/basic_parser_impl.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace kavsar {

// Named for this file: in a unity batch an anonymous namespace is no fence.
namespace list_text {

namespace json = boost::json;
using boost::system::error_code;

// How a field of the order is read; see Waiting::fromJson for each.
enum class Kind : std::uint8_t {
    AnyText,       // any value's text form, the default when null
    Text,          // a string or null
    OptionalText,  // any value's text form, none when null
    Decimal,       // a number or a decimal's text, 0 otherwise
    OptionalDecimal,
    StrictInteger,  // a JSON integer or null
    Timestamp,
    Flag,  // true only for the JSON true
    Term,  // the schedule's integer reading
    Lines,
    StatusIds,
    Actions,
    Schedule,
};

// Fields read in pairs, the first winning when it gives a value.
enum Pair : std::uint8_t { DeliveryLatitude, CustomerLatitude, DeliveryLongitude, CustomerLongitude, kPairs };
enum ScheduleSource : std::uint8_t { ScheduleText, ScheduleList, kScheduleSources };

constexpr int kNoShare = -1;

struct OrderField {
    std::string_view key;
    Kind kind;
    QString Waiting::*text = nullptr;
    std::optional<QString> Waiting::*optionalText = nullptr;
    double Waiting::*decimal = nullptr;
    qint64 Waiting::*integer = nullptr;
    int pair = -1;         // the optional decimals and the two schedules
    int share = kNoShare;  // texts repeated across a list share one string
};

// In the order the server writes them, which is the order they are looked for in.
const std::array<OrderField, 43> kOrderFields = {{
    {"id", Kind::AnyText, &Waiting::id},
    {"description", Kind::Text, &Waiting::description},
    {"totalSum", Kind::Decimal, nullptr, nullptr, &Waiting::totalSum},
    {"deliveryType", Kind::AnyText, &Waiting::deliveryType, nullptr, nullptr, nullptr, -1, 0},
    {"productsTotal", Kind::Decimal, nullptr, nullptr, &Waiting::productsTotal},
    {"deliveryFee", Kind::Decimal, nullptr, nullptr, &Waiting::deliveryFee},
    {"deliveryDistanceKm", Kind::Decimal, nullptr, nullptr, &Waiting::deliveryDistanceKm},
    {"deliveryAddress", Kind::OptionalText, nullptr, &Waiting::deliveryAddress},
    {"advancePayment", Kind::Decimal, nullptr, nullptr, &Waiting::advancePayment},
    {"deliveryDate", Kind::StrictInteger, nullptr, nullptr, nullptr, &Waiting::deliveryDate},
    {"status", Kind::Text, &Waiting::status, nullptr, nullptr, nullptr, -1, 1},
    {"statusId", Kind::OptionalText, nullptr, &Waiting::statusId, nullptr, nullptr, -1, 2},
    {"branchName", Kind::Text, &Waiting::branchName, nullptr, nullptr, nullptr, -1, 3},
    {"userFirstName", Kind::Text, &Waiting::userFirstName, nullptr, nullptr, nullptr, -1, 4},
    {"userLastName", Kind::Text, &Waiting::userLastName, nullptr, nullptr, nullptr, -1, 5},
    {"userUsername", Kind::Text, &Waiting::userUsername, nullptr, nullptr, nullptr, -1, 6},
    {"customerName", Kind::Text, &Waiting::customerName},
    {"customerToliqism", Kind::Text, &Waiting::customerToliqism},
    {"customerFamilya", Kind::Text, &Waiting::customerFamilya},
    {"deliveryLatitude", Kind::OptionalDecimal, nullptr, nullptr, nullptr, nullptr, DeliveryLatitude},
    {"deliveryLongitude", Kind::OptionalDecimal, nullptr, nullptr, nullptr, nullptr, DeliveryLongitude},
    {"customerLatitude", Kind::OptionalDecimal, nullptr, nullptr, nullptr, nullptr, CustomerLatitude},
    {"customerLongitude", Kind::OptionalDecimal, nullptr, nullptr, nullptr, nullptr, CustomerLongitude},
    {"customerDebt", Kind::OptionalDecimal, nullptr, nullptr, nullptr, nullptr, kPairs},
    {"deliveryCarId", Kind::OptionalText, nullptr, &Waiting::deliveryCarId, nullptr, nullptr, -1, 7},
    {"driverFirstName", Kind::Text, &Waiting::driverFirstName, nullptr, nullptr, nullptr, -1, 8},
    {"driverLastName", Kind::Text, &Waiting::driverLastName, nullptr, nullptr, nullptr, -1, 9},
    {"driverUsername", Kind::Text, &Waiting::driverUsername, nullptr, nullptr, nullptr, -1, 10},
    {"waitingProductList", Kind::Lines},
    {"customerId", Kind::OptionalText, nullptr, &Waiting::customerId},
    {"tradeId", Kind::OptionalText, nullptr, &Waiting::tradeId},
    {"allowedStatusIds", Kind::StatusIds},
    {"createdAt", Kind::Timestamp, nullptr, nullptr, nullptr, &Waiting::createdAt},
    {"nasiyaOfferAccepted", Kind::Flag},
    {"nasiyaFirstPaymentDate", Kind::OptionalText, nullptr, &Waiting::nasiyaFirstPaymentDate, nullptr, nullptr, -1, 11},
    {"nasiyaTotal", Kind::Decimal, nullptr, nullptr, &Waiting::nasiyaTotal},
    {"nasiyaDownPaymentPercent", Kind::Decimal, nullptr, nullptr, &Waiting::nasiyaDownPaymentPercent},
    {"nasiyaDownPaymentAmount", Kind::Decimal, nullptr, nullptr, &Waiting::nasiyaDownPaymentAmount},
    {"nasiyaRemainingAmount", Kind::Decimal, nullptr, nullptr, &Waiting::nasiyaRemainingAmount},
    {"nasiyaTermMonths", Kind::Term, nullptr, nullptr, nullptr, &Waiting::nasiyaTermMonths},
    {"nasiyaPaymentScheduleJson", Kind::Schedule, nullptr, nullptr, nullptr, nullptr, ScheduleText},
    {"nasiyaPaymentSchedule", Kind::Schedule, nullptr, nullptr, nullptr, nullptr, ScheduleList},
    {"hideIfActionsExists", Kind::Actions},
}};

// The line's fields, read as WaitingProductDtoList::fromJson reads them.
enum class LineKind : std::uint8_t { AnyText, OptionalText, Decimal, Integer, Flag };

struct LineField {
    std::string_view key;
    LineKind kind;
    QString WaitingProductDtoList::*text = nullptr;
    std::optional<QString> WaitingProductDtoList::*optionalText = nullptr;
    double WaitingProductDtoList::*decimal = nullptr;
    int share = kNoShare;
};

const std::array<LineField, 12> kLineFields = {{
    {"productName", LineKind::AnyText, &WaitingProductDtoList::productName, nullptr, nullptr, 12},
    {"productId", LineKind::OptionalText, nullptr, &WaitingProductDtoList::productId, nullptr, 13},
    {"productTypePriceId", LineKind::OptionalText, nullptr, &WaitingProductDtoList::productTypePriceId, nullptr, 14},
    {"quantity", LineKind::Decimal, nullptr, nullptr, &WaitingProductDtoList::quantity},
    {"totalPrice", LineKind::Decimal, nullptr, nullptr, &WaitingProductDtoList::totalPrice},
    {"subMeasurement", LineKind::Flag},
    {"measurementName", LineKind::AnyText, &WaitingProductDtoList::measurementName, nullptr, nullptr, 15},
    {"selectMeasurement", LineKind::AnyText, &WaitingProductDtoList::selectMeasurement, nullptr, nullptr, 16},
    {"subMeasurementName", LineKind::AnyText, &WaitingProductDtoList::subMeasurementName, nullptr, nullptr, 17},
    {"subMeasurementValue", LineKind::Integer},
    {"salePrice", LineKind::Decimal, nullptr, nullptr, &WaitingProductDtoList::salePrice},
    {"amount", LineKind::Decimal, nullptr, nullptr, &WaitingProductDtoList::amount},
}};

constexpr int kSharedSlots = 19;  // 18 shared fields and the status ids
constexpr int kStatusIdShare = 18;

enum class ItemField : std::uint8_t { InstallmentNumber, Number, DueDate, Amount, Unknown };

constexpr int kUnknown = -1;

// A field's index by its key: the one after the last first, then all in turn.
template <typename Fields>
int fieldIndex(const Fields& fields, int last, std::string_view key) {
    const int next = last + 1;
    if (next >= 0 && next < int(fields.size()) && fields[std::size_t(next)].key == key)
        return next;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key)
            return int(i);
    }
    return kUnknown;
}

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The strings of one shared field by their UTF-8 bytes. Bounded, so a field that holds a
// different value on every order costs no more memory; once full and mostly missed (a product
// name on every line), it is no longer looked in.
class SharedTexts {
public:
    QString get(std::string_view utf8) {
        if (m_misses > m_hits + kLimit)
            return fromUtf8(utf8);
        const auto found = m_texts.find(utf8);
        if (found != m_texts.end()) {
            ++m_hits;
            return found->second;
        }
        ++m_misses;
        QString text = fromUtf8(utf8);
        if (m_texts.size() < kLimit)
            m_texts.emplace(std::string(utf8), text);
        return text;
    }

private:
    static constexpr std::size_t kLimit = 256;

    std::size_t m_hits = 0;
    std::size_t m_misses = 0;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

// A scalar other than a string as a document would hold it, without a document value's cost
// (its memory resource); made into one only for the readings shared with the document reader.
class PlainValue {
public:
    PlainValue() = default;  // null
    explicit PlainValue(std::int64_t number) : m_kind(json::kind::int64), m_int(number) {}
    explicit PlainValue(std::uint64_t number) : m_kind(json::kind::uint64), m_uint(number) {}
    explicit PlainValue(double number) : m_kind(json::kind::double_), m_double(number) {}
    explicit PlainValue(bool flag) : m_kind(json::kind::bool_), m_bool(flag) {}

    bool is_null() const { return m_kind == json::kind::null; }
    bool is_bool() const { return m_kind == json::kind::bool_; }
    bool is_int64() const { return m_kind == json::kind::int64; }
    bool is_uint64() const { return m_kind == json::kind::uint64; }
    bool is_double() const { return m_kind == json::kind::double_; }
    bool is_number() const { return is_int64() || is_uint64() || is_double(); }
    bool get_bool() const { return m_bool; }
    std::int64_t get_int64() const { return m_int; }
    std::uint64_t get_uint64() const { return m_uint; }
    double get_double() const { return m_double; }
    double number() const { return is_int64() ? double(m_int) : is_uint64() ? double(m_uint) : m_double; }

    json::value json() const {
        switch (m_kind) {
        case json::kind::bool_:
            return json::value(m_bool);
        case json::kind::int64:
            return json::value(m_int);
        case json::kind::uint64:
            return json::value(m_uint);
        case json::kind::double_:
            return json::value(m_double);
        default:
            return json::value(nullptr);
        }
    }

private:
    json::kind m_kind = json::kind::null;
    union {
        std::int64_t m_int = 0;
        std::uint64_t m_uint;
        double m_double;
        bool m_bool;
    };
};

// One scalar as the parser met it: a string's bytes, or any other value.
struct Scalar {
    bool isString = false;
    std::string_view utf8;
    PlainValue value;
};

class OrderListHandler {
public:
    // The document parser's limits, so that the same texts are refused.
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    explicit OrderListHandler(bool answer) : m_answer(answer) {}

    bool leftToDocument() const { return m_leftToDocument; }
    WaitingListText take() { return {m_success, std::move(m_orders)}; }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_comment_part(json::string_view, error_code&) { return true; }
    bool on_comment(json::string_view, error_code&) { return true; }

    bool on_object_begin(error_code& error) { return container(true) || stop(error); }
    bool on_array_begin(error_code& error) { return container(false) || stop(error); }
    bool on_object_end(std::size_t, error_code&) {
        close();
        return true;
    }
    bool on_array_end(std::size_t, error_code&) {
        close();
        return true;
    }

    bool on_key_part(json::string_view part, std::size_t, error_code&) {
        m_keyParts.append(part.data(), part.size());
        return true;
    }
    bool on_key(json::string_view part, std::size_t, error_code& error) {
        std::string_view key(part.data(), part.size());
        if (!m_keyParts.empty()) {
            m_keyParts.append(part.data(), part.size());
            key = m_keyParts;
        }
        const bool kept = onKey(key);
        m_keyParts.clear();
        return kept || stop(error);
    }

    bool on_string_part(json::string_view part, std::size_t, error_code&) {
        m_stringParts.append(part.data(), part.size());
        return true;
    }
    bool on_string(json::string_view part, std::size_t, error_code& error) {
        Scalar scalar;
        scalar.isString = true;
        scalar.utf8 = std::string_view(part.data(), part.size());
        if (!m_stringParts.empty()) {
            m_stringParts.append(part.data(), part.size());
            scalar.utf8 = m_stringParts;
        }
        const bool kept = onScalar(scalar);
        m_stringParts.clear();
        return kept || stop(error);
    }

    bool on_number_part(json::string_view part, error_code&) {
        m_numberParts.append(part.data(), part.size());
        return true;
    }
    bool on_int64(std::int64_t number, json::string_view, error_code& error) {
        m_numberParts.clear();
        return valued(PlainValue(number)) || stop(error);
    }
    bool on_uint64(std::uint64_t number, json::string_view, error_code& error) {
        m_numberParts.clear();
        return valued(PlainValue(number)) || stop(error);
    }
    // From the number's text, as the document holds it.
    bool on_double(double, json::string_view part, error_code& error) {
        std::string_view text(part.data(), part.size());
        if (!m_numberParts.empty()) {
            m_numberParts.append(part.data(), part.size());
            text = m_numberParts;
        }
        const bool kept = valued(PlainValue(toolkit::json::numberFromText(text)));
        m_numberParts.clear();
        return kept || stop(error);
    }
    bool on_bool(bool flag, error_code& error) { return valued(PlainValue(flag)) || stop(error); }
    bool on_null(error_code& error) { return valued(PlainValue()) || stop(error); }

private:
    // What holds the value that starts next.
    enum class Frame : std::uint8_t {
        Answer,  // the answer object
        Page,    // its "object"
        List,    // the orders
        Order,
        Lines,
        Line,
        Texts,  // the status ids or the actions to hide
        Schedule,
        Item,     // an instalment
        Skipped,  // a value no field reads
    };

    bool stop(error_code& error) {
        m_leftToDocument = true;
        error = json::error::exception;
        return false;
    }

    bool valued(PlainValue value) {
        Scalar scalar;
        scalar.value = value;
        return onScalar(scalar);
    }

    Frame top() const { return m_frames.back(); }

    // A scalar's text form as the document reader gives it; none where the document reader
    // would fail (a decimal beyond a double's range).
    std::optional<QString> textForm(const Scalar& scalar, int share) {
        if (scalar.isString)
            return share == kNoShare ? fromUtf8(scalar.utf8) : m_shared[std::size_t(share)].get(scalar.utf8);
        if (scalar.value.is_double() && !std::isfinite(scalar.value.get_double()))
            return std::nullopt;
        return toolkit::json::anyAsText(scalar.value.json());
    }

    // Into the field's plain text or its optional one, whichever the field names.
    template <typename Record, typename Field>
    bool putTextForm(Record& record, const Field& field, const Scalar& scalar) {
        std::optional<QString> text = textForm(scalar, field.share);
        if (!text)
            return false;
        if (field.text)
            record.*field.text = std::move(*text);
        else
            record.*field.optionalText = std::move(text);
        return true;
    }

    static std::optional<double> decimalOf(const Scalar& scalar) {
        if (scalar.isString)
            return waiting_reading::readNumberText(fromUtf8(scalar.utf8));
        if (scalar.value.is_number())
            return scalar.value.number();
        return std::nullopt;
    }

    // --- keys ------------------------------------------------------------------------------

    bool onKey(std::string_view key) {
        switch (top()) {
        case Frame::Answer:
            m_key = key == "object" ? 0 : key == "success" ? 1 : kUnknown;
            return m_key == kUnknown || firstTime(m_answerKeys, m_key);
        case Frame::Page:
            m_key = key == "content" ? 0 : kUnknown;
            return m_key == kUnknown || firstTime(m_pageKeys, m_key);
        case Frame::Order:
            m_key = fieldIndex(kOrderFields, m_key, key);
            return m_key == kUnknown || firstTime(m_orderKeys, m_key);
        case Frame::Line:
            m_lineKey = fieldIndex(kLineFields, m_lineKey, key);
            return m_lineKey == kUnknown || firstTime(m_lineKeys, m_lineKey);
        case Frame::Item:
            m_itemKey = key == "installmentNumber" ? ItemField::InstallmentNumber
                        : key == "number"          ? ItemField::Number
                        : key == "dueDate"         ? ItemField::DueDate
                        : key == "amount"          ? ItemField::Amount
                                                   : ItemField::Unknown;
            return m_itemKey == ItemField::Unknown || firstTime(m_itemKeys, int(m_itemKey));
        default:
            return true;
        }
    }

    // Marks the key seen; false for a key given twice, whose reading is the document's.
    static bool firstTime(std::uint64_t& seen, int key) {
        const std::uint64_t bit = std::uint64_t(1) << key;
        const bool first = (seen & bit) == 0;
        seen |= bit;
        return first;
    }

    // --- containers ------------------------------------------------------------------------

    bool container(bool object) {
        if (m_frames.empty()) {
            if (m_answer ? !object : object)
                return false;
            m_frames.push_back(m_answer ? Frame::Answer : Frame::List);
            return true;
        }
        switch (top()) {
        case Frame::Answer:
            if (m_key == 0 && object) {
                m_frames.push_back(Frame::Page);
                return true;
            }
            if (m_key == 1)
                m_success = false;
            return skip();
        case Frame::Page:
            if (m_key == 0) {
                if (object)
                    return false;
                m_frames.push_back(Frame::List);
                return true;
            }
            return skip();
        case Frame::List:
            if (!object)
                return false;
            beginOrder();
            return true;
        case Frame::Order:
            return orderContainer(object);
        case Frame::Lines:
            if (!object)
                return false;
            m_line = &m_lines.emplace_back();
            m_lineKey = kUnknown;
            m_lineKeys = 0;
            m_frames.push_back(Frame::Line);
            return true;
        case Frame::Line:
            if (m_lineKey == kUnknown)
                return skip();
            // A flag of another kind is no flag; anything else nested fails or takes the
            // value's JSON text.
            if (kLineFields[std::size_t(m_lineKey)].kind == LineKind::Flag)
                return skip();
            return false;
        case Frame::Texts:
            return false;
        case Frame::Schedule:
            if (!object)
                return skip();
            m_item = NasiyaScheduleItem();
            m_itemNumber.reset();
            m_itemOtherNumber.reset();
            m_itemKey = ItemField::Unknown;
            m_itemKeys = 0;
            m_frames.push_back(Frame::Item);
            return true;
        case Frame::Item:
            return m_itemKey == ItemField::Unknown ? skip() : false;
        case Frame::Skipped:
            return skip();
        }
        return false;
    }

    bool skip() {
        m_frames.push_back(Frame::Skipped);
        return true;
    }

    bool orderContainer(bool object) {
        if (m_key == kUnknown)
            return skip();
        const OrderField& field = kOrderFields[std::size_t(m_key)];
        switch (field.kind) {
        case Kind::Decimal:
        case Kind::OptionalDecimal:
        case Kind::Timestamp:
        case Kind::Flag:
            return skip();  // no value of theirs
        case Kind::Lines:
            if (object)
                return false;
            m_lines.clear();
            m_frames.push_back(Frame::Lines);
            return true;
        case Kind::StatusIds:
        case Kind::Actions:
            if (object)
                return false;
            m_texts = field.kind;
            if (field.kind == Kind::StatusIds)
                m_order->allowedStatusIds.emplace();
            m_frames.push_back(Frame::Texts);
            return true;
        case Kind::Schedule:
            m_scheduleGiven[std::size_t(field.pair)] = true;
            m_schedules[std::size_t(field.pair)].clear();
            if (object)
                return skip();  // not a list: no instalments
            m_schedule = field.pair;
            m_frames.push_back(Frame::Schedule);
            return true;
        default:
            return false;
        }
    }

    void close() {
        const Frame closed = top();
        m_frames.pop_back();
        switch (closed) {
        case Frame::Order:
            endOrder();
            break;
        case Frame::Lines:
            // Gathered first, so the order's list is made once at its size.
            m_order->waitingProductList = QList<WaitingProductDtoList>(std::make_move_iterator(m_lines.begin()),
                                                                       std::make_move_iterator(m_lines.end()));
            break;
        case Frame::Line:
            m_line = nullptr;
            break;
        case Frame::Item:
            endItem();
            break;
        default:
            break;
        }
    }

    // --- scalars ---------------------------------------------------------------------------

    bool onScalar(const Scalar& scalar) {
        if (m_frames.empty())
            return false;
        const bool null = !scalar.isString && scalar.value.is_null();
        switch (top()) {
        case Frame::Answer:
            if (m_key == 1)
                m_success = !scalar.isString && scalar.value.is_bool() && scalar.value.get_bool();
            return true;  // an "object" that is no object holds no orders
        case Frame::Page:
            // A null list is an empty one; any other kind fails, as the document reader does.
            return m_key != 0 || null;
        case Frame::List:
        case Frame::Lines:
            return false;
        case Frame::Order:
            return m_key == kUnknown || null || orderScalar(kOrderFields[std::size_t(m_key)], scalar);
        case Frame::Line:
            return m_lineKey == kUnknown || null || lineScalar(kLineFields[std::size_t(m_lineKey)], scalar);
        case Frame::Texts: {
            const std::optional<QString> text = textForm(scalar, kStatusIdShare);
            if (!text)
                return false;
            if (m_texts == Kind::StatusIds)
                *m_order->allowedStatusIds << *text;
            else
                m_order->hideIfActionsExists << workflowActionFromName(*text).value_or(WorkflowActionType::UNKNOWN);
            return true;
        }
        case Frame::Schedule:
        case Frame::Skipped:
            return true;
        case Frame::Item:
            return m_itemKey == ItemField::Unknown || null || itemScalar(scalar);
        }
        return false;
    }

    bool orderScalar(const OrderField& field, const Scalar& scalar) {
        Waiting& order = *m_order;
        switch (field.kind) {
        case Kind::AnyText:
        case Kind::OptionalText:
            return putTextForm(order, field, scalar);
        case Kind::Text:
            if (!scalar.isString)
                return false;
            order.*field.text =
                field.share == kNoShare ? fromUtf8(scalar.utf8) : m_shared[std::size_t(field.share)].get(scalar.utf8);
            return true;
        case Kind::Decimal:
            order.*field.decimal = decimalOf(scalar).value_or(0.0);
            return true;
        case Kind::OptionalDecimal:
            if (field.pair == kPairs)
                order.customerDebt = decimalOf(scalar);
            else
                m_pairs[std::size_t(field.pair)] = decimalOf(scalar);
            return true;
        case Kind::StrictInteger:
            if (scalar.isString)
                return false;
            if (scalar.value.is_int64()) {
                order.*field.integer = scalar.value.get_int64();
                return true;
            }
            if (scalar.value.is_uint64() && scalar.value.get_uint64() <= quint64(std::numeric_limits<qint64>::max())) {
                order.*field.integer = qint64(scalar.value.get_uint64());
                return true;
            }
            return false;
        case Kind::Timestamp:
            if (scalar.isString)
                order.*field.integer = waiting_reading::textTimestamp(fromUtf8(scalar.utf8));
            else if (scalar.value.is_number())
                order.*field.integer = waiting_reading::scheduleInteger(scalar.value.json());
            return true;
        case Kind::Flag:
            order.nasiyaOfferAccepted = !scalar.isString && scalar.value.is_bool() && scalar.value.get_bool();
            return true;
        case Kind::Term:
            if (scalar.isString) {
                order.*field.integer = waiting_reading::integerText(fromUtf8(scalar.utf8));
                return true;
            }
            order.*field.integer = waiting_reading::scheduleInteger(scalar.value.json());
            return true;
        case Kind::Schedule:
            m_scheduleGiven[std::size_t(field.pair)] = true;
            m_schedules[std::size_t(field.pair)] =
                scalar.isString ? waiting_reading::readSchedule(
                                      json::value(json::string_view(scalar.utf8.data(), scalar.utf8.size())))
                                : QList<NasiyaScheduleItem>();
            return true;
        case Kind::Lines:
        case Kind::StatusIds:
        case Kind::Actions:
            return false;  // no list
        }
        return false;
    }

    bool lineScalar(const LineField& field, const Scalar& scalar) {
        WaitingProductDtoList& line = *m_line;
        switch (field.kind) {
        case LineKind::AnyText:
        case LineKind::OptionalText:
            return putTextForm(line, field, scalar);
        case LineKind::Decimal:
            if (scalar.isString || !scalar.value.is_number())
                return false;
            if (scalar.value.is_double() && !std::isfinite(scalar.value.get_double()))
                return false;
            line.*field.decimal = scalar.value.number();
            return true;
        case LineKind::Integer:
            if (scalar.isString)
                return false;
            if (scalar.value.is_int64()) {
                line.subMeasurementValue = scalar.value.get_int64();
                return true;
            }
            if (scalar.value.is_uint64()) {
                if (scalar.value.get_uint64() > quint64(std::numeric_limits<qint64>::max()))
                    return false;
                line.subMeasurementValue = qint64(scalar.value.get_uint64());
                return true;
            }
            if (scalar.value.is_double()) {
                const double number = std::trunc(scalar.value.get_double());
                if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
                    return false;
                line.subMeasurementValue = qint64(number);
                return true;
            }
            return false;
        case LineKind::Flag:
            line.subMeasurement = !scalar.isString && scalar.value.is_bool() && scalar.value.get_bool();
            return true;
        }
        return false;
    }

    bool itemScalar(const Scalar& scalar) {
        switch (m_itemKey) {
        case ItemField::InstallmentNumber:
        case ItemField::Number: {
            qint64 number = 0;
            if (scalar.isString)
                number = waiting_reading::integerText(fromUtf8(scalar.utf8));
            else
                number = waiting_reading::scheduleInteger(scalar.value.json());
            (m_itemKey == ItemField::InstallmentNumber ? m_itemNumber : m_itemOtherNumber) = number;
            return true;
        }
        case ItemField::DueDate: {
            const std::optional<QString> text = textForm(scalar, kNoShare);
            if (!text)
                return false;
            m_item.dueDate = dueDate(*text);
            return true;
        }
        case ItemField::Amount:
            if (scalar.isString) {
                m_item.amount = waiting_reading::readNumberText(fromUtf8(scalar.utf8)).value_or(0.0);
                return true;
            }
            m_item.amount = waiting_reading::scheduleDecimal(scalar.value.json());
            return true;
        case ItemField::Unknown:
            return true;
        }
        return false;
    }

    // Plans repeat their due dates across orders: each text is read once.
    std::optional<QDateTime> dueDate(const QString& text) {
        const auto found = m_dueDates.find(text);
        if (found != m_dueDates.end())
            return found->second;
        std::optional<QDateTime> date = waiting_reading::dueDate(text);
        if (m_dueDates.size() < 256)
            m_dueDates.emplace(text, date);
        return date;
    }

    // --- records ---------------------------------------------------------------------------

    void beginOrder() {
        m_order = &m_orders.emplace_back();
        m_key = kUnknown;
        m_orderKeys = 0;
        m_pairs.fill(std::nullopt);
        m_scheduleGiven.fill(false);
        for (QList<NasiyaScheduleItem>& schedule : m_schedules)
            schedule.clear();
        m_frames.push_back(Frame::Order);
    }

    void endOrder() {
        Waiting& order = *m_order;
        order.deliveryType = waiting_reading::deliveryType(order.deliveryType);
        order.latitude = m_pairs[DeliveryLatitude] ? m_pairs[DeliveryLatitude] : m_pairs[CustomerLatitude];
        order.longitude = m_pairs[DeliveryLongitude] ? m_pairs[DeliveryLongitude] : m_pairs[CustomerLongitude];
        if (m_scheduleGiven[ScheduleText])
            order.nasiyaPaymentSchedule = std::move(m_schedules[ScheduleText]);
        else if (m_scheduleGiven[ScheduleList])
            order.nasiyaPaymentSchedule = std::move(m_schedules[ScheduleList]);
        m_order = nullptr;
        m_key = kUnknown;
    }

    void endItem() {
        if (m_itemNumber)
            m_item.installmentNumber = *m_itemNumber;
        else if (m_itemOtherNumber)
            m_item.installmentNumber = *m_itemOtherNumber;
        m_schedules[std::size_t(m_schedule)] << m_item;
    }

    const bool m_answer;
    bool m_success = false;
    bool m_leftToDocument = false;
    std::vector<Frame> m_frames;
    int m_key = kUnknown;  // of the answer, its page or the order
    std::uint64_t m_answerKeys = 0;
    std::uint64_t m_pageKeys = 0;
    std::uint64_t m_orderKeys = 0;

    QList<Waiting> m_orders;
    Waiting* m_order = nullptr;
    std::array<std::optional<double>, kPairs> m_pairs{};
    std::array<bool, kScheduleSources> m_scheduleGiven{};
    std::array<QList<NasiyaScheduleItem>, kScheduleSources> m_schedules;
    int m_schedule = ScheduleList;
    Kind m_texts = Kind::StatusIds;

    std::vector<WaitingProductDtoList> m_lines;  // of the order being read
    WaitingProductDtoList* m_line = nullptr;
    int m_lineKey = kUnknown;
    std::uint64_t m_lineKeys = 0;

    NasiyaScheduleItem m_item;
    ItemField m_itemKey = ItemField::Unknown;
    std::uint64_t m_itemKeys = 0;
    std::optional<qint64> m_itemNumber;       // "installmentNumber"
    std::optional<qint64> m_itemOtherNumber;  // "number"

    std::array<SharedTexts, kSharedSlots> m_shared;
    std::unordered_map<QString, std::optional<QDateTime>> m_dueDates;
    std::string m_keyParts;
    std::string m_stringParts;
    std::string m_numberParts;
};

}  // namespace list_text

std::optional<WaitingListText> readWaitingListText(std::string_view text, bool answer) {
    namespace json = boost::json;
    boost::json::basic_parser<list_text::OrderListHandler> parser(json::parse_options{}, answer);
    boost::system::error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (parser.handler().leftToDocument())
        return std::nullopt;
    if (!error && used < text.size())
        error = json::error::extra_data;
    if (error)
        throw toolkit::json::JsonParseError("malformed JSON: " + error.message());
    return parser.handler().take();
}

QList<Waiting> Waiting::listFromJsonText(std::string_view text, std::string_view key) {
    if (std::optional<WaitingListText> read = readWaitingListText(text, false))
        return std::move(read->orders);
    return toolkit::json::readList<Waiting>(toolkit::json::parse(text), key);
}

}  // namespace kavsar
