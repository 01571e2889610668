#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace kavsar {

class Tr;

// Qt's own texts (standard buttons, the calendar, file dialogs) and the default locale (month
// and day names, dates) in the interface language, switched with it at once. Qt's translation
// of a language is read from Qt's translations folder; where the system has none (Debian
// ships no Uzbek one), the standard buttons take their texts from our translation files and
// the rest of Qt's texts stay in Qt's English.
class QtLanguage : public QObject {
    Q_OBJECT

public:
    // `tr` must outlive this object; the language is applied at once.
    explicit QtLanguage(const Tr& tr, const QString& qtTranslations = defaultDirectory(), QObject* parent = nullptr);
    ~QtLanguage() override;

    static QString defaultDirectory();

    // Whether Qt's own translation of the current language was found.
    bool hasQtTranslation() const { return m_hasQtTranslation; }

private:
    void apply(const QString& language);

    const Tr& m_tr;
    QString m_directory;
    std::unique_ptr<QTranslator> m_translator;
    // The kit's own texts, in every language.
    std::unique_ptr<QTranslator> m_kitTexts;
    bool m_hasQtTranslation = false;
};

}  // namespace kavsar
