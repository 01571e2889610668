#include "support/http/recorded_settings.h"

#include <QDataStream>

namespace kavsar::testing {

namespace {

QSettings::SettingsMap& lastWritten() {
    static QSettings::SettingsMap map;
    return map;
}

bool readStore(QIODevice& device, QSettings::SettingsMap& map) {
    QDataStream in(&device);
    in >> map;
    lastWritten() = map;
    return in.status() == QDataStream::Ok;
}

bool writeStore(QIODevice& device, const QSettings::SettingsMap& map) {
    const QSettings::SettingsMap& before = lastWritten();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            writtenKeys().append(it.key());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!map.contains(it.key()))
            writtenKeys().append(QStringLiteral("-") + it.key());
    }
    lastWritten() = map;
    QDataStream out(&device);
    out << map;
    return out.status() == QDataStream::Ok;
}

}  // namespace

QStringList& writtenKeys() {
    static QStringList keys;
    return keys;
}

std::shared_ptr<QSettings> openRecordedSettings(const QString& fileName) {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("rec"), readStore, writeStore);
    return std::make_shared<QSettings>(fileName, format);
}

}  // namespace kavsar::testing
