#include "core/translation/tr.h"

#include "toolkit/json/json.h"

#include <boost/json/basic_parser_impl.hpp>

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QResource>
#include <QSettings>

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTr, "kavsar.translation")

// The text of `key` in `object`. A key names a text by the names of the entries on its way
// joined with "." ("menu.title" is {"menu.title": ...} as well as {"menu": {"title": ...}}), and
// when several ways spell the same key, the last of them in the file counts.
const boost::json::string* lookUp(const boost::json::object& object, std::string_view key) {
    const boost::json::string* found = nullptr;
    std::ptrdiff_t foundAt = -1;
    for (std::size_t dot = key.find('.');; dot = key.find('.', dot + 1)) {
        const std::string_view name = key.substr(0, dot);
        if (const auto entry = object.find(name); entry != object.end()) {
            const boost::json::string* text = nullptr;
            if (dot == std::string_view::npos && entry->value().is_string())
                text = &entry->value().get_string();
            else if (dot != std::string_view::npos && entry->value().is_object())
                text = lookUp(entry->value().get_object(), key.substr(dot + 1));
            if (text && entry - object.begin() > foundAt) {
                found = text;
                foundAt = entry - object.begin();
            }
        }
        if (dot == std::string_view::npos)
            return found;
    }
}

// 64-bit FNV-1a, continued from `hash`: a key's hash is that of its names joined with dots,
// however the file spells it.
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;
std::uint64_t hashed(std::uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// A language file's texts under their whole dotted keys, read without building the document:
// on the first window's path that document cost several times the parse itself, and no more
// than a few dozen of its thousands of texts are shown then. The file is read by the same
// strict parser as every other JSON text, so it fails on the same faults.
class FlatTexts {
public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // Reads `bytes`, which the texts then point into.
    explicit FlatTexts(QByteArray bytes) : m_bytes(std::move(bytes)) {
        // A language file holds some thousands of entries in about a hundred groups.
        m_entries.reserve(8192);
        m_objects.reserve(256);
    }

    const QByteArray& bytes() const { return m_bytes; }
    bool rootIsObject() const { return !m_objects.empty(); }

    // Where the same name appears twice in one object, the document keeps the later value in
    // the earlier one's place and drops what the earlier one held, which the texts by key do
    // not follow: such a file is read as a document.
    bool repeatsAName() const { return m_repeatsAName; }

    // Indexes the texts once the whole file is read.
    void finish();

    std::optional<std::string_view> find(std::string_view key) const;

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_object_begin(boost::system::error_code&) {
        if (m_frames.empty()) {
            m_objects.push_back({-1, {}, kHashStart});
            m_frames.push_back(0);
        } else if (inObject()) {
            m_objects.push_back({m_frames.back(), m_name, m_nameHash});
            m_frames.push_back(std::int32_t(m_objects.size() - 1));
            m_entries.push_back({m_frames[m_frames.size() - 2], m_name, {}, m_nameHash, false});
        } else {
            m_frames.push_back(kIgnored);
        }
        return true;
    }
    bool on_object_end(std::size_t, boost::system::error_code&) {
        m_frames.pop_back();
        return true;
    }
    // Nothing inside a list is a text.
    bool on_array_begin(boost::system::error_code&) {
        nameWithout();
        m_frames.push_back(kIgnored);
        return true;
    }
    bool on_array_end(std::size_t, boost::system::error_code&) {
        m_frames.pop_back();
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_parts.append(s.data(), s.size());
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_name = lasting(s);
        if (inObject()) {
            const Object& object = m_objects[std::size_t(m_frames.back())];
            m_nameHash = hashed(object.parent < 0 ? kHashStart : hashed(object.hash, "."), m_name);
        }
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        m_parts.append(s.data(), s.size());
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
        const std::string_view text = lasting(s);
        if (inObject())
            m_entries.push_back({m_frames.back(), m_name, text, m_nameHash, true});
        return true;
    }
    bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_int64(std::int64_t, boost::json::string_view, boost::system::error_code&) { return nameWithout(); }
    bool on_uint64(std::uint64_t, boost::json::string_view, boost::system::error_code&) { return nameWithout(); }
    bool on_double(double, boost::json::string_view, boost::system::error_code&) { return nameWithout(); }
    bool on_bool(bool, boost::system::error_code&) { return nameWithout(); }
    bool on_null(boost::system::error_code&) { return nameWithout(); }
    bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }

private:
    static constexpr std::int32_t kIgnored = -1;

    // An object that is the value of a name (the root has none).
    struct Object {
        std::int32_t parent;
        std::string_view name;
        // Of its whole dotted key.
        std::uint64_t hash;
    };
    // A name of an object and, when its value is a string, that text.
    struct Entry {
        std::int32_t object;
        std::string_view name;
        std::string_view text;
        // Of its whole dotted key.
        std::uint64_t hash;
        bool isText;
    };

    bool inObject() const { return !m_frames.empty() && m_frames.back() != kIgnored; }

    // A name whose value is not a text, kept for finding repeated names.
    bool nameWithout() {
        if (inObject())
            m_entries.push_back({m_frames.back(), m_name, {}, m_nameHash, false});
        return true;
    }

    // Whether `key` is the whole dotted key of the entry `name` of `object`.
    bool spells(std::string_view key, std::int32_t object, std::string_view name) const {
        for (;;) {
            if (key.size() < name.size() || key.substr(key.size() - name.size()) != name)
                return false;
            key.remove_suffix(name.size());
            const Object& holder = m_objects[std::size_t(object)];
            if (holder.parent < 0)
                return key.empty();
            if (key.empty() || key.back() != '.')
                return false;
            key.remove_suffix(1);
            name = holder.name;
            object = holder.parent;
        }
    }
    std::string wholeKey(const Entry& entry) const;

    // `last` with the parts before it, as a view that lives as long as the texts: a text that
    // stands in the file as it is stays there, an escaped or split one is kept aside.
    std::string_view lasting(boost::json::string_view last) {
        const std::string_view piece(last.data(), last.size());
        const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
        const auto begin = reinterpret_cast<std::uintptr_t>(m_bytes.constData());
        if (m_parts.empty() && at >= begin && at + piece.size() <= begin + std::uintptr_t(m_bytes.size()))
            return piece;
        std::string& kept = m_owned.emplace_back(std::move(m_parts));
        kept.append(piece);
        m_parts.clear();
        return kept;
    }

    QByteArray m_bytes;
    std::deque<std::string> m_owned;
    std::vector<Object> m_objects;
    std::vector<Entry> m_entries;
    // Open addressing over the entries that are texts, by their keys' hashes; -1 is empty.
    std::vector<std::int32_t> m_slots;
    bool m_repeatsAName = false;

    // While reading: the objects and lists around the value being read (an index of
    // m_objects, or kIgnored), the name just read and its key's hash.
    std::vector<std::int32_t> m_frames;
    std::string_view m_name;
    std::uint64_t m_nameHash = kHashStart;
    std::string m_parts;
};

