#include "../purchases/purchase_fixture.h"
#include "core/repositories/trade_repository.h"
#include "features/orders/checkout/checkout_page.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/view/partner_connection.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/suppliers/view/supplier_products_page.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"

#include "core/repositories/lost_answer.h"
#include "features/suppliers/view/suppliers_page.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/format_exception.h"
#include "kit/widgets/app_dialog.h"
#include "support/http/answer_mangler.h"
#include "support/http/kept_drafts.h"
#include "support/main/test_main.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <boost/json/parse.hpp>

using kavsar::ApiClient;
using kavsar::PlainException;
using kavsar::TradeRepository;
using namespace kavsar::suppliers;
using namespace kavsar::testing;

namespace {

const QByteArray kSuppliers =
    R"({"success":true,"object":[{"id":"s-1","name":"Olmazor ulgurji","phoneNumber":"998901112233",)"
    R"("debt":1500.5,"debtDollar":-3},{"id":"s-2","phone_number":"998935554433","debt":0}]})";
const QStringList kAllRights{QStringLiteral("ADD_SUPPLIER"), QStringLiteral("EDIT_SUPPLIER"),
                             QStringLiteral("DELETE_SUPPLIER"), QStringLiteral("ADD_PURCHASE_PAYMENT")};

template <typename T>
T* childNamed(const QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}

QStringList toastTexts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
        texts << label->text();
    return texts;
}

}  // namespace

class TestSuppliersPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_fixture->server().on("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"),
                               FakeResponse::json(200, kSuppliers));
        m_trades = std::make_unique<TradeRepository>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_page.reset();
        m_trades.reset();
        m_fixture.reset();
    }

    void rowsShowTheirDebts();
    void rightsDecideTheActions();
    void searchWaitsForTheLastKey();
    void addSendsWhatWasTypedAndReloads();
    void refusedAddSaysSo();
    void addDialogByName_data();
    void addDialogByName();
    void refusedEditKeepsTheFormOpenWithItsError();
    void aSessionEndedByTheServerKeepsTheTypedSupplier_data();
    void aSessionEndedByTheServerKeepsTheTypedSupplier();
    void failedLoadKeepsTheListAndSaysSo();
    void repaymentOfNothingCannotBeBooked_data();
    void repaymentOfNothingCannotBeBooked();
    void repaymentIsBookedAndTheListReloads();
    void aRateChangedWhileOpenReachesAnUntouchedRate_data();
    void aRateChangedWhileOpenReachesAnUntouchedRate();
    void onePageKeepsOneRepaymentState();
    void lostRepaymentIsBookedOnce_data();
    void lostRepaymentIsBookedOnce();
    void cartFollowsTheCards();
    void variantsStartFromTheCart();
    void aCatalogueThatCouldNotBeReadIsNoEmptyOne_data();
    void aCatalogueThatCouldNotBeReadIsNoEmptyOne();
    void checkoutSendsTheCartAndEmptiesIt();
    void partnerCodeIsRead_data();
    void partnerCodeIsRead();
    void partnerIsConnectedFromTheCode_data();
    void partnerIsConnectedFromTheCode();
    void menuConnectionOffersTheSuppliersPage_data();
    void menuConnectionOffersTheSuppliersPage();
    void pageFollowsTheLanguage();

private:
    TaminotchiScreen& openPage(const QStringList& rights = kAllRights, bool openAdd = false,
                               kavsar::SessionDrafts* drafts = nullptr) {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), rights,
                                    {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
        SupplierServices services{*m_fixture->shell.client,
                                  *m_trades,
                                  *m_fixture->purchases,
                                  *m_fixture->shell.tr,
                                  *m_fixture->formats,
                                  m_channels,
                                  drafts};
        m_page = std::make_unique<TaminotchiScreen>(services, openAdd);
        m_page->resize(900, 700);
        m_page->show();
        [&] { QTRY_VERIFY(!m_page->loading()); }();
        return *m_page;
    }
    QList<QWidget*> rows() const { return m_page->findChildren<QWidget*>(QStringLiteral("supplierRow")); }
    template <typename T>
    T* dialogNamed(const QString& name) const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->objectName() == name && dialog->isVisible())
                return dialog;
            if (auto* dialog = top->findChild<T*>(name); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    SupplierRepaymentDialog* openRepayment() {
        QPushButton* pay = rows().at(0)->findChild<QPushButton*>(QStringLiteral("repaySupplier"));
        pay->click();
        SupplierRepaymentDialog* dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = dialogNamed<SupplierRepaymentDialog>(QStringLiteral("supplierRepaymentDialog"))));
        }();
        [&] { QTRY_COMPARE(m_page->repaymentBloc().state().exchangeRate, 12500.0); }();
        return dialog;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<TradeRepository> m_trades;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<TaminotchiScreen> m_page;
};

void TestSuppliersPage::rowsShowTheirDebts() {
    openPage();
    QCOMPARE(childNamed<QPushButton>(m_page.get(), QStringLiteral("addSupplierButton"))->text(),
             QString::fromUtf8("Ta’minotchi qo‘shish"));
    QCOMPARE(rows().size(), 2);
    QWidget* first = rows().at(0);
    QCOMPARE(childNamed<QLabel>(first, QStringLiteral("supplierName"))->text(), QStringLiteral("Olmazor ulgurji"));
    QWidget* debt = childNamed<QWidget>(first, QStringLiteral("debtRow"));
    QCOMPARE(childNamed<QLabel>(debt, QStringLiteral("debtLabel"))->text(), QStringLiteral("Qarzingiz:"));
    QCOMPARE(childNamed<QLabel>(debt, QStringLiteral("debtValue"))->text(), QStringLiteral("1 500.50 so'm"));
    QWidget* dollars = childNamed<QWidget>(first, QStringLiteral("debtDollarRow"));
    QCOMPARE(childNamed<QLabel>(dollars, QStringLiteral("debtLabel"))->text(), QStringLiteral("Haqqingiz:"));
    QCOMPARE(childNamed<QLabel>(dollars, QStringLiteral("debtValue"))->text(), QStringLiteral("3.00 $"));
    // A number format chosen with the list shown writes the debts anew.
    runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::dotComma2));
    const auto restore = qScopeGuard([this] { runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::spaceDot2)); });
    QTRY_COMPARE(childNamed<QLabel>(childNamed<QWidget>(rows().at(0), QStringLiteral("debtRow")),
                                    QStringLiteral("debtValue"))
                     ->text(),
                 QStringLiteral("1.500,50 so'm"));
    QCOMPARE(childNamed<QLabel>(childNamed<QWidget>(rows().at(0), QStringLiteral("debtDollarRow")),
                                QStringLiteral("debtValue"))
                 ->text(),
             QStringLiteral("3,00 $"));
    QWidget* second = rows().at(1);
    QCOMPARE(childNamed<QLabel>(second, QStringLiteral("supplierName"))->text(), QStringLiteral("Unknown"));
    QCOMPARE(childNamed<QLabel>(second, QStringLiteral("supplierPhone"))->text(), QStringLiteral("998935554433"));
    QCOMPARE(
        childNamed<QLabel>(childNamed<QWidget>(second, QStringLiteral("debtRow")), QStringLiteral("debtLabel"))->text(),
        QStringLiteral("Qarz yo'q"));
}

