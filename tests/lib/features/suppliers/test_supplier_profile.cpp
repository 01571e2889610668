#include "../purchases/purchase_fixture.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/service/supplier_repository.h"
#include "features/suppliers/view/supplier_info_card.h"
#include "features/suppliers/view/supplier_profile_page.h"
#include "kit/style/app_style.h"
#include "shell/root/platform_channels.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <boost/json/parse.hpp>

using kavsar::AppStyle;
using kavsar::TradeRepository;
using namespace kavsar::suppliers;
using namespace kavsar::testing;

namespace {

const QStringList kProfileRights{QStringLiteral("ADD_PURCHASE_PAYMENT"), QStringLiteral("VIEW_PURCHASE")};

QByteArray historyEntry(double paid) {
    return QByteArray(R"({"isDollar":false,"paidSum":)") + QByteArray::number(paid) +
           R"(,"paidSumDollar":0.0,"oldDebt":500000.0,"newDebt":400000.0,"paymentMethodType":"Naqd",)"
           R"("supplierId":"s-1","createdAt":1700000000000,"description":""})";
}

QByteArray historyPage(const QList<double>& paid) {
    QByteArrayList entries;
    for (double amount : paid)
        entries << historyEntry(amount);
    return R"({"success":true,"object":{"paymentPurchases":[)" + entries.join(',') + "]}}";
}

// The ink the application's sheet gives the label's text: "#rrggbb", or "#aarrggbb" when translucent.
QString colorOf(QLabel* label) {
    label->ensurePolished();
    const QColor ink = label->palette().color(label->foregroundRole());
    return ink.alpha() == 255 ? ink.name() : ink.name(QColor::HexArgb);
}

// The balances are drawn by the application's sheet, as in the program.
auto drawnByTheApplicationSheet() {
    qApp->setStyleSheet(AppStyle::styleSheet());
    return qScopeGuard([] { qApp->setStyleSheet(QString()); });
}

}  // namespace

class TestSupplierProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_trades = std::make_unique<TradeRepository>(*m_fixture->shell.client);
        m_repository = std::make_unique<SupplierRepository>(*m_fixture->shell.client);
        m_bloc = std::make_unique<SupplierRepaymentBloc>(*m_repository, *m_trades);
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
    }
    void cleanup() {
        m_card.reset();
        m_profile.reset();
        m_bloc.reset();
        m_repository.reset();
        m_trades.reset();
        m_channels.reset();
        m_fixture.reset();
    }

    void balancesFollowTheirSign_data();
    void balancesFollowTheirSign();
    void figuresShowTheirUnits_data();
    void figuresShowTheirUnits();
    void figuresInTheLanguage_data();
    void figuresInTheLanguage();
    void widthPicksTheLayout_data();
    void widthPicksTheLayout();
    void contactLinksOpenOnlyWhenTheSystemCan_data();
    void contactLinksOpenOnlyWhenTheSystemCan();
    void headerHeightFollowsTheWindow_data();
    void headerHeightFollowsTheWindow();
    void nextPageAppendsTheHistory();
    void historyNeedsTheRightToView();
    void collapsedHeaderKeepsEachBalanceInSight();
    void titleBarBalancesCarryTheirDots_data();
    void titleBarBalancesCarryTheirDots();
    void profileFollowsTheLanguage();
    void aProfileThatCannotBeReadIsToldWithARetry_data();
    void aProfileThatCannotBeReadIsToldWithARetry();

