// The instalment sales page against the fake server: what one load asks and shows, the
// reminders handed to the URL launcher, and the payment of an instalment part by part.

#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"

#include "core/repositories/lost_answer.h"
#include "features/sales/instalments/nasiya_payment_dialog.h"
#include "features/sales/instalments/nasiya_sale_card.h"
#include "features/sales/instalments/nasiya_sales_page.h"
#include "features/sales/instalments/nasiya_schedule_sheet.h"
#include "features/sales/instalments/nasiya_sms_dialog.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

const QDate kPageToday(2026, 3, 11);

// Aziza's plan: 100,000 down, three instalments of 300,000 from 10 February (overdue).
// Bobur's plan is listed twice under one sale, whose read fails. The order without a sale
// and the order that is no plan are not listed.
QByteArray branchOrders() {
    return QByteArray(
        R"({"success":true,"object":{"content":[)"
        R"({"id":"o1","tradeId":"t1","customerId":"c1","customerToliqism":"Aziza","customerFamilya":"Karimova",)"
        R"("nasiyaDownPaymentAmount":100000,"nasiyaTermMonths":3,"productsTotal":990000,"nasiyaPaymentSchedule":[)"
        R"({"installmentNumber":1,"dueDate":"2026-02-10","amount":300000},)"
        R"({"installmentNumber":2,"dueDate":"2026-03-10","amount":300000},)"
        R"({"installmentNumber":3,"dueDate":"2026-04-10","amount":300000}]},)"
        R"({"id":"o2","tradeId":"t9","customerId":"c2","customerName":"Bobur","nasiyaTermMonths":2,)"
        R"("productsTotal":400000,"advancePayment":50000},)"
        R"({"id":"o3","tradeId":"","customerName":"Sardor","nasiyaOfferAccepted":true},)"
        R"({"id":"o4","customerName":"Dilnoza","nasiyaOfferAccepted":true},)"
        R"({"id":"o5","tradeId":"t5","customerName":"Olim","totalSum":50000},)"
        R"({"id":"o6","tradeId":"t9","customerId":"c2","customerName":"Bobur","nasiyaTermMonths":2,)"
        R"("productsTotal":400000,"advancePayment":50000}]}})");
}

struct LaunchedUri {
    QString url;
};

}  // namespace

