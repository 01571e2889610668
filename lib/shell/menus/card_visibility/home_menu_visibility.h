#pragma once

#include "core/storage/persistent_storage.h"
#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// The key under which the home page remembers an entry as hidden: its route, else its
// picture, else its title (for an entry without an icon), else its icon.
QString menuVisibilityKey(const MenuCategory& entry);

// The preference that holds a user's hidden cards; an empty scope shares "default".
QString homeMenuHiddenCardsKey(const QString& scope);

// Hidden until the user decides otherwise (sorted).
QStringList defaultHiddenMenuKeys();

// Which top-level menu entries the home grid shows, per user, kept on this computer as
// the sorted list of hidden keys. Listeners hear every load and every change.
class HomeMenuVisibilityController : public QObject {
    Q_OBJECT

public:
    // The process-wide controller over the preferences store that ApiClient::init opened;
    // made on first use and kept for the whole run (a sign-out does not clear it: the next
    // user's load replaces it).
    static HomeMenuVisibilityController& instance();

    explicit HomeMenuVisibilityController(PersistentStorage storage, QObject* parent = nullptr);

    // Loads the choice of `userId`; nothing happens when it is the one already loaded.
    QCoro::Task<void> initialize(QString userId);
    bool isVisible(const MenuCategory& entry) const;
    // Applies at once (listeners first), then stores the hidden keys.
    QCoro::Task<void> setVisible(MenuCategory entry, bool visible);

    QStringList hiddenKeys() const;
    bool isInitialized() const { return m_initialized; }
    std::optional<QString> scope() const { return m_scope; }

Q_SIGNALS:
    void changed();

private:
    PersistentStorage m_storage;
    std::optional<QString> m_scope;
    QSet<QString> m_hidden;
    bool m_initialized = false;
    // A load for one user must not land after a newer load for another.
    quint64 m_loadGeneration = 0;
};

}  // namespace kavsar
