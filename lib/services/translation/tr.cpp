#include "services/translation/tr.h"

#include "toolkit/json/json.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QSettings>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTr, "kavsar.translation")

void flatten(const boost::json::object& object, const QString& prefix, QHash<QString, QString>& texts) {
    for (const auto& entry : object) {
        const QString key = prefix + toolkit::json::toQString(entry.key());
        if (entry.value().is_object())
            flatten(entry.value().get_object(), key + u'.', texts);
        else if (entry.value().is_string())
            texts.insert(key, toolkit::json::toQString(entry.value().get_string()));
    }
}

}  // namespace

QStringList Tr::supportedLanguages() {
    return {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
}

QString Tr::defaultDirectory() {
    return QStringLiteral(":/translations");
}

Tr::Tr(QSettings& preferences, const QString& deviceLocale, const QString& directory, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_directory(directory) {
    m_language = supportedLanguageOf(m_preferences.value(QLatin1String(kLocaleKey)).toString())
                     .value_or(supportedLanguageOf(deviceLocale).value_or(QLatin1String(kFallbackLanguage)));
    m_fallback = load(QLatin1String(kFallbackLanguage));
    m_texts = m_language == QLatin1String(kFallbackLanguage) ? m_fallback : load(m_language);
}

bool Tr::setLanguage(const QString& language) {
    if (!supportedLanguages().contains(language))
        return false;
    if (language == m_language)
        return true;
    m_language = language;
    m_texts = load(language);
    m_preferences.setValue(QLatin1String(kLocaleKey), language);
    Q_EMIT languageChanged(language);
    return true;
}

QString Tr::text(const QString& key) const {
    if (const auto found = m_texts.constFind(key); found != m_texts.constEnd())
        return *found;
    if (const auto found = m_fallback.constFind(key); found != m_fallback.constEnd())
        return *found;
    return key;
}

std::optional<QString> Tr::supportedLanguageOf(const QString& locale) {
    if (locale.isEmpty())
        return std::nullopt;
    // "ru_RU" and "ru-RU" alike: the code before the first separator.
    const QString code = locale.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    for (const QString& language : supportedLanguages()) {
        if (language == code)
            return language;
    }
    return std::nullopt;
}

Tr::Texts Tr::load(const QString& language) const {
    Texts texts;
    QFile file(m_directory + u'/' + language + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli ochilmadi:" << file.fileName();
        return texts;
    }
    try {
        const boost::json::value document = toolkit::json::parse(file.readAll());
        if (document.is_object())
            flatten(document.get_object(), QString(), texts);
        else
            qCWarning(lcTr).noquote() << "❌ Tarjima fayli obyekt emas:" << file.fileName();
    } catch (const toolkit::json::JsonParseError& error) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli o'qilmadi:" << file.fileName() << error.what();
    }
    return texts;
}

}  // namespace kavsar
