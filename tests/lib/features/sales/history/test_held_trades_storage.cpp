// The process-wide store of parked carts.

#include "core/api_client/api_client.h"
#include "core/repositories/user_repository.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "shell/auth/authentication_bloc.h"
#include "support/main/test_main.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace kavsar;
using namespace kavsar::sales;

namespace {

HeldTradeModel held(const char* id, const char* name) {
    HeldTradeModel trade;
    trade.id = QString::fromUtf8(id);
    ProductTraderDto line;
    line.name = QString::fromUtf8(name);
    trade.products.append(line);
    return trade;
}

QStringList namesInStore() {
    QStringList names;
    for (const HeldTradeModel& trade : HeldTradesStorage::instance().trades())
        names.append(trade.products.first().name);
    return names;
}

}  // namespace

class TestHeldTradesStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        AccessToken token;
        token.accessToken = QStringLiteral("tok");
        QCoro::waitFor(ApiClient::customStorage().write(token));
        m_storage.emplace(PersistentStorage(m_preferences));
        ApiClientSettings settings;
        settings.http.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api/"));
        m_client.emplace(*m_storage, settings);
        m_users.emplace(*m_client, *m_storage);
    }

    void init() { HeldTradesStorage::instance().clear(); }

    // A kept cart read back from its text is the cart that was kept, every field of its lines
    // included.
    void aKeptCartReadsBackWhole() {
        ProductTraderDto line;
        line.tradeProductId = QStringLiteral("tp-1");
        line.name = QStringLiteral("Shakar");
        line.productId = QStringLiteral("p-1");
        line.productTypePriceId = QStringLiteral("ptp-1");
        line.barcode = QStringLiteral("4780000000017");
        line.subMeasurement = true;
        line.selectMeasurement = QStringLiteral("kg");
        line.subMeasurementValue = 1000;
        line.salePrice = 12000.5;
        line.salePriceDollar = 1.25;
        line.totalSalePrice = 24001;
        line.tradedQuantity = 2;
        line.type = QStringLiteral("PRODUCT");
        line.amount = 3.5;
        line.buyPrice = 10000;
        line.buyPriceDollar = 0.75;
        line.grossPrice = 11000;
        line.grossPriceDollar = 0.9;
        HeldTradeModel trade;
        trade.id = QStringLiteral("1767081600000");
        trade.products = {line, ProductTraderDto{}};
        trade.heldAt = QDateTime::fromMSecsSinceEpoch(1767081600000);
        trade.totalSum = 24001;
        trade.isDollar = true;
        const HeldTradeModel read = heldTradeFromText(heldTradeText(trade));
        QCOMPARE(read.id, trade.id);
        QCOMPARE(read.products, trade.products);
        QCOMPARE(read.heldAt, trade.heldAt);
        QCOMPARE(read.totalSum, trade.totalSum);
        QCOMPARE(read.isDollar, trade.isDollar);
    }

    void removeTrade_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("unknown id changes nothing") << "9" << QStringList{"A", "B", "C"};
        QTest::newRow("one") << "2" << QStringList{"A", "C"};
        QTest::newRow("both of the same millisecond") << "1" << QStringList{"B"};
    }

    void removeTrade() {
        QFETCH(QString, id);
        HeldTradesStorage& store = HeldTradesStorage::instance();
        store.add(held("1", "A"));
        store.add(held("2", "B"));
        store.add(held("1", "C"));
        store.removeTrade(id);
        QTEST(namesInStore(), "left");
    }

    // The next user of the computer never resumes the previous user's carts.
    void signOutEmptiesTheStore() {
        AuthenticationBloc authentication(*m_users);
        QTRY_COMPARE(authentication.status(), AuthStatus::Authenticated);
        clearHeldTradesOnSignOut(authentication);
        HeldTradesStorage::instance().add(held("1", "A"));
        authentication.add(LoggedOut{});
        QTRY_COMPARE(authentication.status(), AuthStatus::Unauthenticated);
        QVERIFY(HeldTradesStorage::instance().trades().isEmpty());
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
};

KAVSAR_TEST_GUILESS_MAIN(TestHeldTradesStorage)
#include "test_held_trades_storage.moc"