private:
    SupplierServices services() {
        return SupplierServices{*m_fixture->shell.client, *m_trades,           *m_fixture->purchases,
                                *m_fixture->shell.tr,     *m_fixture->formats, *m_channels};
    }
    SupplierInfoCard& openCard(const QByteArray& statistics, int width, bool canPay = true,
                               const QString& supplierId = QStringLiteral("s-1")) {
        const boost::json::object record = boost::json::parse(statistics.toStdString()).as_object();
        m_card = std::make_unique<SupplierInfoCard>(
            record, services(), *m_bloc, *m_repository, [](bool) {}, supplierId, canPay);
        m_card->resize(width, 450);
        m_card->show();
        return *m_card;
    }
    QString textOf(const QString& name) const {
        const auto* label = m_card->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    TaminotchiProfileScreen& openProfile(const QStringList& rights, int width = 1000,
                                         const QByteArray& balances = R"("debt":-150000,"debtDollar":12.5)") {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), rights,
                                    {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/supplier/s-1"),
                  FakeResponse::json(200, R"({"success":true,"object":{"name":"Olmazor ulgurji",)" + balances + "}}"));
        server.on("GET", QStringLiteral("/api/supplier/history/s-1"), [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("page")) == QStringLiteral("0"))
                return FakeResponse::json(200, historyPage({100000.0, 50000.0}));
            return FakeResponse::json(200, historyPage({25000.0}));
        });
        m_profile = std::make_unique<TaminotchiProfileScreen>(services(), QStringLiteral("s-1"));
        m_profile->resize(width, 700);
        m_profile->show();
        [&] { QTRY_VERIFY(!m_profile->loading() && m_profile->findChild<SupplierInfoCard*>()); }();
        return *m_profile;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<SupplierRepository> m_repository;
    std::unique_ptr<SupplierRepaymentBloc> m_bloc;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<SupplierInfoCard> m_card;
    std::unique_ptr<TaminotchiProfileScreen> m_profile;
};

void TestSupplierProfile::balancesFollowTheirSign_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("statistics");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("color");
    QTest::newRow("narrow, the shop owes") << 600 << QByteArray(R"({"debt":150})") << "Qarzingiz (so'm):"
                                           << "150 so'm"
                                           << "#ff3a44";
    QTest::newRow("narrow, the supplier owes") << 600 << QByteArray(R"({"debt":-150})") << "Haqqingiz (so'm):"
                                               << "150 so'm"
                                               << "#2e7d32";
    QTest::newRow("narrow, settled") << 600 << QByteArray(R"({"debt":0})") << "Qarz yo'q (so'm):"
                                     << "0 so'm"
                                     << "#6b7280";
    QTest::newRow("wide, the shop owes") << 1000 << QByteArray(R"({"debt":150})") << "Qarzingiz (so'm):"
                                         << "150 so'm"
                                         << "#ff3a44";
    QTest::newRow("wide, the supplier owes") << 1000 << QByteArray(R"({"debt":-150})") << "Qarzingiz (so'm):"
                                             << "150 so'm"
                                             << "#2e7d32";
    QTest::newRow("wide, settled") << 1000 << QByteArray(R"({"debt":"0"})") << "Qarzingiz (so'm):"
                                   << "0 so'm"
                                   << "#424242";
}

void TestSupplierProfile::balancesFollowTheirSign() {
    QFETCH(int, width);
    QFETCH(QByteArray, statistics);
    const auto sheet = drawnByTheApplicationSheet();
    openCard(statistics, width);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, color);
    QTRY_COMPARE(textOf(QStringLiteral("infoDebtLabel")), label);
    QCOMPARE(textOf(QStringLiteral("infoDebt")), value);
    QCOMPARE(colorOf(m_card->findChild<QLabel*>(QStringLiteral("infoDebt"))), color);
}

void TestSupplierProfile::figuresShowTheirUnits_data() {
    QTest::addColumn<QByteArray>("statistics");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dollars given as text") << QByteArray(R"({"debtDollar":"12.5"})") << "infoDebtDollar"
                                           << "12.50 $";
    QTest::newRow("whole quantity") << QByteArray(R"({"totalPurchasedQuantity":12})") << "infoTotalQuantity"
                                    << "12 dona";
    QTest::newRow("part quantity") << QByteArray(R"({"totalPurchasedQuantity":12.5})") << "infoTotalQuantity"
                                   << "12.500 dona";
    QTest::newRow("unreadable count") << QByteArray(R"({"purchaseCount":"many"})") << "infoPurchaseCount"
                                      << "0 ta";
    QTest::newRow("missing money") << QByteArray("{}") << "infoTotalBuyPrice"
                                   << "0 so'm";
}

void TestSupplierProfile::figuresShowTheirUnits() {
    QFETCH(QByteArray, statistics);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    for (int width : {600, 1000}) {
        openCard(statistics, width);
        QTRY_COMPARE(textOf(name), shown);
    }
}

