#include "features/balance_report/models/keyword_lookup.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar::balance_report;

class TestKeywordLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstKeywordInOrderWins_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one keyword") << "Jami qarz"
                                     << "down";
        QTest::newRow("any case") << "DOLLAR kursi"
                                  << "money";
        // "Dollar qarzi" holds both: the earlier keyword in the list decides, not the earlier
        // word in the text.
        QTest::newRow("earlier keyword wins") << "Dollar qarzi"
                                              << "down";
        QTest::newRow("inside a word") << "Haqdorlik"
                                       << "up";
        QTest::newRow("none") << "Filial"
                              << "other";
        QTest::newRow("empty") << ""
                               << "other";
    }
    void firstKeywordInOrderWins() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString found = byKeyword(
            text,
            {{u"qarz", QStringLiteral("down")}, {u"haq", QStringLiteral("up")}, {u"dollar", QStringLiteral("money")}},
            QStringLiteral("other"));
        QCOMPARE(found, expected);
    }
};

KAVSAR_TEST_MAIN(TestKeywordLookup)
#include "test_keyword_lookup.moc"
