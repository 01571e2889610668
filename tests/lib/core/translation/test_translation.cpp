#include "core/translation/language_locale.h"
#include "core/translation/tr.h"
#include "support/main/test_main.h"

#include "toolkit/json/json.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace kavsar;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every entry of a translation file under its dotted key: texts, and the lists of the
// "videos" section.
void collectEntries(const boost::json::object& object, const QString& prefix,
                    QHash<QString, const boost::json::value*>& entries) {
    for (const auto& entry : object) {
        const QString key = prefix + toolkit::json::toQString(entry.key());
        if (entry.value().is_object())
            collectEntries(entry.value().get_object(), key + u'.', entries);
        else
            entries.insert(key, &entry.value());
    }
}

// The placeholders a text carries for the code to fill in ("{count}", "%1").
QSet<QString> placeholdersOf(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral(R"(\{[a-z_]+\}|%[0-9])"));
    QSet<QString> found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
    return found;
}

// The audience video links are not known yet: an empty link means the audience has no video.
bool mayBeEmpty(const QString& key) {
    return key.startsWith(QStringLiteral("videos.")) && key.endsWith(QStringLiteral(".url"));
}

}  // namespace

class TestTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startLanguage_data();
    void startLanguage();
    void resolution_data();
    void resolution();
    void changeSavesAndSignals();
    void unsupportedLanguageIsRefused();
    void unreadableFileFallsBackToEnglish();
    void englishIsReadOnlyWhenATextIsMissing();
    void readAsTheDocumentIs_data();
    void readAsTheDocumentIs();
    void shippedFilesHoldTheSameKeys();
    void shippedTextsAreFoundAsWritten();
    void languageLocale_data();
    void languageLocale();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    QString m_texts;
};

void TestTranslation::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    m_texts = m_dir->filePath(QStringLiteral("translations"));
    QVERIFY(QDir().mkpath(m_texts));
    writeFile(m_texts + "/en.json", R"({"menu": {"title": "Menu", "only_en": "English only"}, "flat.key": "Flat",
        "deep": {"group.inner": {"leaf": "Deep"}}})");
    // The same keys both nested and flat: the later in the file counts.
    writeFile(m_texts + "/ru.json",
              R"({"menu": {"title": "Меню"}, "twice.a": "flat first", "twice": {"a": "nested last"},
        "again": {"b": "nested first"}, "again.b": "flat last"})");
    writeFile(m_texts + "/uz.json", R"({"menu": {"title": "Menyu", "only_en": ""}})");
}

void TestTranslation::startLanguage_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("expected");

    QTest::newRow("saved wins over the device") << "ru"
                                                << "uz_UZ"
                                                << "ru";
    QTest::newRow("device when nothing saved") << ""
                                               << "uz_UZ"
                                               << "uz";
    QTest::newRow("device language code only") << ""
                                               << "ru-KZ"
                                               << "ru";
    QTest::newRow("unsupported device") << ""
                                        << "de_DE"
                                        << "en";
    QTest::newRow("no device language") << ""
                                        << ""
                                        << "en";
    QTest::newRow("C locale") << ""
                              << "C"
                              << "en";
    QTest::newRow("unsupported saved value falls to the device") << "fr"
                                                                 << "ru_RU"
                                                                 << "ru";
    QTest::newRow("saved with a territory") << "uz_UZ"
                                            << "en_US"
                                            << "uz";
    QTest::newRow("device written with a dash") << ""
                                                << "ru-RU"
                                                << "ru";
}

void TestTranslation::startLanguage() {
    QFETCH(QString, saved);
    QFETCH(QString, device);
    if (!saved.isEmpty())
        m_settings->setValue(Tr::kLocaleKey, saved);
    const Tr tr(*m_settings, device, m_texts);
    QTEST(tr.language(), "expected");
    // Starting does not rewrite the preference.
    QCOMPARE(m_settings->value(Tr::kLocaleKey).toString(), saved);
}

