#include "../purchase_fixture.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/suppliers/service/supplier_repository.h"
#include "kit/style/app_icons.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

Q_DECLARE_METATYPE(kavsar::NumberFormatOption)

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

const QByteArray kThreeSuppliers =
    R"({"success":true,"object":[{"id":"s-1","name":"Olmazor ulgurji","debt":1500},)"
    R"({"id":"s-2","name":"Sharq savdo","debt":0},{"id":"s-3","name":"Yangi hamkor","debt":0}]})";

const QByteArray kAddedSupplierBody = R"({"name":"Yangi hamkor","phoneNumber":"+998901234567",)"
                                      R"("telegram":"@hamkor","juridical":true,"businessId":"biz-1"})";
const QByteArray kAnswerTaken = R"({"success":true})";
const QByteArray kAnswerRefused = R"({"success":false})";

const QString kSuppliersPath = QStringLiteral("/api/supplier/get-by-business/biz-1");

}  // namespace

class TestPurchaseHeaderPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_bloc = std::make_unique<EditPurchaseBloc>(std::nullopt, *m_fixture->purchases, *m_fixture->users,
                                                    m_fixture->storage);
    }
    void cleanup() {
        m_host.reset();
        m_bloc.reset();
        m_fixture.reset();
    }

    void iconsExist();
    void newPurchaseTakesTheFirstBranchAndStatus();
    void branchClearReturnsToTheFirstBranch();
    void supplierLabelShowsTheDebt_data();
    void supplierLabelShowsTheDebt();
    void typingNarrowsTheEntries_data();
    void typingNarrowsTheEntries();
    void entriesShowTheWholeDebtInANarrowBox();
    void choiceInTheOpenListShowsTheNameAndClosesIt_data();
    void choiceInTheOpenListShowsTheNameAndClosesIt();
    void loadedSuppliersReachTheContainer();
    void failedLoadEndsBusyWithNoEntries();
    void quickAddPostsAndReloadsOnlyWhenTaken_data();
    void quickAddPostsAndReloadsOnlyWhenTaken();

private:
    // The three pickers over the container, each drawn on every state as the page draws them.
    void makePickers() {
        m_host = std::make_unique<QWidget>();
        const Tr& tr = *m_fixture->shell.tr;
        m_supplier = new SupplierDropdown(*m_fixture->shell.client, tr, *m_fixture->formats, *m_bloc, m_host.get());
        m_branch = new BranchDropdown(tr, *m_bloc, m_host.get());
        m_status = new PurchaseStatusDropdown(tr, *m_bloc, m_host.get());
        QObject::connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, m_host.get(), [this] {
            m_supplier->render(m_bloc->state());
            m_branch->render(m_bloc->state());
            m_status->render(m_bloc->state());
        });
        m_host->show();
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<EditPurchaseBloc> m_bloc;
    std::unique_ptr<QWidget> m_host;
    SupplierDropdown* m_supplier = nullptr;
    BranchDropdown* m_branch = nullptr;
    PurchaseStatusDropdown* m_status = nullptr;
};

void TestPurchaseHeaderPickers::iconsExist() {
    for (const char* name : {"add", "search", "account_tree", "receipt", "close"})
        QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
}

void TestPurchaseHeaderPickers::newPurchaseTakesTheFirstBranchAndStatus() {
    makePickers();
    m_bloc->add(DataLoaded{});
    QTRY_VERIFY(m_bloc->state().branch && m_bloc->state().exchangeStatus);
    QCOMPARE(m_bloc->state().purchaseUploadModel.branchId, QStringLiteral("b-1"));
    QCOMPARE(m_bloc->state().purchaseUploadModel.purchaseStatusId, QStringLiteral("gs-1"));
    QCOMPARE(m_host->findChild<QWidget*>(QStringLiteral("purchaseGoodsStatus"))->findChild<QComboBox*>()->currentText(),
             m_fixture->shell.tr->text(QStringLiteral("purchase_status2.QABUL_QILINDI")));
}

void TestPurchaseHeaderPickers::branchClearReturnsToTheFirstBranch() {
    makePickers();
    m_bloc->add(DataLoaded{});
    QTRY_VERIFY(m_bloc->state().branch);
    QComboBox* combo = m_host->findChild<QWidget*>(QStringLiteral("purchaseBranch"))->findChild<QComboBox*>();
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    QTRY_COMPARE(m_bloc->state().purchaseUploadModel.branchId, QStringLiteral("b-2"));
    auto* clear = m_host->findChild<QToolButton*>(QStringLiteral("purchaseBranchClear"));
    QVERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_COMPARE(m_bloc->state().purchaseUploadModel.branchId, QStringLiteral("b-1"));
    QCOMPARE(combo->currentText(), QStringLiteral("Markaz"));
}

