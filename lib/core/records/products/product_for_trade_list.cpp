// The product list read straight from JSON text, by two readers. The quick one reads the lists
// the server writes in one pass over their bytes; anything out of the ordinary it leaves to
// the strict one, in which Boost.JSON's own parser does the syntax (so the text is accepted or
// refused exactly as toolkit::json::parse would) and a handler builds the records from its
// events instead of building the document first.
//
// Type errors follow the document reader: a record's fields are checked in declaration
// order once its object is complete (a later duplicate key replaces an earlier value, as in
// the document), the first failing record ends the list, and the rest of the text is still
// parsed, because malformed text anywhere is reported before any type error.

#include "core/records/products/product_for_trade_list.h"

#include <boost/json/basic_parser_impl.hpp>

#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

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
constexpr std::array<Field, 19> kFields = {{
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

// Bytes of a line with the keys and values the server sends (ids, a name, a code): the list's
// room is made from the text's size by it.
constexpr std::size_t kTypicalLine = 400;

// The field of `key`, or kUnknownField: its length and first letter tell the record's keys
// apart, and one comparison of a known length confirms it.
constexpr int findField(std::string_view key) {
    // The length matched already: compared with the name's own length, known at compile time.
    const auto is = [&key](std::string_view name, int field) {
        return std::char_traits<char>::compare(key.data(), name.data(), name.size()) == 0 ? field : kUnknownField;
    };
    switch (key.size()) {
    case 4:
        switch (key.front()) {
        case 't':
            return is("type", 2);
        case 'n':
            return is("name", 3);
        default:
            return kUnknownField;
        }
    case 6:
        return is("amount", 13);
    case 7:
        switch (key.front()) {
        case 'b':
            return is("barcode", 4);
        case 'p':
            return is("photoId", 17);
        default:
            return kUnknownField;
        }
    case 8:
        return is("buyPrice", 5);
    case 9:
        switch (key.front()) {
        case 'p':
            return is("productId", 0);
        case 's':
            return is("salePrice", 6);
        case 'b':
            return is("buyDollar", 8);
        default:
            return kUnknownField;
        }
    case 10:
        switch (key.front()) {
        case 's':
            return is("saleDollar", 10);
        case 'g':
            return is("grossPrice", 11);
        case 'c':
            return is("categoryId", 18);
        default:
            return kUnknownField;
        }
    case 11:
        return is("minQuantity", 16);
    case 13:
        return is("profitPercent", 14);
    case 14:
        return is("buyPriceDollar", 7);
    case 15:
        switch (key.front()) {
        case 's':
            return is("salePriceDollar", 9);
        case 'm':
            return is("measurementName", 15);
        default:
            return kUnknownField;
        }
    case 16:
        return is("grossPriceDollar", 12);
    case 18:
        return is("productTypePriceId", 1);
    default:
        return kUnknownField;
    }
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (findField(kFields[i].key) != static_cast<int>(i))
                return false;
        }
        return true;
    }(),
    "findField must know every key of kFields");

std::string_view toStd(boost::json::string_view text) {
    return {text.data(), text.size()};
}

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The strings of one shared field, by their UTF-8 bytes. Bounded, so a field that turns out
// to hold a different value on every line costs one lookup per line and no more memory.
// Open addressing over a small table: the few values such a field holds stay in a handful
// of cache lines, where a node-based map would chase a pointer per lookup.
class SharedTexts {
public:
    // `readable` says that eight bytes from the text's start may be read, whatever its size.
    QString get(std::string_view utf8, bool readable) {
        if (m_slots.empty())
            m_slots.assign(kSlots, 0);
        const std::uint64_t head = headOf(utf8, readable);
        std::size_t slot = hash(head, utf8.size()) & (kSlots - 1);
        while (const std::uint16_t entry = m_slots[slot]) {
            Entry& found = m_entries[entry - 1u];
            if (found.head == head && found.utf8.size() == utf8.size() &&
                (utf8.size() <= sizeof head || std::memcmp(found.utf8.data() + sizeof head, utf8.data() + sizeof head,
                                                           utf8.size() - sizeof head) == 0))
                return share(found.text);
            slot = (slot + 1) & (kSlots - 1);
        }
        QString text = toQString(utf8);
        if (m_entries.size() < kLimit) {
            m_entries.push_back({head, std::string(utf8), text});
            m_slots[slot] = static_cast<std::uint16_t>(m_entries.size());
        }
        return text;
    }

private:
    // A copy of `text`, counted with a plain write where QString's copy would count atomically:
    // the strings of this table are made by this reader, and no other thread sees them (or
    // the lines that hold them) before the list is complete.
    static QString share(QString& text) {
        QStringPrivate& data = text.data_ptr();
        if (!data.d_ptr())
            return text;
        data.d_ptr()->ref_.storeRelaxed(data.d_ptr()->ref_.loadRelaxed() + 1);
        return QString(QStringPrivate(data.d_ptr(), data.data(), data.size));
    }