// Both layouts name their figures and write the unit of goods in the interface language.
void TestSupplierProfile::figuresInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("labels");
    const QStringList ru{"Число закупок", "Разных товаров", "Всего товаров",
                         "Осталось",      "Сумма закупок",  "Средняя закупка"};
    const QStringList en{"Purchases",     "Different products", "Quantity bought",
                         "Quantity left", "Total purchases",    "Average purchase"};
    QTest::newRow("ru narrow") << "ru" << 600 << "12 шт." << ru;
    QTest::newRow("ru wide") << "ru" << 1000 << "12 шт." << (QStringList(ru) << "Ваш долг ($):");
    QTest::newRow("en narrow") << "en" << 600 << "12 pcs" << en;
    QTest::newRow("en wide") << "en" << 1000 << "12 pcs" << (QStringList(en) << "Your debt ($):");
}

void TestSupplierProfile::figuresInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QFETCH(QString, quantity);
    QFETCH(QStringList, labels);
    const auto backToUzbek = qScopeGuard([this] { m_fixture->shell.tr->setLanguage(QStringLiteral("uz")); });
    QVERIFY(m_fixture->shell.tr->setLanguage(language));
    openCard(R"({"totalPurchasedQuantity":12,"totalRemainAmount":12,"debtDollar":1})", width);
    QTRY_COMPARE(textOf(QStringLiteral("infoTotalQuantity")), quantity);
    QCOMPARE(textOf(QStringLiteral("infoRemainQuantity")), quantity);
    QStringList shown;
    for (const QLabel* label : m_card->findChildren<QLabel*>())
        shown << label->text();
    for (const QString& label : labels)
        QVERIFY2(shown.contains(label), qPrintable(label));
}

void TestSupplierProfile::widthPicksTheLayout_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("canPay");
    QTest::addColumn<bool>("wide");
    QTest::newRow("800 is narrow") << 800 << true << false;
    QTest::newRow("801 is wide") << 801 << true << true;
    QTest::newRow("narrow without the right to pay") << 800 << false << false;
    QTest::newRow("wide without the right to pay") << 801 << false << true;
}

void TestSupplierProfile::widthPicksTheLayout() {
    QFETCH(int, width);
    QFETCH(bool, canPay);
    QFETCH(bool, wide);
    SupplierInfoCard& card = openCard(R"({"debt":10})", width, canPay);
    QTRY_COMPARE(card.isWide(), wide);
    QTRY_VERIFY(card.findChild<QWidget*>(wide ? QStringLiteral("infoCardWide") : QStringLiteral("infoCardNarrow")));
    QTRY_VERIFY(!card.findChild<QWidget*>(wide ? QStringLiteral("infoCardNarrow") : QStringLiteral("infoCardWide")));
    QCOMPARE(card.findChildren<QPushButton*>(QStringLiteral("infoEditSupplier")).size(), 1);
    QCOMPARE(card.findChildren<QPushButton*>(QStringLiteral("infoPay")).size(), canPay ? 1 : 0);
}

void TestSupplierProfile::contactLinksOpenOnlyWhenTheSystemCan_data() {
    QTest::addColumn<QByteArray>("statistics");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("canOpen");
    QTest::addColumn<QString>("opened");
    QTest::newRow("phone") << QByteArray(R"({"phone_number":"998901112233"})") << "infoPhone" << true
                           << "tel:998901112233";
    QTest::newRow("messenger") << QByteArray(R"({"telegram":"olmazor_uz"})") << "infoTelegram" << true
                               << "https://t.me/olmazor_uz";
    QTest::newRow("messenger without a name") << QByteArray("{}") << "infoTelegram" << true << "https://t.me/";
    QTest::newRow("a link the system cannot open")
        << QByteArray(R"({"phone_number":"1"})") << "infoPhone" << false << "";
}