void TestPurchaseHeaderPickers::supplierLabelShowsTheDebt_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<double>("debt");
    QTest::addColumn<QString>("shownDebt");
    QTest::newRow("whole") << NumberFormatOption::spaceDot2 << 1500.0 << QStringLiteral("1 500.00");
    QTest::newRow("none") << NumberFormatOption::spaceDot2 << 0.0 << QStringLiteral("0.00");
    QTest::newRow("owed by the supplier, decimal comma")
        << NumberFormatOption::dotComma2 << -250.5 << QStringLiteral("-250,50");
    QTest::newRow("millions, grouped by commas")
        << NumberFormatOption::commaDot2 << 1234567.891 << QStringLiteral("1,234,567.89");
    QTest::newRow("no fraction") << NumberFormatOption::space0 << 1500.4 << QStringLiteral("1 500");
}

void TestPurchaseHeaderPickers::supplierLabelShowsTheDebt() {
    QFETCH(NumberFormatOption, option);
    QFETCH(double, debt);
    QFETCH(QString, shownDebt);
    runTask(m_fixture->formats->setOption(option));
    SupplierModel supplier;
    supplier.name = QStringLiteral("Olmazor");
    supplier.debt = debt;
    const QString caption = m_fixture->shell.tr->text(QStringLiteral("balance"));
    QCOMPARE(purchaseSupplierLabel(supplier, *m_fixture->shell.tr, m_fixture->formats->formatter()),
             QStringLiteral("Olmazor   |   ") + caption + QStringLiteral(": ") + shownDebt);
}

void TestPurchaseHeaderPickers::typingNarrowsTheEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    const QString olmazor = QStringLiteral("Olmazor ulgurji");
    const QString sharq = QStringLiteral("Sharq savdo");
    QTest::newRow("part of a name in capitals") << QStringLiteral("OLMA") << QStringList{olmazor};
    QTest::newRow("spaces around it") << QStringLiteral("  sharq ") << QStringList{sharq};
    QTest::newRow("the debt as shown") << QStringLiteral("1 500.00") << QStringList{olmazor};
    // The grouping is the label's; a debt typed without it still finds the supplier.
    QTest::newRow("the debt typed without grouping") << QStringLiteral("1500") << QStringList{olmazor};
    // Stands for the balance caption in capitals.
    QTest::newRow("the balance caption") << QStringLiteral("<balance>") << QStringList{olmazor, sharq};
    QTest::newRow("blank") << QStringLiteral("   ") << QStringList{olmazor, sharq};
    QTest::newRow("nothing matches") << QStringLiteral("qwerty") << QStringList{};
}

void TestPurchaseHeaderPickers::typingNarrowsTheEntries() {
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    if (typed == QStringLiteral("<balance>"))
        typed = m_fixture->shell.tr->text(QStringLiteral("balance")).toUpper();
    makePickers();
    QTRY_VERIFY(!m_supplier->busy());
    auto* box = m_host->findChild<QLineEdit*>(QStringLiteral("purchaseSupplierBox"));
    QTest::keyClicks(box, typed);
    const QStringList entries = m_supplier->entries();
    QCOMPARE(entries.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(entries[i].startsWith(names[i] + QStringLiteral("   |   ")), qPrintable(entries[i]));
    // Typing alone chooses nothing.
    QVERIFY(!m_bloc->state().supplier);
    if (names.isEmpty())
        return;
    m_supplier->chooseEntry(0);
    QTRY_VERIFY(m_bloc->state().supplier);
    QCOMPARE(m_bloc->state().supplier->name, names.first());
    QTRY_COMPARE(box->text(), names.first());
    // A click on the box showing the chosen name offers every supplier again.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_supplier->entries().size(), 2);
}

// The debt ends each entry: the list is never so narrow that it cuts the debt off.
void TestPurchaseHeaderPickers::entriesShowTheWholeDebtInANarrowBox() {
    makePickers();
    m_host->resize(220, 200);
    QTRY_VERIFY(!m_supplier->busy());
    auto* box = m_host->findChild<QLineEdit*>(QStringLiteral("purchaseSupplierBox"));
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* entries = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"purchaseSupplierEntries")
            entries = qobject_cast<QAbstractItemView*>(top);
    }
    QVERIFY(entries);
    QTRY_VERIFY(entries->isVisible());
    QVERIFY(box->width() < 220);
    QCOMPARE(entries->model()->rowCount(), 2);
    for (int row = 0; row < entries->model()->rowCount(); ++row) {
        const QString label = entries->model()->index(row, 0).data().toString();
        QVERIFY2(entries->viewport()->width() > entries->fontMetrics().horizontalAdvance(label), qPrintable(label));
    }
}