std::string FlatTexts::wholeKey(const Entry& entry) const {
    std::vector<std::string_view> names{entry.name};
    for (std::int32_t object = entry.object; m_objects[std::size_t(object)].parent >= 0;
         object = m_objects[std::size_t(object)].parent)
        names.push_back(m_objects[std::size_t(object)].name);
    std::string key;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin())
            key += '.';
        key += *name;
    }
    return key;
}

void FlatTexts::finish() {
    std::size_t size = 16;
    while (size < m_entries.size() * 2)
        size *= 2;
    const std::size_t mask = size - 1;
    // Every name in its object first: a repeated one sends the file to the document reader.
    std::vector<std::int32_t> names(size, -1);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        for (std::size_t slot = (entry.hash ^ std::uint64_t(entry.object) * 0x9E3779B97F4A7C15ULL) & mask;;
             slot = (slot + 1) & mask) {
            if (names[slot] < 0) {
                names[slot] = std::int32_t(index);
                break;
            }
            const Entry& other = m_entries[std::size_t(names[slot])];
            if (other.object == entry.object && other.name == entry.name) {
                m_repeatsAName = true;
                return;
            }
        }
    }
    // The texts in file order, a later spelling of a key in the place of an earlier one.
    m_slots.assign(size, -1);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        if (!entry.isText)
            continue;
        for (std::size_t slot = entry.hash & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] < 0) {
                m_slots[slot] = std::int32_t(index);
                break;
            }
            const Entry& other = m_entries[std::size_t(m_slots[slot])];
            if (other.hash == entry.hash && spells(wholeKey(entry), other.object, other.name)) {
                m_slots[slot] = std::int32_t(index);
                break;
            }
        }
    }
}

std::optional<std::string_view> FlatTexts::find(std::string_view key) const {
    if (m_slots.empty())
        return std::nullopt;
    const std::uint64_t hash = hashed(kHashStart, key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
        const Entry& entry = m_entries[std::size_t(m_slots[slot])];
        if (entry.hash == hash && spells(key, entry.object, entry.name))
            return entry.text;
    }
    return std::nullopt;
}

}  // namespace

