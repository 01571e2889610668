#include "shell/root/qt_language.h"

#include "core/translation/language_locale.h"
#include "core/translation/tr.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <QWidget>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcQtLanguage, "kavsar.translation.qt")

// The standard buttons' texts as Qt asks for them, and our keys for them.
struct StandardButtonText {
    const char* source;
    const char* key;
};

constexpr StandardButtonText kStandardButtonTexts[] = {
    {"OK", "qt_buttons.ok"},       {"Cancel", "qt_buttons.cancel"}, {"Save", "qt_buttons.save"},
    {"Open", "qt_buttons.open"},   {"Close", "qt_buttons.close"},   {"Apply", "qt_buttons.apply"},
    {"Reset", "qt_buttons.reset"}, {"Help", "qt_buttons.help"},     {"Discard", "qt_buttons.discard"},
    {"&Yes", "qt_buttons.yes"},    {"&No", "qt_buttons.no"},        {"Abort", "qt_buttons.abort"},
    {"Retry", "qt_buttons.retry"}, {"Ignore", "qt_buttons.ignore"},
};

// Stands in for Qt's translation of a language the system has none of: its standard buttons.
QString standardButtonText(const Tr& tr, const char* context, const char* sourceText) {
    if (qstrcmp(context, "QPlatformTheme") != 0)
        return {};
    for (const StandardButtonText& text : kStandardButtonTexts) {
        if (qstrcmp(sourceText, text.source) == 0)
            return tr.text(QLatin1String(text.key));
    }
    return {};
}

// The kit's own texts that it asks the application's translators for.
QString kitText(const Tr& tr, const char* context, const char* sourceText) {
    if ((qstrcmp(context, "AppDialog") == 0 || qstrcmp(context, "YouTubeDialogButton") == 0) &&
        qstrcmp(sourceText, "Yopish") == 0)
        return tr.text(QStringLiteral("dialog_close"));
    if (qstrcmp(context, "YouTubeDialogButton") == 0 &&
        (qstrcmp(sourceText, "Video URL noto'g'ri") == 0 || qstrcmp(sourceText, "YouTube videoni ochish") == 0))
        return tr.text(QString::fromUtf8(sourceText));
    if (qstrcmp(context, "DateRangeDialog") == 0 && qstrcmp(sourceText, "Davrni tanlang") == 0)
        return tr.text(QString::fromUtf8(sourceText));
    if (qstrcmp(context, "AppToast") == 0 && qstrcmp(sourceText, "Success") == 0)
        return tr.text(QStringLiteral("toast.success"));
    if (qstrcmp(context, "AppToast") == 0 && qstrcmp(sourceText, "Error") == 0)
        return tr.text(QStringLiteral("toast.error"));
    return {};
}

// A translator that answers from our texts, by `lookUp`: an empty text for what it has none of.
class OwnTextTranslator : public QTranslator {
public:
    using LookUp = QString (*)(const Tr& tr, const char* context, const char* sourceText);

    OwnTextTranslator(const Tr& tr, LookUp lookUp) : m_tr(tr), m_lookUp(lookUp) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !sourceText)
            return {};
        return m_lookUp(m_tr, context, sourceText);
    }

private:
    const Tr& m_tr;
    LookUp m_lookUp;
};

}  // namespace

QtLanguage::QtLanguage(const Tr& tr, const QString& qtTranslations, QObject* parent)
    : QObject(parent), m_tr(tr), m_directory(qtTranslations) {
    connect(&tr, &Tr::languageChanged, this, &QtLanguage::apply);
    apply(tr.language());
}

QtLanguage::~QtLanguage() {
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_kitTexts)
        QCoreApplication::removeTranslator(m_kitTexts.get());
}

QString QtLanguage::defaultDirectory() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtLanguage::apply(const QString& language) {
    QLocale::setDefault(languageLocale(language));
    // A window takes the default locale when it is made; open ones are told of the new one,
    // which reaches their children (a calendar renames its months on it).
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->testAttribute(Qt::WA_SetLocale))
                window->unsetLocale();
        }
    }

    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    auto qtTexts = std::make_unique<QTranslator>();
    m_hasQtTranslation = qtTexts->load(QStringLiteral("qtbase_") + language, m_directory);
    if (m_hasQtTranslation) {
        m_translator = std::move(qtTexts);
    } else {
        qCDebug(lcQtLanguage).noquote() << "No Qt translation for" << language << "in" << m_directory
                                        << "- standard buttons from our own texts";
        m_translator = std::make_unique<OwnTextTranslator>(m_tr, standardButtonText);
    }
    // Installing sends every widget a language change, so open dialogs rename their buttons.
    QCoreApplication::installTranslator(m_translator.get());
    if (m_kitTexts)
        QCoreApplication::removeTranslator(m_kitTexts.get());
    else
        m_kitTexts = std::make_unique<OwnTextTranslator>(m_tr, kitText);
    QCoreApplication::installTranslator(m_kitTexts.get());
}

}  // namespace kavsar