void TestSuppliersPage::rightsDecideTheActions() {
    openPage({QStringLiteral("EDIT_SUPPLIER")});
    QVERIFY(!childNamed<QPushButton>(m_page.get(), QStringLiteral("addSupplierButton"))->isVisibleTo(m_page.get()));
    QWidget* row = rows().at(0);
    QVERIFY(childNamed<QPushButton>(row, QStringLiteral("editSupplier")));
    QVERIFY(!childNamed<QPushButton>(row, QStringLiteral("deleteSupplier")));
    QVERIFY(!childNamed<QPushButton>(row, QStringLiteral("repaySupplier")));
}

void TestSuppliersPage::searchWaitsForTheLastKey() {
    FakeHttpServer& server = m_fixture->server();
    server.on("GET", QStringLiteral("/api/supplier/search"),
              FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"s-2","name":"Sharq savdo"}]})")));
    openPage();
    QTest::keyClicks(childNamed<QLineEdit>(m_page.get(), QStringLiteral("supplierSearch")), QStringLiteral("sh"));
    QTRY_COMPARE(m_page->suppliers().size(), 1);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/supplier/search")), 1);
    QCOMPARE(
        m_fixture->lastRequest("GET", QStringLiteral("/api/supplier/search"))->queryValue(QStringLiteral("searchTerm")),
        QStringLiteral("sh"));
    childNamed<QLineEdit>(m_page.get(), QStringLiteral("supplierSearch"))->clear();
    QTRY_COMPARE(m_page->suppliers().size(), 2);
}

void TestSuppliersPage::addSendsWhatWasTypedAndReloads() {
    m_fixture->server().on("POST", QStringLiteral("/api/supplier"),
                           FakeResponse::json(200, QByteArray(R"({"success":true})")));
    openPage(kAllRights, true);
    AddSupplierDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = dialogNamed<AddSupplierDialog>(QStringLiteral("addSupplierDialog"))));
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName")), QStringLiteral("Yangi"));
    // Only digits reach the add form's phone field.
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("supplierPhone")), QStringLiteral("+998 90-1"));
    childNamed<QCheckBox>(dialog, QStringLiteral("supplierJuridical"))->setChecked(true);
    const int loads = m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"));
    childNamed<QPushButton>(dialog, QStringLiteral("supplierAdd"))->click();
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1")), loads + 1);
    QCOMPARE(
        m_fixture->lastRequest("POST", QStringLiteral("/api/supplier"))->body,
        QByteArray(R"({"name":"Yangi","phoneNumber":"998901","telegram":"","juridical":true,"businessId":"biz-1"})"));
    QTRY_VERIFY(toastTexts(m_page.get()).contains(QString::fromUtf8("Ta’minotchi qo‘shildi")));
}

void TestSuppliersPage::refusedAddSaysSo() {
    m_fixture->server().on("POST", QStringLiteral("/api/supplier"),
                           FakeResponse::json(400, QByteArray(R"({"success":false})")));
    openPage();
    childNamed<QPushButton>(m_page.get(), QStringLiteral("addSupplierButton"))->click();
    AddSupplierDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = dialogNamed<AddSupplierDialog>(QStringLiteral("addSupplierDialog"))));
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName")), QStringLiteral("Yangi"));
    auto* add = childNamed<QPushButton>(dialog, QStringLiteral("supplierAdd"));
    add->click();
    // The form stays with what was typed and says why; it can be sent again.
    QLabel* error = childNamed<QLabel>(dialog, QStringLiteral("formError"));
    QTRY_VERIFY(error->isVisible());
    QVERIFY(error->text().startsWith(QString::fromUtf8("Ta’minotchini qo‘shib bo‘lmadi")));
    QVERIFY(dialog->isVisible());
    QVERIFY(add->isEnabled());
    QCOMPARE(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName"))->text(), QStringLiteral("Yangi"));
    QCOMPARE(m_page->suppliers().size(), 2);
}

// The add form opened by name creates the supplier itself: true only for an accepted one,
// which the banner then announces; "cancel" sends nothing.
void TestSuppliersPage::addDialogByName_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("saved");
    QTest::newRow("added") << QStringLiteral("supplierAdd") << 200 << true;
    QTest::newRow("refused") << QStringLiteral("supplierAdd") << 400 << false;
    QTest::newRow("server failure") << QStringLiteral("supplierAdd") << 500 << false;
    QTest::newRow("cancelled") << QStringLiteral("supplierCancel") << 200 << false;
}

void TestSuppliersPage::addDialogByName() {
    QFETCH(QString, button);
    QFETCH(int, status);
    QFETCH(bool, saved);
    m_fixture->server().on("POST", QStringLiteral("/api/supplier"),
                           FakeResponse::json(status, QByteArray(R"({"success":true})")));
    QWidget window;
    window.resize(800, 600);
    window.show();
    std::optional<bool> result;
    [](QWidget* context, ApiClient& client, const kavsar::Tr& tr, std::optional<bool>& out) -> QCoro::Task<void> {
        auto showing = showAddSupplierDialog(context, client, tr);
        out = co_await std::move(showing);
    }(&window, *m_fixture->shell.client, *m_fixture->shell.tr, result);
    AddSupplierDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = dialogNamed<AddSupplierDialog>(QStringLiteral("addSupplierDialog"))));
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName")), QStringLiteral("Yangi"));
    childNamed<QPushButton>(dialog, button)->click();
    if (button == QLatin1String("supplierAdd") && !saved) {
        // A refused supplier keeps its form open with what was typed; only "cancel" closes it.
        QLabel* error = childNamed<QLabel>(dialog, QStringLiteral("formError"));
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!result.has_value());
        QCOMPARE(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName"))->text(), QStringLiteral("Yangi"));
        childNamed<QPushButton>(dialog, QStringLiteral("supplierCancel"))->click();
    }
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, saved);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/supplier")), button == QLatin1String("supplierAdd") ? 1 : 0);
    const QLabel* banner = window.findChild<QLabel*>(QStringLiteral("supplierAddedNoticeText"));
    QCOMPARE(banner != nullptr, saved);
    if (banner)
        QCOMPARE(banner->text(), QString::fromUtf8("Ta'minotchi muvaffaqiyatli qo‘shildi!"));
}

