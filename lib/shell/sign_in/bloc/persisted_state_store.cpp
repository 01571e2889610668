#include "shell/sign_in/bloc/persisted_state_store.h"

#include "core/storage/storage_exception.h"
#include "toolkit/json/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>
#include <stdexcept>

namespace kavsar {

namespace {

std::unique_ptr<PersistedStateStore>& processStore() {
    static std::unique_ptr<PersistedStateStore> store;
    return store;
}

}  // namespace

PersistedStateStore::PersistedStateStore(QString filePath, toolkit::protect::DataProtector protector)
    : m_filePath(std::move(filePath)), m_protector(std::move(protector)) {}

void PersistedStateStore::init(QString filePath, toolkit::protect::DataProtector protector) {
    processStore() = std::make_unique<PersistedStateStore>(std::move(filePath), std::move(protector));
}

PersistedStateStore& PersistedStateStore::instance() {
    if (!processStore()) {
        throw std::logic_error("PersistedStateStore::init has not been called");
    }
    return *processStore();
}

QString PersistedStateStore::defaultFilePath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents + QStringLiteral("/kavsar/persisted_state.json");
}

boost::json::object PersistedStateStore::load() const {
    QFile file(m_filePath);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw StorageException("cannot read " + m_filePath.toStdString() + ": " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty()) {
        return {};
    }
    try {
        boost::json::value document = toolkit::json::parse(bytes);
        if (boost::json::object* object = document.if_object()) {
            return std::move(*object);
        }
    } catch (const toolkit::json::JsonParseError&) {
    }
    throw StorageException("the persisted state in " + m_filePath.toStdString() + " is not a JSON object");
}

std::optional<boost::json::value> PersistedStateStore::read(const QString& key) const {
    const boost::json::object entries = load();
    const auto found = entries.find(toolkit::json::toJsonString(key));
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->value();
}

void PersistedStateStore::write(const QString& key, boost::json::value value) {
    boost::json::object entries;
    try {
        entries = load();
    } catch (const StorageException&) {
        // A damaged file would otherwise block every later write: it starts over.
    }
    const boost::json::string name = toolkit::json::toJsonString(key);
    // Writing commits to the disk, which can take tens of milliseconds: the same entry again
    // (each start restores the form and keeps it as it was) is not written.
    if (const auto found = entries.find(name); found != entries.end() && found->value() == value)
        return;
    entries.insert_or_assign(name, std::move(value));
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        throw StorageException("cannot write " + m_filePath.toStdString() + ": " + file.errorString().toStdString());
    }
    file.write(toolkit::json::toBytes(entries));
    if (!file.commit()) {
        throw StorageException("cannot write " + m_filePath.toStdString() + ": " + file.errorString().toStdString());
    }
}

}  // namespace kavsar
