#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/storage/persistent_storage.h"
#include "features/leads/calls/phone_call.h"
#include "features/leads/calls/recording_download.h"
#include "features/leads/edits/lid_saving_dialog.h"
#include "kit/widgets/app_dialog.h"
#include "shell/update/url_opener.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

// Records the links a call would open instead of launching a program.
class RecordingCallOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened << url;
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;
};

}  // namespace

class TestLeadCallHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ClientFixture>(); }
    void cleanup() {
        PersistentStorage preferences = m_fixture->preferences();
        runTask(forgetPendingCall(preferences));
        m_fixture.reset();
    }

    void phoneTextsBecomePlainNumbers_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("dialled");
        QTest::newRow("plus, blanks, brackets, dashes") << "+998 (90) 123-45-67"
                                                        << "+998901234567";
        QTest::newRow("digits only") << "901234567"
                                     << "901234567";
        QTest::newRow("letters only") << "telefon yo'q"
                                      << "";
        QTest::newRow("a plus alone") << " + "
                                      << "";
        QTest::newRow("a plus inside the number") << "998+90"
                                                  << "";
        QTest::newRow("a query smuggled in") << "+998?body=x"
                                             << "+998";
        QTest::newRow("another scheme") << "javascript:alert(1)"
                                        << "1";
    }
    void phoneTextsBecomePlainNumbers() {
        QFETCH(QString, phone);
        QFETCH(QString, dialled);
        QCOMPARE(dialableNumber(phone), dialled);
    }

    void aCallOpensTelAndStaysPendingUnlessNothingOpenedIt_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("systemOpens");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("pendingLead");
        QTest::newRow("opened") << "+998 90 111-22-33" << true << int(PhoneCallOutcome::Opened) << "tel:+998901112233"
                                << "lid-7";
        QTest::newRow("nothing opened it")
            << "901112233" << false << int(PhoneCallOutcome::NotOpened) << "tel:901112233"
            << "";
        QTest::newRow("no number") << "yo'q" << true << int(PhoneCallOutcome::NoNumber) << ""
                                   << "";
    }
    void aCallOpensTelAndStaysPendingUnlessNothingOpenedIt() {
        QFETCH(QString, phone);
        QFETCH(bool, systemOpens);
        QFETCH(int, outcome);
        QFETCH(QString, link);
        QFETCH(QString, pendingLead);
        PersistentStorage preferences = m_fixture->preferences();
        RecordingCallOpener opener;
        opener.answer = systemOpens;
        QCOMPARE(int(runTask(startPhoneCall(preferences, opener, QStringLiteral("lid-7"), phone))), outcome);
        QCOMPARE(opener.opened.size(), link.isEmpty() ? 0 : 1);
        if (!link.isEmpty()) {
            QCOMPARE(opener.opened.constFirst().toString(), link);
            QCOMPARE(opener.opened.constFirst().scheme(), QStringLiteral("tel"));
        }
        const std::optional<QString> lead = runTask(preferences.read(QLatin1String(kPendingCallLidIdKey)));
        const std::optional<QString> number = runTask(preferences.read(QLatin1String(kPendingCallPhoneKey)));
        QCOMPARE(lead.value_or(QString()), pendingLead);
        QCOMPARE(number.has_value(), !pendingLead.isEmpty());
    }

    void recordingsAreFetchedOnlyBelowTheServersOwnAddress_data() {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        const QString none = QStringLiteral("<refused>");
        QTest::newRow("blank address") << "  "
                                       << "rec-1"
                                       << "attachment/download/rec-1";
        QTest::newRow("leading /api/") << "/api/attachment/download/9"
                                       << "9"
                                       << "attachment/download/9";
        QTest::newRow("relative") << "files/a.m4a"
                                  << "9"
                                  << "files/a.m4a";
        QTest::newRow("full address of the server") << "https://srv.example:8443/api/files/a.m4a?v=2"
                                                    << "9"
                                                    << "files/a.m4a?v=2";
        QTest::newRow("another host") << "https://other.example/api/files/a.m4a"
                                      << "9" << none;
        QTest::newRow("plain http to the server") << "http://srv.example:8443/api/files/a.m4a"
                                                  << "9" << none;
        QTest::newRow("another port") << "https://srv.example/api/files/a.m4a"
                                      << "9" << none;
        QTest::newRow("outside the base path") << "https://srv.example:8443/admin/a.m4a"
                                               << "9" << none;
        QTest::newRow("scheme-relative host") << "//other.example/api/a.m4a"
                                              << "9" << none;
        QTest::newRow("user info") << "https://x@srv.example:8443/api/a.m4a"
                                   << "9" << none;
        QTest::newRow("dot segments") << "files/../../admin"
                                      << "9" << none;
        QTest::newRow("encoded dot segments") << "files/%2e%2e/admin"
                                              << "9" << none;
        QTest::newRow("id of dots") << ""
                                    << ".." << none;
        QTest::newRow("id with a slash") << ""
                                         << "a/b"
                                         << "attachment/download/a%2Fb";
    }
    void recordingsAreFetchedOnlyBelowTheServersOwnAddress() {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, id);
        QFETCH(QString, path);
        const std::optional<QString> got =
            recordingPath(QUrl(QStringLiteral("https://srv.example:8443/api/")), downloadUrl, id);
        QCOMPARE(got.value_or(QStringLiteral("<refused>")), path);
    }

    void onlyAnAnswer200WithBytesIsPlayed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("played");
        QTest::newRow("200 with bytes") << 200 << QByteArray("RIFF-audio") << true;
        QTest::newRow("200 empty") << 200 << QByteArray() << false;
        QTest::newRow("404 page") << 404 << QByteArray("<html>not found</html>") << false;
        QTest::newRow("403 page") << 403 << QByteArray("denied") << false;
        QTest::newRow("204") << 204 << QByteArray() << false;
    }
    void onlyAnAnswer200WithBytesIsPlayed() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, played);
        m_fixture->signIn(QStringLiteral("tok-rec"));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/r1"),
                             FakeResponse::text(status, body, "audio/mp4"));
        try {
            const QByteArray bytes = runTask(downloadRecording(m_fixture->client->http(), QString(), "r1"));
            QVERIFY(played);
            QCOMPARE(bytes, body);
        } catch (const std::exception& error) {
            QVERIFY2(!played, error.what());
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Exception: Audio fayli bo‘sh yoki topilmadi"));
        }
        QCOMPARE(m_fixture->server.requests().size(), 1);
        QCOMPARE(m_fixture->server.requests().constFirst().header("Authorization"), QByteArray("Bearer tok-rec"));
    }

    void aForeignAddressIsNeverAsked() {
        m_fixture->signIn(QStringLiteral("tok-rec"));
        FakeHttpServer other;
        QVERIFY(other.listen());
        other.on("GET", QStringLiteral("/api/a.m4a"), FakeResponse::text(200, "stolen", "audio/mp4"));
        const QString foreign = other.url(QStringLiteral("/api/a.m4a")).toString();
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 runTask(downloadRecording(m_fixture->client->http(), foreign, QStringLiteral("r1"))));
        QVERIFY(other.requests().isEmpty());
        QVERIFY(m_fixture->server.requests().isEmpty());
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;

private Q_SLOTS:
    // A leads dialog's wait ends with the dialog: with its answer, or as refused when the
    // dialog is destroyed before it answered (its window closed under it).
    void aDialogsWaitEndsWithTheDialog_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << false << int(QDialog::Accepted);
        QTest::newRow("destroyed first") << true << int(QDialog::Rejected);
    }
    void aDialogsWaitEndsWithTheDialog() {
        QFETCH(bool, destroyed);
        QFETCH(int, result);
        QPointer<AppDialog> dialog = new AppDialog(QStringLiteral("lead"));
        QTimer::singleShot(0, [dialog, destroyed] {
            if (destroyed)
                delete dialog.data();
            else
                dialog->accept();
        });
        QCOMPARE(runTask(shownUntilFinished(dialog), 2000), result);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }
};

KAVSAR_TEST_MAIN(TestLeadCallHelpers)
#include "test_lead_call_helpers.moc"
