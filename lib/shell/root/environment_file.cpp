#include "shell/root/environment_file.h"

#include <QFile>
#include <QStandardPaths>

namespace kavsar {

namespace {

QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

std::optional<QString> keyInFile(const QByteArray& content) {
    std::optional<QString> key;
    for (const QString& rawLine : QString::fromUtf8(content).split(u'\n')) {
        QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(QLatin1String("export "))) {
            line = line.mid(7).trimmed();
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || line.left(equals).trimmed() != QLatin1String(EnvironmentFile::kOpenAiApiKey)) {
            continue;
        }
        const QString value = unquoted(line.mid(equals + 1));
        key = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    }
    return key;
}

EnvironmentFile& processValues() {
    static EnvironmentFile values;
    return values;
}

}  // namespace

QString EnvironmentFile::defaultConfigFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/kavsar.env");
}

EnvironmentFile EnvironmentFile::load(const QProcessEnvironment& environment, const QString& configFile) {
    EnvironmentFile loaded;
    const QString fromEnvironment = environment.value(QLatin1String(kOpenAiApiKey)).trimmed();
    if (!fromEnvironment.isEmpty()) {
        loaded.m_openAiApiKey = fromEnvironment;
        return loaded;
    }
    QFile file(configFile);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.m_problem = QStringLiteral("%1 is not set in the environment, and %2 cannot be read (%3)")
                               .arg(QLatin1String(kOpenAiApiKey), configFile, file.errorString());
        return loaded;
    }
    loaded.m_openAiApiKey = keyInFile(file.readAll());
    if (!loaded.m_openAiApiKey) {
        loaded.m_problem = QStringLiteral("%1 is set neither in the environment nor in %2")
                               .arg(QLatin1String(kOpenAiApiKey), configFile);
    }
    return loaded;
}

const EnvironmentFile& EnvironmentFile::current() {
    return processValues();
}

void EnvironmentFile::setCurrent(EnvironmentFile loaded) {
    processValues() = std::move(loaded);
}

}  // namespace kavsar
