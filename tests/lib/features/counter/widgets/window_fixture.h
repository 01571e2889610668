#pragma once

// The counter's screen parts over the real controller and the fake server: the seller's
// session and the server's answers come from the controller's own fixture; this adds the
// number format, the texts and a client of the parts' own.

#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/counter/widgets/counter_context.h"
#include "lib/features/counter/bloc/counter_fixture.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace kavsar::testing {

// Records what the counter asked its dialogs for; opens nothing.
class RecordingDialogs : public counter::CounterDialogs {
public:
    QStringList opened;
    std::optional<counter::DiscountResult> discount;
    bool orderStored = false;
    std::function<void()> errorDialogChoice;  // set by showPlatformErrorDialog: runs "Cancel"
    std::function<void()> errorDialogAddProduct;
    QString errorMessage;
    bool productCreated = false;

    QCoro::Task<void> showManyPaymentsDialog(QWidget*, counter::TradeWindowBloc&, QString saleId,
                                             bool addOnly) override {
        opened.append(QStringLiteral("payments:") + saleId + (addOnly ? QStringLiteral(":addOnly") : QString()));
        co_return;
    }
    QCoro::Task<void> showChangePriceDialog(QWidget*, counter::TradeWindowBloc&, int lineIndex) override {
        opened.append(QStringLiteral("price:%1").arg(lineIndex));
        co_return;
    }
    QCoro::Task<std::optional<counter::DiscountResult>> showDiscountDialog(QWidget*, double totalSum, double percent,
                                                                           double limitPercent) override {
        opened.append(QStringLiteral("discount:%1:%2:%3").arg(totalSum).arg(percent).arg(limitPercent));
        co_return discount;
    }
    QCoro::Task<bool> showAddWaitingDialog(QWidget*, counter::TradeWindowBloc&, ApiClient&) override {
        opened.append(QStringLiteral("order"));
        co_return orderStored;
    }
    QCoro::Task<void> showAddBalanceDialog(QWidget*, QString branchId, ApiClient&, std::optional<QString> customerId,
                                           QString invoice) override {
        opened.append(QStringLiteral("balance:") + branchId + u':' + customerId.value_or(QStringLiteral("none")) +
                      u':' + invoice);
        co_return;
    }
    QCoro::Task<void> showPlatformErrorDialog(QWidget*, QString message, std::function<void()> onAddProduct,
                                              std::function<void()> onCancel) override {
        opened.append(QStringLiteral("error"));
        errorMessage = message;
        errorDialogAddProduct = std::move(onAddProduct);
        errorDialogChoice = std::move(onCancel);
        co_return;
    }
    QCoro::Task<bool> showAddProductDialog(QWidget*) override {
        opened.append(QStringLiteral("addProduct"));
        co_return productCreated;
    }
};

class WindowFixture {
public:
    bool initProcess() {
        if (!m_counter.initProcess() || !m_dir.isValid())
            return false;
        m_preferences = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("ui.ini")), QSettings::IniFormat);
        m_preferences->setValue(QString::fromLatin1(Tr::kLocaleKey), QStringLiteral("en"));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(m_preferences));
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("en_US"));
        return true;
    }

    bool start(bool online = true) {
        if (!m_counter.start(online))
            return false;
        makeClient(online);
        return true;
    }

    void makeClient(bool online) {
        using namespace std::chrono_literals;
        m_bloc.reset();
        ApiClientSettings settings;
        // The client's own time-outs: a burst of scans queues its requests behind each other.
        settings.http = {server().url(QStringLiteral("/api/")), 30s, 30s};
        QList<ProbeTarget> targets{{QStringLiteral("127.0.0.1"), closedPort()}};
        if (online)
            targets.append({QStringLiteral("127.0.0.1"), server().port()});
        settings.checker = std::make_shared<ReachabilityChecker>(targets, 30s);
        m_client = std::make_unique<ApiClient>(m_counter.storage(), settings);
        m_customers = std::make_unique<CustomerRepository>(*m_client);
        m_products = std::make_unique<ProductRepository>(*m_client);
        m_trades = std::make_unique<TradeRepository>(*m_client);
        m_users = std::make_unique<UserRepository>(*m_client, m_counter.storage());
    }

    void stop() {
        m_context.reset();
        m_bloc.reset();
        m_users.reset();
        m_trades.reset();
        m_products.reset();
        m_customers.reset();
        m_client.reset();
        m_counter.stop();
    }

    // A loaded controller and the context of its parts.
    counter::CounterContext& loadedContext(counter::CounterDialogs& dialogs,
                                           counter::CameraScannerFactory cameras = {}) {
        m_context.reset();
        m_bloc = std::make_unique<counter::TradeWindowBloc>(*m_client, std::nullopt, *m_customers, *m_products,
                                                            *m_trades, *m_users);
        m_counter.load(*m_bloc);
        m_context = std::make_unique<counter::CounterContext>(
            counter::CounterContext{*m_bloc, *m_client, *m_formats, *m_tr, dialogs, std::move(cameras), nullptr});
        return *m_context;
    }

    void setFormat(NumberFormatOption option) { runTask(m_formats->setOption(option)); }

    // The search route answers a code with the product that carries it: id "p" + code.
    void answerSearchByBarcode(double price = 1000) {
        server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), [price](const RecordedRequest& r) {
            const QString code = r.queryValue(QStringLiteral("name"));
            const QByteArray id = "p" + code.toUtf8();
            const QByteArray name = "Item " + code.toUtf8();
            return ok(
                boost::json::array{product(id.constData(), name.constData(), price, 1000, code.toUtf8().constData())});
        });
    }

    static bool waitFor(counter::TradeWindowBloc& bloc,
                        const std::function<bool(const counter::TradeWindowState&)>& done, int timeoutMs = 5000) {
        return CounterFixture::waitFor(bloc, done, timeoutMs);
    }

    CounterFixture& counter() { return m_counter; }
    FakeHttpServer& server() { return m_counter.server(); }
    ApiClient& client() { return *m_client; }
    CustomerRepository& customers() { return *m_customers; }
    ProductRepository& products() { return *m_products; }
    TradeRepository& trades() { return *m_trades; }
    UserRepository& users() { return *m_users; }
    NumberFormatStore& formats() { return *m_formats; }
    Tr& tr() { return *m_tr; }
    counter::TradeWindowBloc& bloc() { return *m_bloc; }

private:
    CounterFixture m_counter;
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<counter::TradeWindowBloc> m_bloc;
    std::unique_ptr<counter::CounterContext> m_context;
};

}  // namespace kavsar::testing
