#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace kavsar {

// The chat-completion key of the AI features. It never ships inside the program: it is read
// at run time from the user's environment variable OPENAI_API_KEY or, failing that, from the
// line "OPENAI_API_KEY=..." of a configuration file outside the program. The key is never
// logged; without one the AI features say that they are not configured and send nothing.
class EnvironmentFile {
public:
    static constexpr char kOpenAiApiKey[] = "OPENAI_API_KEY";

    // The per-user configuration file: QStandardPaths::AppConfigLocation + "/kavsar.env".
    static QString defaultConfigFile();

    // The environment wins over the file. In the file, blank lines and lines starting with
    // "#" are skipped, "export " before a name is allowed, the value is trimmed and may be
    // quoted; the last line of a name counts. An empty value is no key.
    static EnvironmentFile load(const QProcessEnvironment& environment, const QString& configFile);

    // The values this run started with; none until start-up loaded them.
    static const EnvironmentFile& current();
    static void setCurrent(EnvironmentFile loaded);

    const std::optional<QString>& openAiApiKey() const { return m_openAiApiKey; }
    bool isConfigured() const { return m_openAiApiKey.has_value(); }
    // Why there is no key (empty when there is one); never holds a value of the file.
    const QString& problem() const { return m_problem; }

private:
    std::optional<QString> m_openAiApiKey;
    QString m_problem;
};

}  // namespace kavsar
