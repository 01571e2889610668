// The program as a shop deploys it: its server behind a real nginx that speaks TLS with a
// certificate of the shop's own authority, trusted through KAVSAR_CA_CERTIFICATES. The owner
// signs in through the real pages, sells at the counter and finds the sale in the sales
// history, all over HTTP/2 as nginx's log shows; a photo under the proxy's body limit is
// stored and one over it is told in words; a proxy with a certificate that is expired, for
// another address or from no trusted authority is refused and nothing reaches it; and a base
// address in plain HTTP for a host out of this machine stops the program at its start.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "support/proxy/nginx_proxy.h"
#include "support/tls/test_certificates.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kavsar;
using namespace std::chrono_literals;
using kavsar::testing::CertificateFiles;
using kavsar::testing::NginxProxy;
using kavsar::testing::NginxSettings;
using kavsar::testing::ProxiedRequest;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(kavsar::testing::CertificateFiles)

namespace {

NginxSettings tlsSettings(const CertificateFiles& certificate) {
    NginxSettings settings;
    settings.certificateFile = certificate.certificate;
    settings.keyFile = certificate.key;
    settings.clientMaxBodySize = "1m";
    return settings;
}

// The requests of `path` the demo server received; the program's own polls go on beside.
qsizetype received(const demo::DemoServer& server, const QByteArray& method, const QString& path) {
    const QList<testing::RecordedRequest> requests = server.requests();
    return std::count_if(requests.begin(), requests.end(), [&](const testing::RecordedRequest& request) {
        return request.method == method && request.path == path;
    });
}

// A file of `bytes` bytes in `folder`, for an upload.
QString fileOf(const QTemporaryDir& folder, const QString& name, qsizetype bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QByteArray(bytes, 'x'));
    return path;
}

}  // namespace

