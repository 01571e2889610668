#pragma once

#include "toolkit/protect/protect.h"

#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// Where state containers keep their state across runs: one JSON object per container type
// in one file (by default in the user's Documents folder). Values that are secrets are
// protected by the container with protector() before they get here.
class PersistedStateStore {
public:
    PersistedStateStore(QString filePath, toolkit::protect::DataProtector protector);

    // The process-wide store that start-up opens before any page exists.
    static void init(QString filePath, toolkit::protect::DataProtector protector);
    // Throws std::logic_error before init.
    static PersistedStateStore& instance();
    // The user's Documents folder + "/kavsar/persisted_state.json".
    static QString defaultFilePath();

    // The entry of `key`, none when absent. Throws StorageException when the file cannot be
    // read or does not hold a JSON object.
    std::optional<boost::json::value> read(const QString& key) const;
    // Replaces the entry and writes the file at once (whole or not at all); an entry equal to
    // the stored one leaves the file as it is. Throws
    // StorageException when it cannot be written; a file that could not be read is replaced.
    void write(const QString& key, boost::json::value value);

    const toolkit::protect::DataProtector& protector() const { return m_protector; }
    const QString& filePath() const { return m_filePath; }

private:
    boost::json::object load() const;

    QString m_filePath;
    toolkit::protect::DataProtector m_protector;
};

}  // namespace kavsar
