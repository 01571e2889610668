// The program against the demo server, driven through its real pages offscreen: the owner adds
// a lead by hand, moves it across the board, calls it and attaches the call's recording, plans a
// follow-up call, and opens the lead's sheet to listen to the call; a reload shows what the
// server kept.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"
#include "ui_testing.h"

#include "core/api_client/api_client.h"
#include "core/storage/persistent_storage.h"
#include "features/leads/board/lid_column_view.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/calls/lid_calls.h"
#include "features/leads/calls/phone_call.h"
#include "features/leads/create/lid_create_dialogs.h"
#include "features/leads/detail/lid_detail_sheet.h"
#include "features/leads/edits/lid_edits.h"
#include "features/leads/page/lids_page.h"
#include "features/leads/page/lids_page_state.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "shell/update/url_opener.h"
#include "toolkit/router/router.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::leads;
using kavsar::testing::FakeAudioPlayer;
using kavsar::testing::findShown;
using kavsar::testing::sendMouse;

namespace {

class EndToEndCallOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

QString endToEndStatusId(const LidsPageState& state, const QString& name) {
    for (const LidStatus& status : state.statuses)
        if (status.name == name)
            return status.id;
    return {};
}

std::optional<LidItem> endToEndLeadNamed(const LidsPageState& state, const QString& name) {
    for (const LidItem& lid : state.lidsByStatus.allLids())
        if (lid.userName == name)
            return lid;
    return std::nullopt;
}

bool endToEndSnackSaid(const QSignalSpy& snacks, const QString& text) {
    for (const QList<QVariant>& snack : snacks)
        if (snack.at(0).toString() == text)
            return true;
    return false;
}

}  // namespace

class TestDemoLeadEditsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsALeadMovesItCallsItAndPlansAFollowUp() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/lids"));
        LidsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<LidsPage>()) && !page->state().loading && page->state().page, 10000);
        LidsPageState& state = page->state();
        QSignalSpy snacks(&state, &LidsPageState::snackShown);
        const QString name = QStringLiteral("Sabina Qodirova");

        // A lead by hand, with its phone among the lead fields.
        createLid(state);
        ManualLidDialog* creating = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((creating = findShown<ManualLidDialog>()), 5000);
        creating->nameField()->setText(name);
        creating->descriptionField()->setPlainText(QStringLiteral("Ko‘rgazmada tanishdik"));
        QString phoneField;
        for (const LidField& field : state.fields)
            if (field.valueType == QLatin1String("PHONE"))
                phoneField = field.id;
        QVERIFY(!phoneField.isEmpty());
        creating->setFieldText(phoneField, QStringLiteral("+998 90 555-11-22"));
        QTest::mouseClick(creating->findChild<QPushButton*>(QStringLiteral("lidManualAdd")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(endToEndSnackSaid(snacks, QStringLiteral("Lid qo‘shildi")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!state.loading && endToEndLeadNamed(state, name), 10000);
        LidItem lead = *endToEndLeadNamed(state, name);
        const QString fresh = lead.lidStatusId.value_or(QString());
        QCOMPARE(state.lidsByStatus.value(fresh).value(0).id, lead.id);

        // Across the board: dragged into the meeting stage.
        const QString meeting = endToEndStatusId(state, QStringLiteral("Uchrashuv"));
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = testing::shownChild(page, QStringLiteral("lidCard_") + lead.id)), 10000);
        QWidget* target = page->board()->column(meeting);
        QVERIFY(target);
        const QPoint start = card->mapToGlobal(QPoint(card->width() / 2, 20));
        const QPoint over = target->mapToGlobal(target->visibleRegion().boundingRect().center());
        sendMouse(card, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QTest::qWait(650);
        for (int step = 1; step <= 4; ++step)
            sendMouse(card, QEvent::MouseMove, start + (over - start) * step / 4, Qt::NoButton, Qt::LeftButton);
        sendMouse(card, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE_WITH_TIMEOUT(state.lidsByStatus.value(meeting).value(0).id, lead.id, 10000);

        // The call: a tel: link to the plain number, and the lead remembered for its recording.
        auto opener = std::make_shared<EndToEndCallOpener>();
        lead = state.findLoadedLid(lead.id).value_or(lead);
        const std::optional<QString> phone = LidsPageState::phoneOf(lead);
        QVERIFY(phone);
        testing::runTask(callPhone(state, lead, *phone, opener));
        QCOMPARE(opener->opened, QStringList{QStringLiteral("tel:+998905551122")});

        // The device shares the call's recording back: it goes to the lead called.
        QTemporaryDir folder;
        const QString recording = folder.filePath(QStringLiteral("qongiroq.wav"));
        QFile file(recording);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("RIFF") + QByteArray(64, '\0'));
        file.close();
        testing::runTask(handleIncomingSharedAudio(state, QVariantMap{{QStringLiteral("path"), recording}},
                                                   m_program.app().channels()));
        QVERIFY(endToEndSnackSaid(snacks, QStringLiteral("Suhbat yozuvi \"") + name + QStringLiteral("\" lidiga biriktirildi")));
        QCOMPARE(state.findLoadedLid(lead.id)->callRecordings.size(), 1);
        PersistentStorage preferences(ApiClient::preferences());
        QVERIFY(!testing::runTask(preferences.read(QLatin1String(kPendingCallLidIdKey))));

        // A follow-up call planned for tomorrow at ten.
        const QDateTime followUp(QDate::currentDate().addDays(1), QTime(10, 0));
        editCallbackAt(state, *state.findLoadedLid(lead.id));
        CallbackEditDialog* planning = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((planning = findShown<CallbackEditDialog>()), 5000);
        planning->setSelection(followUp);
        QTest::mouseClick(planning->findChild<QPushButton*>(QStringLiteral("lidCallbackSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(endToEndSnackSaid(snacks, QStringLiteral("Qayta bog‘lanish vaqti saqlandi")), 10000);

        // What the server kept, after a reload.
        testing::runTask(state.load());
        const std::optional<LidItem> kept = state.findLoadedLid(lead.id);
        QVERIFY(kept);
        QCOMPARE(kept->lidStatusId, std::optional<QString>(meeting));
        QCOMPARE(kept->callbackAt, std::optional<QDateTime>(followUp));
        QCOMPARE(kept->description, std::optional<QString>(QStringLiteral("Ko‘rgazmada tanishdik")));

        // The lead's sheet plays the recorded call from the server's bytes.
        FakeAudioPlayer* speaker = nullptr;
        showLidDetails(state, *kept, [&speaker]() -> std::unique_ptr<AudioPlayer> {
            auto made = std::make_unique<FakeAudioPlayer>();
            speaker = made.get();
            return made;
        });
        LidDetailSheet* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = findShown<LidDetailSheet>()), 10000);
        QCOMPARE(sheet->players().size(), 1);
        QTest::mouseClick(sheet->players().constFirst()->playButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(speaker && !speaker->buffers.isEmpty(), 10000);
        QVERIFY(speaker->buffers.constFirst().startsWith("RIFF"));
        sheet->accept();
        m_program.app().authenticationBloc().add(LoggedOut{});
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoLeadEditsEndToEnd)
#include "test_demo_lead_edits_end_to_end.moc"
