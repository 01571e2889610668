#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"
#include "features/expenses/edit_outlays/currency_toggle_switch.h"
#include "features/expenses/edit_outlays/edit_outlay_bloc.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"
#include "kit/widgets/choice_field.h"
#include "support/main/test_main.h"

#include "core/api_client/steps/token_step.h"
#include "core/repositories/lost_answer.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

namespace {

const QByteArray kCategoriesB1 =
    R"({"success":true,"object":[{"id":"c-1","title":"Ijara","branch":{"id":"b-1","name":"Markaz"}}]})";
const QByteArray kCategoriesB2 = R"({"success":true,"object":[{"id":"c-2","title":"Svet"}]})";

OutlayModel storedOutlay() {
    OutlayModel outlay;
    outlay.id = QStringLiteral("o-7");
    outlay.totalSum = 1234.56;
    outlay.branch = branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"));
    outlay.spender = {QStringLiteral("u-9"), QStringLiteral("ali")};
    outlay.paymentMethod = {QStringLiteral("pm-2"), QStringLiteral("Plastik")};
    outlay.outlayCategory = OutlayCategoryModel{QStringLiteral("c-2"), QStringLiteral("Svet"), std::nullopt};
    outlay.description = QStringLiteral("Eski");
    outlay.date = QDateTime(QDate(2026, 2, 10), QTime(15, 30), Qt::UTC).toMSecsSinceEpoch();
    outlay.dollarOutlay = false;
    return outlay;
}

QString shown(QWidget* field) {
    return field->findChild<QComboBox*>()->currentText();
}

}  // namespace

class TestEditOutlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"), FakeResponse::json(200, kPaymethods));
        server.on("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-1"),
                  FakeResponse::json(200, kCategoriesB1));
        server.on("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-2"),
                  FakeResponse::json(200, kCategoriesB2));
        server.on("POST", QStringLiteral("/api/outlay"), FakeResponse::json(200, kOk));
    }
    void cleanup() {
        m_task.reset();
        m_result.reset();
        m_fixture.reset();
    }

    void postsTheExpense_data();
    void postsTheExpense();
    void newExpenseSendsTheBranchItShows();
    void aLateAnswerForAnEarlierBranchIsDropped();
    void clearedAmountIsZero();
    void amountFollowsTheNumberFormat();
    void sentAmountIsTheShownOne_data();
    void sentAmountIsTheShownOne();
    void addingACategoryKeepsTheChoices();
    void refusedSaveIsAFailureAndCanBeRetried();
    void aLostAnswerBooksTheExpenseOnce_data();
    void aLostAnswerBooksTheExpenseOnce();
    void noStoredBranchesCannotSave();
    void aTypedExpenseOutlivesARefusedToken_data();
    void aTypedExpenseOutlivesARefusedToken();
    void exitSendsNothing();

private:
    EditOutlayDialog* open(std::optional<OutlayModel> initial = std::nullopt) {
        m_task.emplace(showEditOutlayDialog(&m_fixture->window, m_fixture->services(), std::move(initial)));
        auto* dialog = m_fixture->dialog<EditOutlayDialog>(QStringLiteral("editOutlayDialog"));
        if (dialog)
            (void)QTest::qWaitFor([dialog] { return dialog->bloc().state().status == EditOutlayStatus::success; },
                                  5000);
        return dialog;
    }
    template <typename T = QWidget>
    T* part(EditOutlayDialog* dialog, const QString& name) {
        return dialog->findChild<T*>(name);
    }
    void typeAmount(EditOutlayDialog* dialog, const QString& digits) {
        auto* amount = part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"));
        amount->setFocus();
        QTest::keyClicks(amount, digits);
    }
    void pickDay(EditOutlayDialog* dialog, QDate day) {
        auto* field = part<QLineEdit>(dialog, QStringLiteral("outlayDateField"));
        QTest::mouseClick(field, Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = dialog->findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
        auto* calendar = picker->findChild<QCalendarWidget*>();
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        calendar->setSelectedDate(day);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("outlayDatePickerOk")), Qt::LeftButton);
    }
    // True once the dialog completed with true; the result is read once and kept.
    bool saved() {
        if (!m_result && m_task && m_task->isReady())
            m_result = runTask(std::move(*m_task));
        return m_result.value_or(false);
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
    std::optional<bool> m_result;
};

