#include "lead_dialog_fixture.h"
#include "support/main/test_main.h"

#include "core/storage/persistent_storage.h"
#include "features/leads/calls/lid_calls.h"
#include "features/leads/calls/phone_call.h"
#include "kit/widgets/app_dialog.h"
#include "shell/update/url_opener.h"
#include "toolkit/channels/channel_registry.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

class CallsRecordingOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened << url.toString();
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

}  // namespace

class TestLeadCalls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_page = std::make_unique<LeadDialogFixture>();
        m_channels = std::make_unique<toolkit::channels::ChannelRegistry>();
        m_clears = 0;
        m_clearFails = false;
        m_channels->registerHandler(QLatin1String(kCallRecordingShareChannel),
                                    [this](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                        if (call.method == QLatin1String("clearPendingSharedAudio")) {
                                            ++m_clears;
                                            if (m_clearFails)
                                                throw toolkit::channels::PlatformError("E", "native side busy");
                                        }
                                        co_return QVariant();
                                    });
        m_snacks = std::make_unique<QSignalSpy>(m_page->state.get(), &LidsPageState::snackShown);
        QFile file(m_folder.filePath("call.m4a"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("M4A-BYTES");
        m_uploads.clear();
        m_page->fixture.server.route("POST", Match::Regex, "^/api/lid/[^/]+/call-recording$",
                                     [this](const RecordedRequest& request) {
                                         m_uploads << QString::fromUtf8(request.rawPath);
                                         return FakeResponse::json(200, leadEnvelope(true));
                                     });
    }
    void cleanup() {
        PersistentStorage preferences(ApiClient::preferences());
        runTask(forgetPendingCall(preferences));
        closeLeadDialogs();
        m_snacks.reset();
        m_channels.reset();
        m_page.reset();
    }

    void aCallIsReportedAsThePhoneAndTheSystemAllow_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("snack");
        QTest::newRow("opened: no message") << "+998 (90) 111-22-33" << true << "";
        QTest::newRow("no digits") << "yo'q" << true << "Telefon raqami topilmadi";
        QTest::newRow("nothing opened it") << "90 111" << false << "Qo‘ng‘iroq oynasi ochilmadi";
    }
    void aCallIsReportedAsThePhoneAndTheSystemAllow() {
        QFETCH(QString, phone);
        QFETCH(bool, opens);
        QFETCH(QString, snack);
        auto opener = std::make_shared<CallsRecordingOpener>();
        opener->answer = opens;
        runTask(callPhone(*m_page->state, m_page->lid("l1"), phone, opener));
        QCOMPARE(m_snacks->isEmpty() ? QString() : m_snacks->constFirst().at(0).toString(), snack);
        PersistentStorage preferences(ApiClient::preferences());
        const bool pending = runTask(preferences.read(QLatin1String(kPendingCallLidIdKey))).has_value();
        QCOMPARE(pending, snack.isEmpty());
    }

    // Where a shared recording goes: the lead last called, fetched when it is not on the board,
    // or the one the user picks.
    void aSharedRecordingGoesToTheRightLead_data() {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("serverKnows");
        QTest::addColumn<QString>("uploadedTo");
        QTest::newRow("pending lead on the board") << "l3" << true << "/api/lid/l3/call-recording";
        QTest::newRow("pending lead filtered out") << "l77" << true << "/api/lid/l77/call-recording";
        QTest::newRow("pending lead unknown: the user picks") << "l88" << false << "/api/lid/l2/call-recording";
        QTest::newRow("no pending lead: the user picks") << "" << false << "/api/lid/l2/call-recording";
    }
    void aSharedRecordingGoesToTheRightLead() {
        QFETCH(QString, pending);
        QFETCH(bool, serverKnows);
        QFETCH(QString, uploadedTo);
        PersistentStorage preferences(ApiClient::preferences());
        if (!pending.isEmpty()) {
            runTask(preferences.write(QLatin1String(kPendingCallLidIdKey), pending));
            runTask(preferences.write(QLatin1String(kPendingCallPhoneKey), "+998"));
        }
        const QByteArray known = "{\"id\":\"" + pending.toUtf8() + "\",\"userName\":\"Topilgan\",\"values\":{}}";
        m_page->fixture.server.route("GET", Match::Prefix, "/api/lid/get-by-id/",
                                     FakeResponse::json(200, leadEnvelope(true, serverKnows ? known : "[]")));
        handleIncomingSharedAudio(*m_page->state, QVariantMap{{"path", m_folder.filePath("call.m4a")}}, *m_channels);
        if (!serverKnows) {
            auto* chooser = m_page->waitForDialog<AppDialog>();
            QVERIFY(chooser);
            QCOMPARE(chooser->objectName(), QStringLiteral("lidAudioLeadChooser"));
            auto* list = chooser->findChild<QListWidget*>("lidAudioLeadList");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(1)->text(), QStringLiteral("Vali\nl2"));
            Q_EMIT list->itemClicked(list->item(1));
        }
        QTRY_VERIFY(!m_page->state->handlingSharedAudio);
        QCOMPARE(m_uploads, QStringList{uploadedTo});
        QCOMPARE(m_clears, 1);
        QVERIFY(!runTask(preferences.read(QLatin1String(kPendingCallLidIdKey))));
        QVERIFY(!runTask(preferences.read(QLatin1String(kPendingCallPhoneKey))));
        QCOMPARE(m_snacks->constLast().at(1).toBool(), false);
        QVERIFY(m_snacks->constLast().at(0).toString().startsWith("Suhbat yozuvi \""));
        // The same recording offered again while the page lives is not taken up twice.
        handleIncomingSharedAudio(*m_page->state, QVariantMap{{"path", m_folder.filePath("call.m4a")}}, *m_channels);
        QTest::qWait(50);
        QCOMPARE(m_uploads.size(), 1);
    }

    void aCancelledChoiceCanBeOfferedAgain() {
        m_page->fixture.server.route("GET", Match::Prefix, "/api/lid/get-by-id/", FakeResponse::json(200, leadEnvelope(true)));
        for (int round = 0; round < 2; ++round) {
            handleIncomingSharedAudio(*m_page->state, QVariantMap{{"path", m_folder.filePath("call.m4a")}}, *m_channels);
            auto* chooser = m_page->waitForDialog<AppDialog>();
            QVERIFY2(chooser, qPrintable(QString::number(round)));
            QTest::mouseClick(chooser->findChild<QPushButton*>("lidAudioLeadCancel"), Qt::LeftButton);
            QTRY_VERIFY(!m_page->state->handlingSharedAudio);
            QVERIFY(!m_page->state->lastSharedAudioPath);
        }
        QVERIFY(m_uploads.isEmpty());
        QVERIFY(m_snacks->isEmpty());
    }

    void whatIsNoRecordingIsIgnored_data() {
        QTest::addColumn<QVariant>("payload");
        QTest::newRow("not a map") << QVariant(QStringLiteral("/tmp/a.m4a"));
        QTest::newRow("blank path") << QVariant(QVariantMap{{"path", "  "}});
        QTest::newRow("no path") << QVariant(QVariantMap{{"name", "a.m4a"}});
    }
    void whatIsNoRecordingIsIgnored() {
        QFETCH(QVariant, payload);
        runTask(handleIncomingSharedAudio(*m_page->state, payload, *m_channels));
        QVERIFY(m_snacks->isEmpty());
        QVERIFY(m_page->fixture.server.requests().isEmpty());
        QVERIFY(!m_page->state->lastSharedAudioPath);
    }

    void aFailureAfterAnAcceptedUploadDoesNotCallItFailed() {
        m_clearFails = true;
        PersistentStorage preferences(ApiClient::preferences());
        runTask(preferences.write(QLatin1String(kPendingCallLidIdKey), "l1"));
        m_page->fixture.server.route("GET", Match::Prefix, "/api/lid/get-by-id/",
                                     FakeResponse::json(500, QByteArray("{}")));
        runTask(handleIncomingSharedAudio(*m_page->state, QVariantMap{{"path", m_folder.filePath("call.m4a")}},
                                          *m_channels));
        QCOMPARE(m_uploads.size(), 1);
        QCOMPARE(m_clears, 1);
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Suhbat yozuvi \"Ali\" lidiga biriktirildi"));
        QCOMPARE(m_snacks->constLast().at(1).toBool(), false);
        QCOMPARE(m_page->state->lastSharedAudioPath, std::optional<QString>(m_folder.filePath("call.m4a")));
    }

    void aRefusedUploadCanBeTriedAgain() {
        m_page->fixture.server.clearRoutes();
        m_page->fixture.server.route("POST", Match::Prefix, "/api/lid/",
                                     FakeResponse::json(400, leadEnvelope(false, "null", "Fayl katta")));
        PersistentStorage preferences(ApiClient::preferences());
        runTask(preferences.write(QLatin1String(kPendingCallLidIdKey), "l1"));
        runTask(handleIncomingSharedAudio(*m_page->state, QVariantMap{{"path", m_folder.filePath("call.m4a")}},
                                          *m_channels));
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Audio biriktirilmadi: Fayl katta"));
        QVERIFY(!m_page->state->lastSharedAudioPath);
        QCOMPARE(m_clears, 0);
        QVERIFY(runTask(preferences.read(QLatin1String(kPendingCallLidIdKey))).has_value());
    }

    void theDesktopWithoutANativeSideSaysNothing() {
        toolkit::channels::ChannelRegistry bare;
        runTask(initializeCallRecordingShare(*m_page->state, bare));
        QVERIFY(m_snacks->isEmpty());
        QVERIFY(m_page->fixture.server.requests().isEmpty());
    }

private:
    std::unique_ptr<LeadDialogFixture> m_page;
    std::unique_ptr<toolkit::channels::ChannelRegistry> m_channels;
    std::unique_ptr<QSignalSpy> m_snacks;
    QTemporaryDir m_folder;
    QStringList m_uploads;
    int m_clears = 0;
    bool m_clearFails = false;
};

KAVSAR_TEST_MAIN(TestLeadCalls)
#include "test_lead_calls.moc"