void TestSuppliersPage::refusedEditKeepsTheFormOpenWithItsError() {
    m_fixture->server().on("PUT", QStringLiteral("/api/supplier/s-1"),
                           FakeResponse::json(409, QByteArray(R"({"success":false})")));
    openPage();
    rows().at(0)->findChild<QPushButton*>(QStringLiteral("editSupplier"))->click();
    EditSupplierDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = dialogNamed<EditSupplierDialog>(QStringLiteral("editSupplierDialog"))));
    QCOMPARE(childNamed<QLineEdit>(dialog, QStringLiteral("supplierName"))->text(), QStringLiteral("Olmazor ulgurji"));
    childNamed<QLineEdit>(dialog, QStringLiteral("supplierPhone"))->setText(QStringLiteral("+998 90-1"));
    childNamed<QPushButton>(dialog, QStringLiteral("supplierSave"))->click();
    QLabel* error = childNamed<QLabel>(dialog, QStringLiteral("supplierError"));
    QTRY_VERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Ta’minotchini saqlab bo‘lmadi: 409"));
    QVERIFY(dialog->isVisible());
    QVERIFY(childNamed<QPushButton>(dialog, QStringLiteral("supplierSave"))->isEnabled());
    QCOMPARE(m_fixture->lastRequest("PUT", QStringLiteral("/api/supplier/s-1"))->body,
             QByteArray(R"({"name":"Olmazor ulgurji","phoneNumber":"+998 90-1","telegram":"","juridical":false})"));

    m_fixture->server().on("PUT", QStringLiteral("/api/supplier/s-1"),
                           FakeResponse::json(200, QByteArray(R"({"success":true})")));
    const int loads = m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"));
    QPointer<EditSupplierDialog> watched(dialog);
    childNamed<QPushButton>(dialog, QStringLiteral("supplierSave"))->click();
    QTRY_VERIFY(!watched || !watched->isVisible());
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1")), loads + 1);
}

// A supplier being added, or a stored one being changed, when the server refuses the token
// comes back in the same user's next form for it (once), is what is then sent, and never
// reaches another user's form.
void TestSuppliersPage::aSessionEndedByTheServerKeepsTheTypedSupplier_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("a new supplier") << false;
    QTest::newRow("a stored supplier's change") << true;
}

void TestSuppliersPage::aSessionEndedByTheServerKeepsTheTypedSupplier() {
    QFETCH(bool, editing);
    KeptDrafts kept(m_fixture->shell,
                    editing ? supplierEditDraftKey(QStringLiteral("s-1")) : QString::fromLatin1(kSupplierDraftKey));
    const QByteArray method = editing ? QByteArray("PUT") : QByteArray("POST");
    const QString path = editing ? QStringLiteral("/api/supplier/s-1") : QStringLiteral("/api/supplier");
    const QString dialogName = editing ? QStringLiteral("editSupplierDialog") : QStringLiteral("addSupplierDialog");
    const QString saveName = editing ? QStringLiteral("supplierSave") : QStringLiteral("supplierAdd");
    const QString openedName = editing ? QStringLiteral("Olmazor ulgurji") : QString();
    const auto openForm = [&]() -> kavsar::AppDialog* {
        openPage(kAllRights, false, &kept.drafts);
        if (editing)
            rows().at(0)->findChild<QPushButton*>(QStringLiteral("editSupplier"))->click();
        else
            childNamed<QPushButton>(m_page.get(), QStringLiteral("addSupplierButton"))->click();
        kavsar::AppDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] { return (dialog = dialogNamed<kavsar::AppDialog>(dialogName)); }, 5000);
        // The form is ready once the kept draft was looked for.
        QTest::qWait(50);
        return dialog;
    };
    const auto closeForm = [&](kavsar::AppDialog* dialog) {
        const QPointer<kavsar::AppDialog> watched(dialog);
        dialog->reject();
        m_page.reset();
        QTRY_VERIFY(!watched);
    };
    const auto field = [](kavsar::AppDialog* dialog, const char* name) {
        return childNamed<QLineEdit>(dialog, QString::fromLatin1(name));
    };

    m_fixture->server().on(method, path, FakeResponse::json(401, QByteArray("{}")));
    kavsar::AppDialog* dialog = openForm();
    QVERIFY(dialog);
    field(dialog, "supplierName")->clear();
    QTest::keyClicks(field(dialog, "supplierName"), QStringLiteral("Chilonzor savdo"));
    field(dialog, "supplierPhone")->clear();
    QTest::keyClicks(field(dialog, "supplierPhone"), QStringLiteral("998907776655"));
    QTest::keyClicks(field(dialog, "supplierTelegram"), QStringLiteral("@chilonzor"));
    childNamed<QCheckBox>(dialog, QStringLiteral("supplierJuridical"))->setChecked(true);
    childNamed<QPushButton>(dialog, saveName)->click();
    QTRY_VERIFY(kept.keptForTheUser());
    closeForm(dialog);

    // Another user signs in: nothing is given back and the form shows what it opens with.
    QCOMPARE(kept.signIn(QStringLiteral("u-2")), QStringList());
    dialog = openForm();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "supplierName")->text(), openedName);
    closeForm(dialog);

    QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
    m_fixture->server().on(method, path, FakeResponse::json(200, QByteArray(R"({"success":true})")));
    dialog = openForm();
    QVERIFY(dialog);
    QTRY_COMPARE(field(dialog, "supplierName")->text(), QStringLiteral("Chilonzor savdo"));
    QCOMPARE(field(dialog, "supplierPhone")->text(), QStringLiteral("998907776655"));
    QCOMPARE(field(dialog, "supplierTelegram")->text(), QStringLiteral("@chilonzor"));
    QVERIFY(childNamed<QCheckBox>(dialog, QStringLiteral("supplierJuridical"))->isChecked());
    QVERIFY(!kept.draftStands());
    const QPointer<kavsar::AppDialog> saved(dialog);
    childNamed<QPushButton>(dialog, saveName)->click();
    QTRY_VERIFY(!saved || !saved->isVisible());
    const QByteArray typed = R"({"name":"Chilonzor savdo","phoneNumber":"998907776655","telegram":"@chilonzor",)"
                             R"("juridical":true)";
    QCOMPARE(m_fixture->lastRequest(method, path)->body,
             typed + (editing ? QByteArray("}") : QByteArray(R"(,"businessId":"biz-1"})")));
    m_page.reset();

    // Given back once: the next form shows what it opens with.
    dialog = openForm();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "supplierName")->text(), openedName);
    closeForm(dialog);
}