void TestEditOutlay::postsTheExpense_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("dollar");
    QTest::addColumn<bool>("picksDay");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("new som expense")
        << false << false << true
        << QByteArray(R"({"outlayCategoryId":"c-1","totalSum":1500.0,"branchId":"b-1","spenderId":"u-1",)"
                      R"("paymentMethodId":"pm-2","description":"Non","date":"2026-03-05T00:00:00.000",)"
                      R"("dollarOutlay":false,"repaymentDollar":0.0})");
    QTest::newRow("new dollar expense repays the dollars")
        << false << true << true
        << QByteArray(R"({"outlayCategoryId":"c-1","totalSum":1500.0,"branchId":"b-1","spenderId":"u-1",)"
                      R"("paymentMethodId":"pm-2","description":"Non","date":"2026-03-05T00:00:00.000",)"
                      R"("dollarOutlay":true,"repaymentDollar":1500.0})");
    // From an existing expense: a new expense by the current user, with its own day unless
    // another was picked, and its exact amount while the field is not changed.
    QTest::newRow("from an existing expense")
        << true << false << false
        << QByteArray(R"({"outlayCategoryId":"c-2","totalSum":1234.56,"branchId":"b-2","spenderId":"u-1",)"
                      R"("paymentMethodId":"pm-2","description":"Eski","date":"2026-02-10",)"
                      R"("dollarOutlay":false,"repaymentDollar":0.0})");
}

void TestEditOutlay::postsTheExpense() {
    QFETCH(bool, existing);
    QFETCH(bool, dollar);
    QFETCH(bool, picksDay);
    EditOutlayDialog* dialog = open(existing ? std::optional(storedOutlay()) : std::nullopt);
    QVERIFY(dialog);
    auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
    if (existing) {
        QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayBranch"))), QStringLiteral("Chilonzor"));
        QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayCategory"))), QStringLiteral("Svet"));
        QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"))->text(), QStringLiteral("1 235"));
        QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("outlayDateField"))->text(), QStringLiteral("10.02.2026"));
        QVERIFY(save->isEnabled());
    } else {
        QVERIFY(!save->isEnabled());
        choose(part(dialog, QStringLiteral("editOutlayCategory")), 0);
        choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 1);
        typeAmount(dialog, QStringLiteral("1500"));
        QTest::keyClicks(part<QLineEdit>(dialog, QStringLiteral("editOutlayDescription")), QStringLiteral("Non"));
        QVERIFY(!save->isEnabled());  // no day yet
    }
    if (picksDay)
        pickDay(dialog, QDate(2026, 3, 5));
    if (dollar)
        QTest::mouseClick(part(dialog, QStringLiteral("editOutlayCurrency")), Qt::LeftButton);
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(saved());
    const std::optional<RecordedRequest> post = m_fixture->lastRequest("POST", QStringLiteral("/api/outlay"));
    QVERIFY(post);
    QFETCH(QByteArray, body);
    QCOMPARE(post->body, body);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), 1);
    QVERIFY(m_fixture->toasts().contains(QStringLiteral("Muvaffaqiyatli amalga oshdi")));
}

void TestEditOutlay::newExpenseSendsTheBranchItShows() {
    EditOutlayDialog* dialog = open();
    QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayBranch"))), QStringLiteral("Markaz"));
    // Shown and sent alike, without touching the branch control.
    QCOMPARE(dialog->bloc().state().outlayUploadModel.branchId, QStringLiteral("b-1"));
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-1")), 1);

    choose(part(dialog, QStringLiteral("editOutlayCategory")), 0);
    choose(part(dialog, QStringLiteral("editOutlayBranch")), 1);
    QTRY_COMPARE(shown(part(dialog, QStringLiteral("editOutlayCategory"))), QString());
    QCOMPARE(dialog->bloc().state().outlayUploadModel.branchId, QStringLiteral("b-2"));
    QCOMPARE(dialog->bloc().state().outlayUploadModel.outlayCategoryId, QString());
    QTRY_COMPARE(part<QWidget>(dialog, QStringLiteral("editOutlayCategory"))->findChild<QComboBox*>()->itemText(0),
                 QStringLiteral("Svet"));
}

