#include "core/translation/tr.h"

#include "toolkit/json/json.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QSettings>

#include <string_view>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTr, "kavsar.translation")

// The text of `key` in `object`. A key names a text by the names of the entries on its way
// joined with "." ("menu.title" is {"menu.title": ...} as well as {"menu": {"title": ...}}), and
// when several ways spell the same key, the last of them in the file counts.
const boost::json::string* lookUp(const boost::json::object& object, std::string_view key) {
    const boost::json::string* found = nullptr;
    std::ptrdiff_t foundAt = -1;
    for (std::size_t dot = key.find('.');; dot = key.find('.', dot + 1)) {
        const std::string_view name = key.substr(0, dot);
        if (const auto entry = object.find(name); entry != object.end()) {
            const boost::json::string* text = nullptr;
            if (dot == std::string_view::npos && entry->value().is_string())
                text = &entry->value().get_string();
            else if (dot != std::string_view::npos && entry->value().is_object())
                text = lookUp(entry->value().get_object(), key.substr(dot + 1));
            if (text && entry - object.begin() > foundAt) {
                found = text;
                foundAt = entry - object.begin();
            }
        }
        if (dot == std::string_view::npos)
            return found;
    }
}

}  // namespace

// The start-up shows a few dozen texts of about 1,500: each is looked up as it is first asked
// for and kept, rather than the whole file turned into texts as it is read.
class Tr::Texts {
public:
    explicit Texts(boost::json::value document) : m_document(std::move(document)) {}

    std::optional<QString> find(const QString& key) {
        if (const auto known = m_found.constFind(key); known != m_found.constEnd())
            return *known;
        const boost::json::object* root = m_document.if_object();
        if (!root)
            return std::nullopt;
        const QByteArray name = key.toUtf8();
        const boost::json::string* text = lookUp(*root, std::string_view(name.constData(), size_t(name.size())));
        if (!text)
            return std::nullopt;
        const QString value = toolkit::json::toQString(*text);
        m_found.insert(key, value);
        return value;
    }

private:
    boost::json::value m_document;
    QHash<QString, QString> m_found;
};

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

Tr::~Tr() = default;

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
    if (std::optional<QString> found = m_texts->find(key))
        return *std::move(found);
    if (std::optional<QString> found = m_fallback->find(key))
        return *std::move(found);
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

std::shared_ptr<Tr::Texts> Tr::load(const QString& language) const {
    QFile file(m_directory + u'/' + language + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli ochilmadi:" << file.fileName();
        return std::make_shared<Texts>(boost::json::value());
    }
    try {
        boost::json::value document = toolkit::json::parse(file.readAll());
        if (!document.is_object())
            qCWarning(lcTr).noquote() << "❌ Tarjima fayli obyekt emas:" << file.fileName();
        return std::make_shared<Texts>(std::move(document));
    } catch (const toolkit::json::JsonParseError& error) {
        qCWarning(lcTr).noquote() << "❌ Tarjima fayli o'qilmadi:" << file.fileName() << error.what();
    }
    return std::make_shared<Texts>(boost::json::value());
}

}  // namespace kavsar