void TestTranslation::resolution_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nested key in Russian") << "ru"
                                           << "menu.title" << QString::fromUtf8("Меню");
    QTest::newRow("nested key in Uzbek") << "uz"
                                         << "menu.title"
                                         << "Menyu";
    QTest::newRow("missing in Russian comes from English") << "ru"
                                                           << "menu.only_en"
                                                           << "English only";
    QTest::newRow("an empty text is a text") << "uz"
                                             << "menu.only_en"
                                             << "";
    QTest::newRow("flat dotted key") << "en"
                                     << "flat.key"
                                     << "Flat";
    QTest::newRow("flat key through the fallback") << "ru"
                                                   << "flat.key"
                                                   << "Flat";
    QTest::newRow("dotted names inside a group") << "en"
                                                 << "deep.group.inner.leaf"
                                                 << "Deep";
    QTest::newRow("nested after flat") << "ru"
                                       << "twice.a"
                                       << "nested last";
    QTest::newRow("flat after nested") << "ru"
                                       << "again.b"
                                       << "flat last";
    QTest::newRow("missing everywhere shows the key") << "ru"
                                                      << "no.such_key"
                                                      << "no.such_key";
    QTest::newRow("a group is not a text") << "en"
                                           << "menu"
                                           << "menu";
}

void TestTranslation::resolution() {
    QFETCH(QString, language);
    QFETCH(QString, key);
    m_settings->setValue(Tr::kLocaleKey, language);
    const Tr tr(*m_settings, QStringLiteral("en_US"), m_texts);
    QCOMPARE(tr.language(), language);
    QTEST(tr.text(key), "expected");
}

void TestTranslation::changeSavesAndSignals() {
    Tr tr(*m_settings, QStringLiteral("en_US"), m_texts);
    QSignalSpy changed(&tr, &Tr::languageChanged);
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("uz"));
    QCOMPARE(tr.text(QStringLiteral("menu.title")), QStringLiteral("Menyu"));
    QCOMPARE(m_settings->value(Tr::kLocaleKey).toString(), QStringLiteral("uz"));
    // The same language again changes nothing and says nothing.
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QCOMPARE(changed.size(), 1);
    // The next start takes the saved choice.
    m_settings->sync();
    QSettings reopened(m_settings->fileName(), QSettings::IniFormat);
    const Tr next(reopened, QStringLiteral("ru_RU"), m_texts);
    QCOMPARE(next.language(), QStringLiteral("uz"));
}

void TestTranslation::unsupportedLanguageIsRefused() {
    Tr tr(*m_settings, QStringLiteral("ru_RU"), m_texts);
    QSignalSpy changed(&tr, &Tr::languageChanged);
    QVERIFY(!tr.setLanguage(QStringLiteral("de")));
    QVERIFY(!tr.setLanguage(QStringLiteral("../en")));
    QCOMPARE(tr.language(), QStringLiteral("ru"));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!m_settings->contains(Tr::kLocaleKey));
}

void TestTranslation::unreadableFileFallsBackToEnglish() {
    writeFile(m_texts + "/ru.json", "{ not json");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tarjima fayli o'qilmadi"));
    const Tr tr(*m_settings, QStringLiteral("ru_RU"), m_texts);
    QCOMPARE(tr.language(), QStringLiteral("ru"));
    QCOMPARE(tr.text(QStringLiteral("menu.title")), QStringLiteral("Menu"));
}

void TestTranslation::englishIsReadOnlyWhenATextIsMissing() {
    writeFile(m_texts + "/en.json", "{ not json");
    QTest::failOnWarning(QRegularExpression("Tarjima fayli"));
    const Tr tr(*m_settings, QStringLiteral("ru_RU"), m_texts);
    QCOMPARE(tr.text(QStringLiteral("menu.title")), QString::fromUtf8("Меню"));
}

