#include "core/storage/persistent_storage.h"

#include "core/storage/storage_exception.h"

#include <QSettings>
#include <QStandardPaths>

namespace kavsar {

namespace {

const char* statusText(QSettings::Status status) {
    switch (status) {
    case QSettings::AccessError:
        return "the preferences file cannot be read or written";
    case QSettings::FormatError:
        return "the preferences file is not in INI format";
    case QSettings::NoError:
        break;
    }
    return "no error";
}

void requireHealthy(const QSettings& store, const QString& key) {
    if (store.status() != QSettings::NoError)
        throw StorageException(QStringLiteral("%1 (key \"%2\", file %3)")
                                   .arg(QLatin1String(statusText(store.status())), key, store.fileName())
                                   .toStdString());
}

}  // namespace

PersistentStorage::PersistentStorage(std::shared_ptr<QSettings> store) : m_store(std::move(store)) {}

std::shared_ptr<QSettings> PersistentStorage::openPreferencesStore() {
    return openPreferencesStore(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                QStringLiteral("/preferences.ini"));
}

std::shared_ptr<QSettings> PersistentStorage::openPreferencesStore(const QString& fileName) {
    return std::make_shared<QSettings>(fileName, QSettings::IniFormat);
}

QCoro::Task<std::optional<QString>> PersistentStorage::read(QString key) const {
    requireHealthy(*m_store, key);
    const QVariant value = m_store->value(key);
    if (!value.isValid())
        co_return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw StorageException(QStringLiteral("the value under \"%1\" is a %2, not a text")
                                   .arg(key, QLatin1String(value.typeName()))
                                   .toStdString());
    co_return value.toString();
}

QCoro::Task<void> PersistentStorage::write(QString key, QString value) const {
    // Each write commits the file to the disk; the value it already holds (a flag written at
    // every start, say) is not written again.
    if (const QVariant stored = m_store->value(key); stored.typeId() == QMetaType::QString && stored.toString() == value) {
        requireHealthy(*m_store, key);
        co_return;
    }
    m_store->setValue(key, value);
    m_store->sync();
    requireHealthy(*m_store, key);
    co_return;
}

QCoro::Task<void> PersistentStorage::remove(QString key) const {
    m_store->remove(key);
    m_store->sync();
    requireHealthy(*m_store, key);
    co_return;
}

}  // namespace kavsar
