#include "core/translation/tr.h"
#include "kit/style/money_formatter.h"
#include "kit/style/shown_units.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kavsar;

namespace {

using Spelling = ShownUnits::Spelling;

}  // namespace

class TestShownUnits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_preferences = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("units.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("uz_UZ"));
        // The language is kept in the preferences: each case starts in Uzbek again.
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
    }
    void cleanup() {
        m_tr.reset();
        m_preferences.reset();
    }

    // Every unit in each interface language; the Uzbek som keeps the spelling its page writes.
    void unitsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("straight");
        QTest::addColumn<QString>("turned");
        QTest::addColumn<QString>("turnedComma");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("capital");
        QTest::newRow("uz") << "uz"
                            << "so'm"
                            << "so‘m"
                            << "soʻm"
                            << "12 ta"
                            << "12 ta"
                            << "2.50 dona"
                            << "So'm";
        QTest::newRow("ru") << "ru"
                            << "сум"
                            << "сум"
                            << "сум"
                            << "12 шт."
                            << "12"
                            << "2.50 шт."
                            << "сум";
        QTest::newRow("en") << "en"
                            << "UZS"
                            << "UZS"
                            << "UZS"
                            << "12 pcs"
                            << "12"
                            << "2.50 pcs"
                            << "UZS";
    }
    void unitsInEachLanguage() {
        QFETCH(QString, language);
        QVERIFY(m_tr->setLanguage(language));
        QTEST(ShownUnits::som(*m_tr), "straight");
        QTEST(ShownUnits::som(*m_tr, Spelling::Turned), "turned");
        QTEST(ShownUnits::som(*m_tr, Spelling::TurnedComma), "turnedComma");
        QTEST(ShownUnits::pieces(*m_tr, 12), "pieces");
        QTEST(ShownUnits::count(*m_tr, 12), "count");
        QTEST(ShownUnits::quantity(*m_tr, QStringLiteral("2.50")), "quantity");
        QTEST(ShownUnits::som(*m_tr, Spelling::Capital), "capital");
        // The currency form of the money formatter: Uzbek grouping, one decimal, the unit.
        QFETCH(QString, capital);
        const QString nbsp(QChar(0x00A0));
        QCOMPARE(MoneyFormatterX::formatToSum(-1234.56, *m_tr),
                 QStringLiteral("-1") + nbsp + QStringLiteral("234,6") + nbsp + capital);
        // A count already written (grouped, with decimals) is placed as it is.
        QCOMPARE(ShownUnits::pieces(*m_tr, QStringLiteral("1 250.5")),
                 QString(ShownUnits::pieces(*m_tr, 12)).replace(QStringLiteral("12"), QStringLiteral("1 250.5")));
    }

    // No unit is ever shown as its translation key, in any language.
    void noUnitIsAKey() {
        for (const QString& language : Tr::supportedLanguages()) {
            QVERIFY(m_tr->setLanguage(language));
            for (const QString& shown : {ShownUnits::som(*m_tr), ShownUnits::som(*m_tr, Spelling::Turned),
                                         ShownUnits::som(*m_tr, Spelling::TurnedComma), ShownUnits::pieces(*m_tr, 3),
                                         ShownUnits::som(*m_tr, Spelling::Capital), ShownUnits::count(*m_tr, 3),
                                         ShownUnits::quantity(*m_tr, QStringLiteral("3"))})
                QVERIFY2(!shown.contains(QStringLiteral("units.")),
                         qPrintable(language + QStringLiteral(": ") + shown));
        }
    }

    // A bound label writes the unit again after every language change, keeping its amount.
    void boundLabelFollowsTheLanguage() {
        QLabel label;
        ShownUnits::bindSom(label, *m_tr, QStringLiteral("1 500"), Spelling::Turned, QString(QChar(0x00A0)));
        QCOMPARE(label.text(), QStringLiteral("1 500\u00A0so‘m"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(label.text(), QStringLiteral("1 500\u00A0сум"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(label.text(), QStringLiteral("1 500\u00A0UZS"));
        QLabel plain;
        ShownUnits::bindSom(plain, *m_tr, QStringLiteral("7"));
        QCOMPARE(plain.text(), QStringLiteral("7 UZS"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(plain.text(), QStringLiteral("7 so'm"));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestShownUnits)
#include "test_shown_units.moc"