// The texts are looked up without the document being built; they are still what the document
// holds, spelled in any of the ways a file may spell them.
void TestTranslation::readAsTheDocumentIs_data() {
    QTest::addColumn<QByteArray>("russian");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("escaped text and name")
        << QByteArray(R"({"quote": "say \"hi\"\n", "esc\u0061ped": "named with an escape"})") << "escaped"
        << "named with an escape";
    QTest::newRow("escaped text") << QByteArray(R"({"quote": "say \"hi\"\n"})") << "quote"
                                  << "say \"hi\"\n";
    QTest::newRow("the later of names split two ways")
        << QByteArray(R"({"a": {"b.c": "one"}, "a.b": {"c": "two"}})") << "a.b.c"
        << "two";
    QTest::newRow("the earlier of names split two ways")
        << QByteArray(R"({"a.b": {"c": "one"}, "a": {"b.c": "two"}})") << "a.b.c"
        << "two";
    QTest::newRow("a group is read whole") << QByteArray(R"({"g": {"one": "1", "two": "2"}})") << "g.two"
                                           << "2";
    QTest::newRow("an empty name") << QByteArray(R"({"": {"b": "under an empty name"}})") << ".b"
                                   << "under an empty name";
    QTest::newRow("an empty name is not skipped") << QByteArray(R"({"": {"b": "under an empty name"}})") << "b"
                                                  << "b";
    QTest::newRow("nothing in a list is a text") << QByteArray(R"({"list": [{"k": "in a list"}, "item"]})") << "list.k"
                                                 << "list.k";
    QTest::newRow("a name after a list") << QByteArray(R"({"list": [{"k": "in a list"}], "k": "after"})") << "k"
                                         << "after";
    QTest::newRow("a number is not a text") << QByteArray(R"({"n": 5, "t": "text"})") << "n"
                                            << "n";
    // The document keeps the later of two equal names in one object, in the earlier one's place.
    QTest::newRow("a repeated group drops the earlier")
        << QByteArray(R"({"dup": {"x": "first", "y": "only in the first"}, "dup": {"x": "second"}})") << "dup.y"
        << "dup.y";
    QTest::newRow("a repeated group's own text")
        << QByteArray(R"({"dup": {"x": "first"}, "dup": {"x": "second"}})") << "dup.x"
        << "second";
    QTest::newRow("a repeated name keeps the earlier place")
        << QByteArray(R"({"pos.k": "flat", "pos": {"k": "nested"}, "pos.k": "flat again"})") << "pos.k"
        << "nested";
    QTest::newRow("a text repeated as a number") << QByteArray(R"({"n": "text", "n": 5})") << "n"
                                                 << "n";
    QTest::newRow("a file that is not an object falls back") << QByteArray(R"(["menu"])") << "menu.title"
                                                             << "Menu";
}

void TestTranslation::readAsTheDocumentIs() {
    QFETCH(QByteArray, russian);
    QFETCH(QString, key);
    writeFile(m_texts + "/ru.json", russian);
    if (!russian.startsWith('{'))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tarjima fayli obyekt emas"));
    const Tr tr(*m_settings, QStringLiteral("ru_RU"), m_texts);
    QTEST(tr.text(key), "expected");
}