// A branch chosen and changed again before its categories came: the late answer must not put the
// first branch's categories under the second.
void TestEditOutlay::aLateAnswerForAnEarlierBranchIsDropped() {
    EditOutlayDialog* dialog = open();
    m_fixture->server().on("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-2"),
                           FakeResponse::json(200, kCategoriesB2).withDelay(std::chrono::milliseconds(300)));
    choose(part(dialog, QStringLiteral("editOutlayBranch")), 1);
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-2")), 1);
    choose(part(dialog, QStringLiteral("editOutlayBranch")), 0);
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-1")), 2);
    QTest::qWait(600);
    QCOMPARE(dialog->bloc().state().outlayUploadModel.branchId, QStringLiteral("b-1"));
    const QList<OutlayCategoryModel> categories = dialog->bloc().state().outlayCategories;
    QCOMPARE(categories.size(), 1);
    QCOMPARE(categories.first().id, QStringLiteral("c-1"));
}

void TestEditOutlay::clearedAmountIsZero() {
    EditOutlayDialog* dialog = open();
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 0);
    pickDay(dialog, QDate(2026, 3, 5));
    typeAmount(dialog, QStringLiteral("25"));
    auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
    QTRY_VERIFY(save->isEnabled());
    auto* amount = part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTRY_COMPARE(dialog->bloc().state().outlayUploadModel.totalSum, 0.0);
    QVERIFY(!save->isEnabled());
    Q_EMIT amount->editingFinished();
    QCOMPARE(amount->text(), QStringLiteral("0"));
}

void TestEditOutlay::amountFollowsTheNumberFormat() {
    EditOutlayDialog* dialog = open();
    typeAmount(dialog, QStringLiteral("12.5"));
    auto* amount = part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"));
    QCOMPARE(amount->text(), QStringLiteral("125"));
    typeAmount(dialog, QStringLiteral("00"));
    QCOMPARE(amount->text(), QStringLiteral("12 500"));
    QTRY_COMPARE(dialog->bloc().state().outlayUploadModel.totalSum, 12500.0);
}

void TestEditOutlay::sentAmountIsTheShownOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");               // once editing ended
    QTest::addColumn<std::optional<double>>("sent");  // none: the save is blocked
    const QString beyondADouble(310, u'9');
    QTest::newRow("digits") << "2500" << QString() << "2 500" << std::optional(2500.0);
    QTest::newRow("signs, letters and a comma are dropped") << "-1,5abc" << QString() << "15" << std::optional(15.0);
    QTest::newRow("digits beyond a double") << QString() << beyondADouble << "0" << std::optional<double>();
    QTest::newRow("digits beyond a double after a sum") << "1500" << beyondADouble << "0" << std::optional<double>();
}

void TestEditOutlay::sentAmountIsTheShownOne() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(std::optional<double>, sent);
    EditOutlayDialog* dialog = open();
    QVERIFY(dialog);
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 0);
    pickDay(dialog, QDate(2026, 3, 5));
    typeAmount(dialog, typed);
    auto* amount = part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"));
    if (!pasted.isEmpty())
        paste(amount, pasted);
    Q_EMIT amount->editingFinished();
    QTEST(amount->text(), "shown");
    const QString refusal = m_fixture->services().tr.text(QStringLiteral("expense.amount_not_a_number"));
    QCOMPARE(m_fixture->toasts().contains(refusal), !sent);
    auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
    QCOMPARE(save->isEnabled(), sent.has_value());
    QTest::mouseClick(save, Qt::LeftButton);
    if (!sent) {
        QCOMPARE(dialog->bloc().state().status, EditOutlayStatus::success);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), 0);
        return;
    }
    QTRY_VERIFY(saved());
    const QJsonObject body =
        QJsonDocument::fromJson(m_fixture->lastRequest("POST", QStringLiteral("/api/outlay"))->body).object();
    QCOMPARE(body.value(QStringLiteral("totalSum")).toDouble(), *sent);
}