void TestSuppliersPage::failedLoadKeepsTheListAndSaysSo() {
    openPage();
    m_fixture->server().on("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"),
                           FakeResponse::json(404, QByteArray(R"({"success":false})")));
    runTask(m_page->fetchSuppliers());
    QCOMPARE(m_page->suppliers().size(), 2);
    QVERIFY(toastTexts(m_page.get()).contains(QStringLiteral("Taminotchilarni yuklashda xato yuz berdi: 404")));
}

void TestSuppliersPage::repaymentOfNothingCannotBeBooked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("amount") << "250000"
                            << "250000" << true;
    QTest::newRow("lone point") << "."
                                << "." << false;
    QTest::newRow("zero") << "0"
                          << "0" << false;
    // A typed letter or second point is refused; the keys after it still count.
    QTest::newRow("typed letter") << "12a5"
                                  << "125" << true;
    QTest::newRow("second point") << "1.5.2"
                                  << "1.52" << true;
}

void TestSuppliersPage::repaymentOfNothingCannotBeBooked() {
    QFETCH(QString, typed);
    openPage();
    SupplierRepaymentDialog* dialog = openRepayment();
    auto* amount = childNamed<QLineEdit>(dialog, QStringLiteral("repaymentAmount"));
    auto* add = childNamed<QPushButton>(dialog, QStringLiteral("repaymentAdd"));
    QVERIFY(!add->isEnabled());
    m_page->repaymentBloc().add(kavsar::suppliers::supplier_repayment_event::PayMethodSelected{
        m_page->repaymentBloc().state().payMethods.at(0)});
    QTest::keyClicks(amount, typed);
    QTEST(amount->text(), "kept");
    QFETCH(bool, enabled);
    QTRY_COMPARE(add->isEnabled(), enabled);
    dialog->reject();
}

void TestSuppliersPage::repaymentIsBookedAndTheListReloads() {
    m_fixture->server().on("POST", QStringLiteral("/api/supplier/repayment/s-1"),
                           FakeResponse::json(201, QByteArray(R"({"success":true})")));
    openPage();
    SupplierRepaymentDialog* dialog = openRepayment();
    dialog->setClock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589)); });
    m_page->repaymentBloc().add(kavsar::suppliers::supplier_repayment_event::PayMethodSelected{
        m_page->repaymentBloc().state().payMethods.at(1)});
    childNamed<QCheckBox>(dialog, QStringLiteral("repaymentDollarDebtInSom"))->click();
    auto* rate = childNamed<QLineEdit>(dialog, QStringLiteral("repaymentRate"));
    QTRY_COMPARE(rate->text(), QStringLiteral("12500"));
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("repaymentAmount")), QStringLiteral("100"));
    childNamed<QPushButton>(dialog, QStringLiteral("repaymentMinus"))->click();
    const int loads = m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"));
    childNamed<QPushButton>(dialog, QStringLiteral("repaymentAdd"))->click();
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1")), loads + 1);
    QCOMPARE(m_fixture->lastRequest("POST", QStringLiteral("/api/supplier/repayment/s-1"))->body,
             QByteArray(R"({"repayment":0.0,"repaymentDollar":-100.0,"isDollar":false,"debtIsDollar":true,)"
                        R"("paymentIsDollar":false,"exchangeRate":12500.0,"payDate":"2025-03-14T09:26:53.589",)"
                        R"("description":"","paymentMethodId":"pm-2","branchId":"b-1"})"));
}

