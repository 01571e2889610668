#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace kavsar {

// The interface language and the texts behind translation keys. Keys are snake_case words
// grouped with dots ("menu_visibility.title"); the files hold them either flat or as nested
// objects. A key missing from the current language is taken from "en", and a key missing
// there too is shown as itself, so a gap in a file never leaves an empty label.
class Tr : public QObject {
    Q_OBJECT

public:
    // The preference under which the chosen language is kept.
    static constexpr const char* kLocaleKey = "locale";
    static constexpr const char* kFallbackLanguage = "en";
    // The languages of the interface, in the order they are offered.
    static QStringList supportedLanguages();
    // The compiled-in translation files.
    static QString defaultDirectory();

    // Starts with the saved language, else the first supported language with the device's
    // language code ("ru_RU" -> "ru"), else "en". `preferences` must outlive the service.
    Tr(QSettings& preferences, const QString& deviceLocale, const QString& directory = defaultDirectory(),
       QObject* parent = nullptr);
    ~Tr() override;

    QString language() const { return m_language; }

    // Switches the language and saves it; false, and nothing changes, for an unsupported one.
    bool setLanguage(const QString& language);

    // The text of `key` in the current language (see the class comment for the fallbacks).
    QString text(const QString& key) const;

Q_SIGNALS:
    void languageChanged(const QString& language);

private:
    // A language's file, read; its texts are looked up in it as they are asked for.
    class Texts;

    static std::optional<QString> supportedLanguageOf(const QString& locale);
    std::shared_ptr<Texts> load(const QString& language) const;

    QSettings& m_preferences;
    QString m_directory;
    QString m_language;
    std::shared_ptr<Texts> m_texts;
    std::shared_ptr<Texts> m_fallback;
};

}  // namespace kavsar
