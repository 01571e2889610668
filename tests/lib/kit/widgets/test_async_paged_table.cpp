#include "core/translation/tr.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/async_paged_table.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <memory>
#include <stdexcept>

using namespace kavsar;
using namespace std::chrono_literals;

namespace {

// A data set of `total` numbered rows; each request is recorded and may be slowed down.
struct Rows {
    int total = 25;
    QList<std::pair<int, int>> asked;
    QList<std::chrono::milliseconds> delays;  // per request, in order; none: at once
    bool fail = false;

    AsyncPagedTable::Loader loader() {
        return [this](int start, int count) -> QCoro::Task<TablePage> {
            const std::chrono::milliseconds delay = delays.value(asked.size(), 0ms);
            asked.append({start, count});
            const int total = this->total;
            const bool failing = fail;
            if (delay > 0ms)
                co_await QCoro::sleepFor(delay);
            if (failing)
                throw std::runtime_error("down");
            const int shown = std::max(0, std::min(count, total - start));
            co_return TablePage{total, shown, [start, total](int row, int, QWidget* parent) {
                                    auto* label =
                                        new QLabel(QStringLiteral("row %1 of %2").arg(start + row).arg(total), parent);
                                    return label;
                                }};
        };
    }
};

QString cellText(const AsyncPagedTable& table, int row) {
    auto* label = qobject_cast<QLabel*>(table.cellAt(row, 0));
    return label ? label->text() : QString();
}

AsyncPagedTable::Options oneColumn() {
    AsyncPagedTable::Options options;
    options.columns = {{QStringLiteral("Ro'yxat"), 0}};
    return options;
}

QStringList pageButtonTips(const AsyncPagedTable& table) {
    return {table.findChild<QPushButton*>(QStringLiteral("pagedTablePrevious"))->toolTip(),
            table.findChild<QPushButton*>(QStringLiteral("pagedTableNext"))->toolTip()};
}

QWidget* errorLabel(std::exception_ptr, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("failed"), parent);
    label->setObjectName(QStringLiteral("testError"));
    return label;
}

}  // namespace

class TestAsyncPagedTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The arrows' tool tips name their page: in Uzbek for a table without the translation
    // service, else in the interface language, following a change of it.
    void pageButtonsNameTheirPage() {
        Rows rows;
        {
            AsyncPagedTable untranslated(oneColumn(), rows.loader(), errorLabel);
            QCOMPARE(pageButtonTips(untranslated), (QStringList{"Oldingi sahifa", "Keyingi sahifa"}));
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings preferences(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("en_US"));
        AsyncPagedTable::Options options = oneColumn();
        options.tr = &tr;
        AsyncPagedTable table(options, rows.loader(), errorLabel);
        QCOMPARE(pageButtonTips(table), (QStringList{"Previous page", "Next page"}));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(pageButtonTips(table),
                 (QStringList{QString::fromUtf8("Предыдущая страница"), QString::fromUtf8("Следующая страница")}));
    }

    void turnsThePages() {
        Rows rows;
        AsyncPagedTable table(oneColumn(), rows.loader(), errorLabel);
        QTRY_COMPARE(table.shownRows(), 10);
        QCOMPARE(table.total(), 25);
        auto* next = table.findChild<QPushButton*>(QStringLiteral("pagedTableNext"));
        auto* previous = table.findChild<QPushButton*>(QStringLiteral("pagedTablePrevious"));
        QVERIFY(!previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(table.startIndex(), 10);
        QTRY_VERIFY(!table.isLoading());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(table.shownRows(), 5);
        QCOMPARE(cellText(table, 0), QStringLiteral("row 20 of 25"));
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableRange"))->text(), QStringLiteral("21–25 / 25"));
        QVERIFY(!next->isEnabled());
        QCOMPARE(rows.asked, (QList<std::pair<int, int>>{{0, 10}, {10, 10}, {20, 10}}));
    }

    void pageSizeKeepsTheFirstRowShown() {
        Rows rows;
        rows.total = 150;
        AsyncPagedTable table(oneColumn(), rows.loader(), errorLabel);
        QTRY_COMPARE(table.shownRows(), 10);
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
        QTRY_VERIFY(!table.isLoading());
        QTRY_COMPARE(table.startIndex(), 10);
        auto* size = table.findChild<QComboBox*>(QStringLiteral("pagedTableRowsPerPage"));
        QCOMPARE(size->count(), 3);
        size->setCurrentIndex(2);
        Q_EMIT size->activated(2);
        QTRY_COMPARE(table.shownRows(), 100);
        QCOMPARE(table.startIndex(), 0);
        QCOMPARE(rows.asked.last(), (std::pair<int, int>{0, 100}));
    }

    void newestRequestWins() {
        Rows rows;
        rows.delays = {0ms, 400ms, 0ms};
        AsyncPagedTable table(oneColumn(), rows.loader(), errorLabel);
        QTRY_COMPARE(table.shownRows(), 10);
        table.refresh();  // slow, answers with 25 rows
        rows.total = 3;
        table.refresh();  // fast, newest
        QTRY_COMPARE(table.total(), 3);
        QTest::qWait(600);
        QCOMPARE(table.total(), 3);
        QCOMPARE(table.shownRows(), 3);
    }

    void failedPageShowsTheErrorView() {
        Rows rows;
        rows.fail = true;
        AsyncPagedTable table(oneColumn(), rows.loader(), errorLabel);
        QTRY_VERIFY(table.hasError());
        QVERIFY(table.findChild<QLabel*>(QStringLiteral("testError")));
        rows.fail = false;
        table.refresh();
        QTRY_VERIFY(!table.hasError());
        QCOMPARE(table.shownRows(), 10);
        QVERIFY(!table.findChild<QLabel*>(QStringLiteral("testError")));
    }

    void shrunkDataShowsItsLastPage() {
        Rows rows;
        rows.total = 21;
        AsyncPagedTable table(oneColumn(), rows.loader(), errorLabel);
        QTRY_COMPARE(table.shownRows(), 10);
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
        QTRY_VERIFY(!table.isLoading());
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
        QTRY_COMPARE(table.shownRows(), 1);
        rows.total = 20;  // the last row went away
        table.refresh();
        QTRY_COMPARE(table.startIndex(), 10);
        QTRY_COMPARE(table.shownRows(), 10);
    }

    void theClickedViewLivesOutItsClick_data() {
        QTest::addColumn<bool>("fromCell");
        QTest::addColumn<bool>("failsAgain");
        QTest::newRow("retry that fails again") << false << true;
        QTest::newRow("retry that shows the rows") << false << false;
        QTest::newRow("a cell's button that reloads") << true << false;
    }

    // With a loader that answers at once, the next view is made while the button that asked
    // for it is still delivering its click: the view holding that button stays until then.
    void theClickedViewLivesOutItsClick() {
        QFETCH(bool, fromCell);
        QFETCH(bool, failsAgain);
        bool fail = !fromCell;
        AsyncPagedTable* table = nullptr;
        const auto reload = [&table] { table->refresh(); };
        AsyncPagedTable shown(
            oneColumn(),
            [&fail, reload](int, int) -> QCoro::Task<TablePage> {
                if (fail)
                    throw std::runtime_error("down");
                co_return TablePage{1, 1, [reload](int, int, QWidget* parent) -> QWidget* {
                                        auto* button = new QPushButton(QStringLiteral("reload"), parent);
                                        button->setObjectName(QStringLiteral("testReload"));
                                        QObject::connect(button, &QPushButton::clicked, button, reload);
                                        return button;
                                    }};
            },
            [reload](std::exception_ptr, QWidget* parent) -> QWidget* {
                return new ErrorAndRetry(QStringLiteral("down"), reload, parent);
            });
        table = &shown;
        if (fromCell)
            QTRY_COMPARE(shown.shownRows(), 1);
        else
            QTRY_VERIFY(shown.hasError());
        const QPointer<QPushButton> clicked = fromCell ? qobject_cast<QPushButton*>(shown.cellAt(0, 0))
                                                       : shown.findChild<ErrorAndRetry*>()->findChild<QPushButton*>();
        QVERIFY(clicked);
        fail = failsAgain;
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY2(clicked, "the button was deleted inside its own click");
        QCOMPARE(shown.hasError(), failsAgain);
        QTRY_VERIFY(!clicked);
        QCOMPARE(shown.findChildren<ErrorAndRetry*>().size(), failsAgain ? 1 : 0);
        QCOMPARE(shown.findChildren<QPushButton*>(QStringLiteral("testReload")).size(), failsAgain ? 0 : 1);
    }

    // A page closed while its first answer is out: the loader resumes later and reads its
    // captures, so they must outlive the table, and go once the answer is in.
    void answerArrivingAfterTheTableIsGone() {
        QTimer gate;  // holds the answer back until it fires
        gate.setSingleShot(true);
        gate.start(std::chrono::minutes(1));
        auto capture = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = capture;
        auto table = std::make_unique<AsyncPagedTable>(
            oneColumn(),
            [capture, held = &gate](int, int) -> QCoro::Task<TablePage> {
                co_await held;
                ++*capture;
                co_return TablePage{1, 1, nullptr};
            },
            errorLabel);
        capture.reset();
        QTRY_VERIFY(table->isLoading());
        table.reset();
        QVERIFY(!watched.expired());
        gate.start(0);
        QTRY_VERIFY(watched.expired());
    }
};

KAVSAR_TEST_MAIN(TestAsyncPagedTable)
#include "test_async_paged_table.moc"