void TestSupplierProfile::contactLinksOpenOnlyWhenTheSystemCan() {
    namespace launcher = kavsar::platform_channels::url_launcher;
    QFETCH(QByteArray, statistics);
    QFETCH(QString, button);
    QFETCH(bool, canOpen);
    QFETCH(QString, opened);
    QStringList asked;
    QStringList launched;
    m_channels->registerHandler(QString::fromLatin1(kavsar::platform_channels::kUrlLauncher),
                                [&, canOpen](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                    const QString url = call.arguments.toMap().value(QStringLiteral("url")).toString();
                                    if (call.method == QLatin1String(launcher::kCanLaunch)) {
                                        asked << url;
                                        co_return canOpen;
                                    }
                                    launched << url;
                                    co_return true;
                                });
    for (int width : {600, 1000}) {
        asked.clear();
        SupplierInfoCard& card = openCard(statistics, width);
        QPushButton* contact = nullptr;
        QTRY_VERIFY((contact = card.findChild<QPushButton*>(button)));
        contact->click();
        QTRY_COMPARE(asked.size(), 1);
        QTest::qWait(20);
        QCOMPARE(launched, opened.isEmpty() ? QStringList() : QStringList{opened});
        launched.clear();
    }
}

void TestSupplierProfile::headerHeightFollowsTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("801 wide") << 801 << 300;
    QTest::newRow("800 wide") << 800 << 450;
}

void TestSupplierProfile::headerHeightFollowsTheWindow() {
    QFETCH(int, width);
    QFETCH(int, height);
    TaminotchiProfileScreen& profile = openProfile(kProfileRights, width);
    QCOMPARE(profile.expandedHeight(), height);
    QTRY_COMPARE(profile.findChild<QWidget*>(QStringLiteral("profileHeader"))->height(), height);
}

void TestSupplierProfile::nextPageAppendsTheHistory() {
    TaminotchiProfileScreen& profile = openProfile(kProfileRights);
    QTRY_COMPARE(profile.history().size(), 2);
    QCOMPARE(profile.findChildren<QWidget*>(QStringLiteral("paymentCard")).size(), 2);
    profile.findChild<QPushButton*>(QStringLiteral("historyNextPage"))->click();
    QTRY_COMPARE(profile.history().size(), 3);
    const std::optional<RecordedRequest> asked =
        m_fixture->lastRequest("GET", QStringLiteral("/api/supplier/history/s-1"));
    QVERIFY(asked);
    QCOMPARE(asked->target, QByteArray("/api/supplier/history/s-1?page=1&size=5"));
    QCOMPARE(profile.history().last().paidSum, 25000.0);
}

void TestSupplierProfile::historyNeedsTheRightToView() {
    TaminotchiProfileScreen& profile = openProfile({});
    QTRY_VERIFY(profile.findChild<QLabel*>(QStringLiteral("historyRefused")));
    QVERIFY(profile.findChildren<QWidget*>(QStringLiteral("paymentCard")).isEmpty());
    QVERIFY(profile.findChild<QPushButton*>(QStringLiteral("historyNextPage"))->isHidden());
    QVERIFY(profile.findChild<SupplierInfoCard*>()->findChildren<QPushButton*>(QStringLiteral("infoPay")).isEmpty());
}

// Debt -150000 (the supplier owes) and 12.5 $ (the business owes): each balance in its own
// colour, over the history without moving it.
void TestSupplierProfile::collapsedHeaderKeepsEachBalanceInSight() {
    const auto sheet = drawnByTheApplicationSheet();
    TaminotchiProfileScreen& profile = openProfile(kProfileRights);
    QTRY_COMPARE(profile.history().size(), 2);
    profile.resize(1000, 260);
    auto* scroll = profile.findChild<QScrollArea*>(QStringLiteral("profileBody"));
    auto* pinned = profile.findChild<QWidget*>(QStringLiteral("profilePinnedHeader"));
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > profile.expandedHeight());
    QVERIFY(!pinned->isVisible());
    const QRect view = scroll->viewport()->geometry();

    scroll->verticalScrollBar()->setValue(profile.expandedHeight() - 56 - 1);
    QVERIFY(!pinned->isVisible());
    scroll->verticalScrollBar()->setValue(profile.expandedHeight() - 56);
    QTRY_VERIFY(pinned->isVisible());
    QCOMPARE(scroll->viewport()->geometry(), view);
    QCOMPARE(pinned->geometry(), QRect(view.topLeft(), QSize(view.width(), 56)));
    auto* debt = pinned->findChild<QLabel*>(QStringLiteral("profilePinnedDebt"));
    auto* dollars = pinned->findChild<QLabel*>(QStringLiteral("profilePinnedDebtDollar"));
    QCOMPARE(debt->text(), QStringLiteral("150 000.00 so'm"));
    QCOMPARE(colorOf(debt), QStringLiteral("#2e7d32"));
    QCOMPARE(colorOf(pinned->findChild<QLabel*>(QStringLiteral("profilePinnedDebtDot"))), QStringLiteral("#2e7d32"));
    QCOMPARE(dollars->text(), QStringLiteral("12.50 $"));
    QCOMPARE(colorOf(dollars), QStringLiteral("#ff3a44"));
    QCOMPARE(colorOf(pinned->findChild<QLabel*>(QStringLiteral("profilePinnedDebtDollarDot"))),
             QStringLiteral("#ff3a44"));

    scroll->verticalScrollBar()->setValue(0);
    QVERIFY(!pinned->isVisible());
}