    static constexpr std::size_t kLimit = 512;
    // At most half full, so that a miss ends at an empty slot within a few steps.
    static constexpr std::size_t kSlots = 2 * kLimit;

    struct Entry {
        std::uint64_t head;
        std::string utf8;
        QString text;
    };

    // The text's first eight bytes (fewer, and zeros after them, for a shorter one): these
    // texts are short, so with the size it tells them apart, and it is one load where eight
    // bytes may be read.
    static std::uint64_t headOf(std::string_view text, bool readable) noexcept {
        std::uint64_t head = 0;
        if (std::endian::native == std::endian::little && (readable || text.size() >= sizeof head)) {
            std::memcpy(&head, text.data(), sizeof head);
            if (text.size() < sizeof head)
                head &= (std::uint64_t{1} << (8 * text.size())) - 1;
            return head;
        }
        for (std::size_t i = 0; i < std::min(text.size(), sizeof head); ++i)
            head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        return head;
    }

    static std::size_t hash(std::uint64_t head, std::size_t size) noexcept {
        constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ull;
        const std::uint64_t h = (head ^ (size * kMix)) * kMix;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint16_t> m_slots;  // an entry's index + 1; 0 is empty
};

// The correctly rounded value of a decimal's text when it is short enough to compute with
// one exact operation: at most 15 digits and no exponent ("-12500.75"), so the digits are
// exact as a double, and so is the power of ten they are divided by; the single rounding
// of that division is the correct one. The text is a number Boost.JSON's parser accepted.
// Other texts give nothing.
std::optional<double> shortDecimal(std::string_view text) noexcept {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // A sign, 15 digits and the point at most.
    if (text.size() > 17)
        return std::nullopt;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    for (; at != end && *at != '.'; ++at, ++count) {
        if (*at < '0' || *at > '9')
            return std::nullopt;  // an exponent
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    int fraction = 0;
    if (at != end) {
        for (++at; at != end; ++at, ++fraction) {
            if (*at < '0' || *at > '9')
                return std::nullopt;
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
        }
    }
    if (count + fraction > 15)
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -value : value;
}

// The kind found for each field of a record whose latest value has the wrong kind.
class WrongKinds {
public:
    void reset() { m_fields = 0; }
    void set(std::size_t field, std::string_view found) {
        m_found[field] = found;
        m_fields |= std::uint32_t{1} << field;
    }
    void clear(std::size_t field) { m_fields &= ~(std::uint32_t{1} << field); }
    // The first such field in declaration order, which is the one the document reader names.
    std::optional<std::size_t> first() const {
        if (m_fields == 0)
            return std::nullopt;
        return static_cast<std::size_t>(std::countr_zero(m_fields));
    }
    std::string_view found(std::size_t field) const { return m_found[field]; }

private:
    static_assert(kFields.size() <= 32);
    std::uint32_t m_fields = 0;
    std::array<std::string_view, kFields.size()> m_found{};
};

// The texts of the records that are their own (not shared with other lines), gathered as UTF-8
// while a record's object is read and made into strings once it is complete, into blocks that
// each hold the texts of a run of records: each of those strings holds a reference to its
// block, so a block costs one allocation and one free for some hundred texts instead of one of
// each per line, and the list's strings, freed together, count down one header that stays at
// hand. A block goes when the last of its strings does (a text kept from a list dropped keeps
// its block, at most kBlockUnits); changing one of them copies it out first, as for any shared
// string.
class OwnTexts {
public:
    explicit OwnTexts(std::string_view input) : m_input(input) {}
    OwnTexts(const OwnTexts&) = delete;
    OwnTexts& operator=(const OwnTexts&) = delete;
    ~OwnTexts() { release(); }

    void begin() {
        m_bytes.clear();
        for (const std::size_t field : kOwnFields)
            m_texts[field] = {};
    }

    // A text the parser hands over as a piece of the input stays there until the record is
    // complete; one it unescaped into its own buffer is copied, as that buffer is reused.
    // `ascii` says the reader saw only ASCII in it (false when it did not look).
    void set(std::size_t field, std::string_view utf8, bool ascii) {
        const auto input = reinterpret_cast<std::uintptr_t>(m_input.data());
        const auto at = reinterpret_cast<std::uintptr_t>(utf8.data());
        if (at >= input && utf8.size() <= m_input.size() && at - input <= m_input.size() - utf8.size()) {
            const auto offset = static_cast<std::size_t>(at - input);
            // Widened sixteen bytes at a time, the last step reading past the text's end, where
            // the input goes on that far.
            const bool whole = ascii && m_input.size() - offset >= roundedUp(utf8.size());
            m_texts[field] = {offset, utf8.size(), whole ? Text::AsciiInInput : Text::InInput};
        } else {
            m_texts[field] = {m_bytes.size(), utf8.size(), Text::Copied};
            m_bytes.append(utf8);
        }
    }

    void clear(std::size_t field) { m_texts[field] = {}; }

    void store(ProductForTradeModel& record) {
        qsizetype units = 0;
        int holders = 0;
        for (const std::size_t i : kOwnFields) {
            const Text& text = m_texts[i];
            if (text.where == Text::Unset)
                continue;
            if (text.size == 0) {
                // No block for an empty text: the same empty string the document reader gives.
                record.*kFields[i].text = toQString(std::string_view("", 0));
                continue;
            }
            // UTF-16 never takes more units than UTF-8 takes bytes; one more for the end mark.
            units += static_cast<qsizetype>(text.size) + 1;
            ++holders;
        }
        if (holders == 0)
            return;
        // The last text's last step of sixteen may write that far past it.
        makeRoom(units + kStep - 1);
        // Counted before the strings exist; nothing but this reader sees the block yet, so a
        // plain write will do where a string would count atomically.
        m_block->ref_.storeRelaxed(m_block->ref_.loadRelaxed() + holders);
        char16_t* at = m_free;
        for (const std::size_t i : kOwnFields) {
            const Text& text = m_texts[i];
            if (text.where == Text::Unset || text.size == 0)
                continue;
            char16_t* const start = at;
            if (text.where == Text::AsciiInInput)
                at = widenAscii(at, m_input.data() + text.offset, text.size);
            else
                at = decode(
                    at,
                    (text.where == Text::InInput ? m_input : std::string_view(m_bytes)).substr(text.offset, text.size));
            const qsizetype length = at - start;
            *at++ = u'\0';  // a QString's text ends with one
            record.*kFields[i].text = QString(QStringPrivate(m_block, start, length));
        }
        m_free = at;
    }

private:
    // UTF-16 units of a block: the texts of about a hundred lines as the server writes them.
    static constexpr qsizetype kBlockUnits = 8192;

    // Room for `units` more at m_free: in the block at hand, or in a new one (larger for a line
    // whose texts would not fit in one of the usual size).
    void makeRoom(qsizetype units) {
        if (m_block && m_last - m_free >= units)
            return;
        release();
        const qsizetype size = std::max(kBlockUnits, units);
        const auto [block, data] = QTypedArrayData<char16_t>::allocate(size);
        if (!block)
            throw std::bad_alloc();
        // The one reference this reader holds while it fills the block.
        block->ref_.storeRelaxed(1);
        m_block = block;
        m_free = data;
        m_last = data + size;
    }

    // This reader's reference to the block at hand given up: the block goes now when no string
    // took any of it, else with its last string.
    void release() {
        if (m_block && !m_block->ref_.deref())
            QTypedArrayData<char16_t>::deallocate(m_block);
        m_block = nullptr;
    }

    static constexpr std::size_t kStep = 16;

    static std::size_t roundedUp(std::size_t size) { return (size + kStep - 1) / kStep * kStep; }

    // ASCII widened to UTF-16 in whole steps, which may read and write up to kStep - 1 bytes and
    // units past the text: the input and the block go on that far, and what lies past the text
    // in the block is written over by the texts after it.
    static char16_t* widenAscii(char16_t* out, const char* in, std::size_t size) {
        for (std::size_t done = 0; done < size; done += kStep) {
            std::array<unsigned char, kStep> bytes;
            std::memcpy(bytes.data(), in + done, kStep);
            std::array<char16_t, kStep> units;
            for (std::size_t i = 0; i < kStep; ++i)
                units[i] = bytes[i];
            std::memcpy(out + done, units.data(), sizeof units);
        }
        return out + size;
    }

    // The text fields that are not shared.
    static constexpr std::array<std::size_t, 5> kOwnFields = [] {
        std::array<std::size_t, 5> fields{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (kFields[i].text && !kFields[i].shared)
                fields.at(n++) = i;
        }
        return fields;
    }();

    struct Text {
        std::size_t offset = 0;
        std::size_t size = 0;
        enum { Unset, InInput, AsciiInInput, Copied } where = Unset;
    };

    // As QString::fromUtf8 reads it (a byte order mark at the start is dropped); the text is
    // valid UTF-8, the parser checked it.
    char16_t* decode(char16_t* out, std::string_view utf8) {
        // Widened as ASCII first, which nearly all of it is; written again when it is not.
        // Sixteen bytes a step, a count the compiler turns into a few vector instructions.
        unsigned char high = 0;
        char16_t* at = out;
        const char* in = utf8.data();
        const char* const last = in + utf8.size();
        for (; static_cast<std::size_t>(last - in) >= kStep; in += kStep, at += kStep) {
            // Copied in and out whole, so that the compiler need not fear the two overlap.
            std::array<unsigned char, kStep> bytes;
            std::memcpy(bytes.data(), in, kStep);
            std::array<char16_t, kStep> units;
            for (std::size_t i = 0; i < kStep; ++i) {
                high |= bytes[i];
                units[i] = bytes[i];
            }
            std::memcpy(at, units.data(), sizeof units);
        }
        for (; in != last; ++in) {
            high |= static_cast<unsigned char>(*in);
            *at++ = static_cast<unsigned char>(*in);
        }
        if (high < 0x80)
            return at;
        QChar* const end = m_decoder.appendToBuffer(reinterpret_cast<QChar*>(out),
                                                    QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
        return reinterpret_cast<char16_t*>(end);
    }

    const std::string_view m_input;
    std::string m_bytes;
    std::array<Text, kFields.size()> m_texts{};
    QTypedArrayData<char16_t>* m_block = nullptr;
    char16_t* m_free = nullptr;
    char16_t* m_last = nullptr;
    QStringDecoder m_decoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

class ProductListHandler {
public:
    // The document parser's limits, so that the same texts are refused.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    ProductListHandler(std::string_view member, std::string_view text)
        : m_member(member), m_memberMode(!member.empty()), m_textSize(text.size()), m_ownTexts(text) {}

    // After the whole text parsed: the list, or the first type error.
    QList<ProductForTradeModel> result() {
        if (m_error)
            throw *m_error;
        // Room made for far more lines than came is given back (a copy of the list, so
        // only then).
        if (m_products.capacity() - m_products.size() > m_products.size() / 3)
            m_products.squeeze();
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
            const auto index = static_cast<std::size_t>(m_field);
            if (!field->text)
                m_pending.set(index, "string");
            else if (field->shared)
                m_record->*field->text = m_shared[index].get(text, false);
            else
                m_ownTexts.set(index, text, false);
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
        const std::optional<double> exact = shortDecimal(text);
        number(exact ? *exact : toolkit::json::numberFromText(text), "decimal");
        m_numberParts.clear();
        return true;
    }

    bool on_bool(bool value, error_code&) {
        if (const Field* field = scalarField("boolean")) {
            if (field->flag)
                m_record->*field->flag = value;
            else
                m_pending.set(static_cast<std::size_t>(m_field), "boolean");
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
                if (field.text) {
                    m_record->*field.text = QString();
                    m_ownTexts.clear(static_cast<std::size_t>(m_field));
                } else if (field.decimal)
                    m_record->*field.decimal = 0.0;
                else
                    m_record->*field.flag = false;
                m_pending.clear(static_cast<std::size_t>(m_field));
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
            m_pending.clear(static_cast<std::size_t>(m_field));
            return &kFields[static_cast<std::size_t>(m_field)];
        case Slot::Ignored:
            return nullptr;
        }
        return nullptr;
    }

    void number(double value, std::string_view kind) {
        if (const Field* field = scalarField(kind)) {
            if (field->decimal && !std::isfinite(value))
                m_pending.set(static_cast<std::size_t>(m_field), "number out of range");  // 1e400
            else if (field->decimal)
                m_record->*field->decimal = value;
            else
                m_pending.set(static_cast<std::size_t>(m_field), kind);
        }
    }

    void mismatch(std::string_view kind) {
        if (m_field != kUnknownField)
            m_pending.set(static_cast<std::size_t>(m_field), kind);
    }

    void openList() {
        m_listOpen = true;
        m_listDepth = m_depth + 1;
        m_index = 0;
        // Room for as many lines as the text holds when they are as long as the server's
        // usually are: growing the list instead moves it, a copy each time.
        m_products.reserve(static_cast<qsizetype>(m_textSize / kTypicalLine));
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
        m_pending.reset();
        m_ownTexts.begin();
    }

    void endRecord() {
        m_inRecord = false;
        if (m_record && !m_error) {
            if (const std::optional<std::size_t> wrong = m_pending.first()) {
                const Field& field = kFields[*wrong];
                fail(JsonTypeError(std::string(field.key), field.expected(), m_pending.found(*wrong))
                         .nestedIn(elementKey()));
                m_products.removeLast();
            } else {
                m_ownTexts.store(*m_record);
            }
        }
        m_record = nullptr;
        ++m_index;
    }

    const std::string_view m_member;
    const bool m_memberMode;
    const std::size_t m_textSize;

    int m_depth = 0;
    bool m_atMember = false;  // the last key of the answer object was the list member
    bool m_listOpen = false;
    int m_listDepth = -1;  // depth of the list's elements
    qsizetype m_index = 0;
    bool m_inRecord = false;
    int m_field = kUnknownField;

    ProductForTradeModel* m_record = nullptr;
    WrongKinds m_pending;
    QList<ProductForTradeModel> m_products;
    std::optional<JsonTypeError> m_error;
    std::array<SharedTexts, kFields.size()> m_shared;
    OwnTexts m_ownTexts;

    std::string m_keyParts;
    std::string m_stringParts;
    std::string m_numberParts;
};

// Thrown inside QuickReader when the text holds something it leaves to the strict reader.
struct LeftToStrictReader {};

// The list read in one pass over its bytes: syntax checked as Boost.JSON's parser checks it,
// records built as the text goes by, decimals computed from the digits as they are read, keys
// guessed from the order the previous line had them in. Anything out of the ordinary (a fault,
// a duplicate, an escaped key) ends the pass, and the strict reader reads the text instead, so
// that this reader never has to know how a fault is reported, only where one may be.
class QuickReader {
public:
    QuickReader(std::string_view text, std::string_view member)
        : m_at(text.data()),
          m_end(text.data() + text.size()),
          m_textSize(text.size()),
          m_member(member),
          m_numbersEndInside(!text.empty() &&
                             std::string_view("0123456789+-.eE").find(text.back()) == std::string_view::npos),
          m_ownTexts(text) {
        // Until a line shows otherwise, the keys come in the order of kFields.
        for (std::size_t i = 0; i < m_following.size(); ++i)
            m_following[i] = i < kFields.size() ? static_cast<int>(i) : kUnknownField;
    }

    QList<ProductForTradeModel> read() {
        skipSpace();
        if (m_member.empty()) {
            if (current() != '[')
                leave();
            readList(1);
        } else {
            readAnswer();
        }
        skipSpace();
        if (m_at != m_end)
            leave();
        // As the strict reader gives back room made for far more lines than came.
        if (m_products.capacity() - m_products.size() > m_products.size() / 3)
            m_products.squeeze();
        return std::move(m_products);
    }

private:
    // The parser's default limit of nested arrays and objects.
    static constexpr int kMaxDepth = 32;

    [[noreturn]] static void leave() { throw LeftToStrictReader{}; }

    // The byte at hand; the end of the text reads as a NUL, which JSON has no place for
    // outside a string and which ends a string as a fault.
    char current() const { return m_at != m_end ? *m_at : '\0'; }

    void expect(char c) {
        if (current() != c)
            leave();
        ++m_at;
    }

    // Called between any two tokens, where the server's text has none: one look decides that
    // (white space and the bytes JSON refuses there all sort below '!').
    void skipSpace() {
        if (m_at != m_end && static_cast<unsigned char>(*m_at) <= ' ')
            skipSpaces();
    }

    void skipSpaces() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // After a value inside a container: true when another one follows, false at `close`.
    bool another(char close) {
        // Looked at before any white space is, as the server writes none.
        const char next = current();
        if (next == close) {
            ++m_at;
            return false;
        }
        if (next != ',')
            skipSpace();
        if (current() == ',') {
            ++m_at;
            skipSpace();
            return true;
        }
        expect(close);
        return false;
    }

    void literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::char_traits<char>::compare(m_at, word.data(), word.size()) != 0)
            leave();
        m_at += word.size();
    }

    // Whether any of the eight bytes needs a look of its own inside a string: a quote, a
    // backslash, a control character or the start or rest of a character beyond ASCII.
    static std::uint64_t specialBytes(std::uint64_t w) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        const auto zeroIn = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        return (w & highs) | ((w - 0x20 * ones) & ~w & highs) | zeroIn(w ^ ('"' * ones)) | zeroIn(w ^ ('\\' * ones));
    }

    // Inside a string, past the bytes that need no look of their own, up to the first that does
    // or to the last few of the text.
    void skipPlain() {
#ifdef __SSE2__
        // Sixteen at a time where the processor has the instructions for it (every x86-64 does).
        while (m_end - m_at >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_at));
            const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
            const __m128i backslashes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
            const __m128i controls = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1f)), _mm_set1_epi8(0x1f));
            // The bytes themselves for their high bit: those beyond ASCII.
            const int special =
                _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quotes, backslashes), _mm_or_si128(controls, bytes)));
            if (special != 0) {
                m_at += std::countr_zero(static_cast<unsigned>(special));
                return;
            }
            m_at += 16;
        }
