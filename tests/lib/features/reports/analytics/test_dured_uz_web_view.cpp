// The analytics page in the real web view (Qt WebEngine), loaded from the fake server on
// 127.0.0.1: the page is handed its options, a page without the expected script says why, and
// a link off the site goes to the system browser instead of the view.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/reports/analytics/view/dured_uz_screen.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

constexpr char kWebViewPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
    "<a id=\"out\" href=\"https://docs.example.org/help\">help</a>"
    "<script>window.DuredUZ = {started: null, loadFromApi: function (o) { this.started = o; }};</script>"
    "</body></html>";
constexpr char kPageWithoutScript[] = "<!DOCTYPE html><html><body>bo'sh</body></html>";

}  // namespace

class TestDuredUzWebView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn(QStringLiteral("tok-\"web\""));
        m_fixture->setSession(QStringLiteral("biz-9"), QStringLiteral("u-1"), {});
        m_opened.clear();
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void theLoadedPageIsStartedWithItsOptions() {
        serve(kWebViewPage);
        DuredUzScreen& screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 30000);
        QVERIFY2(!screen.errorText(), qPrintable(screen.errorText().value_or(QString())));
        const QVariant started = runTask(screen.host().runScript(QStringLiteral("JSON.stringify(window.DuredUZ.started)")));
        const boost::json::value options = toolkit::json::parse(started.toString().toStdString());
        const toolkit::json::Reader reader(options);
        QCOMPARE(reader.text("apiBase"), DuredUzScreen::apiBase(m_fixture->server.apiBase()));
        QCOMPARE(reader.text("token"), QStringLiteral("tok-\"web\""));
        QCOMPARE(reader.text("businessId"), QStringLiteral("biz-9"));
        QCOMPARE(reader.integer("pageSize"), 5000);

        // A link off the site: the view stays where it is, the browser is asked instead.
        runTask(screen.host().runScript(QStringLiteral("document.getElementById('out').click()")));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://docs.example.org/help"))}, 10000);
        QCOMPARE(screen.host().url(), DuredUzScreen::pageAddress(m_fixture->server.apiBase()));
    }

    void aPageWithoutTheScriptShowsTheFailure() {
        serve(kPageWithoutScript);
        DuredUzScreen& screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(screen.errorText().has_value(), 30000);
        QVERIFY2(screen.errorText()->contains(QStringLiteral("TypeError")), qPrintable(*screen.errorText()));
    }

    void aScriptErrorIsAFailureWithThePagesText() {
        serve(kWebViewPage);
        DuredUzScreen& screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 30000);
        QVariant value = runTask(screen.host().runScript(QStringLiteral("6 * 7")));
        QCOMPARE(value.toInt(), 42);
        bool failed = false;
        try {
            runTask(screen.host().runScript(QStringLiteral("throw new Error('kutilgan xato')")));
        } catch (const WebScriptError& error) {
            failed = QString::fromUtf8(error.what()).contains(QStringLiteral("kutilgan xato"));
        }
        QVERIFY(failed);
    }

private:
    void serve(const char* page) {
        m_fixture->server.on("GET", DuredUzScreen::pagePath(),
                             FakeResponse::text(200, QByteArray(page), "text/html; charset=utf-8"));
    }
    DuredUzScreen& open() {
        DuredUzScreen::Hooks hooks{
            .makeHost =
                [](QWidget* parent) {
                    return makeWebEnginePageHost(WebPageOptions{.scriptsMayOpenWindows = true}, parent);
                },
            .makeChat = {},
            .openExternal = [this](const QUrl& address) { m_opened.append(address); },
        };
        m_screen = std::make_unique<DuredUzScreen>(*m_fixture->client, *m_fixture->tr, std::move(hooks));
        m_screen->resize(800, 600);
        m_screen->show();
        return *m_screen;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<DuredUzScreen> m_screen;
    QList<QUrl> m_opened;
};

KAVSAR_TEST_MAIN(TestDuredUzWebView)
#include "test_dured_uz_web_view.moc"