void TestEditOutlay::addingACategoryKeepsTheChoices() {
    EditOutlayDialog* dialog = open();
    choose(part(dialog, QStringLiteral("editOutlayBranch")), 1);
    QTRY_COMPARE(part<QWidget>(dialog, QStringLiteral("editOutlayCategory"))->findChild<QComboBox*>()->itemText(0),
                 QStringLiteral("Svet"));
    choose(part(dialog, QStringLiteral("editOutlayCategory")), 0);
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 1);
    m_fixture->server().on("POST", QStringLiteral("/api/outlayCategory"), FakeResponse::json(201, kOk));

    QTest::mouseClick(part(dialog, QStringLiteral("editOutlayAddCategory")), Qt::LeftButton);
    EditOutlayCategoryDialog* adder = nullptr;
    QTRY_VERIFY((adder = dialog->findChild<EditOutlayCategoryDialog*>(QStringLiteral("editOutlayCategoryDialog"))));
    QTest::keyClicks(adder->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle")), QStringLiteral("Gaz"));
    QTRY_COMPARE(adder->findChild<QWidget*>(QStringLiteral("outlayCategoryBranch"))->findChild<QComboBox*>()->count(),
                 2);
    choose(adder->findChild<QWidget*>(QStringLiteral("outlayCategoryBranch")), 1);
    QTest::mouseClick(adder->findChild<QPushButton*>(QStringLiteral("outlayCategorySave")), Qt::LeftButton);

    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1")), 2);
    QTRY_COMPARE(dialog->bloc().state().status, EditOutlayStatus::success);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-2")), 2);
    QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayBranch"))), QStringLiteral("Chilonzor"));
    QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayCategory"))), QStringLiteral("Svet"));
    QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayPaymethod"))), QStringLiteral("Plastik"));
    const OutlayUploadModel& sent = dialog->bloc().state().outlayUploadModel;
    QCOMPARE(sent.branchId, QStringLiteral("b-2"));
    QCOMPARE(sent.outlayCategoryId, QStringLiteral("c-2"));
    QCOMPARE(sent.paymentMethodId, QStringLiteral("pm-2"));
}

void TestEditOutlay::refusedSaveIsAFailureAndCanBeRetried() {
    m_fixture->server().on("POST", QStringLiteral("/api/outlay"), FakeResponse::json(400, kOk));
    EditOutlayDialog* dialog = open();
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 0);
    pickDay(dialog, QDate(2026, 3, 5));
    typeAmount(dialog, QStringLiteral("700"));
    auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
    QTRY_VERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(dialog->bloc().state().status, EditOutlayStatus::failure);
    // A success envelope under a refusing status is no reason: the status is.
    QVERIFY2(m_fixture->toasts().contains(QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: 400")),
             qPrintable(m_fixture->toasts().join(u'|')));
    QVERIFY(dialog->isVisible());
    QVERIFY(save->isEnabled());

    m_fixture->server().on("POST", QStringLiteral("/api/outlay"),
                           FakeResponse::json(422, QByteArray(R"({"success":false,"message":"Kategoriya yopilgan"})")));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), 2);
    // The server's own message, not the client's name for the status.
    QTRY_COMPARE(dialog->bloc().state().errorText,
                 QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: Kategoriya yopilgan"));
    QVERIFY(!m_task->isReady());
}

// An expense whose answer is lost, dropped or cut half-way, is booked once however often it is
// saved again: found among the branch's expenses it is saved, not found it goes out again, and
// while they cannot be read nothing is sent and the form says so in the interface's language.
void TestEditOutlay::aLostAnswerBooksTheExpenseOnce_data() {
    QTest::addColumn<bool>("storedBeforeTheLoss");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QList<bool>>("listUnreadable");  // per save
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("language");

    QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << 1 << "uz";
    QTest::newRow("stored, then cut half-way") << true << true << QList<bool>{false} << 1 << "uz";
    QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << 2 << "uz";
    QTest::newRow("stored, dropped, list unreadable twice, ru")
        << true << false << QList<bool>{true, true, false} << 1 << "ru";
    QTest::newRow("stored, cut, list unreadable once, en") << true << true << QList<bool>{true, false} << 1 << "en";
}

