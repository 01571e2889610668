// The social account connection dialog.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/social/connection/models/meta_connection.h"
#include "features/social/connection/view/meta_sales_dialog.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/toggle_switch.h"
#include "shell/root/deep_link_entry.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

QByteArray quotes(QByteArray text) {
    return text.replace('\'', '"');
}

const char* const kConnected =
    "[{'id':'r1','pageId':'p1','pageName':' Savdo ','igUserId':'ig1','igUsername':'@savdo.uz',"
    "'dmAutoReplyEnabled':false,'commentAutoReplyEnabled':true,'quickReplies':'Katalog; Narx'}]";

}  // namespace

class TestMetaSalesDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-m"));
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
        prompts(200, "{'aboutBusiness':'Do‘kon','aboutProducts':'Kiyimlar'}");
    }
    void cleanup() {
        delete m_dialog;
        m_window.reset();
        m_channels.reset();
        m_fixture.reset();
    }

    void detailLines_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << " Savdo "
                              << "@savdo"
                              << "Savdo • @savdo";
        QTest::newRow("user only") << ""
                                   << "savdo"
                                   << "@savdo";
        QTest::newRow("page only") << "Savdo"
                                   << "  "
                                   << "Savdo";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void detailLines() {
        QFETCH(QString, page);
        QFETCH(QString, user);
        MetaConnection connection;
        connection.pageName = page;
        connection.igUsername = user;
        QTEST(metaDetailLine(connection), "line");
    }

    void anEmptyListIsNotConnected() {
        list(200, "[]");
        open();
        QCOMPARE(text("metaStatusChip"), QStringLiteral("Ulanmagan"));
        QCOMPARE(text("metaCardTitle"), QStringLiteral("Meta hisobini ulang"));
        QVERIFY(button("metaConnectButton")->isVisible());
        QVERIFY(!button("metaSaveButton")->isEnabled());
        QVERIFY(m_dialog->findChild<ToggleSwitch*>(QStringLiteral("metaDmSwitch"))->isChecked());
        QVERIFY(!m_dialog->findChild<ToggleSwitch*>(QStringLiteral("metaCommentSwitch"))->isChecked());
        QVERIFY(!m_dialog->findChild<QWidget*>(QStringLiteral("metaPromptsSection"))->isVisible());
        QCOMPARE(m_fixture->server.requests().first().header("Authorization"), QByteArray("Bearer tok-m"));
    }

    void anInstagramAccountAloneShowsItsTileButCannotSave() {
        list(200, "[{'igUserId':'ig1'}]");
        open();
        QCOMPARE(text("metaStatusChip"), QStringLiteral("Ulanmagan"));
        QVERIFY(m_dialog->findChild<QWidget*>(QStringLiteral("metaInstagramTile"))->isVisible());
        QVERIFY(!m_dialog->findChild<QWidget*>(QStringLiteral("metaFacebookTile"))->isVisible());
        QVERIFY(!button("metaSaveButton")->isEnabled());
    }

    void aConnectedRecordSavesItsExactBody() {
        list(200, kConnected);
        m_fixture->server.on("POST", QStringLiteral("/api/instagram/upsert"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        QCOMPARE(text("metaStatusChip"), QStringLiteral("Ulangan"));
        QCOMPARE(text("metaCardLine"), QStringLiteral("Savdo • @savdo.uz"));
        QVERIFY(m_dialog->promptsLoaded());
        QCOMPARE(m_dialog->findChild<IosTextField*>(QStringLiteral("metaAboutBusiness"))->text(),
                 QStringLiteral("Do‘kon"));
        QVERIFY(!m_dialog->findChild<ToggleSwitch*>(QStringLiteral("metaDmSwitch"))->isChecked());
        m_dialog->findChild<ToggleSwitch*>(QStringLiteral("metaDmSwitch"))->click();
        m_dialog->findChild<QLineEdit*>(QStringLiteral("metaQuickReplies"))->setText(QStringLiteral(" Katalog;Narx "));
        m_dialog->findChild<IosTextField*>(QStringLiteral("metaAboutProducts"))
            ->setText(QStringLiteral("  Oyoq kiyim \n"));
        button("metaSaveButton")->click();
        QTRY_VERIFY(!m_dialog->isSaving());
        const RecordedRequest saved = request("POST /api/instagram/upsert");
        QCOMPARE(saved.body, quotes("{'businessId':'b1','pageId':'p1','pageName':' Savdo ','igUserId':'ig1',"
                                    "'igUsername':'@savdo.uz','pageAccessToken':null,'dmAutoReplyEnabled':true,"
                                    "'commentAutoReplyEnabled':true,'quickReplies':' Katalog;Narx ',"
                                    "'autoCreateCustomer':true,'environment':'LIVE','metaAppId':null}"));
        QCOMPARE(request("PUT /api/business/b1/tg-prompts").body,
                 quotes("{'aboutBusiness':'Do‘kon','aboutProducts':'Oyoq kiyim'}"));
        QCOMPARE(notice(), QStringLiteral("Saved"));
        QTRY_COMPARE(count("GET /api/instagram/list/b1"), 2);
        // The same connection again: the texts typed are kept.
        QTRY_VERIFY(!m_dialog->isLoading());
        QCOMPARE(count("GET /api/business/b1/tg-prompts"), 1);
    }

    // The background fields' labels and hints follow a change of language.
    void theBackgroundFieldsFollowTheLanguage() {
        list(200, kConnected);
        open();
        auto* business = m_dialog->findChild<IosTextField*>(QStringLiteral("metaAboutBusiness"));
        const auto label = [business] { return business->findChild<QLabel*>(QStringLiteral("iosFieldLabel"))->text(); };
        QCOMPARE(label(), QStringLiteral("Biznes haqida"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(label(), QStringLiteral("О бизнесе"));
        QCOMPARE(business->areaField()->placeholderText(),
                 QStringLiteral("Название, телефон, адрес, часы работы и услуги..."));
        QCOMPARE(m_dialog->findChild<IosTextField*>(QStringLiteral("metaAboutProducts"))
                     ->findChild<QLabel*>(QStringLiteral("iosFieldLabel"))
                     ->text(),
                 QStringLiteral("О товарах"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(label(), QStringLiteral("Biznes haqida"));
    }

    // A refused or failed save says why in the server's words or the status, never with the
    // body: a stack trace, a proxy's page or the record sent back with a refusal.
    void aRefusedSaveIsAFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("shown");
        const QByteArray json = "application/json";
        QTest::newRow("400") << 400 << QByteArray("{'x':1}") << json << "400";
        QTest::newRow("403 with the real answer's body")
            << 403 << QByteArray(kConnected).replace('\'', '"') << json << "403";
        QTest::newRow("500 with a stack trace")
            << 500
            << QByteArray(R"j({"error":"Internal","trace":"java.lang.IllegalStateException\n\tat x(X.java:1)"})j")
            << json << "500";
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                 << QByteArray("text/html") << "Server bilan aloqa yo‘q";
        QTest::newRow("the server's words")
            << 400 << QByteArray(R"({"message":"Token eskirgan"})") << json << "Token eskirgan";
    }
    void aRefusedSaveIsAFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        list(200, kConnected);
        m_fixture->server.on("POST", QStringLiteral("/api/instagram/upsert"),
                             FakeResponse::text(status, body, contentType));
        open();
        button("metaSaveButton")->click();
        QTRY_VERIFY(!m_dialog->isSaving());
        QTEST(m_dialog->errorText().value_or(QString()), "shown");
        QCOMPARE(notice(), QStringLiteral("Save failed"));
        QCOMPARE(count("PUT /api/business/b1/tg-prompts"), 0);
        QVERIFY(button("metaSaveButton")->isEnabled());
    }

    void textsThatCouldNotBeReadAreNotSavedOver() {
        list(200, kConnected);
        prompts(403, "{}");
        m_fixture->server.on("POST", QStringLiteral("/api/instagram/upsert"),
                             FakeResponse::json(200, QByteArray("{}")));
        open();
        QVERIFY(!m_dialog->promptsLoaded());
        button("metaSaveButton")->click();
        QTRY_VERIFY(!m_dialog->isSaving());
        QCOMPARE(count("POST /api/instagram/upsert"), 1);
        QCOMPARE(count("PUT /api/business/b1/tg-prompts"), 0);
    }

    void aWronglyTypedTextFailsTheLoad() {
        list(200, "[{'pageId':5}]");
        open();
        QVERIFY(m_dialog->errorText());
        QVERIFY(m_dialog->findChild<QWidget*>(QStringLiteral("metaErrorBar"))->isVisible());
    }

    void disconnectWantsNoContent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("204") << 204 << "Disconnected";
        QTest::newRow("200") << 200 << "Disconnect failed";
    }
    void disconnectWantsNoContent() {
        QFETCH(int, status);
        list(200, kConnected);
        m_fixture->server.on("DELETE", QStringLiteral("/api/instagram/r1"), FakeResponse::empty(status));
        open();
        button("metaDisconnectButton")->click();
        QTRY_VERIFY(!m_dialog->isSaving());
        QTEST(notice(), "notice");
    }

    void connectingOpensTheServersStartAddressAndTheReturnLinkReloads() {
        list(200, "[]");
        QStringList launched;
        m_channels->registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                    [&launched](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                        launched << call.arguments.toMap().value(QStringLiteral("url")).toString();
                                        co_return true;
                                    });
        open(QStringLiteral("b 1"));
        button("metaConnectButton")->click();
        QTRY_COMPARE(launched.size(), 1);
        QCOMPARE(launched.first(),
                 m_fixture->server.apiBase().toString() +
                     QStringLiteral("meta/oauth/start?businessId=b%201&returnTo=velqora%3A%2F%2Fmeta-connected"));
        const qsizetype before = count("GET /api/instagram/list/b%201");
        runTask(deliverDeepLink(*m_channels, QStringLiteral("velqora://meta-connected")));
        QTRY_COMPARE(count("GET /api/instagram/list/b%201"), before + 1);
        runTask(deliverDeepLink(*m_channels, QStringLiteral("velqora://other")));
        QTest::qWait(50);
        QCOMPARE(count("GET /api/instagram/list/b%201"), before + 1);
    }

    void aBrowserThatCannotOpenIsReported() {
        list(200, "[]");
        open();
        button("metaConnectButton")->click();
        QTRY_VERIFY(notice().startsWith(QStringLiteral("Xatolik yuz berdi: Brauzerni ochib bo‘lmadi: ")));
    }

private:
    void list(int status, const char* body) {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/instagram/list/"),
                                FakeResponse::json(status, quotes(body)));
    }
    void prompts(int status, const char* body) {
        m_fixture->server.route("*", Match::Prefix, QStringLiteral("/api/business/"),
                                FakeResponse::json(status, quotes(body)));
    }
    void open(const QString& businessId = QStringLiteral("b1")) {
        m_dialog = new MetaSalesDialog(*m_fixture->client, businessId, *m_fixture->tr, *m_channels, {}, m_window.get());
        m_dialog->open();
        QTRY_VERIFY(!m_dialog->isLoading());
    }
    QString text(const char* name) const { return m_dialog->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QPushButton* button(const char* name) const { return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }
    qsizetype count(const QString& line) const {
        qsizetype found = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            found += (QString::fromLatin1(request.method + ' ' + request.rawPath) == line) ? 1 : 0;
        return found;
    }
    RecordedRequest request(const QString& line) const {
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (QString::fromLatin1(request.method + ' ' + request.rawPath) == line)
                return request;
        return {};
    }
    QString notice() const {
        const QList<QLabel*> bars = m_dialog->findChildren<QLabel*>(QStringLiteral("flushNotice"));
        return bars.isEmpty() ? QString() : bars.last()->text();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<QWidget> m_window;
    QPointer<MetaSalesDialog> m_dialog;
};

KAVSAR_TEST_MAIN(TestMetaSalesDialog)
#include "test_meta_sales_dialog.moc"
