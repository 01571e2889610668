// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, lands on the home screen, sells at the counter, and the sale reaches the server.

#include "demo_server.h"

#include "api_client/api_client.h"
#include "app/root/app.h"
#include "app/root/app_view.h"
#include "login/bloc/sign_in/persisted_state_store.h"
#include "toolkit/channels/channel_registry.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

// The label of a weighing scale: the prefix, the product's five-digit code, the weight in
// grams and a check digit.
QString weightLabel(const QString& prefix, const QString& code, int grams) {
    return prefix + code + QStringLiteral("%1").arg(grams, 5, 10, QLatin1Char('0')) + QLatin1Char('0');
}

}  // namespace

class TestDemoEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // The request log would print every answer of the whole session.
        QLoggingCategory::setFilterRules(QStringLiteral("kavsar.http.debug=false"));
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.listen());
        // Read once per process by the deployment settings, before anything asks for them.
        qputenv("KAVSAR_API_BASE", m_server.apiBase().toEncoded());
        qputenv("KAVSAR_WS_ENDPOINT", m_server.webSocketEndpoint().toEncoded());
        qputenv("KAVSAR_PROBE_TARGETS", "127.0.0.1:" + QByteArray::number(m_server.port()));
        auto preferences = PersistentStorage::openPreferencesStore(m_dir.filePath(QStringLiteral("preferences.ini")));
        const toolkit::protect::DataProtector protector(m_dir.filePath(QStringLiteral("protect.key")));
        ApiClient::init(preferences, protector);
        login::PersistedStateStore::init(m_dir.filePath(QStringLiteral("persisted_state.json")), protector);
        auto tr = std::make_shared<Tr>(*preferences, QStringLiteral("uz"));
        m_app = std::make_unique<App>(preferences, tr,
                                      std::make_shared<sozlamalar::NumberFormatStore>(PersistentStorage(preferences)),
                                      m_channels);
        m_app->resize(1280, 800);
        m_app->show();
        QTRY_COMPARE(router().currentLocation(), QStringLiteral("/login"));
    }
    void cleanupTestCase() { m_app.reset(); }

    void ownerSignsInAndSellsAtTheCounter() {
        auto* login = m_app->findChild<QLineEdit*>(QStringLiteral("loginField"));
        auto* password = m_app->findChild<QLineEdit*>(QStringLiteral("passwordField"));
        QTRY_VERIFY(login && password);
        QTest::keyClicks(login, QStringLiteral("owner"));
        QTest::keyClicks(password, QStringLiteral("owner123"));
        QTest::mouseClick(m_app->findChild<QPushButton*>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        QTRY_VERIFY(m_app->findChild<QWidget*>(QStringLiteral("homeScreen")));

        router().go(QStringLiteral("/trade-window"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY((search = m_app->findChild<QLineEdit*>(QStringLiteral("productSearchField"))));
        // The bottom bar makes its buttons anew with every state: look the button up each time.
        const auto cash = [this] { return m_app->findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash")); };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);

        const demo::DemoCatalogue& shop = m_server.catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(),
                                        [](const ProductForTradeModel& p) { return p.measurementName == u"dona"; });
        const auto weighed = std::find_if(shelf.begin(), shelf.end(),
                                          [](const ProductForTradeModel& p) { return p.measurementName == u"kg"; });
        QVERIFY(piece != shelf.end() && weighed != shelf.end());
        search->setFocus();
        QTest::keyClicks(search, piece->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTest::keyClicks(search, weightLabel(shop.scalePrefix, weighed->barcode, 1250));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        // Both lines are in before paying.
        QTest::qWait(500);
        QTest::mouseClick(cash(), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(m_server.trades().size(), qsizetype(1), 10000);
        const TradeInfoModel& sale = m_server.trades().first();
        QCOMPARE(sale.tradeProductList.size(), 2);
        const double expected = std::round((piece->salePrice + weighed->salePrice * 1.25) * 100.0) / 100.0;
        QCOMPARE(sale.trade.totalSum, expected);
        QCOMPARE(sale.trade.paymentStatus.status, QStringLiteral("TOLANGAN"));
        QCOMPARE(sale.trade.trader.username, QStringLiteral("owner"));
    }

private:
    toolkit::router::Router& router() { return *m_app->view()->router(); }

    QTemporaryDir m_dir;
    demo::DemoServer m_server;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<App> m_app;
};

QTEST_MAIN(TestDemoEndToEnd)
#include "test_demo_end_to_end.moc"