// The rate is changed in the settings while the dialog is open: the rate field the dialog
// filled follows it; one the user typed stays, and is what is sent.
void TestSuppliersPage::aRateChangedWhileOpenReachesAnUntouchedRate_data() {
    QTest::addColumn<QString>("typedRate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("sent");
    QTest::newRow("untouched") << QString() << "13000" << 13000.0;
    QTest::newRow("typed over") << "12900"
                                << "12900" << 12900.0;
}

void TestSuppliersPage::aRateChangedWhileOpenReachesAnUntouchedRate() {
    QFETCH(QString, typedRate);
    m_fixture->server().on("POST", QStringLiteral("/api/supplier/repayment/s-1"),
                           FakeResponse::json(201, QByteArray(R"({"success":true})")));
    openPage();
    SupplierRepaymentDialog* dialog = openRepayment();
    m_page->repaymentBloc().add(kavsar::suppliers::supplier_repayment_event::PayMethodSelected{
        m_page->repaymentBloc().state().payMethods.at(0)});
    childNamed<QCheckBox>(dialog, QStringLiteral("repaymentSomDebtInDollars"))->click();
    auto* rate = childNamed<QLineEdit>(dialog, QStringLiteral("repaymentRate"));
    QTRY_COMPARE(rate->text(), QStringLiteral("12500"));
    if (!typedRate.isEmpty()) {
        rate->selectAll();
        QTest::keyClicks(rate, typedRate);
    }
    Q_EMIT m_fixture->shell.client->dollarRateChanged(13000.0);
    QTRY_COMPARE(m_page->repaymentBloc().state().exchangeRate, 13000.0);
    QTEST(rate->text(), "shown");
    QTest::keyClicks(childNamed<QLineEdit>(dialog, QStringLiteral("repaymentAmount")), QStringLiteral("40"));
    childNamed<QPushButton>(dialog, QStringLiteral("repaymentAdd"))->click();
    QTRY_VERIFY(m_fixture->lastRequest("POST", QStringLiteral("/api/supplier/repayment/s-1")));
    const boost::json::value sent = boost::json::parse(
        m_fixture->lastRequest("POST", QStringLiteral("/api/supplier/repayment/s-1"))->body.toStdString());
    QTEST(toolkit::json::Reader(sent).decimal("exchangeRate"), "sent");
    QCOMPARE(toolkit::json::Reader(sent).decimal("repayment"), 40.0);
}

// A repayment whose answer is lost is booked once: found in the supplier's history it is done,
// not found it goes out again, and while the history cannot be read nothing is sent.
// A repayment whose answer is lost or is a 5xx is booked once, from this dialog or from the
// dialog closed and opened again: the supplier's history tells whether the server took it.
void TestSuppliersPage::lostRepaymentIsBookedOnce_data() {
    QTest::addColumn<bool>("storedBeforeTheDrop");
    QTest::addColumn<bool>("gatewayPage");       // the first answer is a proxy's 504 page, not a drop
    QTest::addColumn<QList<bool>>("readsLost");  // per press: the history cannot be read
    QTest::addColumn<int>("reopenedBefore");     // the press before which the dialog is opened again
    QTest::addColumn<int>("posts");

    QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << -1 << 1;
    QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << -1 << 2;
    QTest::newRow("stored, dropped, history unreadable twice")
        << true << false << QList<bool>{true, true, false} << -1 << 1;
    QTest::newRow("stored, then a proxy's 504") << true << true << QList<bool>{false} << -1 << 1;
    QTest::newRow("stored, a proxy's 504, history unreadable, dialog opened again")
        << true << true << QList<bool>{true, false} << 1 << 1;
    QTest::newRow("a proxy's 504 before storing, dialog opened again")
        << false << true << QList<bool>{true, false} << 1 << 2;
}

void TestSuppliersPage::lostRepaymentIsBookedOnce() {
    QFETCH(bool, storedBeforeTheDrop);
    QFETCH(bool, gatewayPage);
    QFETCH(QList<bool>, readsLost);
    QFETCH(int, reopenedBefore);
    QFETCH(int, posts);
    const QDateTime now(QDate(2025, 3, 14), QTime(9, 26, 53, 589));
    boost::json::array history;
    bool dropped = false;
    bool readsDropped = false;
    m_fixture->server().on("POST", QStringLiteral("/api/supplier/repayment/s-1"), [&](const RecordedRequest& request) {
        const bool drop = !dropped;
        dropped = true;
        const FakeResponse lost = gatewayPage
                                      ? misbehave(Misbehaviour::GatewayTimeoutPage, request, FakeResponse::empty(200))
                                      : FakeResponse::drop();
        if (drop && !storedBeforeTheDrop)
            return lost;
        const boost::json::object sent = request.json().as_object();
        history.push_back(boost::json::object{{"isDollar", false},
                                              {"paidSum", sent.at("repayment")},
                                              {"paidSumDollar", sent.at("repaymentDollar")},
                                              {"createdAt", now.toMSecsSinceEpoch() + 400},
                                              {"oldDebt", 0.0},
                                              {"newDebt", 0.0},
                                              {"paymentMethodType", "PlastikKarta"},
                                              {"description", sent.at("description")},
                                              {"purchase", nullptr}});
        return drop ? lost : FakeResponse::json(201, QByteArray(R"({"success":true})"));
    });
    m_fixture->server().on("GET", QStringLiteral("/api/supplier/history/s-1"), [&](const RecordedRequest&) {
        if (readsDropped)
            return FakeResponse::drop();
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{
                     {"success", true}, {"object", boost::json::object{{"paymentPurchases", history}}}}));
    });
    openPage();
    SupplierRepaymentDialog* dialog = nullptr;
    const auto open = [&] {
        dialog = openRepayment();
        dialog->setClock([now] { return now; });
        m_page->repaymentBloc().add(kavsar::suppliers::supplier_repayment_event::PayMethodSelected{
            m_page->repaymentBloc().state().payMethods.at(1)});
        auto* amount = childNamed<QLineEdit>(dialog, QStringLiteral("repaymentAmount"));
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("250000"));
    };
    open();
    const QString unknown = m_fixture->shell.tr->text(QString::fromLatin1(kavsar::kOutcomeUnknownKey));
    for (qsizetype press = 0; press < readsLost.size(); ++press) {
        if (press == reopenedBefore) {
            dialog->reject();
            QTRY_VERIFY(!dialogNamed<SupplierRepaymentDialog>(QStringLiteral("supplierRepaymentDialog")));
            open();
        }
        readsDropped = readsLost.at(press);
        auto* add = childNamed<QPushButton>(dialog, QStringLiteral("repaymentAdd"));
        QTRY_VERIFY(add->isEnabled());
        const qsizetype toastsBefore = toastTexts(m_page.get()).size();
        add->click();
        if (press + 1 == readsLost.size())
            break;
        QTRY_VERIFY(toastTexts(m_page.get()).size() > toastsBefore);
        QCOMPARE(toastTexts(m_page.get()).last().endsWith(unknown), readsDropped);
        QVERIFY(dialog->isVisible());
    }
    QTRY_VERIFY(!dialogNamed<SupplierRepaymentDialog>(QStringLiteral("supplierRepaymentDialog")));
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/supplier/repayment/s-1")), posts);
    QCOMPARE(history.size(), std::size_t(1));
}

void TestSuppliersPage::onePageKeepsOneRepaymentState() {
    openPage();
    SupplierRepaymentDialog* first = openRepayment();
    SupplierRepaymentBloc* bloc = &m_page->repaymentBloc();
    childNamed<QCheckBox>(first, QStringLiteral("repaymentDollar"))->click();
    QTRY_VERIFY(bloc->state().isDollar);
    first->reject();
    SupplierRepaymentDialog* second = openRepayment();
    QCOMPARE(&m_page->repaymentBloc(), bloc);
    QVERIFY(childNamed<QCheckBox>(second, QStringLiteral("repaymentDollar"))->isChecked());
    // The page closes its state when it goes, and the dialog open on it goes too.
    QPointer<SupplierRepaymentDialog> watched(second);
    QPointer<SupplierRepaymentBloc> watchedBloc(bloc);
    m_page.reset();
    QVERIFY(!watchedBloc);
    QTRY_VERIFY(!watched);
}