void TestEditOutlay::aLostAnswerBooksTheExpenseOnce() {
    QFETCH(bool, storedBeforeTheLoss);
    QFETCH(bool, cut);
    QFETCH(QList<bool>, listUnreadable);
    QFETCH(int, posts);
    QFETCH(QString, language);
    Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(language));
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    FakeHttpServer& server = m_fixture->server();
    boost::json::array stored;
    // The same sum paid a minute ago by another spender is not this expense.
    stored.push_back(boost::json::object{{"id", "o-older"},
                                         {"createdAt", QDateTime::currentMSecsSinceEpoch() - 60000},
                                         {"totalSum", 700.0},
                                         {"branch", boost::json::object{{"id", "b-1"}}},
                                         {"spender", boost::json::object{{"id", "u-other"}}},
                                         {"paymentMethod", boost::json::object{{"id", "pm-1"}}},
                                         {"description", ""}});
    bool lost = false;
    bool unreadable = false;
    server.on("POST", QStringLiteral("/api/outlay"), [&](const RecordedRequest& request) {
        const bool loseIt = !lost;
        lost = true;
        if (loseIt && !storedBeforeTheLoss)
            return FakeResponse::drop();
        const boost::json::object sent = request.json().as_object();
        stored.push_back(
            boost::json::object{{"id", toolkit::json::toJsonString(QStringLiteral("o-%1").arg(stored.size()))},
                                {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                                {"totalSum", sent.at("totalSum")},
                                {"branch", boost::json::object{{"id", sent.at("branchId")}}},
                                {"spender", boost::json::object{{"id", sent.at("spenderId")}}},
                                {"paymentMethod", boost::json::object{{"id", sent.at("paymentMethodId")}}},
                                {"description", sent.at("description")}});
        if (!loseIt)
            return FakeResponse::json(200, kOk);
        return cut ? FakeResponse::cutHalfWay(FakeResponse::json(200, kOk)) : FakeResponse::drop();
    });
    server.on("GET", QStringLiteral("/api/outlay/get-by-branchId/b-1"), [&](const RecordedRequest&) {
        if (unreadable)
            return FakeResponse::drop();
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", stored}}));
    });
    EditOutlayDialog* dialog = open();
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 0);
    pickDay(dialog, QDate(2026, 3, 5));
    typeAmount(dialog, QStringLiteral("700"));
    auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
    const QString unknown = tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    QVERIFY(unknown != QLatin1String(kOutcomeUnknownKey));
    for (qsizetype attempt = 0; attempt < listUnreadable.size(); ++attempt) {
        unreadable = listUnreadable.at(attempt);
        const qsizetype toastsBefore = m_fixture->toasts().size();
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        if (attempt + 1 == listUnreadable.size())
            break;
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->toasts().size() > toastsBefore, 8000);
        QCOMPARE(m_fixture->toasts().last() == unknown, unreadable);
        QVERIFY(dialog->isVisible());
        QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"))->text(), QStringLiteral("700"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 8000);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), posts);
    QCOMPARE(stored.size(), std::size_t(2));
}

// The expense being entered when a refused token ends the session comes back, once, in the
// next new form after the same user signs in again, and never to another user; a form whose
// day was not picked yet comes back without one.
void TestEditOutlay::aTypedExpenseOutlivesARefusedToken_data() {
    QTest::addColumn<bool>("picksDay");
    QTest::addColumn<QString>("dayShown");
    QTest::newRow("with its day") << true << QStringLiteral("05.03.2026");
    QTest::newRow("before a day is picked") << false << QString();
}

