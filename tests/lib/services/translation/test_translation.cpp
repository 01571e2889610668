#include "services/translation/tr.h"

#include "toolkit/json/json.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kavsar;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QSet<QString> keysOf(const boost::json::object& object, const QString& prefix = {}) {
    QSet<QString> keys;
    for (const auto& entry : object) {
        const QString key = prefix + toolkit::json::toQString(entry.key());
        if (entry.value().is_object())
            keys += keysOf(entry.value().get_object(), key + u'.');
        else
            keys.insert(key);
    }
    return keys;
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
    void shippedFilesHoldTheSameKeys();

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
    writeFile(m_texts + "/en.json", R"({"menu": {"title": "Menu", "only_en": "English only"}, "flat.key": "Flat"})");
    writeFile(m_texts + "/ru.json", R"({"menu": {"title": "Меню"}})");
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

void TestTranslation::shippedFilesHoldTheSameKeys() {
    // The compiled-in files: every key the interface uses exists in every language.
    std::optional<QSet<QString>> english;
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("uz"), QStringLiteral("ru")}) {
        QFile file(Tr::defaultDirectory() + u'/' + language + QStringLiteral(".json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const boost::json::value document = toolkit::json::parse(file.readAll());
        QVERIFY(document.is_object());
        const QSet<QString> keys = keysOf(document.get_object());
        QVERIFY(keys.contains(QStringLiteral("custom_quantity_input_total.total_production_quantity")));
        if (!english)
            english = keys;
        QCOMPARE(keys, *english);
    }
}

QTEST_GUILESS_MAIN(TestTranslation)
#include "test_translation.moc"
