#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "features/orders/cars/view/add_expense_dialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const QString kInvoicePath = QStringLiteral("/api/car/invoice");
const QString kExpensePayMethodsPath = QStringLiteral("/api/paymethod/get-by-business/biz-1");
const QString kBranchesPath = QStringLiteral("/api/branch/get-all-by-business-id/biz-1");
const QString kFillEverything = QStringLiteral("❌ Xatolik: Barcha majburiy maydonlarni to‘ldiring!");

// How the server treats one expense: it books it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it booked anything.
enum class LostExpense {
    DropAfterStoring,
    CutAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server stored it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing stored
};

// The car's expenses as the server holds them.
struct ExpenseBook {
    boost::json::array invoices;
    QList<LostExpense> lost;  // per expense sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", kInvoicePath, [this](const RecordedRequest& request) {
            const std::optional<LostExpense> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostExpense::DropBeforeStoring)
                return FakeResponse::drop();
            if (how == LostExpense::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            const boost::json::value body = request.json();
            const boost::json::object& sent = body.as_object();
            invoices.push_back(boost::json::object{{"amount", sent.at("amount")},
                                                   {"description", sent.at("description")},
                                                   {"paymentType", "Naqd"},
                                                   {"createdAt", QDateTime::currentMSecsSinceEpoch()}});
            const FakeResponse answer = FakeResponse::json(200, QByteArray(R"({"success": true})"));
            if (how == LostExpense::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostExpense::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            if (how == LostExpense::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, answer);
            return answer;
        });
        server.route("GET", Match::Prefix, QStringLiteral("/api/car/details/car-1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return FakeResponse::json(
                200, boost::json::value{{"object", {{"carDetails", boost::json::object()}, {"invoices", invoices}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostExpense>)

class TestAddExpense : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", kExpensePayMethodsPath, FakeResponse::json(200, QByteArray(R"({"object": [
            {"id": "pm-1", "type": "Naqd"}, {"id": 2, "type": "Karta"}]})")));
        m_fixture->server.on("GET", kBranchesPath, FakeResponse::json(200, QByteArray(R"({"success": true, "object": [
            {"id": "b-1", "name": "Chilonzor"}, {"id": "b-2", "name": "Yunusobod"}]})")));
        m_fixture->server.on("POST", kInvoicePath, FakeResponse::json(200, QByteArray(R"({"success": true})")));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        m_added = 0;
    }
    void cleanup() {
        m_dialog.clear();
        m_window.reset();
        if (m_formats)
            runTask(m_formats->setOption(NumberFormatOption::spaceDot2));
        m_formats.reset();
        m_fixture.reset();
    }

    void theFirstPayMethodIsChosenTheBranchNever() {
        AddExpenseDialog& dialog = open();
        auto* pay = dialog.findChild<QComboBox*>(QStringLiteral("expensePayMethod"));
        auto* branch = dialog.findChild<QComboBox*>(QStringLiteral("expenseBranch"));
        QCOMPARE(pay->count(), 2);
        QCOMPARE(pay->currentText(), QStringLiteral("Naqd"));
        QCOMPARE(pay->itemData(1).toString(), QStringLiteral("2"));
        QCOMPARE(branch->count(), 2);
        QCOMPARE(branch->currentIndex(), -1);
        // Nothing chosen asks for a branch rather than repeating the field's label.
        QCOMPARE(branch->placeholderText(), QStringLiteral("Filialni tanlang"));
        type(dialog, "expenseAmount", QStringLiteral("1500"));
        add(dialog);
        QTRY_COMPARE(dialogNotice(dialog), kFillEverything);
        QCOMPARE(sent().size(), 0);
    }

    void listsThatDidNotLoadOfferNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("pay methods 201") << kExpensePayMethodsPath << 201
                                         << QByteArray(R"({"object": [{"id": "pm-1"}]})");
        QTest::newRow("pay methods 500") << kExpensePayMethodsPath << 500 << QByteArray("{}");
        QTest::newRow("branches not successful")
            << kBranchesPath << 200 << QByteArray(R"({"success": false, "object": [{"id": "b-1"}]})");
        QTest::newRow("branches 404") << kBranchesPath << 404 << QByteArray(R"({"success": true, "object": []})");
    }
    void listsThatDidNotLoadOfferNothing() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", path, FakeResponse::json(status, body));
        AddExpenseDialog& dialog = open();
        auto* box = dialog.findChild<QComboBox*>(path == kExpensePayMethodsPath ? QStringLiteral("expensePayMethod")
                                                                                : QStringLiteral("expenseBranch"));
        QTest::qWait(100);
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), QStringLiteral("Ma'lumot yo'q"));
        QVERIFY(!box->isEnabled());
        chooseBranch(dialog, 0);
        type(dialog, "expenseAmount", QStringLiteral("1500"));
        add(dialog);
        QTRY_COMPARE(dialogNotice(dialog), kFillEverything);
        QCOMPARE(sent().size(), 0);
    }

    void withoutATokenNoBranchIsAskedFor() {
        m_fixture->signOut();
        AddExpenseDialog& dialog = open();
        QTest::qWait(100);
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(request.path != kBranchesPath);
        QVERIFY(!dialog.busy());
    }

    void theAmountIsReadInTheChosenFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("amount");
        const int space = int(NumberFormatOption::spaceDot2);
        const int comma = int(NumberFormatOption::dotComma2);
        QTest::newRow("1500.5") << space << QStringLiteral("1500.5") << QByteArray("1500.5");
        QTest::newRow("blanks around") << space << QStringLiteral("  1500 ") << QByteArray("1500.0");
        QTest::newRow("grouped by the format") << space << QStringLiteral("1 500") << QByteArray("1500.0");
        QTest::newRow("decimal comma of the format") << comma << QStringLiteral("1.500,5") << QByteArray("1500.5");
        QTest::newRow("cents") << space << QStringLiteral("0.004") << QByteArray();
        QTest::newRow("rounded to cents") << space << QStringLiteral("10.005") << QByteArray("10.01");
    }
    void theAmountIsReadInTheChosenFormat() {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QByteArray, amount);
        runTask(m_formats->setOption(NumberFormatOption(format)));
        AddExpenseDialog& dialog = fill(typed);
        add(dialog);
        if (amount.isEmpty()) {
            // Below a cent it rounds to nothing: refused like 0.
            QTRY_VERIFY(dialogNotice(dialog).startsWith(QStringLiteral("❌ Xatolik: ")));
            QCOMPARE(sent().size(), 0);
            return;
        }
        QTRY_COMPARE(sent().size(), 1);
        QCOMPARE(sent()[0].body, R"({"id":"car-1","type":"EXPENSIVE","amount":)" + amount +
                                     R"(,"branch":"b-2","pay":"pm-1","description":null,"mileage":0})");
        QCOMPARE(sent()[0].header("Content-Type"), QByteArray("application/json"));
    }

    void amountsThatAreNoMoneyAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a decimal comma in a point format") << QStringLiteral("1500,5");
        QTest::newRow("words") << QStringLiteral("ming");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-20");
        QTest::newRow("nan") << QStringLiteral("nan");
        QTest::newRow("infinity") << QStringLiteral("inf");
        QTest::newRow("beyond a double") << QStringLiteral("1e400");
    }
    void amountsThatAreNoMoneyAreRefused() {
        QFETCH(QString, typed);
        AddExpenseDialog& dialog = fill(typed);
        add(dialog);
        QTRY_COMPARE(dialogNotice(dialog), QStringLiteral("❌ Xatolik: ") +
                                               m_fixture->tr->text(QStringLiteral("cars.expense.invalid_amount")));
        QTest::qWait(50);
        QCOMPARE(sent().size(), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("expenseAdd"))->isEnabled());
    }

    void aNoteOfOneSpaceIsSent() {
        AddExpenseDialog& dialog = fill(QStringLiteral("100"));
        type(dialog, "expenseNote", QStringLiteral(" "));
        add(dialog);
        QTRY_COMPARE(sent().size(), 1);
        QVERIFY(sent()[0].body.contains(R"("description":" ")"));
    }

    // Booked once: the dialog says so, reloads the page, and a second tap during the 3 s
    // before it closes books nothing more.
    void anAcceptedExpenseIsBookedOnce() {
        AddExpenseDialog& dialog = fill(QStringLiteral("250000"));
        QPointer<AddExpenseDialog> watched(&dialog);
        add(dialog);
        QTRY_COMPARE(m_added, 1);
        QTRY_COMPARE(windowNotice(), QStringLiteral("✅ Xarajat muvaffaqiyatli qo‘shildi!"));
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("expenseAdd"));
        QVERIFY(!button->isEnabled());
        dialog.submitExpense();
        QTest::qWait(100);
        QCOMPARE(sent().size(), 1);
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isVisible(), 5000);
    }

    void aClosedDialogIsNotClosedAgain() {
        AddExpenseDialog& dialog = fill(QStringLiteral("250000"));
        // Kept after closing, so a late close would still be seen.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        add(dialog);
        QTRY_COMPARE(m_added, 1);
        dialog.reject();
        QTest::qWait(3300);
        QCOMPARE(accepted.size(), 0);
    }

    void aRefusalSaysSoAndKeepsTheForm_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("201 is no success") << 201;
        QTest::newRow("400") << 400;
        QTest::newRow("409") << 409;
    }
    void aRefusalSaysSoAndKeepsTheForm() {
        QFETCH(int, status);
        m_fixture->server.on("POST", kInvoicePath, FakeResponse::json(status, QByteArray(R"({"success": false})")));
        AddExpenseDialog& dialog = fill(QStringLiteral("100"));
        add(dialog);
        QTRY_COMPARE(sent().size(), 1);
        QTRY_VERIFY(dialogNotice(dialog).startsWith(QStringLiteral("❌ Xatolik: ")));
        QVERIFY(dialogNotice(dialog).endsWith(QStringLiteral(": %1").arg(status)));
        // A failure is told by its reason, never by the client's own technical text.
        QVERIFY2(!dialogNotice(dialog).contains(QStringLiteral("Failure")) && !dialogNotice(dialog).contains(u'['),
                 qPrintable(dialogNotice(dialog)));
        QCOMPARE(m_added, 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("expenseAmount"))->text(), QStringLiteral("100"));
        QTRY_VERIFY(dialog.findChild<QPushButton*>(QStringLiteral("expenseAdd"))->isEnabled());
        add(dialog);
        QTRY_COMPARE(sent().size(), 2);
    }

    // An expense whose answer is lost is booked once, however often "add" is pressed: the
    // car's details of the day tell whether the server took it; while they cannot be read the
    // dialog says so, keeps the form and sends nothing.
    void aLostExpenseIsBookedOnce_data() {
        QTest::addColumn<QList<LostExpense>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the details unreadable
        QTest::addColumn<int>("presses");            // until the expense is booked
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << QList<LostExpense>{LostExpense::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostExpense>{LostExpense::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostExpense>{LostExpense::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the details unreadable")
            << QList<LostExpense>{LostExpense::DropAfterStoring} << 2 << 3 << 1;
        // A 5xx says nothing of whether the expense was booked: it is looked up as a dropped answer.
        QTest::newRow("stored, then a proxy's 504")
            << QList<LostExpense>{LostExpense::GatewayTimeoutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, a proxy's 504, the details unreadable")
            << QList<LostExpense>{LostExpense::GatewayTimeoutAfterStoring} << 2 << 3 << 1;
        QTest::newRow("not stored, the server's 500")
            << QList<LostExpense>{LostExpense::ServerErrorBeforeStoring} << 0 << 2 << 2;
    }
    void aLostExpenseIsBookedOnce() {
        QFETCH(QList<LostExpense>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        ExpenseBook book;
        book.lost = lost;
        book.route(m_fixture->server);
        AddExpenseDialog& dialog = fill(QStringLiteral("250000"));
        const QString unknown = m_fixture->tr->text(QString::fromLatin1(kOutcomeUnknownKey));
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            QTRY_VERIFY(!dialog.busy());
            add(dialog);
            if (press == presses)
                break;
            QTRY_VERIFY(dialog.findChild<QPushButton*>(QStringLiteral("expenseAdd"))->isEnabled());
            QCOMPARE(dialogNotice(dialog) == unknown, book.readsDropped);
            QCOMPARE(m_added, 0);
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("expenseAmount"))->text(), QStringLiteral("250000"));
        }
        QTRY_COMPARE(m_added, 1);
        QCOMPARE(book.invoices.size(), std::size_t(1));
        QCOMPARE(sent().size(), posts);
    }

    // The dialog's title, captions and buttons keep their Uzbek words in Uzbek and follow a
    // change of language while it is open.
    void theDialogFollowsTheLanguage() {
        Tr& tr = *m_fixture->tr;
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        AddExpenseDialog& dialog = open();
        const auto texts = [&dialog] {
            QStringList shown{dialog.title()};
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->objectName().isEmpty() && !label->text().isEmpty())
                    shown << label->text();
            }
            for (const char* name : {"expenseCancel", "expenseAdd"})
                shown << dialog.findChild<QPushButton*>(QString::fromLatin1(name))->text();
            return shown;
        };
        const QStringList uzbek = texts();
        for (const QString& word :
             {QStringLiteral("Xarajat qo‘shish"), QStringLiteral("Miqdori (so'm)"), QStringLiteral("To'lov usuli"),
              QStringLiteral("Filial"), QStringLiteral("Izoh (majburiy emas)"), QStringLiteral("Bekor qilish"),
              QStringLiteral("Qo'shish")})
            QVERIFY2(uzbek.contains(word), qPrintable(uzbek.join(u'|')));
        for (const QString& shownIn : {QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(tr.setLanguage(shownIn));
            const QStringList shown = texts();
            QCOMPARE(shown.size(), uzbek.size());
            for (const QString& word : shown)
                QVERIFY2(!uzbek.contains(word), qPrintable(shownIn + u' ' + word));
        }
    }

    void cancelSendsNothing() {
        AddExpenseDialog& dialog = fill(QStringLiteral("100"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("expenseCancel")), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog || !m_dialog->isVisible());
        QCOMPARE(sent().size(), 0);
    }

private:
    AddExpenseDialog& open() {
        auto* dialog = new AddExpenseDialog(
            *m_fixture->client, *m_fixture->tr, *m_formats, QStringLiteral("car-1"), [this] { ++m_added; },
            m_window.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        m_dialog = dialog;
        const auto asked = [this] {
            for (const RecordedRequest& request : m_fixture->server.requests()) {
                if (request.path == kExpensePayMethodsPath)
                    return true;
            }
            return false;
        };
        [&] { QTRY_VERIFY(asked()); }();
        [&] { QTRY_VERIFY(!dialog->busy()); }();
        return *dialog;
    }

    // Everything chosen and `amount` typed.
    AddExpenseDialog& fill(const QString& amount) {
        AddExpenseDialog& dialog = open();
        [&] { QTRY_VERIFY(dialog.findChild<QComboBox*>(QStringLiteral("expensePayMethod"))->isEnabled()); }();
        chooseBranch(dialog, 1);
        type(dialog, "expenseAmount", amount);
        return dialog;
    }

    static void chooseBranch(AddExpenseDialog& dialog, int index) {
        auto* branch = dialog.findChild<QComboBox*>(QStringLiteral("expenseBranch"));
        if (branch->isEnabled())
            branch->setCurrentIndex(index);
    }

    static void type(AddExpenseDialog& dialog, const char* field, const QString& text) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QString::fromLatin1(field)), text);
    }

    static void add(AddExpenseDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("expenseAdd")), Qt::LeftButton);
    }

    static QString noticeOn(QWidget* window) {
        auto* bar = window->findChild<QFrame*>(QStringLiteral("noticeBar"), Qt::FindDirectChildrenOnly);
        auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("noticeBarText")) : nullptr;
        return text ? text->text() : QString();
    }
    static QString dialogNotice(AddExpenseDialog& dialog) { return noticeOn(&dialog); }
    QString windowNotice() const { return noticeOn(m_window.get()); }

    QList<RecordedRequest> sent() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST" && request.path == kInvoicePath)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QWidget> m_window;
    QPointer<AddExpenseDialog> m_dialog;
    int m_added = 0;
};

KAVSAR_TEST_MAIN(TestAddExpense)
#include "test_add_expense.moc"