namespace {

const QByteArray kCatalogue =
    R"([{"id":"g-1","name":"Un","barcode":"47","salePrice":1500,"grossPrice":1400},)"
    R"({"id":"g-2","name":"Yog'","barcode":"48","salePrice":20000,"grossPrice":19000,"variants":[)"
    R"({"id":"v-1","name":"Yog' 1 l","barcode":"49","salePrice":250,"grossPrice":200},)"
    R"({"id":"v-2","name":"Yog' 5 l","barcode":"50","salePrice":900,"grossPrice":800}]}])";

QWidget* cardOf(const SupplierProductsPage& page, const QString& id) {
    for (QWidget* card : page.findChildren<QWidget*>(QStringLiteral("supplierProductCard"))) {
        if (card->property("productId").toString() == id && !card->property("productId").isNull())
            return card;
    }
    return nullptr;
}

}  // namespace

void TestSuppliersPage::cartFollowsTheCards() {
    m_fixture->server().on("GET", QStringLiteral("/api/supplier-products/s-1"), FakeResponse::json(200, kCatalogue));
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), kAllRights);
    SupplierProductsPage page({*m_fixture->shell.client, *m_trades, *m_fixture->purchases, *m_fixture->shell.tr,
                               *m_fixture->formats, m_channels},
                              QStringLiteral("s-1"));
    page.show();
    QTRY_VERIFY(!page.loading());
    QCOMPARE(page.goods().size(), 2);
    // A good with variants never becomes a line itself.
    QVERIFY(!cardOf(page, QStringLiteral("g-2"))->findChild<QPushButton*>(QStringLiteral("addToCart")));
    cardOf(page, QStringLiteral("g-1"))->findChild<QPushButton*>(QStringLiteral("addToCart"))->click();
    QCOMPARE(page.cart().size(), 1);
    QTRY_VERIFY(cardOf(page, QStringLiteral("g-1")) &&
                cardOf(page, QStringLiteral("g-1"))->findChild<QPushButton*>(QStringLiteral("cartPlus")));
    QWidget* card = cardOf(page, QStringLiteral("g-1"));
    card->findChild<QPushButton*>(QStringLiteral("cartPlus"))->click();
    QCOMPARE(page.cart().first().quantity, 2);
    QCOMPARE(card->findChild<QLineEdit*>(QStringLiteral("cartQuantity"))->text(), QStringLiteral("2"));
    auto* quantity = card->findChild<QLineEdit*>(QStringLiteral("cartQuantity"));
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("12"));
    QCOMPARE(page.cart().first().quantity, 12);
    // Typing 0, a minus or letters leaves the quantity.
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("-1"));
    QCOMPARE(page.cart().first().quantity, 12);
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("cartBadge"))->text(), QStringLiteral("1"));
    quantity->setText(QStringLiteral("1"));
    Q_EMIT quantity->textEdited(QStringLiteral("1"));
    card->findChild<QPushButton*>(QStringLiteral("cartMinus"))->click();
    QVERIFY(page.cart().isEmpty());
    QTRY_VERIFY(cardOf(page, QStringLiteral("g-1")) &&
                cardOf(page, QStringLiteral("g-1"))->findChild<QPushButton*>(QStringLiteral("addToCart")));
}

// The failure in plain words and a retry, never "Maxsulotlar topilmadi" for goods that could
// not be read; the retry reads them again.
void TestSuppliersPage::aCatalogueThatCouldNotBeReadIsNoEmptyOne_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << FakeResponse::json(404, QByteArray("[]")) << QStringLiteral("404");
    QTest::newRow("a proxy's page with 200")
        << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
        << QStringLiteral("Server bilan aloqa yo‘q");
    QTest::newRow("goods of the wrong kind")
        << FakeResponse::json(200, QByteArray(R"({"id":"g-1"})")) << QStringLiteral("Server bilan aloqa yo‘q");
}

void TestSuppliersPage::aCatalogueThatCouldNotBeReadIsNoEmptyOne() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, reason);
    m_fixture->server().on("GET", QStringLiteral("/api/supplier-products/s-1"), answer);
    SupplierProductsPage page({*m_fixture->shell.client, *m_trades, *m_fixture->purchases, *m_fixture->shell.tr,
                               *m_fixture->formats, m_channels},
                              QStringLiteral("s-1"));
    page.show();
    QTRY_VERIFY(!page.loading());
    // A widget put into a shown layout is shown on the next turn of the event loop.
    kavsar::ErrorAndRetry* failure = nullptr;
    QTRY_VERIFY((failure = page.findChild<kavsar::ErrorAndRetry*>(QStringLiteral("loadFailure"))) &&
                failure->isVisible());
    QCOMPARE(failure->message(), QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ") + reason);
    QVERIFY(!page.findChild<QLabel*>(QStringLiteral("catalogueEmpty"))->isVisible());

    m_fixture->server().on("GET", QStringLiteral("/api/supplier-products/s-1"), FakeResponse::json(200, kCatalogue));
    failure->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"))->click();
    QTRY_COMPARE(page.goods().size(), 2);
    QTRY_VERIFY(!page.findChild<kavsar::ErrorAndRetry*>(QStringLiteral("loadFailure")));
    QVERIFY(cardOf(page, QStringLiteral("g-1")));
}

void TestSuppliersPage::variantsStartFromTheCart() {
    m_fixture->server().on("GET", QStringLiteral("/api/supplier-products/s-1"), FakeResponse::json(200, kCatalogue));
    SupplierProductsPage page({*m_fixture->shell.client, *m_trades, *m_fixture->purchases, *m_fixture->shell.tr,
                               *m_fixture->formats, m_channels},
                              QStringLiteral("s-1"));
    page.show();
    QTRY_VERIFY(!page.loading());
    auto openVariants = [&page]() -> ProductVariantsDialog* {
        cardOf(page, QStringLiteral("g-2"))->findChild<QPushButton*>(QStringLiteral("openVariants"))->click();
        return page.window()->findChild<ProductVariantsDialog*>();
    };
    ProductVariantsDialog* dialog = openVariants();
    QVERIFY(dialog);
    QList<QPushButton*> adds = dialog->findChildren<QPushButton*>(QStringLiteral("variantAdd"));
    QCOMPARE(adds.size(), 2);
    adds.at(1)->click();
    QTRY_VERIFY(dialog->findChild<QPushButton*>(QStringLiteral("cartPlus")));
    dialog->findChild<QPushButton*>(QStringLiteral("cartPlus"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("cartPlus"))->click();
    QCOMPARE(page.cart().size(), 1);
    QCOMPARE(page.cart().first().quantity, 3);
    QVERIFY(!page.cart().first().productId);
    dialog->close();
    QTRY_VERIFY(!page.window()->findChild<ProductVariantsDialog*>());
    // Opened again, the variant shows its 3 and a "+" goes on from there.
    dialog = openVariants();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChildren<QPushButton*>(QStringLiteral("variantAdd")).size(), 1);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("cartQuantity"))->text(), QStringLiteral("3"));
    dialog->findChild<QPushButton*>(QStringLiteral("cartPlus"))->click();
    QCOMPARE(page.cart().first().quantity, 4);
    dialog->close();
}

