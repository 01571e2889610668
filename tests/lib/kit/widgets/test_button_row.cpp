#include "kit/widgets/button_row.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestButtonRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonsStandInOneRowAfterTheColumnsContent() {
        QWidget parent;
        auto* column = new QVBoxLayout(&parent);
        column->addWidget(new QLabel(QStringLiteral("Savol"), &parent));
        const auto [no, maybe, yes] = addButtonRow(*column, &parent,
                                                   {{QStringLiteral("Yo‘q"), QStringLiteral("answerNo")},
                                                    {QStringLiteral("Balki"), QStringLiteral("answerMaybe")},
                                                    {QStringLiteral("Ha"), QStringLiteral("answerYes")}});
        const QList<QPushButton*> made{no, maybe, yes};
        const QStringList texts{QStringLiteral("Yo‘q"), QStringLiteral("Balki"), QStringLiteral("Ha")};
        const QStringList names{QStringLiteral("answerNo"), QStringLiteral("answerMaybe"), QStringLiteral("answerYes")};
        QCOMPARE(column->count(), 2);
        QLayout* row = column->itemAt(1)->layout();
        QVERIFY(row);
        QCOMPARE(row->count(), 3);
        for (int i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i]->text(), texts[i]);
            QCOMPARE(made[i]->objectName(), names[i]);
            QCOMPARE(made[i]->parentWidget(), &parent);
            QCOMPARE(row->itemAt(i)->widget(), made[i]);
        }
    }
};

KAVSAR_TEST_MAIN(TestButtonRow)
#include "test_button_row.moc"