class TestDemoBehindTlsNginx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_certificates.make(), qPrintable(m_certificates.failure()));
        const bool started = m_program.start([this](demo::DemoServer& server) {
            m_proxy = std::make_unique<NginxProxy>(server.port(), tlsSettings(m_certificates.valid()));
            if (!m_proxy->start())
                qFatal("nginx did not start: %s", qPrintable(m_proxy->failure()));
            return QStringList{
                QStringLiteral("KAVSAR_API_BASE=") + m_proxy->apiBase().toString(),
                QStringLiteral("KAVSAR_PROBE_TARGETS=127.0.0.1:%1").arg(m_proxy->port()),
                QStringLiteral("KAVSAR_CA_CERTIFICATES=") + m_certificates.authority(),
            };
        });
        QVERIFY(started);
        QVERIFY(m_proxy->url().scheme() == u"https");
    }

    void cleanupTestCase() { m_proxy.reset(); }

    void ownerSignsInSellsAndFindsTheSaleOverHttp2() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 15000);

        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(), [](const ProductForTradeModel& product) {
            return product.measurementName == u"dona" && product.amount > 2;
        });
        QVERIFY(piece != shelf.end());
        m_program.router().go(QStringLiteral("/trade-window"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = find<QLineEdit>(QStringLiteral("productSearchField"))), 10000);
        const auto cash = [this] { return find<QPushButton>(QStringLiteral("quickPay_pm-cash")); };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);
        search->setFocus();
        QTest::keyClicks(search, piece->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        QTest::mouseClick(cash(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
        const TradeInfoModel sale = m_program.server().trades().first();
        QCOMPARE(sale.tradeProductList.size(), 1);
        QCOMPARE(sale.trade.totalSum, piece->salePrice);

        m_program.router().go(QStringLiteral("/trades"));
        sales::FetchTradesPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = find<sales::FetchTradesPage>(QStringLiteral("FetchTradesPage"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().count(), 1, 10000);
        QCOMPARE(page->cards().trade(0).id, sale.trade.id);

        // The sign-in, the sale and the list went through nginx over HTTP/2, and so did every
        // other request nginx saw. nginx writes a request's line just after answering it.
        const auto logged = [this](const QByteArray& method, const QByteArray& targetStart) {
            const QList<ProxiedRequest> log = m_proxy->accessLog();
            return std::any_of(log.begin(), log.end(), [&](const ProxiedRequest& entry) {
                return entry.method == method && entry.target.startsWith(targetStart) && entry.status == 200 &&
                       entry.protocol == "HTTP/2.0";
            });
        };
        QTRY_VERIFY(logged("POST", "/api/auth/login"));
        QTRY_VERIFY(logged("POST", "/api/trade"));
        const QList<testing::RecordedRequest> served = m_program.server().requests();
        const auto listRead = std::find_if(served.crbegin(), served.crend(), [](const testing::RecordedRequest& read) {
            return read.method == "GET" && read.path.startsWith(QLatin1String("/api/trade/"));
        });
        QVERIFY(listRead != served.crend());
        QTRY_VERIFY2(logged("GET", listRead->path.toUtf8()), qPrintable(listRead->path));
        for (const ProxiedRequest& entry : m_proxy->accessLog())
            QVERIFY2(entry.protocol == "HTTP/2.0", entry.target.constData());
    }

    // A photo under the proxy's limit is stored; one over it never reaches the server, and the
    // user is told the file is larger than the server takes.
    void aPhotoOverTheBodyLimitIsToldInWords() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        UserStorage storage(PersistentStorage(ApiClient::preferences()));
        ImageRepository images(storage);
        const QString upload = QStringLiteral("/api/attachment/upload");
        const qsizetype uploadsBefore = received(m_program.server(), "POST", upload);
        const ImageModel stored = runTask(images.addPhoto(fileOf(folder, QStringLiteral("small.jpg"), 200 * 1024)));
        QVERIFY(!stored.id.isEmpty());
        QCOMPARE(received(m_program.server(), "POST", upload), uploadsBefore + 1);

        std::exception_ptr failure;
        try {
            runTask(images.addPhoto(fileOf(folder, QStringLiteral("large.jpg"), 3 * 1024 * 1024)));
        } catch (...) {
            failure = std::current_exception();
        }
        QVERIFY(failure);
        QCOMPARE(received(m_program.server(), "POST", upload), uploadsBefore + 1);
        Tr tr(*ApiClient::preferences(), QStringLiteral("uz"));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(shownReason(failure, tr), QStringLiteral("the file is larger than the server accepts"));
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        QCOMPARE(shownReason(failure, tr), QStringLiteral("fayl server qabul qiladiganidan katta"));
        const QList<ProxiedRequest> log = m_proxy->accessLog();
        QVERIFY(std::any_of(log.begin(), log.end(), [](const ProxiedRequest& entry) {
            return entry.status == 413 && entry.upstreamStatus == "-";
        }));
    }

    // nginx presenting a certificate the program must not trust: the sign-in is refused in the
    // user's words, and no request of it reaches nginx or the server.
    void aBadCertificateSendsNothing_data() {
        QTest::addColumn<CertificateFiles>("certificate");
        QTest::addColumn<QString>("shown");
        QTest::newRow("expired") << m_certificates.expired()
                                 << QStringLiteral("the server's certificate has expired; nothing was sent");
        QTest::newRow("for another address")
            << m_certificates.otherName()
            << QStringLiteral("the server's certificate is for another address; nothing was sent");
        QTest::newRow("from an authority nobody trusts")
            << m_certificates.untrusted() << QStringLiteral("the server's certificate is not trusted; nothing was sent");
    }
    void aBadCertificateSendsNothing() {
        QFETCH(CertificateFiles, certificate);
        QFETCH(QString, shown);
        NginxProxy proxy(m_program.server().port(), tlsSettings(certificate));
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));
        const QString signIn = QStringLiteral("/api/auth/login");
        const qsizetype signInsBefore = received(m_program.server(), "POST", signIn);

        UserStorage storage(PersistentStorage(ApiClient::preferences()));
        ApiClientSettings settings = ApiClientSettings::fromDeployment();
        settings.http.baseUrl = proxy.apiBase();
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), proxy.port()}}, 2s);
        ApiClient client(storage, settings);
        UserRepository users(client, storage);
        LoginRequestModel login;
        login.username = QStringLiteral("owner");
        login.password = QStringLiteral("owner123");
        std::exception_ptr failure;
        try {
            runTask(users.signIn(login));
        } catch (...) {
            failure = std::current_exception();
        }
        QVERIFY(failure);
        Tr tr(*ApiClient::preferences(), QStringLiteral("uz"));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(shownReason(failure, tr), shown);
        QTest::qWait(200);
        QVERIFY(proxy.accessLog().isEmpty());
        QCOMPARE(received(m_program.server(), "POST", signIn), signInsBefore);
    }

    // The program itself, started with its server's address in plain HTTP on a host out of
    // this machine, stops before it sends anything, and says why.
    void aPlainHttpBaseStopsTheProgram() {
        // Set by CTest: the program of the same build.
        const QString program = qEnvironmentVariable("KAVSAR_PROGRAM");
        QVERIFY(QFile::exists(program));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : m_program.server().deploymentSettings()) {
            const qsizetype eq = setting.indexOf(u'=');
            environment.insert(setting.left(eq), setting.mid(eq + 1));
        }
        // ".invalid" never resolves: were the rule broken, nothing could be reached anyway.
        environment.insert(QStringLiteral("KAVSAR_API_BASE"), QStringLiteral("http://shop.invalid/api/"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(program, {});
        QVERIFY(run.waitForFinished(30000));
        QVERIFY(run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0);
        const QString said = QString::fromUtf8(run.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("KAVSAR_API_BASE")) && said.contains(QLatin1String("is not encrypted")),
                 qPrintable(said));
    }

private:
    template <typename T>
    T* find(const QString& name) {
        return m_program.app().findChild<T*>(name);
    }

    testing::TestCertificates m_certificates;
    std::unique_ptr<NginxProxy> m_proxy;
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoBehindTlsNginx)
#include "test_demo_behind_tls_nginx.moc"