void TestTranslation::shippedFilesHoldTheSameKeys() {
    // The compiled-in files: every key exists in every language with a text, and every
    // language keeps the placeholders the code fills in.
    struct Language {
        QString code;
        boost::json::value document;
        QHash<QString, const boost::json::value*> entries;
    };
    std::vector<Language> languages;
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("uz"), QStringLiteral("ru")}) {
        QFile file(Tr::defaultDirectory() + u'/' + code + QStringLiteral(".json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        Language language{code, toolkit::json::parse(file.readAll()), {}};
        QVERIFY2(language.document.is_object(), qPrintable(code));
        collectEntries(language.document.get_object(), QString(), language.entries);
        languages.push_back(std::move(language));
    }
    const Language& english = languages.front();
    QVERIFY(english.entries.contains(QStringLiteral("custom_quantity_input_total.total_production_quantity")));
    for (const Language& language : languages) {
        for (auto entry = english.entries.cbegin(); entry != english.entries.cend(); ++entry)
            QVERIFY2(language.entries.contains(entry.key()), qPrintable(language.code + u' ' + entry.key()));
        for (auto entry = language.entries.cbegin(); entry != language.entries.cend(); ++entry) {
            const QString where = language.code + u' ' + entry.key();
            QVERIFY2(english.entries.contains(entry.key()), qPrintable(where));
            const boost::json::value& value = *entry.value();
            const boost::json::value& englishValue = *english.entries.value(entry.key());
            if (value.is_array()) {
                QVERIFY2(!value.get_array().empty(), qPrintable(where));
                for (const boost::json::value& item : value.get_array())
                    QVERIFY2(item.is_string() && !item.get_string().empty(), qPrintable(where));
                continue;
            }
            QVERIFY2(value.is_string(), qPrintable(where));
            const QString text = toolkit::json::toQString(value.get_string());
            QVERIFY2(!text.trimmed().isEmpty() || mayBeEmpty(entry.key()), qPrintable(where));
            QVERIFY2(englishValue.is_string(), qPrintable(where));
            QVERIFY2(placeholdersOf(text) == placeholdersOf(toolkit::json::toQString(englishValue.get_string())),
                     qPrintable(where));
        }
    }
}

void TestTranslation::shippedTextsAreFoundAsWritten() {
    // Every text of the compiled-in files, as the document holds it (none of them spells a
    // key twice), from the language itself.
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("uz"), QStringLiteral("ru")}) {
        QFile file(Tr::defaultDirectory() + u'/' + code + QStringLiteral(".json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const boost::json::value document = toolkit::json::parse(file.readAll());
        QHash<QString, const boost::json::value*> entries;
        collectEntries(document.get_object(), QString(), entries);
        m_settings->setValue(Tr::kLocaleKey, code);
        const Tr tr(*m_settings, QStringLiteral("en_US"));
        QCOMPARE(tr.language(), code);
        qsizetype texts = 0;
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            if (!entry.value()->is_string())
                continue;
            ++texts;
            QCOMPARE(tr.text(entry.key()), toolkit::json::toQString(entry.value()->get_string()));
        }
        QVERIFY2(texts > 1000, qPrintable(code));
    }
}

// Dates and numbers are written as the interface language writes them: Uzbek in its Latin
// script, and English for a language the program does not speak.
void TestTranslation::languageLocale_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QLocale::Language>("expected");
    QTest::addColumn<QLocale::Script>("script");
    QTest::addColumn<QLocale::Country>("country");
    QTest::newRow("uz") << "uz" << QLocale::Uzbek << QLocale::LatinScript << QLocale::Uzbekistan;
    QTest::newRow("ru") << "ru" << QLocale::Russian << QLocale::CyrillicScript << QLocale::Russia;
    QTest::newRow("en") << "en" << QLocale::English << QLocale::LatinScript << QLocale::UnitedStates;
    QTest::newRow("another") << "de" << QLocale::English << QLocale::LatinScript << QLocale::UnitedStates;
    QTest::newRow("none") << "" << QLocale::English << QLocale::LatinScript << QLocale::UnitedStates;
}

void TestTranslation::languageLocale() {
    QFETCH(QString, language);
    QFETCH(QLocale::Language, expected);
    QFETCH(QLocale::Script, script);
    QFETCH(QLocale::Country, country);
    const QLocale locale = kavsar::languageLocale(language);
    QCOMPARE(locale.language(), expected);
    QCOMPARE(locale.script(), script);
    QCOMPARE(locale.territory(), country);
}

KAVSAR_TEST_GUILESS_MAIN(TestTranslation)
#include "test_translation.moc"