class TestNasiyaSalesPage : public QObject {
    Q_OBJECT

private:
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.method == method && request.path == path)
                found << request;
        return found;
    }
    NasiyaSaleCard* cardOf(const QString& name) const {
        for (NasiyaSaleCard* card : m_page->findChildren<NasiyaSaleCard*>()) {
            if (card->findChild<QLabel*>(QStringLiteral("nasiyaCustomerName"))->text() == name)
                return card;
        }
        return nullptr;
    }
    QString textOf(QWidget* parent, const QString& name) const {
        QLabel* label = parent->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    void makePage() {
        m_page = std::make_unique<NasiyaSalesPage>(
            NasiyaSalesServices{*m_fixture->client, *m_channels, *m_fixture->tr, *m_formats, [] { return kPageToday; }});
        m_page->resize(1000, 800);
        QSignalSpy loaded(m_page.get(), &NasiyaSalesPage::salesLoaded);
        m_page->show();
        // Without branches the load ends within the showing itself.
        QVERIFY(!loaded.isEmpty() || loaded.wait(5000));
    }
    NasiyaScheduleSheet* openSchedule(const QString& name) {
        NasiyaSaleCard* card = cardOf(name);
        if (!card)
            return nullptr;
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("nasiyaSchedule")), Qt::LeftButton);
        return m_page->findChild<NasiyaScheduleSheet*>();
    }
    NasiyaPaymentDialog* payFirstUnpaid(NasiyaScheduleSheet* sheet) {
        QTest::mouseClick(sheet->findChildren<QPushButton*>(QStringLiteral("nasiyaPayInstallment")).first(),
                          Qt::LeftButton);
        NasiyaPaymentDialog* dialog = nullptr;
        const bool shown =
            QTest::qWaitFor([&] { return (dialog = sheet->findChild<NasiyaPaymentDialog*>()) != nullptr; }, 5000);
        return shown ? dialog : nullptr;
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        auto& server = m_fixture->server;
        server.on(
            "GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"m1","type":"plastikKarta"},)"
                                               R"({"id":"m2","type":"NAQD"},{"id":"m3","type":"bankOrqali"}]})")));
        server.on(
            "GET", QStringLiteral("/api/customer/get-by-branchId/b1"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[)"
                                               R"({"id":"c1","name":"Aziza","phoneNumber":"+998 (90) 123-45-67"}]})")));
        server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"), FakeResponse::json(200, branchOrders()));
        server.on("GET", QStringLiteral("/api/trade/t1"),
                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trade":{"id":"t1",)"
                                                     R"("totalSum":1000000,"paidSum":250000}}})")));
        server.on("GET", QStringLiteral("/api/trade/t9"), FakeResponse::json(404, QByteArray(R"({"success":false})")));
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        m_launched.clear();
        m_launchAnswer = true;
        m_channels->registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                    [this](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                        m_launched << call.arguments.toMap().value(QStringLiteral("url")).toString();
                                        co_return QVariant(m_launchAnswer);
                                    });
    }
    void cleanup() {
        // The language is kept in the shared preferences; the next test starts in Uzbek again.
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        // A reload a payment started still reads through the client: it ends before the
        // client goes, or it would resume into a freed one during the next test. The test's
        // own answers go first, as they see the test's locals.
        m_fixture->server.clearRoutes();
        if (m_page)
            QTRY_VERIFY_WITH_TIMEOUT(!m_page->isLoading(), 5000);
        m_page.reset();
        m_channels.reset();
        m_fixture.reset();
    }

    void oneLoadReadsEachSaleOnceAndShowsThePlans() {
        makePage();
        const RecordedRequest orders = requestsTo("GET", QStringLiteral("/api/v1/waiting-query/b1")).first();
        QCOMPARE(orders.rawQuery, QByteArray("page=0&size=1000"));
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/trade/t1")).size(), qsizetype(1));
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/trade/t9")).size(), qsizetype(1));
        QVERIFY(requestsTo("GET", QStringLiteral("/api/trade/t5")).isEmpty());
        QCOMPARE(m_page->sales().size(), qsizetype(3));

        NasiyaSaleCard* aziza = cardOf(QStringLiteral("Aziza Karimova"));
        QVERIFY(aziza);
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaTotal")), QStringLiteral("1 000 000 so‘m"));
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaPaid")), QStringLiteral("250 000 so‘m"));
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaDebt")), QStringLiteral("750 000 so‘m"));
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaPercent")), QStringLiteral("25%"));
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaLateStatus")), QStringLiteral("Kechikkan"));
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaNext")), QStringLiteral("Keyingi: 10.02.2026 · 150 000 so‘m"));
        QVERIFY(aziza->findChild<QPushButton*>(QStringLiteral("nasiyaSms"))->isEnabled());

        // The sale that could not be read stands on its order's own figures, without a phone.
        NasiyaSaleCard* bobur = cardOf(QStringLiteral("Bobur"));
        QVERIFY(bobur);
        QCOMPARE(textOf(bobur, QStringLiteral("nasiyaTotal")), QStringLiteral("400 000 so‘m"));
        QCOMPARE(textOf(bobur, QStringLiteral("nasiyaPaid")), QStringLiteral("50 000 so‘m"));
        QCOMPARE(textOf(bobur, QStringLiteral("nasiyaPhone")), QStringLiteral("Telefon kiritilmagan"));
        QCOMPARE(textOf(bobur, QStringLiteral("nasiyaNext")), QStringLiteral("To‘lovlar yopilgan"));
        QVERIFY(!bobur->findChild<QPushButton*>(QStringLiteral("nasiyaSms"))->isEnabled());
        QVERIFY(!bobur->findChild<QPushButton*>(QStringLiteral("nasiyaCall"))->isEnabled());

        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewDebt")), QStringLiteral("1 450 000 so‘m"));
        {
            // The open page writes its sums anew in the number format just chosen.
            const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
            runTask(m_formats->setOption(NumberFormatOption::dotComma2));
            QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewDebt")), QStringLiteral("1.450.000 so‘m"));
            QTRY_VERIFY(cardOf(QStringLiteral("Aziza Karimova")) &&
                        textOf(cardOf(QStringLiteral("Aziza Karimova")), QStringLiteral("nasiyaTotal")) ==
                            QStringLiteral("1.000.000 so‘m"));
        }
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewOverdue")), QStringLiteral("1 ta mijoz"));
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewDueToday")), QStringLiteral("0 ta mijoz"));
    }

    void searchAndFiltersOnlyChangeWhatIsVisible() {
        makePage();
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("nasiyaSearch"));
        QTest::keyClicks(search, QStringLiteral("  KARIM"));
        QCOMPARE(m_page->visibleSales().size(), qsizetype(1));
        search->clear();
        const QList<QPushButton*> chips = m_page->findChildren<QPushButton*>(QStringLiteral("nasiyaFilterChip"));
        QCOMPARE(chips.size(), qsizetype(5));
        QTest::mouseClick(chips[4], Qt::LeftButton);  // overdue
        QCOMPARE(m_page->visibleSales().size(), qsizetype(1));
        QTest::mouseClick(chips[1], Qt::LeftButton);  // today
        QTRY_COMPARE(textOf(m_page.get(), QStringLiteral("nasiyaEmptyTitle")), QStringLiteral("Mos mijoz topilmadi"));
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewOverdue")), QStringLiteral("1 ta mijoz"));
    }

    void textsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("overdueChip");
        QTest::addColumn<QString>("overdueCount");
        QTest::addColumn<QString>("late");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("schedule");
        QTest::newRow("ru") << "ru"
                            << "Продажи в рассрочку"
                            << "Просрочено"
                            << "Клиентов: 1"
                            << "Просрочен"
                            << "Следующий: 10.02.2026 · 150 000 сум"
                            << "График платежей";
        QTest::newRow("en") << "en"
                            << "Instalment sales"
                            << "Overdue"
                            << "Customers: 1"
                            << "Late"
                            << "Next: 10.02.2026 · 150 000 UZS"
                            << "Payment schedule";
    }

    // Switched with the sales shown: the heading, the filters, the figures and the cards change
    // at once, and the filter chosen stays chosen.
    void textsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, overdueChip);
        QFETCH(QString, overdueCount);
        QFETCH(QString, late);
        QFETCH(QString, next);
        QFETCH(QString, schedule);
        makePage();
        const QList<QPushButton*> chips = m_page->findChildren<QPushButton*>(QStringLiteral("nasiyaFilterChip"));
        QTest::mouseClick(chips[4], Qt::LeftButton);
        QVERIFY(m_fixture->tr->setLanguage(language));
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaTitle")), title);
        QCOMPARE(chips[4]->text(), overdueChip);
        QVERIFY(chips[4]->isChecked());
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaOverviewOverdue")), overdueCount);
        QCOMPARE(m_page->visibleSales().size(), qsizetype(1));
        NasiyaSaleCard* aziza = cardOf(QStringLiteral("Aziza Karimova"));
        QVERIFY(aziza);
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaLateStatus")), late);
        QCOMPARE(textOf(aziza, QStringLiteral("nasiyaNext")), next);
        QCOMPARE(aziza->findChild<QPushButton*>(QStringLiteral("nasiyaSchedule"))->text(), schedule);
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), schedule);
    }

    void withoutBranchesTheErrorIsShown() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        makePage();
        QCOMPARE(m_page->error(), std::optional<QString>(QStringLiteral("Sizga biriktirilgan filial topilmadi")));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("nasiyaErrorBox"))->isVisible());
        QVERIFY(m_fixture->server.requests().isEmpty());
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaEmptyTitle")),
                 QStringLiteral("Hozircha nasiya savdolari yo‘q"));
    }

    void unreadOrdersShowNoFiguresButTheFailure_data() { addFailedLoadRows(); }
    void unreadOrdersShowNoFiguresButTheFailure() {
        QFETCH(FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"), failure);
        makePage();
        QVERIFY(m_page->error());
        QVERIFY2(m_page->error()->startsWith(QStringLiteral("Nasiya savdolarini olishda xatolik: ")),
                 qPrintable(*m_page->error()));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("nasiyaErrorBox"))->isVisible());
        for (const QString& name : {QStringLiteral("nasiyaEmptyTitle"), QStringLiteral("nasiyaOverviewDebt")}) {
            auto* shown = m_page->findChild<QLabel*>(name);
            QVERIFY(!shown || !shown->isVisibleTo(m_page.get()));
        }

        m_fixture->server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"),
                             FakeResponse::json(200, branchOrders()));
        QSignalSpy loaded(m_page.get(), &NasiyaSalesPage::salesLoaded);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("nasiyaRetry")), Qt::LeftButton);
        QVERIFY(loaded.wait(5000));
        QVERIFY(!m_page->error());
        QCOMPARE(m_page->sales().size(), qsizetype(3));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("nasiyaOverviewDebt"))->isVisibleTo(m_page.get()));
    }

    void theNewestLoadWins() {
        makePage();
        // A slow answer of an older load comes after a newer one and is dropped.
        m_fixture->server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"content":[]}})"))
                                 .withDelay(std::chrono::milliseconds(600)));
        QSignalSpy loaded(m_page.get(), &NasiyaSalesPage::salesLoaded);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("nasiyaRefresh")), Qt::LeftButton);
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("nasiyaRefresh"))->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("GET", QStringLiteral("/api/v1/waiting-query/b1")).size() == 2, 3000);
        m_fixture->server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"),
                             FakeResponse::json(200, branchOrders()));
        auto* retry = m_page->findChild<QPushButton*>(QStringLiteral("nasiyaRetry"));
        QMetaObject::invokeMethod(retry, "click");
        QVERIFY(loaded.wait(5000));
        QCOMPARE(m_page->sales().size(), qsizetype(3));
        QTest::qWait(900);
        QCOMPARE(m_page->sales().size(), qsizetype(3));
        QCOMPARE(loaded.size(), qsizetype(1));
    }

    void pullingTheListDownReloads_data() {
        QTest::addColumn<QList<int>>("notches");
        QTest::addColumn<int>("loads");
        QTest::newRow("one notch") << QList<int>{120} << 0;
        QTest::newRow("two notches") << QList<int>{120, 120} << 1;
        QTest::newRow("broken by a scroll down") << QList<int>{120, -120, 120} << 0;
        QTest::newRow("two pulls") << QList<int>{120, 120, 120, 120} << 2;
    }
    void pullingTheListDownReloads() {
        QFETCH(QList<int>, notches);
        QFETCH(int, loads);
        makePage();
        const QString orders = QStringLiteral("/api/v1/waiting-query/b1");
        QCOMPARE(requestsTo("GET", orders).size(), qsizetype(1));
        QWidget* viewport = m_page->findChild<QScrollArea*>()->viewport();
        for (int notch : notches) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", orders).size(), qsizetype(1 + loads), 3000);
        QTest::qWait(100);
        QCOMPARE(requestsTo("GET", orders).size(), qsizetype(1 + loads));
    }

    void smsReminderOpensTheChosenText() {
        makePage();
        QTest::mouseClick(
            cardOf(QStringLiteral("Aziza Karimova"))->findChild<QPushButton*>(QStringLiteral("nasiyaSms")),
            Qt::LeftButton);
        NasiyaSmsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<NasiyaSmsDialog*>()) != nullptr);
        QCOMPARE(dialog->selected(), NasiyaSmsTemplate::overdue);
        QCOMPARE(textOf(dialog, QStringLiteral("nasiyaSmsCustomer")), QStringLiteral("Aziza Karimova · +998901234567"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaSmsOption_paid")), Qt::LeftButton);
        const QString expected = QStringLiteral(
            "Assalomu alaykum, Aziza Karimova. Nasiya bo‘yicha to‘lovingiz qabul "
            "qilindi. Jami to‘langan: 250,000 so‘m. Qolgan qarzingiz: 750,000 so‘m.");
        QCOMPARE(textOf(dialog, QStringLiteral("nasiyaSmsPreview")), expected);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaSmsOpen")), Qt::LeftButton);
        QTRY_COMPARE(m_launched.size(), qsizetype(1));
        const QString url = m_launched.first();
        QVERIFY2(url.startsWith(QStringLiteral("sms:+998901234567?body=Assalomu%20alaykum%2C%20Aziza")),
                 qPrintable(url));
        QCOMPARE(QUrl::fromPercentEncoding(url.mid(url.indexOf(QStringLiteral("body=")) + 5).toLatin1()), expected);
    }

    // The schedule and the reminder open in the application's dialog frame: its title, its
    // close button and Escape, which closes without sending anything.
    void scheduleAndReminderUseTheDialogFrame() {
        makePage();
        NasiyaScheduleSheet* sheet = nullptr;
        QTRY_VERIFY((sheet = openSchedule(QStringLiteral("Aziza Karimova"))) != nullptr);
        QCOMPARE(sheet->title(), QString::fromUtf8("To‘lov grafigi"));
        QCOMPARE(sheet->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), 1);
        QPointer<NasiyaScheduleSheet> shownSheet(sheet);
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
        QTRY_VERIFY(!shownSheet || !shownSheet->isVisible());

        QTest::mouseClick(
            cardOf(QStringLiteral("Aziza Karimova"))->findChild<QPushButton*>(QStringLiteral("nasiyaSms")),
            Qt::LeftButton);
        NasiyaSmsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<NasiyaSmsDialog*>()) != nullptr);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("SMS shablonini tanlang"));
        QPointer<NasiyaSmsDialog> shownDialog(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!shownDialog || !shownDialog->isVisible());
        QTest::qWait(20);
        QVERIFY(m_launched.isEmpty());
    }

    void callThatCannotOpenSaysSo() {
        makePage();
        m_launchAnswer = false;
        QTest::mouseClick(
            cardOf(QStringLiteral("Aziza Karimova"))->findChild<QPushButton*>(QStringLiteral("nasiyaCall")),
            Qt::LeftButton);
        QTRY_COMPARE(m_launched, QStringList{QStringLiteral("tel:+998901234567")});
        QTRY_COMPARE(textOf(m_page.get(), QStringLiteral("nasiyaMessage")),
                     QStringLiteral("Qo‘ng‘iroq oynasini ochib bo‘lmadi"));
    }

    void paymentDialogRows() {
        makePage();
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        NasiyaPaymentDialog* dialog = payFirstUnpaid(sheet);
        QVERIFY(dialog);
        // The first row is on the cash method with the smaller of the month's rest and the debt.
        QCOMPARE(dialog->rowCount(), 1);
        auto methods = dialog->findChildren<QComboBox*>(QStringLiteral("nasiyaPaymentMethod"));
        QCOMPARE(methods[0]->currentText(), QStringLiteral("Naqd"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"))->text(),
                 QStringLiteral("150000"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentRemove"))->isEnabled());
        // Added rows take the methods no row uses yet, then the first again.
        dialog->addRow();
        dialog->addRow();
        dialog->addRow();
        methods = dialog->findChildren<QComboBox*>(QStringLiteral("nasiyaPaymentMethod"));
        QCOMPARE(methods.size(), qsizetype(4));
        QCOMPARE(methods[1]->currentText(), QStringLiteral("Plastik karta"));
        QCOMPARE(methods[2]->currentText(), QStringLiteral("Bank orqali"));
        QCOMPARE(methods[3]->currentText(), QStringLiteral("Plastik karta"));
        dialog->submit();
        QCOMPARE(textOf(dialog, QStringLiteral("nasiyaPaymentError")),
                 QStringLiteral("Har bir to‘lov usuli uchun summa kiriting"));
        dialog->removeRow(3);
        dialog->removeRow(2);
        QCOMPARE(dialog->rowCount(), 2);
        QLineEdit* second = dialog->findChildren<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"))[1];
        QTest::keyClicks(second, QStringLiteral("600 000,02x"));
        QCOMPARE(second->text(), QStringLiteral("600000,02"));
        QVERIFY(textOf(dialog, QStringLiteral("nasiyaPaymentError")).isEmpty());
        // 150,000 + 600,000.02 is over the debt of 750,000 by more than a cent.
        dialog->submit();
        QCOMPARE(textOf(dialog, QStringLiteral("nasiyaPaymentError")),
                 QStringLiteral("Jami to‘lov qolgan qarzdan katta bo‘lishi mumkin emas: 750 000 so‘m"));
        second->setText(QStringLiteral("600000,01"));
        dialog->submit();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->parts().size(), qsizetype(2));
    }

    void partsAreBookedOneByOneAndARefusalStopsTheRest() {
        makePage();
        QList<QByteArray> bodies;
        int answered = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/trade/t1/payment"), [&](const RecordedRequest& request) {
            bodies << request.body;
            ++answered;
            if (answered == 2)
                return FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Kassa yopiq"})"));
            return FakeResponse::json(200, QByteArray(R"({"success":true})"));
        });
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        NasiyaPaymentDialog* dialog = payFirstUnpaid(sheet);
        QVERIFY(dialog);
        dialog->addRow();
        dialog->addRow();
        const QList<QLineEdit*> amounts = dialog->findChildren<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"));
        amounts[1]->setText(QStringLiteral("50000,5"));
        amounts[2]->setText(QStringLiteral("1000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(m_page.get(), QStringLiteral("nasiyaMessage")),
                                  QStringLiteral("To‘lovni saqlashda xatolik: To‘lovni saqlab bo‘lmadi"), 5000);
        QCOMPARE(
            bodies,
            (QList<QByteArray>{
                R"({"paymentMethodId":"m2","paidSum":150000.0,"paidSumDollar":0.0,"isDollar":false,"type":"NAQD"})",
                R"({"paymentMethodId":"m1","paidSum":50000.5,"paidSumDollar":0.0,"isDollar":false,"type":"plastikKarta"})"}));
        // The sheet stays open and counts what was booked, so the next payment starts from it.
        QVERIFY(sheet->isVisible());
        QCOMPARE(textOf(sheet, QStringLiteral("nasiyaSheetPaid")), QStringLiteral("400 000 so‘m"));
        QVERIFY(sheet->bookedSomething());
    }

    // The sale's payments carry no ids: a part whose answer is lost is looked for among them,
    // counted before it was sent and again after, and only a part they do not hold is failed.
    // Unreadable, the outcome is unknown and nothing more is sent.
    void aLostAnswerIsLookedForInTheSale_data() {
        QTest::addColumn<QString>("lost");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("posts");
        QTest::addColumn<qsizetype>("stored");
        QTest::newRow("stored, then dropped") << QStringLiteral("drop") << true << 3 << qsizetype(4);
        QTest::newRow("stored, answer cut half-way") << QStringLiteral("cut") << true << 3 << qsizetype(4);
        QTest::newRow("dropped before storing") << QStringLiteral("unstored") << false << 2 << qsizetype(2);
        QTest::newRow("stored, then the sale unreadable") << QStringLiteral("unreadable") << false << 2 << qsizetype(3);
        // A 5xx says nothing of whether the part was taken: it is looked up as a dropped answer.
        QTest::newRow("stored, then a proxy's 504") << QStringLiteral("gateway") << true << 3 << qsizetype(4);
        QTest::newRow("not stored, the server's 500") << QStringLiteral("server error") << false << 2 << qsizetype(2);
    }
    void aLostAnswerIsLookedForInTheSale() {
        QFETCH(QString, lost);
        QFETCH(bool, saved);
        QFETCH(int, posts);
        QFETCH(qsizetype, stored);
        makePage();
        // An earlier equal card payment is in the sale already: only one beyond it is this one.
        boost::json::array payments{boost::json::object{{"paymentMethodId", "m1"}, {"paidSum", 50000.5}}};
        int answered = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/trade/t1/payment"), [&](const RecordedRequest& request) {
            ++answered;
            if (answered != 2) {
                payments.push_back(request.json());
                return FakeResponse::json(200, QByteArray(R"({"success":true})"));
            }
            if (lost == u"unstored")
                return FakeResponse::drop();
            if (lost == u"server error")
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            payments.push_back(request.json());
            const FakeResponse stored = FakeResponse::json(200, QByteArray(R"({"success":true})"));
            if (lost == u"cut")
                return FakeResponse::cutHalfWay(stored);
            if (lost == u"gateway")
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, stored);
            return FakeResponse::drop();
        });
        m_fixture->server.on("GET", QStringLiteral("/api/trade/t1"), [&](const RecordedRequest&) {
            if (lost == u"unreadable" && answered >= 2)
                return FakeResponse::drop();
            const boost::json::object trade{{"id", "t1"}, {"totalSum", 1000000}, {"paidSum", 250000}};
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{
                         {"success", true},
                         {"object", boost::json::object{{"trade", trade}, {"paymentDtoList", payments}}}}));
        });
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        QPointer<NasiyaScheduleSheet> watched(sheet);
        NasiyaPaymentDialog* dialog = payFirstUnpaid(sheet);
        QVERIFY(dialog);
        dialog->addRow();
        dialog->addRow();
        const QList<QLineEdit*> amounts = dialog->findChildren<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"));
        amounts[1]->setText(QStringLiteral("50000,5"));
        amounts[2]->setText(QStringLiteral("1000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentSave")), Qt::LeftButton);
        const QString message = saved                   ? QStringLiteral("To‘lov saqlandi va balansga qo‘shildi")
                                : lost == u"unreadable" ? m_fixture->tr->text(QString::fromLatin1(kOutcomeUnknownKey))
                                                        : QStringLiteral("To‘lovni saqlashda xatolik");
        QTRY_VERIFY_WITH_TIMEOUT(textOf(m_page.get(), QStringLiteral("nasiyaMessage")).startsWith(message), 5000);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/trade/t1/payment")).size(), qsizetype(posts));
        QCOMPARE(payments.size(), std::size_t(stored));
        if (saved) {
            QTRY_VERIFY(!watched);
            return;
        }
        // The part accepted before the lost one stays booked; the lost one and the rest do not.
        QVERIFY(sheet->isVisible());
        QCOMPARE(textOf(sheet, QStringLiteral("nasiyaSheetPaid")), QStringLiteral("400 000 so‘m"));
    }

    // A part whose lost answer the sale did not show yet may still be stored by a slow server:
    // the next payment asks the sale first, from this page or the page opened again, and the
    // same part found there is not sent again.
    void aRetryAsksTheSaleFirst_data() {
        QTest::addColumn<bool>("storedLate");
        QTest::addColumn<int>("posts");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("stored late") << true << 1 << false;
        QTest::newRow("never stored") << false << 2 << false;
        QTest::newRow("stored late, the page opened again") << true << 1 << true;
        QTest::newRow("never stored, the page opened again") << false << 2 << true;
    }
    void aRetryAsksTheSaleFirst() {
        QFETCH(bool, storedLate);
        QFETCH(int, posts);
        QFETCH(bool, reopened);
        makePage();
        boost::json::array payments;
        std::optional<boost::json::value> late;
        m_fixture->server.on("POST", QStringLiteral("/api/trade/t1/payment"), [&](const RecordedRequest& request) {
            if (payments.empty() && !late) {
                late = request.json();
                return FakeResponse::drop();
            }
            payments.push_back(request.json());
            return FakeResponse::json(200, QByteArray(R"({"success":true})"));
        });
        m_fixture->server.on("GET", QStringLiteral("/api/trade/t1"), [&](const RecordedRequest&) {
            const boost::json::object trade{{"id", "t1"}, {"totalSum", 1000000}, {"paidSum", 250000}};
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{
                         {"success", true},
                         {"object", boost::json::object{{"trade", trade}, {"paymentDtoList", payments}}}}));
        });
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        QPointer<NasiyaScheduleSheet> watched(sheet);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (attempt == 2 && reopened) {
                makePage();
                sheet = openSchedule(QStringLiteral("Aziza Karimova"));
                QVERIFY(sheet);
                watched = sheet;
            }
            NasiyaPaymentDialog* dialog = payFirstUnpaid(sheet);
            QVERIFY(dialog);
            auto* method = dialog->findChild<QComboBox*>(QStringLiteral("nasiyaPaymentMethod"));
            method->setCurrentIndex(method->findText(QStringLiteral("Plastik karta")));
            dialog->findChild<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"))->setText(QStringLiteral("50000,5"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentSave")), Qt::LeftButton);
            const QString message = attempt == 1 ? QStringLiteral("To‘lovni saqlashda xatolik")
                                                 : QStringLiteral("To‘lov saqlandi va balansga qo‘shildi");
            QTRY_VERIFY_WITH_TIMEOUT(textOf(m_page.get(), QStringLiteral("nasiyaMessage")).startsWith(message), 5000);
            if (attempt == 1 && storedLate)
                payments.push_back(*late);
        }
        QTRY_VERIFY(!watched);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/trade/t1/payment")).size(), qsizetype(posts));
        QCOMPARE(payments.size(), std::size_t(1));
    }

    void aSavedPaymentClosesTheSheetAndReloads() {
        makePage();
        m_fixture->server.on("POST", QStringLiteral("/api/trade/t1/payment"),
                             FakeResponse::json(201, QByteArray(R"({"success":true})")));
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        QPointer<NasiyaScheduleSheet> watched(sheet);
        NasiyaPaymentDialog* dialog = payFirstUnpaid(sheet);
        QVERIFY(dialog);
        QSignalSpy loaded(m_page.get(), &NasiyaSalesPage::salesLoaded);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentSave")), Qt::LeftButton);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaMessage")),
                 QStringLiteral("To‘lov saqlandi va balansga qo‘shildi"));
        QTRY_VERIFY(!watched);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/trade/t1/payment")).size(), qsizetype(1));
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/v1/waiting-query/b1")).size(), qsizetype(2));
    }

    void theCloseButtonClosesTheSheetWithoutAReload() {
        makePage();
        NasiyaScheduleSheet* sheet = openSchedule(QStringLiteral("Aziza Karimova"));
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QStringLiteral("To‘lov grafigi"));
        QPointer<NasiyaScheduleSheet> watched(sheet);
        auto* close = sheet->findChild<QToolButton*>(QStringLiteral("appDialogClose"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!watched);
        QTest::qWait(100);
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/v1/waiting-query/b1")).size(), qsizetype(1));
    }

    void paymentsThatCannotStart_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("payMethodsFail");
        QTest::addColumn<QString>("message");
        QTest::newRow("pay methods cannot be read") << QStringLiteral("Aziza Karimova") << true
                                                    << QStringLiteral("To‘lov usullarini olishda xatolik yuz berdi");
        QTest::newRow("nothing left to pay")
            << QStringLiteral("Bobur") << false << QStringLiteral("Bu to‘lov allaqachon yopilgan");
    }
    void paymentsThatCannotStart() {
        QFETCH(QString, customer);
        QFETCH(bool, payMethodsFail);
        QFETCH(QString, message);
        if (payMethodsFail)
            m_fixture->server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                                 FakeResponse::json(500, QByteArray("{}")));
        makePage();
        const NasiyaSale sale = *std::find_if(m_page->sales().begin(), m_page->sales().end(),
                                              [&](const NasiyaSale& each) { return each.customerName() == customer; });
        NasiyaInstallment installment;
        installment.amount = 300000;
        if (customer == u"Bobur") {
            installment.paid = 300000;
        }
        const NasiyaPayOutcome outcome = runTask(m_page->payInstallment(sale, installment));
        QVERIFY(!outcome.saved);
        QCOMPARE(textOf(m_page.get(), QStringLiteral("nasiyaMessage")), message);
        QVERIFY(!m_page->findChild<NasiyaPaymentDialog*>());
        QVERIFY(requestsTo("POST", QStringLiteral("/api/trade/t1/payment")).isEmpty());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<NasiyaSalesPage> m_page;
    QStringList m_launched;
    bool m_launchAnswer = true;
};

KAVSAR_TEST_MAIN(TestNasiyaSalesPage)
#include "test_nasiya_sales_page.moc"
