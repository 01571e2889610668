#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/web/fake_web_page_host.h"

#include "features/reports/analytics/view/dured_uz_screen.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kAnalyticsScriptStart = QStringLiteral("window.DuredUZ.loadFromApi(");

// The options object of a hand-over script.
boost::json::object handOverOptions(const QString& script) {
    if (!script.startsWith(kAnalyticsScriptStart) || !script.endsWith(QStringLiteral(");")))
        return {};
    const QString json = script.mid(kAnalyticsScriptStart.size(), script.size() - kAnalyticsScriptStart.size() - 2);
    return toolkit::json::parse(json.toStdString()).as_object();
}

}  // namespace

class TestDuredUzScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn(QStringLiteral("tok-\"quoted\"\\slash-ўзбек"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_host = nullptr;
        m_opened.clear();
        m_chats = 0;
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void theOriginKeepsOnlyAPortOfItsOwn_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("origin");
        QTest::newRow("no port") << "https://shop.example.uz/api/" << "https://shop.example.uz";
        QTest::newRow("8080") << "http://10.0.0.5:8080/api/" << "http://10.0.0.5:8080";
        QTest::newRow("https on 443") << "https://shop.example.uz:443/api/" << "https://shop.example.uz";
        QTest::newRow("http on 80") << "http://shop.example.uz:80/api/" << "http://shop.example.uz";
        QTest::newRow("https on 80") << "https://shop.example.uz:80/api/" << "https://shop.example.uz:80";
    }
    void theOriginKeepsOnlyAPortOfItsOwn() {
        QFETCH(QString, base);
        QFETCH(QString, origin);
        QCOMPARE(DuredUzScreen::apiBase(QUrl(base)), origin);
        QCOMPARE(DuredUzScreen::pageAddress(QUrl(base)).toString(), origin + "/sales-bi/DuredUZ_Pro_v5_FINAL.html");
    }

    void theOptionsAreJsonSoNoValueBreaksTheScript() {
        const QString token = QStringLiteral("a\"b\\c');alert(1);//ўз");
        const QString script =
            DuredUzScreen::handOverScript(QStringLiteral("http://127.0.0.1:9"), token, QStringLiteral("42"));
        const boost::json::object options = handOverOptions(script);
        QStringList keys;
        for (const auto& entry : options)
            keys << QString::fromStdString(std::string(entry.key()));
        QCOMPARE(keys, QStringList({"apiBase", "token", "businessId", "pageSize", "label"}));
        QCOMPARE(toolkit::json::Reader(options).text("token"), token);
        QVERIFY(options.at("businessId").is_string());
        QCOMPARE(toolkit::json::Reader(options).text("businessId"), QStringLiteral("42"));
        QVERIFY(options.at("pageSize").is_int64());
        QCOMPARE(options.at("pageSize").as_int64(), 5000);
        QCOMPARE(toolkit::json::Reader(options).text("label"), QStringLiteral("velqoraERP · LIVE"));
    }

    void eachFinishedLoadHandsThePageItsOriginTokenAndBusiness() {
        DuredUzScreen& screen = open();
        QCOMPARE(m_host->loads, QList<QUrl>{page()});
        QVERIFY(screen.loading());
        QVERIFY(shown("duredUzBusy"));
        m_host->finishLoad();
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(m_host->scripts.size(), 1);
        const boost::json::object options = handOverOptions(m_host->scripts.first());
        QCOMPARE(toolkit::json::Reader(options).text("apiBase"), DuredUzScreen::apiBase(m_fixture->server.apiBase()));
        QCOMPARE(toolkit::json::Reader(options).text("token"), QStringLiteral("tok-\"quoted\"\\slash-ўзбек"));
        QCOMPARE(toolkit::json::Reader(options).text("businessId"), QStringLiteral("biz-1"));
        QVERIFY(!shown("duredUzBusy"));
        QVERIFY(!shown("duredUzError"));

        // A navigation inside the page finishes another load: the hand-over runs again, with
        // the token read afresh.
        m_fixture->signIn(QStringLiteral("tok-2"));
        m_host->finishLoad();
        QTRY_COMPARE(m_host->scripts.size(), 2);
        const boost::json::object again = handOverOptions(m_host->scripts.last());
        QCOMPARE(toolkit::json::Reader(again).text("token"), QStringLiteral("tok-2"));
    }

    void withoutSignInDataThePageGetsNothing_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("businessId");
        QTest::newRow("no token") << false << "biz-1";
        QTest::newRow("no business") << true << "";
    }
    void withoutSignInDataThePageGetsNothing() {
        QFETCH(bool, signedIn);
        QFETCH(QString, businessId);
        if (!signedIn)
            m_fixture->signOut();
        m_fixture->setSession(businessId, QStringLiteral("u-1"), {});
        DuredUzScreen& screen = open();
        m_host->finishLoad();
        QTRY_VERIFY(screen.errorText().has_value());
        QVERIFY(m_host->scripts.isEmpty());
        QVERIFY(!screen.loading());
        QVERIFY(shown("duredUzError"));
        QCOMPARE(errorLabel()->text(), "Sales BI ochilmadi:\nKirish ma’lumoti yoki biznes topilmadi");
    }

    void aFailingScriptShowsThePagesText() {
        DuredUzScreen& screen = open();
        m_host->scriptError = QStringLiteral("TypeError: window.DuredUZ is undefined");
        m_host->finishLoad();
        QTRY_VERIFY(screen.errorText().has_value());
        QCOMPARE(errorLabel()->text(), "Sales BI ochilmadi:\nTypeError: window.DuredUZ is undefined");
    }

    void aLoadErrorStaysAfterALaterSuccess() {
        DuredUzScreen& screen = open();
        m_host->failLoad(QStringLiteral("net::ERR_CONNECTION_REFUSED"));
        QVERIFY(!screen.loading());
        QCOMPARE(screen.errorText(), QStringLiteral("net::ERR_CONNECTION_REFUSED"));
        m_host->finishLoad();
        QTRY_COMPARE(m_host->scripts.size(), 1);
        QTest::qWait(20);
        QCOMPARE(screen.errorText(), QStringLiteral("net::ERR_CONNECTION_REFUSED"));
        QVERIFY(shown("duredUzError"));
    }

    // The token belongs to the analytics page alone: another page the view ends up on, of
    // the server's site or of another, is never handed it.
    void onlyTheAnalyticsPageIsHandedTheToken_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("otherOrigin");
        QTest::newRow("another page of the site") << "/sales-bi/other.html" << false;
        QTest::newRow("the same path elsewhere") << "/sales-bi/DuredUZ_Pro_v5_FINAL.html" << true;
    }
    void onlyTheAnalyticsPageIsHandedTheToken() {
        QFETCH(QString, path);
        QFETCH(bool, otherOrigin);
        DuredUzScreen& screen = open();
        QUrl elsewhere = m_fixture->server.url(path);
        if (otherOrigin)
            elsewhere.setHost(QStringLiteral("127.0.0.2"));
        m_host->finishLoad(elsewhere);
        QTRY_VERIFY(!screen.loading());
        QTest::qWait(20);
        QVERIFY(m_host->scripts.isEmpty());
        QVERIFY(!screen.errorText());
    }

    void linksLeaveTheSiteOnlyForTheBrowser_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("opened");
        QTest::newRow("the site") << "SITE/sales-bi/other.html" << true << false;
        QTest::newRow("another site") << "https://docs.example.org/help" << false << true;
        QTest::newRow("another port") << "http://127.0.0.1:1/x" << false << true;
        QTest::newRow("a file") << "file:///etc/passwd" << false << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false << false;
    }
    void linksLeaveTheSiteOnlyForTheBrowser() {
        QFETCH(QString, link);
        QFETCH(bool, inside);
        QFETCH(bool, opened);
        open();
        const QUrl address(link.replace(QStringLiteral("SITE"), DuredUzScreen::apiBase(m_fixture->server.apiBase())));
        QCOMPARE(m_host->allows(address), inside);
        m_host->requestLink(address);
        QCOMPARE(m_opened, opened ? QList<QUrl>{address} : QList<QUrl>{});
    }

    void theRobotOpensTheChatAndItsWayBackReturns() {
        DuredUzScreen& screen = open();
        auto* robot = screen.findChild<QToolButton*>(QStringLiteral("duredUzAiChat"));
        QVERIFY(robot);
        QCOMPARE(robot->toolTip(), QStringLiteral("AI Chat"));
        robot->click();
        QCOMPARE(m_chats, 1);
        QVERIFY(shown("duredUzChatPage"));
        QVERIFY(shown("fakeChat"));
        auto* back = screen.findChild<QWidget*>(QStringLiteral("duredUzChatBack"));
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!shown("duredUzChatPage"));
        QVERIFY(m_host->view()->isVisible());
    }

