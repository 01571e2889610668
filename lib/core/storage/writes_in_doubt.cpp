#include "core/storage/writes_in_doubt.h"

#include "toolkit/json/json.h"

#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QSettings>

#include <boost/json.hpp>

#include <algorithm>
#include <limits>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcDoubts, "kavsar.writes_in_doubt")

struct Entry {
    QString text;
    qint64 at = 0;
};

QString digest(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

boost::json::array entriesJson(const QList<Entry>& entries) {
    boost::json::array rows;
    for (const Entry& entry : entries)
        rows.push_back(boost::json::object{{"t", toolkit::json::toJsonString(entry.text)}, {"at", entry.at}});
    return rows;
}

QList<Entry> entriesOf(const boost::json::object& book, const char* name) {
    QList<Entry> entries;
    const boost::json::value* rows = book.if_contains(name);
    if (!rows || !rows->is_array())
        return entries;
    for (const boost::json::value& row : rows->get_array()) {
        const boost::json::object* item = row.if_object();
        const boost::json::value* text = item ? item->if_contains("t") : nullptr;
        const boost::json::value* at = item ? item->if_contains("at") : nullptr;
        if (text && text->is_string() && at && at->is_int64())
            entries.append({toolkit::json::toQString(text->get_string()), at->get_int64()});
    }
    return entries;
}

qsizetype countSince(const QList<Entry>& entries, const QString& text, qint64 from) {
    return std::count_if(entries.begin(), entries.end(),
                         [&](const Entry& entry) { return entry.text == text && entry.at >= from; });
}

}  // namespace

struct WritesInDoubt::Book {
    QList<Entry> doubts;
    // Digests of keys of like writes the server holds.
    QList<Entry> known;
    // Record ids the server holds of this client's writes.
    QList<Entry> ids;
};

struct WritesInDoubt::Memory {
    QHash<QString, QString> texts;
};

WritesInDoubt::WritesInDoubt(std::shared_ptr<QSettings> store, const QString& server)
    : m_store(std::move(store)), m_server(QString::fromLatin1(server.toUtf8().toHex())) {
    if (!m_store)
        m_memory = std::make_unique<Memory>();
}

QString WritesInDoubt::storeKey(const QString& kind) const {
    return QStringLiteral("writes_in_doubt/") + m_server + u'/' + kind;
}

WritesInDoubt::~WritesInDoubt() = default;

WritesInDoubt::Book WritesInDoubt::read(const QString& kind) const {
    const QString text = m_store ? m_store->value(storeKey(kind)).toString() : m_memory->texts.value(kind);
    Book book;
    if (text.isEmpty())
        return book;
    try {
        const boost::json::value stored = toolkit::json::parse(text.toUtf8());
        if (const boost::json::object* object = stored.if_object()) {
            book.doubts = entriesOf(*object, "doubts");
            book.known = entriesOf(*object, "known");
            book.ids = entriesOf(*object, "ids");
        }
    } catch (const toolkit::json::JsonParseError&) {
        // A damaged entry cannot say what is in doubt; the records are the truth either way.
        qCWarning(lcDoubts) << "the stored writes in doubt of" << kind << "do not read; started afresh";
    }
    return book;
}

void WritesInDoubt::write(const QString& kind, Book book) {
    // Each list is pruned on its own times, which come from one clock: the doubts from the
    // senders' stamps, what is known from the stamps of the writes it tells of.
    const auto newest = [](const QList<Entry>& entries) {
        qint64 at = std::numeric_limits<qint64>::min();
        for (const Entry& entry : entries)
            at = std::max(at, entry.at);
        return at;
    };
    if (!book.doubts.isEmpty()) {
        const qint64 expired = newest(book.doubts) - kDoubtLifetimeMs;
        book.doubts.removeIf([expired](const Entry& entry) { return entry.at < expired; });
    }
    // What is known matters only to a look-up of a doubt sent since, or of one still to come.
    const auto prune = [&book, &newest](QList<Entry>& known) {
        if (known.isEmpty())
            return;
        qint64 from = newest(known);
        for (const Entry& doubt : book.doubts)
            from = std::min(from, doubt.at);
        from = since(from);
        known.removeIf([from](const Entry& entry) { return entry.at < from; });
    };
    prune(book.known);
    prune(book.ids);

    QString text;
    if (!book.doubts.isEmpty() || !book.known.isEmpty() || !book.ids.isEmpty()) {
        const boost::json::object stored{
            {"doubts", entriesJson(book.doubts)}, {"known", entriesJson(book.known)}, {"ids", entriesJson(book.ids)}};
        text = QString::fromStdString(toolkit::json::toText(stored));
    }
    if (!m_store) {
        m_memory->texts.insert(kind, text);
        return;
    }
    if (text.isEmpty())
        m_store->remove(storeKey(kind));
    else
        m_store->setValue(storeKey(kind), text);
    // On disk before the user can do anything more: a crash must not forget a doubt.
    m_store->sync();
    if (m_store->status() != QSettings::NoError)
        qCWarning(lcDoubts) << "the writes in doubt of" << kind << "could not be stored";
}

void WritesInDoubt::addDoubt(const QString& kind, const QString& identity, qint64 sentAtMs) {
    Book book = read(kind);
    book.doubts.append({digest(identity), sentAtMs});
    write(kind, std::move(book));
}

std::optional<qint64> WritesInDoubt::doubtAbout(const QString& kind, const QString& identity) const {
    const QString sought = digest(identity);
    std::optional<qint64> earliest;
    for (const Entry& doubt : read(kind).doubts) {
        if (doubt.text == sought && (!earliest || doubt.at < *earliest))
            earliest = doubt.at;
    }
    return earliest;
}

void WritesInDoubt::settle(const QString& kind, const QString& identity, qint64 sentAtMs) {
    Book book = read(kind);
    const QString settled = digest(identity);
    const auto removed =
        book.doubts.removeIf([&](const Entry& doubt) { return doubt.text == settled && doubt.at == sentAtMs; });
    if (removed > 0)
        write(kind, std::move(book));
}

bool WritesInDoubt::holdsDoubt(const QString& kind) const {
    return !read(kind).doubts.isEmpty();
}

void WritesInDoubt::addKnown(const QString& kind, const QString& key, qint64 sentAtMs) {
    Book book = read(kind);
    book.known.append({digest(key), sentAtMs});
    write(kind, std::move(book));
}

bool WritesInDoubt::claim(const QString& kind, const QString& key, qint64 sentAtMs, qsizetype held) {
    Book book = read(kind);
    const QString sought = digest(key);
    if (held <= countSince(book.known, sought, since(sentAtMs)))
        return false;
    book.known.append({sought, sentAtMs});
    write(kind, std::move(book));
    return true;
}

void WritesInDoubt::addKnownId(const QString& kind, const QString& id, qint64 atMs) {
    Book book = read(kind);
    book.ids.append({id, atMs});
    write(kind, std::move(book));
}

bool WritesInDoubt::knowsId(const QString& kind, const QString& id) const {
    const QList<Entry> ids = read(kind).ids;
    return std::any_of(ids.begin(), ids.end(), [&id](const Entry& entry) { return entry.text == id; });
}

}  // namespace kavsar
