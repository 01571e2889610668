#include "core/api_client/api_client.h"
#include "shell/update/app_update_service.h"
#include "support/http/fake_http_server.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;

namespace {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
constexpr qint64 kTwelveHours = 12LL * 60 * 60 * 1000;

class RecordingOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url.toString());
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

QDialog* shownUpdateDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("appUpdateDialog") && widget->isVisible()) {
            return qobject_cast<QDialog*>(widget);
        }
    }
    return nullptr;
}

}  // namespace

class TestAppUpdateService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        m_session.emplace(*m_storage);
    }

    void init() {
        m_server.emplace();
        QVERIFY(m_server->listen());
        ApiClientSettings settings;
        settings.http.baseUrl = m_server->url(QStringLiteral("/api/"));
        m_client.emplace(*m_session, settings);
        m_preferences->remove(QLatin1String(AppUpdateService::kLastUpdateCheckKey));
        m_opener = std::make_shared<RecordingOpener>();
        m_window.emplace();
    }

    void cleanup() {
        if (QDialog* dialog = shownUpdateDialog()) {
            dialog->done(QDialog::Accepted);
        }
        m_window.reset();
        m_client.reset();
        m_server.reset();
    }

    void asksForTheWindowsReleaseAndRemembersTheCheck() {
        answer("{\"platform\":\"windows\",\"latestVersion\":\"1.0.14\",\"minimumVersion\":\"1.0.0\"}");
        runToEnd(QStringLiteral("1.0.14"));

        QCOMPARE(m_server->requestCount(), 1);
        const auto request = m_server->lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/api/app/update?platform=windows"));
        QCOMPARE(lastCheck(), std::optional<qint64>(kNow.toMSecsSinceEpoch()));
        QVERIFY(!shownUpdateDialog());
    }

    void checksAtMostEveryTwelveHours_data() {
        QTest::addColumn<std::optional<qint64>>("ageMs");
        QTest::addColumn<bool>("asks");
        QTest::newRow("never checked") << std::optional<qint64>() << true;
        QTest::newRow("exactly 12 hours ago") << std::optional<qint64>(kTwelveHours) << true;
        QTest::newRow("1 ms younger") << std::optional<qint64>(kTwelveHours - 1) << false;
        QTest::newRow("an hour ago") << std::optional<qint64>(3600000) << false;
        QTest::newRow("ahead of the clock") << std::optional<qint64>(-kTwelveHours * 3) << false;
    }

    void checksAtMostEveryTwelveHours() {
        QFETCH(std::optional<qint64>, ageMs);
        QFETCH(bool, asks);
        if (ageMs) {
            m_preferences->setValue(QLatin1String(AppUpdateService::kLastUpdateCheckKey),
                                    QString::number(kNow.toMSecsSinceEpoch() - *ageMs));
        }
        answer("{\"latestVersion\":\"1.0.14\"}");
        runToEnd(QStringLiteral("1.0.14"));
        QCOMPARE(m_server->requestCount(), asks ? 1 : 0);
    }

    void refusedOrFailedCheckSavesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << QByteArray("{\"message\":\"no\"}");
        QTest::newRow("500") << 500 << QByteArray("{\"message\":\"down\"}");
        QTest::newRow("200 without a body") << 200 << QByteArray();
    }

    void refusedOrFailedCheckSavesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->on("GET", QStringLiteral("/api/app/update"),
                     body.isEmpty() ? FakeResponse::empty(status) : FakeResponse::json(status, body));
        runToEnd(QStringLiteral("1.0.0"));
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(lastCheck(), std::nullopt);
    }

    void unreachableServerIsSilent() {
        m_server->on("GET", QStringLiteral("/api/app/update"), FakeResponse::drop());
        runToEnd(QStringLiteral("1.0.0"));
        QCOMPARE(lastCheck(), std::nullopt);
    }

    void malformedReleaseIsSilentButCounts() {
        answer("{\"latestVersion\":\"9.0.0\",\"releaseNotes\":\"not a list\"}");
        runToEnd(QStringLiteral("1.0.0"));
        QVERIFY(!shownUpdateDialog());
        QCOMPARE(lastCheck(), std::optional<qint64>(kNow.toMSecsSinceEpoch()));
    }

    void dialogDecision_data() {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("forced");
        QTest::newRow("same version") << QByteArray("{\"latestVersion\":\"1.0.14\"}") << false << false;
        QTest::newRow("newer with v") << QByteArray("{\"latestVersion\":\"v1.0.15\"}") << true << false;
        QTest::newRow("below minimum") << QByteArray("{\"latestVersion\":\"1.1.0\",\"minimumVersion\":\"1.1.0\"}")
                                       << true << true;
        QTest::newRow("flag alone opens nothing")
            << QByteArray("{\"latestVersion\":\"1.0.14\",\"forceUpdate\":true}") << false << false;
        QTest::newRow("flag makes an offer compulsory")
            << QByteArray("{\"latestVersion\":\"1.0.15\",\"forceUpdate\":true}") << true << true;
        QTest::newRow("flag as text is not the flag")
            << QByteArray("{\"latestVersion\":\"1.0.15\",\"forceUpdate\":\"true\"}") << true << false;
    }

    void dialogDecision() {
        QFETCH(QByteArray, release);
        QFETCH(bool, shown);
        QFETCH(bool, forced);
        answer(release);
        AppUpdateService service(*m_client, *m_storage, options(QStringLiteral("1.0.14")));
        auto task = service.checkAndShow(&*m_window);
        if (!shown) {
            QCoro::waitFor(std::move(task));
            QVERIFY(!shownUpdateDialog());
            return;
        }
        QTRY_VERIFY(shownUpdateDialog());
        QDialog* dialog = shownUpdateDialog();
        QCOMPARE(label(dialog, "appDialogTitle"),
                 forced ? QStringLiteral("Yangilash talab qilinadi") : QStringLiteral("Yangi versiya mavjud"));
        QCOMPARE(label(dialog, "updateInstalled"), QStringLiteral("Sizning versiyangiz: 1.0.14"));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("updateButton")));
        auto* later = dialog->findChild<QPushButton*>(QStringLiteral("laterButton"));
        QCOMPARE(later != nullptr, !forced);
        // A compulsory update offers no close button to put it off with.
        auto* close = dialog->findChild<QWidget*>(QStringLiteral("appDialogClose"));
        QVERIFY(close);
        QCOMPARE(close->isVisibleTo(dialog), !forced);
        if (forced) {
            // Escape (the desktop's way of clicking past a dialog) does not put it off.
            dialog->reject();
            QVERIFY(dialog->isVisible());
            dialog->done(QDialog::Accepted);
        } else {
            QCOMPARE(later->text(), QStringLiteral("Keyinroq"));
            later->click();
        }
        QCoro::waitFor(std::move(task));
        QVERIFY(!shownUpdateDialog());
    }

    void updateOpensOnlyWebLinks_data() {
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<QString>("opened");
        QTest::newRow("download link") << QByteArray("\"downloadUrl\":\"https://dl.example.test/setup.exe\"")
                                       << "https://dl.example.test/setup.exe";
        QTest::newRow("blank download falls to store")
            << QByteArray("\"downloadUrl\":\"   \",\"storeUrl\":\"https://store.example.test/app\"")
            << "https://store.example.test/app";
        QTest::newRow("text null falls to store")
            << QByteArray("\"downloadUrl\":\"null\",\"storeUrl\":\"http://store.example.test/app\"")
            << "http://store.example.test/app";
        QTest::newRow("a file is not opened") << QByteArray("\"downloadUrl\":\"file:///C:/Windows/evil.exe\"") << "";
        QTest::newRow("a program's scheme is not opened")
            << QByteArray("\"downloadUrl\":\"ms-settings:windowsupdate\"") << "";
        QTest::newRow("no link") << QByteArray("\"releaseNotes\":[]") << "";
    }

    void updateOpensOnlyWebLinks() {
        QFETCH(QByteArray, links);
        QFETCH(QString, opened);
        answer("{\"latestVersion\":\"2.0.0\"," + links + "}");
        AppUpdateService service(*m_client, *m_storage, options(QStringLiteral("1.0.0")));
        auto task = service.checkAndShow(&*m_window);
        QTRY_VERIFY(shownUpdateDialog());
        QDialog* dialog = shownUpdateDialog();
        dialog->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
        QCOMPARE(m_opener->opened, opened.isEmpty() ? QStringList() : QStringList{opened});
        // A link opened closes the dialog; none opened leaves it up.
        QCOMPARE(dialog->isVisible(), opened.isEmpty());
        if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
        QCoro::waitFor(std::move(task));
    }

    void failedOpenLeavesTheDialogUp() {
        m_opener->answer = false;
        answer("{\"latestVersion\":\"2.0.0\",\"downloadUrl\":\"https://dl.example.test/x\"}");
        AppUpdateService service(*m_client, *m_storage, options(QStringLiteral("1.0.0")));
        auto task = service.checkAndShow(&*m_window);
        QTRY_VERIFY(shownUpdateDialog());
        shownUpdateDialog()->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
        QVERIFY(shownUpdateDialog());
        shownUpdateDialog()->done(QDialog::Rejected);
        QCoro::waitFor(std::move(task));
    }

    void releaseNotesAreListed() {
        answer("{\"latestVersion\":\"2.0.0\",\"releaseNotes\":[\"Tezroq savdo\",\"\",5]}");
        AppUpdateService service(*m_client, *m_storage, options(QStringLiteral("1.0.0")));
        auto task = service.checkAndShow(&*m_window);
        QTRY_VERIFY(shownUpdateDialog());
        QStringList notes;
        for (QLabel* note : shownUpdateDialog()->findChildren<QLabel*>(QStringLiteral("updateNote"))) {
            notes.append(note->text());
        }
        QCOMPARE(notes, (QStringList{QStringLiteral("• Tezroq savdo"), QStringLiteral("• 5")}));
        QCOMPARE(label(shownUpdateDialog(), "updateLatest"), QStringLiteral("VELQORA 2.0.0 mavjud."));
        shownUpdateDialog()->done(QDialog::Rejected);
        QCoro::waitFor(std::move(task));
    }

    void noDialogWhenTheWindowIsGone() {
        answer("{\"latestVersion\":\"2.0.0\"}");
        AppUpdateService service(*m_client, *m_storage, options(QStringLiteral("1.0.0")));
        auto task = service.checkAndShow(&*m_window);
        m_window.reset();
        QCoro::waitFor(std::move(task));
        QVERIFY(!shownUpdateDialog());
    }

    void compareVersions_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("equal") << "1.0.14"
                               << "1.0.14" << 0;
        QTest::newRow("leading v") << "v1.0.15"
                                   << "1.0.15" << 0;
        QTest::newRow("capital V") << "V2"
                                   << "2.0.0" << 0;
        QTest::newRow("patch lower") << "1.0.14"
                                     << "1.0.15" << -1;
        QTest::newRow("numeric not textual") << "1.0.10"
                                             << "1.0.9" << 1;
        QTest::newRow("build number counts") << "1.0.14+2"
                                             << "1.0.14+1" << 1;
        QTest::newRow("build above none") << "1.0.14+2"
                                          << "1.0.14" << 1;
        QTest::newRow("pre-release tag is 0") << "1.0.14-beta"
                                              << "1.0.14" << 0;
        QTest::newRow("missing positions are 0") << "1.1"
                                                 << "1.1.0.0" << 0;
        QTest::newRow("empty is lowest") << ""
                                         << "0.0.1" << -1;
    }

    void compareVersions() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int result = AppUpdateService::compareVersions(a, b);
        QCOMPARE((result > 0) - (result < 0), sign);
    }

private:
    void answer(const QByteArray& body) {
        m_server->on("GET", QStringLiteral("/api/app/update"), FakeResponse::json(200, body));
    }

    AppUpdateOptions options(const QString& installed) {
        AppUpdateOptions options;
        options.now = [] { return kNow; };
        options.installedVersion = [installed] { return installed; };
        options.opener = m_opener;
        return options;
    }

    void runToEnd(const QString& installed) {
        AppUpdateService service(*m_client, *m_storage, options(installed));
        QCoro::waitFor(service.checkAndShow(&*m_window));
    }

    std::optional<qint64> lastCheck() const {
        const QVariant value = m_preferences->value(QLatin1String(AppUpdateService::kLastUpdateCheckKey));
        return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    }

    static QString label(QDialog* dialog, const char* name) {
        auto* found = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QString();
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<PersistentStorage> m_storage;
    std::optional<UserStorage> m_session;
    std::optional<FakeHttpServer> m_server;
    std::optional<ApiClient> m_client;
    std::shared_ptr<RecordingOpener> m_opener;
    std::optional<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestAppUpdateService)
#include "test_app_update_service.moc"
