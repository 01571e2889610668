#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace kavsar {

// The per-user preferences store: text values under keys, kept in an INI file. Every
// failure of the store becomes StorageException. Nothing is cached: each call goes to
// the store, so several PersistentStorage objects over one store see the same keys.
class PersistentStorage {
public:
    explicit PersistentStorage(std::shared_ptr<QSettings> store);

    // The per-user store of this program (an INI file in the user's configuration folder).
    static std::shared_ptr<QSettings> openPreferencesStore();
    // A store kept in `fileName` (INI format).
    static std::shared_ptr<QSettings> openPreferencesStore(const QString& fileName);

    QCoro::Task<std::optional<QString>> read(QString key) const;
    QCoro::Task<void> write(QString key, QString value) const;
    QCoro::Task<void> remove(QString key) const;

    const std::shared_ptr<QSettings>& store() const { return m_store; }

private:
    std::shared_ptr<QSettings> m_store;
};

}  // namespace kavsar
