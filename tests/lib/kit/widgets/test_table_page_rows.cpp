// A paged table's page of rows drawn by their owner: each cell gets its own row's entry, and
// a cell asked for after the owner is gone is none.

#include "kit/widgets/table_page_rows.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace kavsar;

namespace {

class RowOwner : public QWidget {
public:
    QWidget* cell(const QString& entry, int row, int column, QWidget* parent) {
        return new QLabel(QStringLiteral("%1 %2:%3").arg(entry).arg(row).arg(column), parent);
    }
};

QString cellText(const TablePage& page, int row, int column, QWidget* parent) {
    const auto* label = qobject_cast<QLabel*>(page.cell(row, column, parent));
    return label ? label->text() : QStringLiteral("none");
}

}  // namespace

class TestTablePageRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsAreDrawnFromTheirRowsWhileTheOwnerLives() {
        QWidget host;
        auto owner = std::make_unique<RowOwner>();
        const TablePage page = tablePageOf(25, QList<QString>{QStringLiteral("olma"), QStringLiteral("nok")},
                                           QPointer<RowOwner>(owner.get()), &RowOwner::cell);
        QCOMPARE(page.total, 25);
        QCOMPARE(page.rowCount, 2);
        QCOMPARE(cellText(page, 0, 3, &host), QStringLiteral("olma 0:3"));
        QCOMPARE(cellText(page, 1, 0, &host), QStringLiteral("nok 1:0"));
        owner.reset();
        QCOMPARE(cellText(page, 1, 0, &host), QStringLiteral("none"));
    }

    void anEmptyPageHasNoRows() {
        RowOwner owner;
        const TablePage page = tablePageOf(0, QList<QString>{}, QPointer<RowOwner>(&owner), &RowOwner::cell);
        QCOMPARE(page.total, 0);
        QCOMPARE(page.rowCount, 0);
    }
};

KAVSAR_TEST_MAIN(TestTablePageRows)
#include "test_table_page_rows.moc"