void TestSuppliersPage::checkoutSendsTheCartAndEmptiesIt() {
    m_fixture->server().on("POST", QStringLiteral("/api/partner-waiting/create"),
                           FakeResponse::json(200, QByteArray(R"({"success":true})")));
    QList<kavsar::orders::CartItem> cart;
    kavsar::orders::CartItem good;
    good.name = QStringLiteral("Un");
    good.productId = QStringLiteral("g-1");
    good.salePrice = 1500;
    good.quantity = 1;
    cart.append(good);
    int changes = 0;
    bool done = false;
    kavsar::orders::CheckoutPage page(
        cart, *m_fixture->shell.client, *m_fixture->shell.tr, *m_fixture->formats, [&changes] { ++changes; },
        [&done] { done = true; });
    page.show();
    QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("checkoutBranch")));
    // The price is written in the chosen number format, anew when it changes.
    const auto shownPrice = [&page] {
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Narxi: ")))
                return label->text();
        }
        return QString();
    };
    QCOMPARE(shownPrice(), QStringLiteral("Narxi: 1 500.00 so'm"));
    runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::dotComma2));
    const auto restore =
        qScopeGuard([this] { runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::spaceDot2)); });
    QTRY_COMPARE(shownPrice(), QStringLiteral("Narxi: 1.500,00 so'm"));
    page.findChild<QPushButton*>(QStringLiteral("checkoutConfirm"))->click();
    QTest::qWait(50);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/partner-waiting/create")), 0);
    page.findChild<QPushButton*>(QStringLiteral("checkoutPlus"))->click();
    QCOMPARE(cart.first().quantity, 2);
    QCOMPARE(changes, 1);
    page.setDeliveryDate(QDateTime(QDate(2025, 4, 1), QTime(14, 30)));
    page.findChild<QPushButton*>(QStringLiteral("checkoutConfirm"))->click();
    kavsar::AppDialog* sent = nullptr;
    QTRY_VERIFY((sent = page.findChild<kavsar::AppDialog*>(QStringLiteral("checkoutSent"))));
    QCOMPARE(sent->title(), QStringLiteral("Muvaffaqiyatli!"));
    QCOMPARE(sent->findChild<QLabel*>(QStringLiteral("checkoutSentText"))->text(),
             QStringLiteral("Buyurtma muvaffaqiyatli yuborildi"));
    QVERIFY(cart.isEmpty());
    // The page stays until the alert is dismissed.
    QVERIFY(!done);
    sent->findChild<QPushButton*>(QStringLiteral("checkoutSentOk"))->click();
    QVERIFY(done);
    const QByteArray body = m_fixture->lastRequest("POST", QStringLiteral("/api/partner-waiting/create"))->body;
    QVERIFY(body.startsWith(R"({"userId":"u-1","branchId":"b-1","deliveryDate":"2025-04-01 14:30:00",)"));
    QVERIFY(body.contains(R"("totalSum":3000.0,"quantity":2.0)"));
}

void TestSuppliersPage::partnerCodeIsRead_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("outcome");  // "throws", "incomplete" or the request's body
    QTest::newRow("numbers become their texts")
        << R"({"branchId":42,"businessName":"Sharq","phoneNumber":998901112233,"address":"Filial joylashuvi",)"
           R"("traderId":"u-7"})"
        << R"({"branchId":"42","businessName":"Sharq","phoneNumber":"998901112233","address":"Filial joylashuvi",)"
           R"("traderId":"u-7"})";
    QTest::newRow("no address, no trader")
        << R"({"branchId":"b-9","businessName":"Sharq","phoneNumber":"99890"})"
        << R"({"branchId":"b-9","businessName":"Sharq","phoneNumber":"99890","address":"","traderId":null})";
    QTest::newRow("null trader") << R"({"branchId":"b-9","businessName":"S","phoneNumber":"1","traderId":null})"
                                 << R"({"branchId":"b-9","businessName":"S","phoneNumber":"1","address":"",)"
                                    R"("traderId":null})";
    QTest::newRow("no phone number") << R"({"branchId":"b-9","businessName":"Sharq"})"
                                     << "incomplete";
    QTest::newRow("null business name") << R"({"branchId":"b-9","businessName":null,"phoneNumber":"1"})"
                                        << "incomplete";
    QTest::newRow("a product barcode") << "4780012345678"
                                       << "throws";
    QTest::newRow("a list") << R"([{"branchId":"b-9"}])"
                            << "throws";
}

void TestSuppliersPage::partnerCodeIsRead() {
    QFETCH(QString, code);
    QFETCH(QString, outcome);
    std::optional<kavsar::BusinessConnection> partner;
    try {
        partner = partnerFromCode(code);
    } catch (const kavsar::FormatException& error) {
        QCOMPARE(outcome, QStringLiteral("throws"));
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("QR JSON emas"));
        return;
    }
    QVERIFY(outcome != QStringLiteral("throws"));
    QCOMPARE(partner.has_value(), outcome != QStringLiteral("incomplete"));
    if (!partner)
        return;
    const boost::json::object expected = boost::json::parse(outcome.toStdString()).as_object();
    auto text = [&expected](const char* key) { return toolkit::json::toQString(expected.at(key).as_string()); };
    QCOMPARE(partner->branchId, text("branchId"));
    QCOMPARE(partner->businessName, text("businessName"));
    QCOMPARE(partner->phoneNumber, text("phoneNumber"));
    QCOMPARE(partner->address, text("address"));
    QCOMPARE(partner->traderId.has_value(), !expected.at("traderId").is_null());
    if (partner->traderId)
        QCOMPARE(*partner->traderId, text("traderId"));
}