#endif
        while (m_end - m_at >= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, m_at, sizeof w);
            if (const std::uint64_t special = specialBytes(w)) {
                // The lowest flagged byte is the first that needs a look (flags above it may be
                // borrows); in the other byte order the caller walks to it.
                if constexpr (std::endian::native == std::endian::little)
                    m_at += std::countr_zero(special) / 8;
                return;
            }
            m_at += 8;
        }
    }

    // Past the first byte of a character beyond ASCII, checked as well-formed UTF-8 (no
    // overlong forms, no surrogates, nothing past U+10FFFF).
    void skipMultibyte() {
        const auto byte = [this](std::ptrdiff_t i) {
            return m_end - m_at > i ? static_cast<unsigned char>(m_at[i]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto tail = [](unsigned b) { return b >= 0x80 && b <= 0xbf; };
        std::ptrdiff_t length = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = tail(byte(1)) ? 2 : 0;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            const unsigned second = byte(1);
            const bool fits = lead == 0xe0   ? second >= 0xa0 && second <= 0xbf
                              : lead == 0xed ? second >= 0x80 && second <= 0x9f
                                             : tail(second);
            length = fits && tail(byte(2)) ? 3 : 0;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            const unsigned second = byte(1);
            const bool fits = lead == 0xf0   ? second >= 0x90 && second <= 0xbf
                              : lead == 0xf4 ? second >= 0x80 && second <= 0x8f
                                             : tail(second);
            length = fits && tail(byte(2)) && tail(byte(3)) ? 4 : 0;
        }
        if (length == 0)
            leave();
        m_at += length;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // The four hex digits after "\u".
    unsigned hexUnit() {
        if (m_end - m_at < 4)
            leave();
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(m_at[i]);
            if (digit < 0)
                leave();
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        m_at += 4;
        return unit;
    }

    static void appendUtf8(std::string& out, unsigned point) {
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xc0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3f));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xe0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (point & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (point & 0x3f));
        }
    }

    // The escape after a backslash, written to `out` as UTF-8; a surrogate only as half of a
    // pair.
    void unescape(std::string& out) {
        const char c = current();
        if (m_at != m_end)
            ++m_at;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            leave();
        }
        unsigned point = hexUnit();
        if (point >= 0xdc00 && point <= 0xdfff)
            leave();
        if (point >= 0xd800 && point <= 0xdbff) {
            literal("\\u");
            const unsigned low = hexUnit();
            if (low < 0xdc00 || low > 0xdfff)
                leave();
            point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
        }
        appendUtf8(out, point);
    }

    // The string whose opening quote was just passed, up to and past its closing one: a piece
    // of the input when it holds no escape, else its unescaped bytes in m_unescaped.
    std::string_view string(bool& escaped) {
        const char* const start = m_at;
        // Where the bytes not yet copied to m_unescaped begin, once an escape was met.
        const char* run = start;
        escaped = false;
        m_ascii = true;
        for (;;) {
            skipPlain();
            const auto c = static_cast<unsigned char>(current());
            if (c == '"') {
                if (!escaped) {
                    const std::string_view text(start, static_cast<std::size_t>(m_at - start));
                    ++m_at;
                    return text;
                }
                m_unescaped.append(run, m_at);
                ++m_at;
                return m_unescaped;
            }
            if (c == '\\') {
                if (escaped)
                    m_unescaped.append(run, m_at);
                else
                    m_unescaped.assign(start, m_at);
                escaped = true;
                ++m_at;
                unescape(m_unescaped);
                run = m_at;
                continue;
            }
            if (c < 0x20)
                leave();
            if (c >= 0x80) {
                m_ascii = false;
                skipMultibyte();
            } else {
                ++m_at;
            }
        }
    }

    // A number as the document reader reads it: integers converted from their value, decimals
    // correctly rounded from their text; short ones (15 digits at most, no exponent) computed
    // from the digits gathered here with one exact division. Exponents of more than three
    // digits, and values past a double, are left to the strict reader.
    // With kChecked false, the bytes are read without a look at the end of the text, which the
    // caller knows a number ends before (see m_numbersEndInside).
    template <bool kChecked>
    Q_ALWAYS_INLINE double number() {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // The end of the text reads as a NUL, as in current().
        const auto byte = [this](const char* at) -> unsigned {
            if constexpr (kChecked) {
                if (at == m_end)
                    return 0;
            }
            return static_cast<unsigned char>(*at);
        };
        const auto isDigit = [&byte](const char* at) { return byte(at) - '0' < 10u; };
        const char* at = m_at;
        const char* const start = at;
        const bool negative = byte(at) == '-';
        at += negative ? 1 : 0;
        std::uint64_t digits = 0;
        int count = 0;
        // The digits of a run, added to `digits`; past 19 of them it wraps, but then the
        // number is too long for the short form and read from its text.
        const auto gather = [&] {
            const char* const from = at;
            for (; isDigit(at); ++at)
                digits = digits * 10 + (byte(at) - '0');
            count += static_cast<int>(at - from);
        };
        if (byte(at) == '0') {
            ++at;
            count = 1;
        } else if (isDigit(at)) {
            gather();
        } else {
            leave();
        }
        int fraction = 0;
        if (byte(at) == '.') {
            ++at;
            if (!isDigit(at))
                leave();
            const int before = count;
            gather();
            fraction = count - before;
        }
        bool exponent = false;
        if (const unsigned e = byte(at); e == 'e' || e == 'E') {
            exponent = true;
            ++at;
            if (const unsigned sign = byte(at); sign == '+' || sign == '-')
                ++at;
            const char* const first = at;
            while (isDigit(at))
                ++at;
            if (at == first || at - first > 3)
                leave();
        }
        m_at = at;
        double value = 0;
        if (!exponent && count <= 15) {
            // An integer is read as the parser's int64, so -0 is a plain zero.
            value = static_cast<double>(digits) / kPowers[fraction];
            value = negative && (fraction > 0 || digits != 0) ? -value : value;
        } else {
            value = toolkit::json::numberFromText(std::string_view(start, static_cast<std::size_t>(at - start)));
            if (!std::isfinite(value))
                leave();
        }
        return value;
    }

    // Any value in a place the list does not read, checked and passed; `depth` is the nesting
    // it is at when it is an array or an object.
    void skipValue(int depth) {
        bool escaped = false;
        switch (current()) {
        case '"':
            ++m_at;
            string(escaped);
            return;
        case '{':
            if (depth > kMaxDepth)
                leave();
            ++m_at;
            skipSpace();
            if (current() == '}') {
                ++m_at;
                return;
            }
            do {
                expect('"');
                string(escaped);
                skipSpace();
                expect(':');
                skipSpace();
                skipValue(depth + 1);
            } while (another('}'));
            return;
        case '[':
            if (depth > kMaxDepth)
                leave();
            ++m_at;
            skipSpace();
            if (current() == ']') {
                ++m_at;
                return;
            }
            do
                skipValue(depth + 1);
            while (another(']'));
            return;
        case 't':
            literal("true");
            return;
        case 'f':
            literal("false");
            return;
        case 'n':
            literal("null");
            return;
        default:
            number<true>();
            return;
        }
    }

    // The answer object, its list under m_member (missing or null: no products).
    void readAnswer() {
        expect('{');
        skipSpace();
        if (current() == '}') {
            ++m_at;
            return;
        }
        bool listSeen = false;
        do {
            expect('"');
            bool escaped = false;
            const std::string_view key = string(escaped);
            if (escaped)
                leave();
            skipSpace();
            expect(':');
            skipSpace();
            if (key != m_member) {
                skipValue(2);
                continue;
            }
            // A later list would replace the earlier one: the strict reader knows how.
            if (listSeen)
                leave();
            listSeen = true;
            if (current() == '[')
                readList(2);
            else
                literal("null");
        } while (another('}'));
    }

    // The list whose '[' is at hand; `depth` is its own nesting.
    void readList(int depth) {
        ++m_at;
        // Room for as many lines as the text holds when they are as long as the server's
        // usually are: growing the list instead moves it, a copy each time.
        m_products.reserve(static_cast<qsizetype>(m_textSize / kTypicalLine));
        skipSpace();
        if (current() == ']') {
            ++m_at;
            return;
        }
        do {
            if (current() != '{')
                leave();
            readRecord(depth + 1);
        } while (another(']'));
    }

    // Where a key stands on its line, for guessing it: at the start, after field i (i + 1), or
    // after a key the list does not read.
    static constexpr std::size_t kLineStart = 0;
    static constexpr std::size_t kAfterUnknown = kFields.size() + 1;

    static std::size_t after(int field) {
        return field == kUnknownField ? kAfterUnknown : static_cast<std::size_t>(field) + 1;
    }

    // Each field's key in its quotes and the colon after it, as the server writes them, padded
    // so that it can be read eight bytes at a time.
    using QuotedKey = std::array<char, 24>;
    static constexpr std::array<QuotedKey, kFields.size()> kQuotedKeys = [] {
        std::array<QuotedKey, kFields.size()> keys{};
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            std::size_t n = 0;
            keys[i].at(n++) = '"';
            for (const char c : kFields[i].key)
                keys[i].at(n++) = c;
            keys[i].at(n++) = '"';
            keys[i].at(n) = ':';
        }
        return keys;
    }();
    static constexpr std::array<std::uint8_t, kFields.size()> kQuotedKeySizes = [] {
        std::array<std::uint8_t, kFields.size()> sizes{};
        for (std::size_t i = 0; i < kFields.size(); ++i)
            sizes[i] = static_cast<std::uint8_t>(kFields[i].key.size() + 3);
        return sizes;
    }();
    static_assert(std::all_of(kFields.begin(), kFields.end(), [](const Field& f) { return f.key.size() + 3 <= 24; }),
                  "sameBytes compares 24 bytes at most");

    // Whether the `n` bytes at `a` and `b` are the same, for 4 <= n <= 24: a few loads that
    // may overlap instead of a call to memcmp.
    static bool sameBytes(const char* a, const char* b, std::size_t n) {
        const auto load8 = [](const char* p) {
            std::uint64_t v = 0;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        const auto load4 = [](const char* p) {
            std::uint32_t v = 0;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        if (n >= 8) {
            std::uint64_t diff = (load8(a) ^ load8(b)) | (load8(a + n - 8) ^ load8(b + n - 8));
            if (n > 16)
                diff |= load8(a + 8) ^ load8(b + 8);
            return diff == 0;
        }
        return ((load4(a) ^ load4(b)) | (load4(a + n - 4) ^ load4(b + n - 4))) == 0;
    }

    // The key at hand in its quotes, and the colon after it: first the key that came at the
    // same place on the line before, compared in place with its colon, then any other, with
    // white space around the colon.
    int key(std::size_t place) {
        int& guess = m_following[place];
        if (guess != kUnknownField) {
            const auto field = static_cast<std::size_t>(guess);
            const std::size_t size = kQuotedKeySizes[field];
            if (static_cast<std::size_t>(m_end - m_at) >= size && sameBytes(m_at, kQuotedKeys[field].data(), size)) {
                m_at += size;
                skipSpace();
                return guess;
            }
        }
        expect('"');
        bool escaped = false;
        const std::string_view text = string(escaped);
        if (escaped)
            leave();
        skipSpace();
        expect(':');
        skipSpace();
        const int field = findField(text);
        if (field != kUnknownField)
            guess = field;
        return field;
    }

    void readRecord(int depth) {
        ++m_at;
        ProductForTradeModel& record = m_products.emplace_back();
        m_ownTexts.begin();
        skipSpace();
        if (current() == '}') {
            ++m_at;
            return;
        }
        std::uint32_t seen = 0;
        std::size_t place = kLineStart;
        do {
            const int field = key(place);
            place = after(field);
            if (field == kUnknownField) {
                skipValue(depth + 1);
                continue;
            }
            const auto index = static_cast<std::size_t>(field);
            // A later value would replace the earlier one: the strict reader knows how.
            if (seen & (std::uint32_t{1} << index))
                leave();
            seen |= std::uint32_t{1} << index;
            readField(record, index);
        } while (another('}'));
        m_ownTexts.store(record);
    }

    // A field's value, of its own kind or null (which leaves the record's default).
    void readField(ProductForTradeModel& record, std::size_t index) {
        const char c = current();
        if (c == 'n') {
            literal("null");
            return;
        }
        switch (kKinds[index]) {
        case Kind::SharedText:
        case Kind::OwnText: {
            expect('"');
            bool escaped = false;
            const std::string_view text = string(escaped);
            if (kKinds[index] == Kind::SharedText)
                record.*kFields[index].text = m_shared[index].get(text, !escaped && m_end - text.data() >= 8);
            else
                m_ownTexts.set(index, text, !escaped && m_ascii);
            return;
        }
        case Kind::Decimal:
            if (c != '-' && (c < '0' || c > '9'))
                leave();
            // The byte at hand is one of the number's: before the text's end.
            record.*kFields[index].decimal = m_numbersEndInside ? number<false>() : number<true>();
            return;
        case Kind::Flag:
            if (c == 't') {
                literal("true");
                record.*kFields[index].flag = true;
            } else {
                literal("false");
            }
            return;
        }
    }

    // Each field's kind, one byte apiece where kFields takes a line of cache.
    enum class Kind : std::uint8_t { OwnText, SharedText, Decimal, Flag };
    static constexpr std::array<Kind, kFields.size()> kKinds = [] {
        std::array<Kind, kFields.size()> kinds{};
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            const Field& field = kFields[i];
            kinds[i] = field.text      ? (field.shared ? Kind::SharedText : Kind::OwnText)
                       : field.decimal ? Kind::Decimal
                                       : Kind::Flag;
        }
        return kinds;
    }();

    const char* m_at;
    const char* const m_end;
    const std::size_t m_textSize;
    const std::string_view m_member;
    // Whether the text's last byte is none that a number is written with, so that each byte
    // read inside a number follows one that is not the last (as any list and answer ends).
    const bool m_numbersEndInside;

    QList<ProductForTradeModel> m_products;
    std::array<SharedTexts, kFields.size()> m_shared;
    OwnTexts m_ownTexts;
    std::string m_unescaped;
    // Whether the last string read held no byte beyond ASCII (its escapes aside).
    bool m_ascii = true;
    // The field whose key came at each place (see key()) on the lines before.
    std::array<int, kFields.size() + 2> m_following{};
};

}  // namespace

namespace trade_list {

std::optional<QList<ProductForTradeModel>> quickList(std::string_view text, std::string_view member) {
    try {
        return QuickReader(text, member).read();
    } catch (const LeftToStrictReader&) {
        return std::nullopt;
    }
}

QList<ProductForTradeModel> strictList(std::string_view text, std::string_view member) {
    boost::json::basic_parser<ProductListHandler> parser(boost::json::parse_options{}, member, text);
    error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw toolkit::json::JsonParseError("malformed JSON: " + error.message());
    return parser.handler().result();
}

}  // namespace trade_list

QList<ProductForTradeModel> ProductForTradeModel::listFromJsonText(std::string_view text, std::string_view member) {
    if (std::optional<QList<ProductForTradeModel>> products = trade_list::quickList(text, member))
        return std::move(*products);
    return trade_list::strictList(text, member);
}

}  // namespace kavsar
