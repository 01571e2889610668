#include "kit/fields/phone_text_field.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestPhoneTextField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countries() {
        const QList<CountryModel>& list = kavsar::countries();
        QCOMPARE(list.size(), 5);
        const QStringList names = {"Uzbekistan", "Russia", "Kazakhstan", "Kyrgyzstan", "Tajikistan"};
        const QStringList codes = {"+998", "+7", "+7", "+996", "+992"};
        const QList<qsizetype> digits = {9, 10, 10, 9, 9};
        const QList<qsizetype> lengths = {19, 18, 18, 18, 16};
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i].name, names[i]);
            QCOMPARE(list[i].code, codes[i]);
            QCOMPARE(list[i].mask.count(u'#'), digits[i]);
            // A complete number is as long as the whole mask.
            QCOMPARE(applyPhoneMask(list[i], QString(digits[i], u'5')).size(), lengths[i]);
        }
        QCOMPARE(list[1].mask, list[2].mask);
    }

    void mask_data() {
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first digit") << 0 << "9"
                                     << "+998 (9";
        QTest::newRow("operator code") << 0 << "+998 (90"
                                       << "+998 (90";
        QTest::newRow("after the bracket") << 0 << "+998 (901"
                                           << "+998 (90) 1";
        QTest::newRow("complete") << 0 << "901234567"
                                  << "+998 (90) 123-45-67";
        QTest::newRow("tenth digit") << 0 << "+998 (90) 123-45-678"
                                     << "+998 (90) 123-45-67";
        QTest::newRow("letters dropped") << 0 << "+998 (9a"
                                         << "+998 (9";
        QTest::newRow("deleting the last digit") << 0 << "+998 ("
                                                 << "";
        QTest::newRow("deleting a bracket") << 0 << "+998 (90"
                                            << "+998 (90";
        QTest::newRow("deleting inside the code") << 0 << "+99 (90) 1"
                                                  << "+998 (90) 1";
        QTest::newRow("pasted international") << 0 << "+998901234567"
                                              << "+998 (90) 123-45-67";
        QTest::newRow("pasted without plus") << 0 << "998901234567"
                                             << "+998 (90) 123-45-67";
        QTest::newRow("russia") << 1 << "9161234567"
                                << "+7 (916) 123-45-67";
        QTest::newRow("kazakhstan") << 2 << "7011234567"
                                    << "+7 (701) 123-45-67";
        QTest::newRow("kyrgyzstan") << 3 << "5551234567"
                                    << "+996 (555) 123-456";
        QTest::newRow("tajikistan") << 4 << "901234567"
                                    << "+992 90 123 4567";
        QTest::newRow("tajikistan tenth digit") << 4 << "+992 90 123 45678"
                                                << "+992 90 123 4567";
        QTest::newRow("nothing") << 0 << ""
                                 << "";
    }

    void mask() {
        QFETCH(int, country);
        QFETCH(QString, edited);
        QFETCH(QString, shown);
        QCOMPARE(applyPhoneMask(kavsar::countries()[country], edited), shown);
    }

    void typingReportsTheWholeText() {
        QStringList reports;
        PhoneTextField field(QStringLiteral("Telefon"), [&](const QString& text) { reports << text; });
        QCOMPARE(field.selectedCountry().name, QStringLiteral("Uzbekistan"));
        QTest::keyClicks(field.input(), QStringLiteral("90x1234567"));
        QCOMPARE(field.text(), QStringLiteral("+998 (90) 123-45-67"));
        QCOMPARE(reports.last(), QStringLiteral("+998 (90) 123-45-67"));
        const qsizetype count = reports.size();
        QTest::keyClicks(field.input(), QStringLiteral("8"));
        QCOMPARE(field.text(), QStringLiteral("+998 (90) 123-45-67"));
        QCOMPARE(reports.size(), count + 1);
        QCOMPARE(field.input()->placeholderText(), QStringLiteral("Telefon"));
    }

    void ownersTextShowsUnchanged() {
        PhoneTextField field(QStringLiteral("Telefon"), {});
        field.setText(QStringLiteral("+7 999 000"));
        QCOMPARE(field.text(), QStringLiteral("+7 999 000"));
        QCOMPARE(field.selectedCountry().code, QStringLiteral("+998"));
    }

    void pickingACountryEmptiesWithoutReport() {
        QStringList reports;
        PhoneTextField field(QStringLiteral("Telefon"), [&](const QString& text) { reports << text; });
        QTest::keyClicks(field.input(), QStringLiteral("901"));
        reports.clear();
        auto* picker = field.findChild<QToolButton*>(QStringLiteral("phoneCountryPicker"));
        QVERIFY(picker && picker->menu());
        QCOMPARE(picker->menu()->actions().size(), 5);
        QCOMPARE(picker->menu()->actions()[3]->text(), QStringLiteral("🇰🇬 Kyrgyzstan (+996)"));
        picker->menu()->actions()[0]->trigger();  // the selected one empties too
        QVERIFY(field.text().isEmpty());
        QVERIFY(reports.isEmpty());
        picker->menu()->actions()[2]->trigger();
        QCOMPARE(field.selectedCountry().name, QStringLiteral("Kazakhstan"));
        QTest::keyClicks(field.input(), QStringLiteral("7011234567"));
        QCOMPARE(reports.last(), QStringLiteral("+7 (701) 123-45-67"));
    }

    void errorLine() {
        PhoneTextField field(QStringLiteral("Telefon"), {});
        auto* error = field.findChild<QLabel*>(QStringLiteral("phoneError"));
        QVERIFY(error);
        QVERIFY(error->isHidden());
        field.setErrorText(QStringLiteral("<b>Raqam</b> noto'g'ri"));
        QVERIFY(!error->isHidden());
        QCOMPARE(error->textFormat(), Qt::PlainText);
        field.setErrorText(QString());
        QVERIFY(error->isHidden());
    }
};

KAVSAR_TEST_MAIN(TestPhoneTextField)
#include "test_phone_text_field.moc"
