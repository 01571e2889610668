#pragma once

// A preferences store (QSettings in a format of its own) that records which keys each
// write changed, in order, so tests can check the order in which a flow stores values.
// PersistentStorage syncs after every write, so each sync carries one write's keys.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace kavsar::testing {

// Opens the store in `fileName`; every key written from then on is appended to
// writtenKeys() ("-" + key for a removal).
std::shared_ptr<QSettings> openRecordedSettings(const QString& fileName);
QStringList& writtenKeys();

}  // namespace kavsar::testing
