#include "core/storage/session_drafts.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcSessionDrafts, "kavsar.session_drafts")

}  // namespace

SessionDrafts::SessionDrafts(PersistentStorage& preferences, UserStorage& users)
    : m_preferences(preferences), m_users(users) {}

void SessionDrafts::watch(QObject* owner, QString draftKey, Capture capture) {
    m_sources.removeIf([](const Source& source) { return source.owner.isNull(); });
    m_sources.append({owner, std::move(draftKey), std::move(capture)});
}

void SessionDrafts::giveBackWith(QString draftKey, std::function<void(const QString& text)> giveBack) {
    m_giveBacks.insert(std::move(draftKey), std::move(giveBack));
}

QString SessionDrafts::slotKey(const QString& userId) {
    // Hex keeps any id a single key of the store, whatever characters it holds.
    return QStringLiteral("session_drafts/") + QString::fromLatin1(userId.toUtf8().toHex());
}

QCoro::Task<void> SessionDrafts::keepOpenWork() {
    boost::json::object drafts;
    for (const Source& source : std::as_const(m_sources)) {
        if (!source.owner)
            continue;
        if (const std::optional<QString> text = source.capture())
            drafts[source.draftKey.toStdString()] = toolkit::json::toJsonString(*text);
    }
    if (drafts.empty())
        co_return;
    PersistentStorage& preferences = m_preferences;
    QCoro::Task<QString> reading = m_users.fetchUserId();
    const QString userId = co_await reading;
    if (userId.isEmpty()) {
        qCWarning(lcSessionDrafts) << "the session ended without a user; its open work is not kept";
        co_return;
    }
    // A slot kept earlier and not yet given back keeps the drafts this session has none of.
    const QString key = slotKey(userId);
    QCoro::Task<std::optional<QString>> earlierRead = preferences.read(key);
    const std::optional<QString> earlier = co_await earlierRead;
    if (earlier) {
        try {
            const boost::json::value kept = toolkit::json::parse(earlier->toUtf8());
            if (const boost::json::object* object = kept.if_object()) {
                for (const auto& entry : *object) {
                    if (!drafts.contains(entry.key()))
                        drafts[entry.key()] = entry.value();
                }
            }
        } catch (const std::exception& error) {
            qCWarning(lcSessionDrafts) << "unreadable kept drafts replaced:" << error.what();
        }
    }
    QCoro::Task<void> writing =
        preferences.write(key, QString::fromUtf8(toolkit::json::toBytes(boost::json::value(std::move(drafts)))));
    co_await writing;
}

QCoro::Task<QStringList> SessionDrafts::restoreForSignedInUser() {
    PersistentStorage& preferences = m_preferences;
    QCoro::Task<QString> reading = m_users.fetchUserId();
    const QString userId = co_await reading;
    QStringList restored;
    if (userId.isEmpty())
        co_return restored;
    const QString key = slotKey(userId);
    QCoro::Task<std::optional<QString>> slotRead = preferences.read(key);
    const std::optional<QString> slot = co_await slotRead;
    if (!slot)
        co_return restored;
    try {
        const boost::json::value kept = toolkit::json::parse(slot->toUtf8());
        const boost::json::object* object = kept.if_object();
        if (!object)
            throw toolkit::json::JsonTypeError("session drafts", "object", toolkit::json::kindName(kept));
        for (const auto& entry : *object) {
            const boost::json::string* text = entry.value().if_string();
            if (!text)
                continue;
            const QString draftKey = toolkit::json::toQString(entry.key());
            if (const auto giveBack = m_giveBacks.constFind(draftKey); giveBack != m_giveBacks.constEnd()) {
                (*giveBack)(toolkit::json::toQString(*text));
            } else {
                QCoro::Task<void> writing = preferences.write(draftKey, toolkit::json::toQString(*text));
                co_await writing;
            }
            restored.append(draftKey);
        }
    } catch (const std::exception& error) {
        qCWarning(lcSessionDrafts) << "unreadable kept drafts removed:" << error.what();
    }
    QCoro::Task<void> removal = preferences.remove(key);
    co_await removal;
    co_return restored;
}

QCoro::Task<std::optional<QString>> SessionDrafts::takeDraft(QString draftKey) {
    PersistentStorage& preferences = m_preferences;
    QCoro::Task<std::optional<QString>> reading = preferences.read(draftKey);
    const std::optional<QString> draft = co_await reading;
    if (!draft)
        co_return std::nullopt;
    QCoro::Task<void> removal = preferences.remove(draftKey);
    co_await removal;
    co_return QString(*draft);
}

}  // namespace kavsar