// The start-up shows a few dozen texts of some thousands: each is turned into a QString as it
// is first asked for and kept.
class Tr::Texts {
public:
    Texts() = default;
    explicit Texts(std::unique_ptr<FlatTexts> flat) : m_flat(std::move(flat)) {}
    explicit Texts(boost::json::value document) : m_document(std::move(document)) {}
    // The texts `read` gives, read when the first of them is asked for.
    explicit Texts(std::function<std::shared_ptr<Texts>()> read) : m_read(std::move(read)) {}

    std::optional<QString> find(const QString& key) {
        if (m_read)
            m_deferred = std::exchange(m_read, {})();
        if (m_deferred)
            return m_deferred->find(key);
        if (const auto known = m_found.constFind(key); known != m_found.constEnd())
            return *known;
        const QByteArray name = key.toUtf8();
        const std::string_view wanted(name.constData(), size_t(name.size()));
        std::optional<std::string_view> text;
        if (m_flat) {
            text = m_flat->find(wanted);
        } else if (const boost::json::object* root = m_document.if_object()) {
            if (const boost::json::string* found = lookUp(*root, wanted))
                text = std::string_view(found->data(), found->size());
        }
        if (!text)
            return std::nullopt;
        const QString value = QString::fromUtf8(text->data(), qsizetype(text->size()));
        m_found.insert(key, value);
        return value;
    }

private:
    std::function<std::shared_ptr<Texts>()> m_read;
    std::shared_ptr<Texts> m_deferred;
    std::unique_ptr<FlatTexts> m_flat;
    boost::json::value m_document;
    QHash<QString, QString> m_found;
};

QStringList Tr::supportedLanguages() {
    return {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
}

QString Tr::defaultDirectory() {
    return QStringLiteral(":/translations");
}

Tr::Tr(QSettings& preferences, const QString& deviceLocale, const QString& directory, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_directory(directory) {
    m_language = supportedLanguageOf(m_preferences.value(QLatin1String(kLocaleKey)).toString())
                     .value_or(supportedLanguageOf(deviceLocale).value_or(QLatin1String(kFallbackLanguage)));
    // Read and parsed on a thread of its own while the start goes on (the window, the first
    // page's parts); the first text asked for waits for it. The file's name is fixed by now,
    // and the last holder of the reading waits for it to end, so it outlives nothing it uses.
    std::shared_future<std::shared_ptr<Texts>> reading =
        std::async(std::launch::async, [this, language = m_language] { return load(language); }).share();
    m_texts = std::make_shared<Texts>([reading] { return reading.get(); });
    // Read when a text is first missing: every shipped language holds every key, so a start in
    // another language reads one file.
    m_fallback = m_language == QLatin1String(kFallbackLanguage)
                     ? m_texts
                     : std::make_shared<Texts>([this] { return load(QLatin1String(kFallbackLanguage)); });
}

Tr::~Tr() = default;

bool Tr::setLanguage(const QString& language) {
    if (!supportedLanguages().contains(language))
        return false;
    if (language == m_language)
        return true;
    m_language = language;
    m_texts = load(language);
    m_preferences.setValue(QLatin1String(kLocaleKey), language);
    Q_EMIT languageChanged(language);
    return true;
}

QString Tr::text(const QString& key) const {
    if (std::optional<QString> found = m_texts->find(key))
        return *std::move(found);
    if (std::optional<QString> found = m_fallback->find(key))
        return *std::move(found);
    return key;
}

std::optional<QString> Tr::supportedLanguageOf(const QString& locale) {
    if (locale.isEmpty())
        return std::nullopt;
    // "ru_RU" and "ru-RU" alike: the code before the first separator.
    const QString code = locale.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    for (const QString& language : supportedLanguages()) {
        if (language == code)
            return language;
    }
    return std::nullopt;
}

std::shared_ptr<Tr::Texts> Tr::load(const QString& language) const {
    QFile file(m_directory + u'/' + language + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli ochilmadi:" << file.fileName();
        return std::make_shared<Texts>();
    }
    // A compiled-in file stored as it is is read where it lies, not copied.
    const QResource resource(file.fileName());
    const QByteArray bytes =
        resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))
            : file.readAll();
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    boost::json::basic_parser<FlatTexts> parser(boost::json::parse_options{}, bytes);
    boost::system::error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli o'qilmadi:" << file.fileName()
                                  << QString::fromStdString("malformed JSON: " + error.message());
        return std::make_shared<Texts>();
    }
    FlatTexts& flat = parser.handler();
    if (!flat.rootIsObject()) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli obyekt emas:" << file.fileName();
        return std::make_shared<Texts>();
    }
    flat.finish();
    if (flat.repeatsAName())
        return std::make_shared<Texts>(toolkit::json::parse(text));
    return std::make_shared<Texts>(std::make_unique<FlatTexts>(std::move(flat)));
}

}  // namespace kavsar