private:
    QUrl page() const { return DuredUzScreen::pageAddress(m_fixture->server.apiBase()); }

    DuredUzScreen& open() {
        DuredUzScreen::Hooks hooks{
            .makeHost = fakeWebPageHostMaker(&m_host),
            .makeChat =
                [this] {
                    ++m_chats;
                    auto chat = std::make_unique<QWidget>();
                    chat->setObjectName(QStringLiteral("fakeChat"));
                    return chat;
                },
            .openExternal = [this](const QUrl& address) { m_opened.append(address); },
        };
        m_screen = std::make_unique<DuredUzScreen>(*m_fixture->client, *m_fixture->tr, std::move(hooks));
        m_screen->resize(800, 600);
        m_screen->show();
        return *m_screen;
    }
    bool shown(const QString& name) const {
        auto* widget = m_screen->findChild<QWidget*>(name);
        return widget && widget->isVisible();
    }
    QLabel* errorLabel() const { return m_screen->findChild<QLabel*>(QStringLiteral("duredUzErrorText")); }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<DuredUzScreen> m_screen;
    FakeWebPageHost* m_host = nullptr;
    QList<QUrl> m_opened;
    int m_chats = 0;
};

KAVSAR_TEST_MAIN(TestDuredUzScreen)
#include "test_dured_uz_screen.moc"