void TestEditOutlay::aTypedExpenseOutlivesARefusedToken() {
    QFETCH(bool, picksDay);
    QFETCH(QString, dayShown);
    PersistentStorage storage = m_fixture->shell.preferences();
    const QString draftKey = QString::fromLatin1(kExpenseDraftKey);
    runTask(storage.remove(draftKey));
    SessionDrafts drafts(storage, *m_fixture->shell.userStorage);
    ApiClient& client = *m_fixture->shell.client;
    QObject::connect(&client.tokenStep(), &TokenStep::tokenRefused, &client, [&drafts] { drafts.keepOpenWork(); });
    OutlayServices services = m_fixture->services();
    services.sessionDrafts = &drafts;
    const auto openWithDrafts = [&] {
        m_task.emplace(showEditOutlayDialog(&m_fixture->window, services));
        m_result.reset();
        // The form opens once the kept draft was looked for.
        EditOutlayDialog* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (dialog = m_fixture->dialog<EditOutlayDialog>(QStringLiteral("editOutlayDialog"))); }, 5000);
        if (dialog)
            (void)QTest::qWaitFor([dialog] { return dialog->bloc().state().status == EditOutlayStatus::success; },
                                  5000);
        return dialog;
    };
    const auto close = [&](EditOutlayDialog* dialog) {
        QTest::mouseClick(part(dialog, QStringLiteral("editOutlayExit")), Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QTRY_VERIFY(!m_fixture->window.findChild<EditOutlayDialog*>(QStringLiteral("editOutlayDialog")));
    };

    EditOutlayDialog* dialog = openWithDrafts();
    QVERIFY(dialog);
    choose(part(dialog, QStringLiteral("editOutlayPaymethod")), 1);
    if (picksDay)
        pickDay(dialog, QDate(2026, 3, 5));
    typeAmount(dialog, QStringLiteral("700"));
    QTest::keyClicks(part<QLineEdit>(dialog, QStringLiteral("editOutlayDescription")), QStringLiteral("Non"));
    m_fixture->server().on("GET", QStringLiteral("/api/probe"), FakeResponse::json(401, QByteArray("{}")));
    try {
        runTask(client.http().get(QStringLiteral("probe")));
    } catch (const std::exception&) {
        // The refusal itself is the client's to report.
    }
    QTRY_VERIFY(runTask(storage.read(SessionDrafts::slotKey(QStringLiteral("u-1")))).has_value());
    close(dialog);

    // Another user signs in: the expense stays kept for its own user, and the form is empty.
    m_fixture->shell.signIn();
    runTask(m_fixture->shell.userStorage->setUserId(QStringLiteral("u-2")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList());
    dialog = openWithDrafts();
    QVERIFY(dialog);
    QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayDescription"))->text(), QString());
    QCOMPARE(dialog->bloc().state().outlayUploadModel.totalSum, 0.0);
    close(dialog);

    runTask(m_fixture->shell.userStorage->setUserId(QStringLiteral("u-1")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList({draftKey}));
    dialog = openWithDrafts();
    QVERIFY(dialog);
    QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayAmount"))->text(), QStringLiteral("700"));
    QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayDescription"))->text(), QStringLiteral("Non"));
    QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("outlayDateField"))->text(), dayShown);
    QCOMPARE(dialog->bloc().state().outlayUploadModel.paymentMethodId, QStringLiteral("pm-2"));
    QCOMPARE(shown(part(dialog, QStringLiteral("editOutlayPaymethod"))), QStringLiteral("Plastik"));
    QVERIFY(!runTask(storage.read(draftKey)).has_value());
    if (picksDay) {
        auto* save = part<QPushButton>(dialog, QStringLiteral("editOutlaySave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(saved());
        const boost::json::value sent = m_fixture->lastRequest("POST", QStringLiteral("/api/outlay"))->json();
        QCOMPARE(toolkit::json::Reader(sent).decimal("totalSum"), 700.0);
        QCOMPARE(toolkit::json::Reader(sent).text("description"), QStringLiteral("Non"));
        QCOMPARE(toolkit::json::Reader(sent).text("date"), QStringLiteral("2026-03-05"));
    } else {
        close(dialog);
    }
    // Given back once: the next new form is empty.
    dialog = openWithDrafts();
    QVERIFY(dialog);
    QCOMPARE(part<QLineEdit>(dialog, QStringLiteral("editOutlayDescription"))->text(), QString());
    close(dialog);
}

void TestEditOutlay::noStoredBranchesCannotSave() {
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
    m_task.emplace(showEditOutlayDialog(&m_fixture->window, m_fixture->services()));
    auto* dialog = m_fixture->dialog<EditOutlayDialog>(QStringLiteral("editOutlayDialog"));
    QTRY_COMPARE(dialog->bloc().state().status, EditOutlayStatus::failure);
    QCOMPARE(dialog->bloc().state().errorText, QString());
    QVERIFY(!part<QPushButton>(dialog, QStringLiteral("editOutlaySave"))->isEnabled());
}

void TestEditOutlay::exitSendsNothing() {
    EditOutlayDialog* dialog = open();
    QTest::mouseClick(part(dialog, QStringLiteral("editOutlayExit")), Qt::LeftButton);
    QTRY_VERIFY(m_task->isReady());
    QVERIFY(!saved());
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), 0);
}

KAVSAR_TEST_MAIN(TestEditOutlay)
#include "test_edit_outlay.moc"