void TestSupplierProfile::titleBarBalancesCarryTheirDots_data() {
    QTest::addColumn<QByteArray>("balances");
    QTest::addColumn<QString>("debt");
    QTest::addColumn<QString>("debtDot");
    QTest::addColumn<QString>("dollars");
    QTest::addColumn<QString>("dollarDot");
    QTest::addColumn<QString>("debtCommaDot");  // the so'm line once "1,000,000.00" is chosen
    QTest::newRow("supplier owes so'm, business owes dollars")
        << QByteArray(R"("debt":-150000,"debtDollar":12.5)") << "150 000.00 so'm"
        << "#2e7d32"
        << "12.50 $"
        << "#ff3a44"
        << "150,000.00 so'm";
    QTest::newRow("settled, dollars null") << QByteArray(R"("debt":0,"debtDollar":null)") << "0.00 so'm"
                                           << "#8cffffff"
                                           << "0.00 $"
                                           << "#8cffffff"
                                           << "0.00 so'm";
    QTest::newRow("business owes so'm, supplier owes dollars")
        << QByteArray(R"("debt":2500.5,"debtDollar":-3)") << "2 500.50 so'm"
        << "#ff3a44"
        << "3.00 $"
        << "#2e7d32"
        << "2,500.50 so'm";
}

// The title bar: so'm above dollars, white amounts, each with a dot of its sign.
void TestSupplierProfile::titleBarBalancesCarryTheirDots() {
    QFETCH(QByteArray, balances);
    QFETCH(QString, debt);
    QFETCH(QString, debtDot);
    QFETCH(QString, dollars);
    QFETCH(QString, dollarDot);
    const auto sheet = drawnByTheApplicationSheet();
    TaminotchiProfileScreen& profile = openProfile(kProfileRights, 1000, balances);
    auto* bar = profile.findChild<QWidget*>(QStringLiteral("profileBalances"));
    QTRY_VERIFY(bar->isVisible());
    const auto dotColor = [bar](const QString& name) { return colorOf(bar->findChild<QLabel*>(name)); };
    auto* debtLine = bar->findChild<QLabel*>(QStringLiteral("profileBarDebt"));
    auto* dollarLine = bar->findChild<QLabel*>(QStringLiteral("profileBarDebtDollar"));
    QCOMPARE(debtLine->text(), debt);
    QCOMPARE(dollarLine->text(), dollars);
    QVERIFY(debtLine->mapTo(bar, QPoint()).y() < dollarLine->mapTo(bar, QPoint()).y());
    QCOMPARE(colorOf(debtLine), QStringLiteral("#ffffff"));
    QCOMPARE(colorOf(dollarLine), QStringLiteral("#ffffff"));
    QCOMPARE(dotColor(QStringLiteral("profileBarDebtDot")), debtDot);
    QCOMPARE(dotColor(QStringLiteral("profileBarDebtDollarDot")), dollarDot);
    // A number format chosen with the profile shown writes the balances anew.
    const auto restore =
        qScopeGuard([this] { runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::spaceDot2)); });
    runTask(m_fixture->formats->setOption(kavsar::NumberFormatOption::commaDot2));
    QFETCH(QString, debtCommaDot);
    QTRY_COMPARE(bar->findChild<QLabel*>(QStringLiteral("profileBarDebt"))->text(), debtCommaDot);
}

