#include "shell/menus/card_visibility/home_menu_visibility.h"

#include "core/api_client/api_client.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHomeVisibility, "kavsar.home.visibility")

namespace kavsar {

namespace {

// A stored value that is not a list of texts is read like an absent one: the defaults.
std::optional<QSet<QString>> readHiddenKeys(const QString& stored) {
    try {
        const boost::json::value value = toolkit::json::parse(stored.toUtf8());
        if (!value.is_array())
            return std::nullopt;
        QSet<QString> keys;
        for (const boost::json::value& item : value.as_array()) {
            if (!item.is_string())
                return std::nullopt;
            keys.insert(toolkit::json::toQString(item.as_string()));
        }
        return keys;
    } catch (const std::exception& error) {
        qCWarning(lcHomeVisibility) << "Hidden cards unreadable:" << error.what();
        return std::nullopt;
    }
}

QStringList sorted(const QSet<QString>& keys) {
    QStringList list(keys.begin(), keys.end());
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

QString menuVisibilityKey(const MenuCategory& entry) {
    const QString route = entry.route.trimmed();
    if (!route.isEmpty())
        return QStringLiteral("route:") + route;
    const QString picture = entry.imagePath.trimmed();
    if (!picture.isEmpty())
        return QStringLiteral("asset:") + picture;
    if (entry.icon.isEmpty())
        return QStringLiteral("title:") + entry.title.trimmed().toLower();
    return QStringLiteral("icon:") + entry.icon;
}

QString homeMenuHiddenCardsKey(const QString& scope) {
    return QStringLiteral("home_menu_hidden_cards_") + (scope.isEmpty() ? QStringLiteral("default") : scope);
}

QStringList defaultHiddenMenuKeys() {
    return {QStringLiteral("route:/analytics"), QStringLiteral("route:/managment-home"),
            QStringLiteral("route:/workflow_config_screen")};
}

HomeMenuVisibilityController& HomeMenuVisibilityController::instance() {
    static HomeMenuVisibilityController* controller =
        new HomeMenuVisibilityController(PersistentStorage(ApiClient::preferences()));
    return *controller;
}

HomeMenuVisibilityController::HomeMenuVisibilityController(PersistentStorage storage, QObject* parent)
    : QObject(parent), m_storage(std::move(storage)) {}

QCoro::Task<void> HomeMenuVisibilityController::initialize(QString userId) {
    if (m_initialized && m_scope == userId)
        co_return;
    m_scope = userId;
    const quint64 generation = ++m_loadGeneration;
    QPointer<HomeMenuVisibilityController> self(this);
    std::optional<QString> stored;
    try {
        const QString storeKey = homeMenuHiddenCardsKey(userId);
        stored = co_await m_storage.read(storeKey);
    } catch (const std::exception& error) {
        qCWarning(lcHomeVisibility) << "Hidden cards not read:" << error.what();
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    const std::optional<QSet<QString>> keys = stored ? readHiddenKeys(*stored) : std::nullopt;
    if (keys) {
        m_hidden = *keys;
    } else {
        const QStringList defaults = defaultHiddenMenuKeys();
        m_hidden = QSet<QString>(defaults.begin(), defaults.end());
    }
    m_initialized = true;
    Q_EMIT changed();
}

bool HomeMenuVisibilityController::isVisible(const MenuCategory& entry) const {
    return !m_hidden.contains(menuVisibilityKey(entry));
}

QCoro::Task<void> HomeMenuVisibilityController::setVisible(MenuCategory entry, bool visible) {
    const QString key = menuVisibilityKey(entry);
    if (visible)
        m_hidden.remove(key);
    else
        m_hidden.insert(key);
    Q_EMIT changed();
    boost::json::array list;
    for (const QString& hidden : sorted(m_hidden))
        list.push_back(boost::json::value(toolkit::json::toJsonString(hidden)));
    const QString text = QString::fromUtf8(toolkit::json::toBytes(list));
    try {
        const QString storeKey = homeMenuHiddenCardsKey(m_scope.value_or(QString()));
        co_await m_storage.write(storeKey, text);
    } catch (const std::exception& error) {
        qCWarning(lcHomeVisibility) << "Hidden cards not stored:" << error.what();
    }
}

QStringList HomeMenuVisibilityController::hiddenKeys() const {
    return sorted(m_hidden);
}

}  // namespace kavsar