void TestPurchaseHeaderPickers::choiceInTheOpenListShowsTheNameAndClosesIt_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("arrow down and Enter") << true;
    QTest::newRow("a click on the entry") << false;
}

// As the application delivers them: while the list is open, keys and clicks reach the list.
void TestPurchaseHeaderPickers::choiceInTheOpenListShowsTheNameAndClosesIt() {
    QFETCH(bool, byKeys);
    makePickers();
    QTRY_VERIFY(!m_supplier->busy());
    auto* box = m_host->findChild<QLineEdit*>(QStringLiteral("purchaseSupplierBox"));
    m_host->activateWindow();
    QTest::mouseClick(box, Qt::LeftButton);
    auto* entries = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
    QVERIFY(entries);
    QCOMPARE(entries->objectName(), QStringLiteral("purchaseSupplierEntries"));
    if (byKeys) {
        QTest::keyClick(entries, Qt::Key_Down);
        QTest::keyClick(entries, Qt::Key_Return);
    } else {
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                          entries->visualRect(entries->model()->index(0, 0)).center());
    }
    QTRY_VERIFY(m_bloc->state().supplier);
    QCOMPARE(m_bloc->state().supplier->id, QStringLiteral("s-1"));
    QTRY_COMPARE(box->text(), QStringLiteral("Olmazor ulgurji"));
    QVERIFY(!entries->isVisible());
    QVERIFY(!box->hasFocus());
}

void TestPurchaseHeaderPickers::loadedSuppliersReachTheContainer() {
    makePickers();
    QVERIFY(m_supplier->busy());
    // No DataLoaded: the list comes from the picker's own load.
    QTRY_COMPARE(m_bloc->state().suppliers.size(), 2);
    QCOMPARE(m_bloc->state().suppliers.first().id, QStringLiteral("s-1"));
    QVERIFY(!m_supplier->busy());
}

void TestPurchaseHeaderPickers::failedLoadEndsBusyWithNoEntries() {
    m_fixture->server().on("GET", kSuppliersPath, FakeResponse::json(500, kAnswerRefused));
    makePickers();
    QSignalSpy loaded(m_supplier, &SupplierDropdown::suppliersLoaded);
    QTRY_COMPARE(loaded.size(), 1);
    QVERIFY(!m_supplier->busy());
    QVERIFY(m_supplier->entries().isEmpty());
    QVERIFY(m_bloc->state().suppliers.isEmpty());
}

void TestPurchaseHeaderPickers::quickAddPostsAndReloadsOnlyWhenTaken_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("entries");
    QTest::newRow("taken") << 200 << 3;
    QTest::newRow("refused") << 400 << 2;
}

void TestPurchaseHeaderPickers::quickAddPostsAndReloadsOnlyWhenTaken() {
    QFETCH(int, status);
    QFETCH(int, entries);
    FakeHttpServer& server = m_fixture->server();
    bool added = false;
    server.on("POST", QStringLiteral("/api/supplier"), [&added, status](const RecordedRequest&) {
        added = status == 200;
        return FakeResponse::json(status, kAnswerTaken);
    });
    server.on("GET", kSuppliersPath, [&added](const RecordedRequest&) {
        return FakeResponse::json(200, added ? kThreeSuppliers : kPurchaseSuppliers);
    });
    makePickers();
    QTRY_VERIFY(!m_supplier->busy());
    m_supplier->chooseEntry(0);
    QTRY_VERIFY(m_bloc->state().supplier);

    QSignalSpy loaded(m_supplier, &SupplierDropdown::suppliersLoaded);
    const std::optional<QString> failure = runTask(SupplierDropdown::addSupplier(
        m_supplier, kavsar::SupplierInput{QStringLiteral("Yangi hamkor"), QStringLiteral("+998901234567"),
                                          QStringLiteral("@hamkor"), true}));
    QCOMPARE(failure.has_value(), status != 200);
    const std::optional<RecordedRequest> post = m_fixture->lastRequest("POST", QStringLiteral("/api/supplier"));
    QVERIFY(post);
    QCOMPARE(post->body, kAddedSupplierBody);
    QTRY_COMPARE(m_fixture->count("GET", kSuppliersPath), status == 200 ? 2 : 1);
    QTRY_COMPARE(m_supplier->entries().size(), entries);
    QTRY_COMPARE(m_bloc->state().suppliers.size(), entries);
    // The new supplier is listed, not chosen.
    QCOMPARE(m_bloc->state().supplier->id, QStringLiteral("s-1"));
    QCOMPARE(loaded.size(), status == 200 ? 1 : 0);
}

KAVSAR_TEST_MAIN(TestPurchaseHeaderPickers)
#include "test_purchase_header_pickers.moc"