// A language chosen while the profile is shown renames its heading, the head card's actions
// and the history's cards at once, from what was already read.
void TestSupplierProfile::profileFollowsTheLanguage() {
    kavsar::Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    // The language is saved with the preferences every test shares.
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    TaminotchiProfileScreen& profile = openProfile(kProfileRights, 1000);
    QTRY_COMPARE(profile.findChildren<QWidget*>(QStringLiteral("paymentCard")).size(), 2);
    // The head card takes its wide layout, where the edit button says what it does, once it
    // has its width.
    QTRY_VERIFY(profile.findChild<SupplierInfoCard*>()->isWide());
    const qsizetype reads = m_fixture->server().requests().size();
    const auto* heading = profile.findChild<QLabel*>(QStringLiteral("profileHistoryHeading"));
    QVERIFY(heading);
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(heading->text(), QString::fromUtf8("История закупок"));
    const QList<QPushButton*> edit = profile.findChildren<QPushButton*>(QStringLiteral("infoEditSupplier"));
    QCOMPARE(edit.size(), 1);
    QCOMPARE(edit.first()->text(), QString::fromUtf8("Изменить поставщика"));
    const QList<QLabel*> amounts = profile.findChildren<QLabel*>(QStringLiteral("paymentAmount"));
    QCOMPARE(amounts.size(), 2);
    for (const QLabel* amount : amounts)
        QVERIFY2(amount->text().startsWith(QString::fromUtf8("Сумма оплаты: ")), qPrintable(amount->text()));
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture->server().requests().size(), reads);
}

KAVSAR_TEST_MAIN(TestSupplierProfile)
// A supplier or a history that could not be read is no supplier without debts nor a history
// without payments: the failure is told in the user's words and its retry reads both again.
void TestSupplierProfile::aProfileThatCannotBeReadIsToldWithARetry_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeResponse>("failure");
    const QList<QString> paths{QStringLiteral("/api/supplier/s-1"), QStringLiteral("/api/supplier/history/s-1")};
    const FakeResponse failures[] = {FakeResponse::json(500, QByteArray(R"({"success":false})")),
                                     FakeResponse::json(403, QByteArray(R"({"success":false})")),
                                     FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"),
                                     FakeResponse::drop()};
    const char* const names[] = {"500", "403", "HTML with 200", "dropped"};
    for (const QString& path : paths)
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s, %s", path.contains(u"history") ? "history" : "supplier", names[i])
                << path << failures[i];
}

void TestSupplierProfile::aProfileThatCannotBeReadIsToldWithARetry() {
    QFETCH(QString, path);
    QFETCH(FakeResponse, failure);
    failRequestsTo(m_fixture->server(), {path}, failure);
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), kProfileRights,
                                {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    FakeHttpServer& server = m_fixture->server();
    server.on("GET", QStringLiteral("/api/supplier/s-1"),
              FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Olmazor ulgurji","debt":5}})")));
    server.on("GET", QStringLiteral("/api/supplier/history/s-1"),
              FakeResponse::json(200, historyPage({100000.0, 50000.0})));
    m_profile = std::make_unique<TaminotchiProfileScreen>(services(), QStringLiteral("s-1"));
    m_profile->resize(1000, 700);
    m_profile->show();
    QTRY_VERIFY(shownLoadFailure(m_profile.get()));
    const QString told = shownLoadFailure(m_profile.get())->message();
    QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
    QVERIFY(m_profile->findChildren<QWidget*>(QStringLiteral("paymentCard")).isEmpty());

    failRequestsTo(server, {}, failure);
    QVERIFY(retryShownLoad(m_profile.get()));
    QTRY_COMPARE(m_profile->findChildren<QWidget*>(QStringLiteral("paymentCard")).size(), 2);
    QTRY_VERIFY(m_profile->findChild<SupplierInfoCard*>());
    QVERIFY(!shownLoadFailure(m_profile.get()));
}

#include "test_supplier_profile.moc"
