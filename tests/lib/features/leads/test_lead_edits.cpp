#include "lead_dialog_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/edits/lid_edits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QCalendarWidget>
#include <QToolButton>
#include <QPointer>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

const QDateTime kEditsNow(QDate(2026, 3, 10), QTime(23, 30));

LidClock fixedEditsClock() {
    return [] { return kEditsNow; };
}

QPushButton* editsButton(QWidget* dialog, const QString& name) {
    return dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
}

void chooseInBox(QComboBox* box, const QString& id) {
    const int index = box->findData(id);
    QVERIFY2(index >= 0, qPrintable(id));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Closed dialogs are deleted on a later turn: watch them through a guard.
bool closedDialog(const QPointer<QWidget>& dialog) {
    return !dialog || !dialog->isVisible();
}

}  // namespace

class TestLeadEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_page = std::make_unique<LeadDialogFixture>();
        m_snacks = std::make_unique<QSignalSpy>(m_page->state.get(), &LidsPageState::snackShown);
    }
    void cleanup() {
        closeLeadDialogs();
        m_snacks.reset();
        m_page.reset();
    }

    // Which statuses need what before "Saqlash" may be pressed.
    void statusSaveWaitsForReasonAndTime_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("withReasons");
        QTest::addColumn<bool>("enabledAtOnce");
        QTest::addColumn<bool>("reasonShown");
        QTest::addColumn<bool>("callbackShown");
        QTest::newRow("plain status") << "talk" << true << true << false << false;
        QTest::newRow("call-back status") << "call" << true << false << false << true;
        QTest::newRow("rejection status") << "rej" << true << false << true << false;
        QTest::newRow("rejection without reasons loaded") << "rej" << false << false << true << false;
    }
    void statusSaveWaitsForReasonAndTime() {
        QFETCH(QString, target);
        QFETCH(bool, withReasons);
        QFETCH(bool, enabledAtOnce);
        QFETCH(bool, reasonShown);
        QFETCH(bool, callbackShown);
        if (!withReasons)
            m_page->state->rejectionReasons.clear();
        editStatus(*m_page->state, m_page->lid("l1"), fixedEditsClock());
        auto* dialog = m_page->waitForDialog<StatusChangeDialog>();
        QVERIFY(dialog);
        chooseInBox(dialog->findChild<QComboBox*>("lidStatusBox"), target);
        QPushButton* save = editsButton(dialog, "lidStatusSave");
        QCOMPARE(save->isEnabled(), enabledAtOnce);
        QCOMPARE(dialog->findChild<QWidget*>("lidStatusReasonBox")->isVisibleTo(dialog), reasonShown);
        QCOMPARE(dialog->findChild<QWidget*>("lidStatusCallbackPanel")->isVisibleTo(dialog), callbackShown);
        QCOMPARE(dialog->findChild<QLabel*>("lidStatusNoReasons")->isVisibleTo(dialog), reasonShown && !withReasons);
        if (reasonShown && withReasons) {
            chooseInBox(dialog->findChild<QComboBox*>("lidStatusReasonBox"), "r2");
            QVERIFY(save->isEnabled());
        }
        if (callbackShown) {
            dialog->setCallbackAt(kEditsNow.addDays(1));
            QVERIFY(save->isEnabled());
        }
    }

    void switchingAwayFromRejectionForgetsTheReason() {
        editStatus(*m_page->state, m_page->lid("l1"), fixedEditsClock());
        auto* dialog = m_page->waitForDialog<StatusChangeDialog>();
        QVERIFY(dialog);
        auto* statuses = dialog->findChild<QComboBox*>("lidStatusBox");
        chooseInBox(statuses, "rej");
        chooseInBox(dialog->findChild<QComboBox*>("lidStatusReasonBox"), "r1");
        chooseInBox(statuses, "talk");
        chooseInBox(statuses, "rej");
        QVERIFY(!dialog->selectedReasonId());
        QVERIFY(!editsButton(dialog, "lidStatusSave")->isEnabled());
    }

    void aRejectionWithCallBackTravelsInOneRequestAndMovesTheCardFirst() {
        LidStatus both = leadFixtureStatus("rejcall", "rejection ", true);
        m_page->state->statuses << both;
        m_page->state->lidsByStatus.insert("rejcall", {leadFixtureLid("l9", "rejcall", "Old")});
        m_page->fixture.server.on("PUT", "/api/lid/edit-status/l3", FakeResponse::json(200, leadEnvelope(true)));
        editStatus(*m_page->state, m_page->lid("l3"), fixedEditsClock());
        auto* dialog = m_page->waitForDialog<StatusChangeDialog>();
        QVERIFY(dialog);
        chooseInBox(dialog->findChild<QComboBox*>("lidStatusBox"), "rejcall");
        chooseInBox(dialog->findChild<QComboBox*>("lidStatusReasonBox"), "r1");
        QVERIFY(!editsButton(dialog, "lidStatusSave")->isEnabled());
        const QDateTime at(QDate(2026, 3, 12), QTime(9, 15));
        dialog->setCallbackAt(at);
        QTest::mouseClick(editsButton(dialog, "lidStatusSave"), Qt::LeftButton);
        const QPointer<QWidget> guard(dialog);
        QTRY_VERIFY(closedDialog(guard));
        const QList<RecordedRequest> sent = m_page->fixture.server.requests();
        QCOMPARE(sent.size(), 1);
        const QList<std::pair<QString, QString>> expected{
            {"statusId", "rejcall"}, {"userId", "user-9"}, {"rejectionReasonId", "r1"}, {"callbackAt", "2026-03-12 09:15"}};
        QCOMPARE(sent.constFirst().queryItems, expected);
        const QList<LidItem> column = m_page->state->lidsByStatus.value("rejcall");
        QCOMPARE(column.size(), 2);
        QCOMPARE(column.constFirst().id, QStringLiteral("l3"));
        QCOMPARE(column.constFirst().rejectionReasonName, std::optional<QString>("Qimmat"));
        QCOMPARE(column.constFirst().callbackAt, std::optional<QDateTime>(at));
        QVERIFY(m_page->state->lidsByStatus.value("talk").isEmpty());
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Status o‘zgartirildi"));
    }

    void aHiddenCurrentStatusIsSentAgain() {
        m_page->state->lidsByStatus.insert("gone", {leadFixtureLid("l5", "gone", "Hid")});
        m_page->fixture.server.on("PUT", "/api/lid/edit-status/l5", FakeResponse::json(200, leadEnvelope(true)));
        editStatus(*m_page->state, m_page->lid("l5"), fixedEditsClock());
        auto* dialog = m_page->waitForDialog<StatusChangeDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QComboBox*>("lidStatusBox")->currentIndex(), -1);
        QVERIFY(editsButton(dialog, "lidStatusSave")->isEnabled());
        QTest::mouseClick(editsButton(dialog, "lidStatusSave"), Qt::LeftButton);
        QTRY_COMPARE(m_page->fixture.server.requests().size(), 1);
        QCOMPARE(m_page->fixture.server.requests().constFirst().queryItems.constFirst().second, QStringLiteral("gone"));
    }

    // Every dialog keeps what was typed or chosen when the server refuses, says why, and can be
    // sent again.
    void aRefusedSaveKeepsTheDialogAndItsInput_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("name") << "name";
        QTest::newRow("note") << "note";
        QTest::newRow("probability") << "probability";
        QTest::newRow("call-back") << "callback";
        QTest::newRow("responsible") << "responsible";
        QTest::newRow("status") << "status";
    }
    void aRefusedSaveKeepsTheDialogAndItsInput() {
        QFETCH(QString, which);
        int calls = 0;
        m_page->fixture.server.route("*", Match::Prefix, "/api/lid/", [&calls](const RecordedRequest&) {
            ++calls;
            return FakeResponse::json(calls == 1 ? 400 : 200,
                                      calls == 1 ? leadEnvelope(false, "null", "Band") : leadEnvelope(true));
        });
        LidsPageState& state = *m_page->state;
        const LidItem lid = m_page->lid("l1");
        LidSavingDialog* dialog = nullptr;
        std::function<void()> typeIn;
        std::function<bool()> kept;
        if (which == "name") {
            editUserName(state, lid);
            auto* shown = m_page->waitForDialog<NameDialog>();
            dialog = shown;
            typeIn = [shown] { shown->field()->setText("Yangi ism"); };
            kept = [shown] { return shown->field()->text() == "Yangi ism"; };
        } else if (which == "note") {
            editDescription(state, lid);
            auto* shown = m_page->waitForDialog<DescriptionDialog>();
            dialog = shown;
            typeIn = [shown] { shown->editor()->setPlainText("Ertaga qo‘ng‘iroq"); };
            kept = [shown] { return shown->editor()->toPlainText() == "Ertaga qo‘ng‘iroq"; };
        } else if (which == "probability") {
            editPurchaseProbability(state, lid);
            auto* shown = m_page->waitForDialog<ProbabilityDialog>();
            dialog = shown;
            typeIn = [shown] { shown->slider()->setValue(64); };
            kept = [shown] { return shown->value() == 64; };
        } else if (which == "callback") {
            editCallbackAt(state, lid, fixedEditsClock());
            auto* shown = m_page->waitForDialog<CallbackEditDialog>();
            dialog = shown;
            typeIn = [shown] { shown->setSelection(kEditsNow.addDays(2)); };
            kept = [shown] { return shown->selection() == std::optional<QDateTime>(kEditsNow.addDays(2)); };
        } else if (which == "responsible") {
            editResponsible(state, lid);
            auto* shown = m_page->waitForDialog<ResponsibleDialog>();
            dialog = shown;
            typeIn = [shown] { shown->userBox()->setCurrentIndex(shown->userBox()->findData("u2")); };
            kept = [shown] { return shown->userBox()->currentData().toString() == "u2"; };
        } else {
            editStatus(state, lid, fixedEditsClock());
            auto* shown = m_page->waitForDialog<StatusChangeDialog>();
            dialog = shown;
            typeIn = [shown] { shown->chooseStatus("talk"); };
            kept = [shown] { return shown->selectedStatusId() == "talk"; };
        }
        QVERIFY(dialog);
        typeIn();
        QPushButton* save = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->objectName().endsWith("Save"))
                save = button;
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(dialog->errorLine()->isVisibleTo(dialog));
        QCOMPARE(dialog->errorLine()->text(), QStringLiteral("Band"));
        QVERIFY(dialog->isVisible());
        QVERIFY(kept());
        QVERIFY(save->isEnabled());
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Band"));
        QCOMPARE(m_snacks->constLast().at(1).toBool(), true);
        QCOMPARE(m_page->lid("l1"), lid);
        QTest::mouseClick(save, Qt::LeftButton);
        const QPointer<QWidget> guard(dialog);
        QTRY_VERIFY(closedDialog(guard));
        QCOMPARE(calls, 2);
        QCOMPARE(m_snacks->constLast().at(1).toBool(), false);
        QVERIFY(m_page->lid("l1") != lid || which == "status");
    }

    void twoOverlappingEditsOfOneLeadBothStay() {
        m_page->fixture.server.on("PUT", "/api/lid/edit-user-name/l2", FakeResponse::json(200, leadEnvelope(true)));
        m_page->fixture.server.on("PUT", "/api/lid/edit-description/l2", FakeResponse::json(200, leadEnvelope(true)));
        const LidItem asCarded = m_page->lid("l2");
        m_page->fixture.server.holdAnswers(true);
        editUserName(*m_page->state, asCarded);
        auto* name = m_page->waitForDialog<NameDialog>();
        QVERIFY(name);
        name->field()->setText("Valijon");
        QTest::mouseClick(editsButton(name, "lidNameSave"), Qt::LeftButton);
        editDescription(*m_page->state, asCarded);
        auto* note = m_page->waitForDialog<DescriptionDialog>();
        QVERIFY(note);
        note->editor()->setPlainText("VIP");
        QTest::mouseClick(editsButton(note, "lidDescriptionSave"), Qt::LeftButton);
        QTRY_COMPARE(m_page->fixture.server.requests().size(), 2);
        m_page->fixture.server.holdAnswers(false);
        m_page->fixture.server.releaseHeldAnswers();
        const QPointer<QWidget> nameGuard(name);
        const QPointer<QWidget> noteGuard(note);
        QTRY_VERIFY(closedDialog(nameGuard) && closedDialog(noteGuard));
        const LidItem now = m_page->lid("l2");
        QCOMPARE(now.userName, std::optional<QString>("Valijon"));
        QCOMPARE(now.description, std::optional<QString>("VIP"));
        QCOMPARE(m_page->state->lidsByStatus.value("new").at(1).id, QStringLiteral("l2"));
    }

    // Saving what the lead already holds sends nothing and says nothing.
    void anUnchangedValueSendsNothing_data() {
        QTest::addColumn<bool>("probability");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("sent");
        QTest::newRow("probability unchanged") << true << 40 << 40 << false;
        QTest::newRow("probability 150 saved as 100") << true << 150 << 100 << true;
        QTest::newRow("call-back unchanged") << false << 0 << 0 << false;
    }
    void anUnchangedValueSendsNothing() {
        QFETCH(bool, probability);
        QFETCH(int, stored);
        QFETCH(int, saved);
        QFETCH(bool, sent);
        m_page->fixture.server.route("PUT", Match::Prefix, "/api/lid/", FakeResponse::json(200, leadEnvelope(true)));
        LidItem lid = m_page->lid("l1");
        lid.purchaseProbability = stored;
        lid.callbackAt = kEditsNow;
        m_page->state->replaceLidLocal(lid);
        const int before = m_snacks->size();
        LidSavingDialog* dialog = nullptr;
        if (probability) {
            editPurchaseProbability(*m_page->state, lid);
            auto* shown = m_page->waitForDialog<ProbabilityDialog>();
            QVERIFY(shown);
            QCOMPARE(shown->value(), std::min(stored, 100));
            shown->slider()->setValue(saved);
            dialog = shown;
            QTest::mouseClick(editsButton(shown, "lidProbabilitySave"), Qt::LeftButton);
        } else {
            editCallbackAt(*m_page->state, lid, fixedEditsClock());
            auto* shown = m_page->waitForDialog<CallbackEditDialog>();
            QVERIFY(shown);
            dialog = shown;
            QTest::mouseClick(editsButton(shown, "lidCallbackSave"), Qt::LeftButton);
        }
        const QPointer<QWidget> guard(dialog);
        QTRY_VERIFY(closedDialog(guard));
        QTest::qWait(50);
        QCOMPARE(m_page->fixture.server.requests().size(), sent ? 1 : 0);
        QCOMPARE(m_snacks->size(), before + (sent ? 1 : 0));
        if (sent)
            QCOMPARE(m_page->fixture.server.requests().constFirst().queryItems.constFirst().second, QString::number(saved));
    }

    void clearingTheCallBackSendsAnEmptyTime() {
        m_page->fixture.server.on("PUT", "/api/lid/edit-callback-at/l1", FakeResponse::json(200, leadEnvelope(true)));
        LidItem lid = m_page->lid("l1");
        lid.callbackAt = kEditsNow;
        m_page->state->replaceLidLocal(lid);
        editCallbackAt(*m_page->state, lid, fixedEditsClock());
        auto* dialog = m_page->waitForDialog<CallbackEditDialog>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QToolButton*>("lidCallbackClear"), Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLabel*>("lidCallbackLine")->text(), QStringLiteral("Sana va vaqt belgilanmagan"));
        QTest::mouseClick(editsButton(dialog, "lidCallbackSave"), Qt::LeftButton);
        const QPointer<QWidget> guard(dialog);
        QTRY_VERIFY(closedDialog(guard));
        const QList<std::pair<QString, QString>> expected{{"callbackAt", ""}};
        QCOMPARE(m_page->fixture.server.requests().constFirst().queryItems, expected);
        QVERIFY(!m_page->lid("l1").callbackAt);
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Qayta bog‘lanish vaqti tozalandi"));
    }

    void thePickerStartsAnHourAheadAndKeepsItsRange() {
        CallbackPickerDialog picker(std::nullopt, *m_page->fixture.tr, nullptr, fixedEditsClock());
        QCOMPARE(picker.timeEdit()->time(), QTime(0, 30));
        QCOMPARE(picker.calendar()->minimumDate(), QDate(2025, 1, 1));
        QCOMPARE(picker.calendar()->maximumDate(), QDate(2031, 1, 1));
        QCOMPARE(picker.calendar()->selectedDate(), QDate(2026, 3, 10));
        picker.calendar()->setSelectedDate(QDate(2026, 3, 11));
        QCOMPARE(picker.picked(), QDateTime(QDate(2026, 3, 11), QTime(0, 30)));
        CallbackPickerDialog far(QDateTime(QDate(2040, 5, 5), QTime(8, 5, 33)), *m_page->fixture.tr, nullptr,
                                 fixedEditsClock());
        QCOMPARE(far.calendar()->selectedDate(), QDate(2031, 1, 1));
        QCOMPARE(far.picked().time(), QTime(8, 5));
    }

    // What an edit needs before its dialog opens.
    void missingListsAreSaidBeforeAnyDialog_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("no offered status") << "status" << "Statuslar topilmadi";
        QTest::newRow("no employees") << "responsible" << "Hodimlar ro‘yxati topilmadi";
        QTest::newRow("no reasons") << "reason" << "Avval sozlamalardan rad etish sababini kiriting";
    }
    void missingListsAreSaidBeforeAnyDialog() {
        QFETCH(QString, which);
        QFETCH(QString, message);
        LidsPageState& state = *m_page->state;
        if (which == "status") {
            for (LidStatus& status : state.statuses)
                status.hidden = true;
            editStatus(state, m_page->lid("l1"));
        } else if (which == "responsible") {
            state.responsibleUsers.clear();
            editResponsible(state, m_page->lid("l1"));
        } else {
            state.rejectionReasons.clear();
            std::optional<LidRejectionReason> picked = runTask(pickRejectionReason(state, std::nullopt));
            QVERIFY(!picked);
        }
        QTRY_COMPARE(m_snacks->size(), 1);
        QCOMPARE(m_snacks->constFirst().at(0).toString(), message);
        QCOMPARE(m_snacks->constFirst().at(1).toBool(), true);
        QVERIFY(!LeadDialogFixture::visible<LidSavingDialog>());
    }

    void theResponsibleCanBeRemoved() {
        m_page->fixture.server.on("DELETE", "/api/lid/responsible/l1", FakeResponse::json(200, leadEnvelope(true)));
        LidItem lid = m_page->lid("l1");
        lid.responsibleUserId = "u1";
        lid.responsibleUserName = "Aziz";
        m_page->state->replaceLidLocal(lid);
        editResponsible(*m_page->state, lid);
        auto* dialog = m_page->waitForDialog<ResponsibleDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->userBox()->currentData().toString(), QStringLiteral("u1"));
        QTest::mouseClick(editsButton(dialog, "lidResponsibleRemove"), Qt::LeftButton);
        const QPointer<QWidget> guard(dialog);
        QTRY_VERIFY(closedDialog(guard));
        QVERIFY(!m_page->lid("l1").responsibleUserId);
        QVERIFY(!m_page->lid("l1").responsibleUserName);
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Mas’ul shaxs olib tashlandi"));
    }

    void aBlankNameIsRefusedInTheDialog() {
        LidItem lid = m_page->lid("l1");
        lid.userName = "  ";
        m_page->state->replaceLidLocal(lid);
        editUserName(*m_page->state, lid);
        auto* dialog = m_page->waitForDialog<NameDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->text(), QStringLiteral("Nomsiz lid"));
        dialog->field()->setText("   ");
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QVERIFY(dialog->hint()->isVisibleTo(dialog));
        QCOMPARE(dialog->hint()->text(), QStringLiteral("Ismni kiriting"));
        QVERIFY(dialog->isVisible());
        QVERIFY(m_page->fixture.server.requests().isEmpty());
    }

    void openDialogsFollowALanguageChange() {
        Tr& tr = *m_page->fixture.tr;
        NameDialog name("Ali", tr);
        StatusChangeDialog status(m_page->state->availableStatuses(), {}, {}, m_page->lid("l1"), tr);
        status.chooseStatus("call");
        QCOMPARE(name.title(), QStringLiteral("Lid ismini tahrirlash"));
        QVERIFY(tr.setLanguage("en"));
        const QString english = name.title();
        const QString panel = status.findChild<QLabel*>("lidStatusCallbackText")->text();
        const QString button = editsButton(&status, "lidStatusSave")->text();
        QVERIFY(tr.setLanguage("uz"));
        QCOMPARE(english, QStringLiteral("Edit the lead's name"));
        QCOMPARE(panel, QStringLiteral("No call-back time chosen"));
        QCOMPARE(button, QStringLiteral("Save"));
        QCOMPARE(name.title(), QStringLiteral("Lid ismini tahrirlash"));
    }

private:
    std::unique_ptr<LeadDialogFixture> m_page;
    std::unique_ptr<QSignalSpy> m_snacks;
};

KAVSAR_TEST_MAIN(TestLeadEdits)
#include "test_lead_edits.moc"