void TestSuppliersPage::partnerIsConnectedFromTheCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QByteArray>("body");  // empty: nothing is sent
    QTest::addColumn<bool>("reloads");
    const QString good = QStringLiteral(R"({"branchId":42,"businessName":"Sharq","phoneNumber":"99890"})");
    const QByteArray sent = R"({"branchId":"42","businessName":"Sharq","phoneNumber":"99890","address":"",)"
                            R"("traderId":null})";
    QTest::newRow("connected") << good << 200 << QString::fromUtf8("Taminotchi muvaffaqiyatli qo‘shildi!") << sent
                               << true;
    QTest::newRow("refused") << good << 409 << QString::fromUtf8("Bog‘lanishda xatolik yuz berdi") << sent << false;
    QTest::newRow("server failure") << good << 500 << QString::fromUtf8("QR kodni o‘qishda xatolik!") << sent << false;
    QTest::newRow("incomplete") << QStringLiteral(R"({"branchId":42,"businessName":"Sharq"})") << 200
                                << QString::fromUtf8("QR koddagi ma'lumotlar to‘liq emas!") << QByteArray() << false;
    QTest::newRow("not a code") << QStringLiteral("4780012345678") << 200
                                << QString::fromUtf8("QR kodni o‘qishda xatolik!") << QByteArray() << false;
}

void TestSuppliersPage::partnerIsConnectedFromTheCode() {
    QFETCH(QString, code);
    QFETCH(int, status);
    QFETCH(QString, notice);
    QFETCH(QByteArray, body);
    QFETCH(bool, reloads);
    m_fixture->server().on("POST", QStringLiteral("/api/business-connection/connect"),
                           FakeResponse::json(status, QByteArray(R"({"success":true})")));
    openPage();
    const int loads = m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"));
    childNamed<QPushButton>(m_page.get(), QStringLiteral("scanSupplierButton"))->click();
    PartnerScanDialog* scan = nullptr;
    QTRY_VERIFY((scan = dialogNamed<PartnerScanDialog>(QStringLiteral("partnerScanDialog"))));
    auto* use = scan->findChild<QPushButton*>(QStringLiteral("partnerCodeUse"));
    QVERIFY(!use->isEnabled());
    QTest::keyClicks(scan->findChild<QLineEdit*>(QStringLiteral("partnerCodeText")), code);
    use->click();
    QTRY_VERIFY(!m_page->findChildren<QLabel*>(QStringLiteral("appNotice")).isEmpty());
    QCOMPARE(m_page->findChildren<QLabel*>(QStringLiteral("appNotice")).last()->text(), notice);
    const std::optional<RecordedRequest> connect =
        m_fixture->lastRequest("POST", QStringLiteral("/api/business-connection/connect"));
    QCOMPARE(connect.has_value(), !body.isEmpty());
    if (connect)
        QCOMPARE(boost::json::parse(connect->body.toStdString()), boost::json::parse(body.toStdString()));
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/supplier/get-by-business/biz-1")),
                 loads + (reloads ? 1 : 0));
}

void TestSuppliersPage::menuConnectionOffersTheSuppliersPage_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("offered");
    QTest::newRow("connected") << 200 << true;
    QTest::newRow("refused") << 409 << false;
}

void TestSuppliersPage::menuConnectionOffersTheSuppliersPage() {
    QFETCH(int, status);
    QFETCH(bool, offered);
    m_fixture->server().on("POST", QStringLiteral("/api/business-connection/connect"),
                           FakeResponse::json(status, QByteArray(R"({"success":true})")));
    QWidget menu;
    menu.resize(600, 400);
    menu.show();
    int opened = 0;
    connectPartnerFromMenu(*m_fixture->shell.client, *m_fixture->shell.tr, &menu, [&opened] { ++opened; });
    PartnerScanDialog* scan = nullptr;
    QTRY_VERIFY((scan = dialogNamed<PartnerScanDialog>(QStringLiteral("partnerScanDialog"))));
    QTest::keyClicks(scan->findChild<QLineEdit*>(QStringLiteral("partnerCodeText")),
                     QStringLiteral(R"({"branchId":"b-5","businessName":"Sharq","phoneNumber":"99890"})"));
    scan->findChild<QPushButton*>(QStringLiteral("partnerCodeUse"))->click();
    QTRY_VERIFY(!menu.findChildren<QLabel*>(QStringLiteral("appNotice")).isEmpty());
    if (!offered) {
        QTest::qWait(50);
        QVERIFY(!dialogNamed<QDialog>(QStringLiteral("confirmDialog")));
        QCOMPARE(opened, 0);
        return;
    }
    QDialog* offer = nullptr;
    QTRY_VERIFY((offer = dialogNamed<QDialog>(QStringLiteral("confirmDialog"))));
    QCOMPARE(opened, 0);
    offer->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
    QTRY_COMPARE(opened, 1);
}

// A language chosen while the list is shown renames its buttons, its search and the rows'
// debt captions at once, from the suppliers already read.
void TestSuppliersPage::pageFollowsTheLanguage() {
    kavsar::Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    // The language is saved with the preferences every test shares.
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    openPage();
    const qsizetype reads = m_fixture->server().requests().size();
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(childNamed<QPushButton>(m_page.get(), QStringLiteral("addSupplierButton"))->text(),
             QString::fromUtf8("Добавить поставщика"));
    QCOMPARE(childNamed<QPushButton>(m_page.get(), QStringLiteral("scanSupplierButton"))->text(),
             QString::fromUtf8("Сканировать QR"));
    QCOMPARE(childNamed<QLineEdit>(m_page.get(), QStringLiteral("supplierSearch"))->placeholderText(),
             QString::fromUtf8("Поиск поставщика"));
    // The rows of the old language go once the event loop runs.
    QTRY_COMPARE(rows().size(), 2);
    QWidget* first = rows().at(0);
    QCOMPARE(
        childNamed<QLabel>(childNamed<QWidget>(first, QStringLiteral("debtRow")), QStringLiteral("debtLabel"))->text(),
        QString::fromUtf8("Ваш долг:"));
    QCOMPARE(
        childNamed<QLabel>(childNamed<QWidget>(first, QStringLiteral("debtDollarRow")), QStringLiteral("debtLabel"))
            ->text(),
        QString::fromUtf8("Вам должны:"));
    QCOMPARE(m_fixture->server().requests().size(), reads);
}

KAVSAR_TEST_MAIN(TestSuppliersPage)
#include "test_suppliers_page.moc"
