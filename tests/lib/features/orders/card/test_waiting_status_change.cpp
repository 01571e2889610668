#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "support/position/fixed_position_provider.h"

#include "core/records/branch/branch_model.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/widgets/counter_dialogs.h"
#include "features/orders/card/waiting_card_state.h"
#include "core/orders/waiting_service.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <boost/json.hpp>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const QString kUpdatePath = QStringLiteral("/api/v1/waiting-query/update-status/w-1");

const char* const kLines =
    R"({"productId":"p-1","productTypePriceId":"tp-1","quantity":2.0,"salePrice":4000.0,"totalPrice":8000.0},)"
    R"({"productId":"p-2","productTypePriceId":"tp-2","quantity":1.0,"salePrice":12000.0,"totalPrice":12000.0})";

Waiting statusChangeOrder() {
    return Waiting::fromJson(toolkit::json::parse(std::string_view(R"({
        "id": "w-1", "status": "Yangi", "statusId": "s-1", "deliveryCarId": "car-1", "totalSum": 20000,
        "advancePayment": 1000, "customerId": "c-1", "description": "Tezroq",
        "waitingProductList": [
            {"productId": "p-1", "productTypePriceId": "tp-1", "productName": "Non", "quantity": 2,
             "salePrice": 4000, "totalPrice": 8000, "amount": 10, "subMeasurement": true},
            {"productId": "p-2", "productTypePriceId": "tp-2", "productName": "Sut", "quantity": 1,
             "salePrice": 12000, "totalPrice": 12000, "amount": 5}]})")));
}

StepStatusModel targetStatus(const QStringList& actions) {
    StepStatusModel status;
    status.id = QStringLiteral("s-2");
    status.name = QStringLiteral("Tayyor");
    for (const QString& name : actions)
        status.actions.append(*workflowActionFromName(name));
    return status;
}

QByteArray updateBody(const QByteArray& description, const QByteArray& car, const QByteArray& position,
                      const QByteArray& lines, const QByteArray& payment) {
    return R"({"statusId":"s-2","description":")" + description + R"(","deliveryCarId":)" + car + "," + position +
           R"(,"updatedProducts":[)" + lines + "]," + payment + "}";
}

// A stock shortage told by its code only, in lower case.
const char* const kStockRefusal =
    "{\"success\": false, \"message\": \"Omborda yo'q\", \"code\": \"not_enough_product\"}";

// The lines after the first line's quantity was fixed to 1,5.
const char* const kFixedLines =
    R"({"productId":"p-1","productTypePriceId":"tp-1","quantity":1.5,"salePrice":4000.0,"totalPrice":6000.0},)"
    R"({"productId":"p-2","productTypePriceId":"tp-2","quantity":1.0,"salePrice":12000.0,"totalPrice":12000.0})";

const QByteArray kNoPosition = R"("latitude":null,"longitude":null)";
const QByteArray kNoPayment = R"("paymentAmount":null,"paymentMethodId":null)";

// The point of sale's payments dialog: records what it was opened for.
class RecordingCounterDialogs : public counter::CounterDialogs {
public:
    QCoro::Task<void> showManyPaymentsDialog(QWidget*, counter::TradeWindowBloc& cart, QString saleId,
                                             bool addOnly) override {
        opened.append({saleId, addOnly});
        // As the dialog's confirm: the entered payment, then the submit, then it closes.
        if (payMethodId) {
            cart.add(counter::AddDifferentPayment{*payMethodId, 5000.0, false});
            cart.add(counter::ManyPaymentsSubmited{saleId, false, addOnly});
        }
        co_return;
    }
    QList<std::pair<QString, bool>> opened;
    // Set: the dialog is confirmed with 5 000 by this pay method.
    std::optional<QString> payMethodId;
};

// Every order dialog that appears is noted and, unless told otherwise, confirmed as it is.
class DialogRecorder : public QObject {
public:
    DialogRecorder() { qApp->installEventFilter(this); }
    ~DialogRecorder() override { qApp->removeEventFilter(this); }

    QStringList opened;
    bool confirm = true;
    // Runs on the dialog before it is confirmed.
    std::function<void(QDialog&)> edit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->objectName().startsWith(QLatin1String("workflow"))) {
            opened.append(dialog->objectName());
            if (confirm) {
                QTimer::singleShot(0, dialog, [this, dialog] {
                    if (edit)
                        edit(*dialog);
                    dialog->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm"))->click();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QCoro::Task<void> untilDone(QCoro::Task<void> task, std::shared_ptr<bool> done) {
    co_await task;
    *done = true;
}

FakeResponse acceptedAnswer(const QByteArray& object = "null") {
    return FakeResponse::json(200, QByteArray(R"({"success": true, "object": )") + object + "}");
}

}  // namespace

class TestWaitingStatusChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"object": [{"id": 11, "type": "Naqd"}]})")));
        m_fixture->server.on("GET", QStringLiteral("/api/car/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"object": [{"id": "car-1"}, {"id": "car-2"}]})")));
        m_fixture->server.on("PUT", kUpdatePath, acceptedAnswer());
        m_service = std::make_unique<WaitingService>(*m_fixture->client);
        m_customers = std::make_unique<CustomerRepository>(*m_fixture->client);
        m_products = std::make_unique<ProductRepository>(*m_fixture->client);
        m_trades = std::make_unique<TradeRepository>(*m_fixture->client);
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_cart = std::make_unique<counter::TradeWindowBloc>(*m_fixture->client, std::nullopt, *m_customers, *m_products,
                                                            *m_trades, *m_users);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_state = new WaitingCardState(
            statusChangeOrder(),
            {*m_service, *m_fixture->client, *m_fixture->tr, *m_formats, m_position, m_cart.get(), &m_counterDialogs},
            m_window.get());
    }
    void cleanup() {
        m_window.reset();
        m_cart.reset();
        m_users.reset();
        m_trades.reset();
        m_products.reset();
        m_customers.reset();
        m_service.reset();
        m_fixture.reset();
        m_counterDialogs.opened.clear();
        m_counterDialogs.payMethodId.reset();
        m_position = FixedPositionProvider();
    }

    void eachStatusOpensItsDialogsAndSendsOneUpdate_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QByteArray>("sent");
        const QByteArray plain = updateBody("Izoh", "\"car-1\"", kNoPosition, kLines, kNoPayment);
        QTest::newRow("no actions") << QStringList() << QStringList() << plain;
        QTest::newRow("actions of no concern to the card")
            << QStringList{QStringLiteral("SEND_NOTIFICATION"), QStringLiteral("DECREASE_STOCK")} << QStringList()
            << plain;
        QTest::newRow("comment") << QStringList{QStringLiteral("ADD_COMMENT")}
                                 << QStringList{QStringLiteral("workflowReasonDialog")} << plain;
        QTest::newRow("products before the comment")
            << QStringList{QStringLiteral("SHOW_COMMENT_DIALOG"), QStringLiteral("EDIT_PRODUCT_LIST")}
            << QStringList{QStringLiteral("workflowProductsDialog")} << plain;
        // No date is asked or sent: the date actions open the comment-and-car dialog.
        QTest::newRow("date picker") << QStringList{QStringLiteral("SHOW_DATE_PICKER")}
                                     << QStringList{QStringLiteral("workflowDeliveryDialog")} << plain;
        QTest::newRow("car before the comment")
            << QStringList{QStringLiteral("ADD_COMMENT"), QStringLiteral("SELECT_DELIVERY_CAR")}
            << QStringList{QStringLiteral("workflowDeliveryDialog")} << plain;
        // 8000 + 12000 less the advance of 1000.
        const QByteArray paid =
            updateBody("Izoh", "\"car-1\"", kNoPosition, kLines, R"("paymentAmount":19000.0,"paymentMethodId":"11")");
        QTest::newRow("payment") << QStringList{QStringLiteral("ADD_PAYMENT")}
                                 << QStringList{QStringLiteral("workflowPaymentDialog")} << paid;
        QTest::newRow("products, then the payment")
            << QStringList{QStringLiteral("SHOW_PAYMENT_DIALOG"), QStringLiteral("EDIT_PRODUCT_QUANTITY")}
            << QStringList{QStringLiteral("workflowProductsDialog"), QStringLiteral("workflowPaymentDialog")} << paid;
        QTest::newRow("mileage") << QStringList{QStringLiteral("UPDATE_CAR_KM")} << QStringList()
                                 << updateBody("Izoh", "\"car-1\"", R"("latitude":41.311081,"longitude":69.240562)",
                                               kLines, kNoPayment);
    }
    void eachStatusOpensItsDialogsAndSendsOneUpdate() {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, dialogs);
        QFETCH(QByteArray, sent);
        DialogRecorder recorder;
        m_state->comment().setText(QStringLiteral("Izoh"));
        change(targetStatus(actions));
        QCOMPARE(recorder.opened, dialogs);
        const QList<RecordedRequest> updates = puts();
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().body, sent);
        QCOMPARE(m_state->shownStatus(), QStringLiteral("Tayyor"));
        QCOMPARE(noticeText(), QStringLiteral("✅ Status yangilandi!"));
        // The change went through: the comment is used up.
        QCOMPARE(m_state->comment().text(), QString());
        QVERIFY(!m_state->isChanging());
        QVERIFY(!m_state->isUpdating());
    }

    void aCancelledDialogSendsNothingAndKeepsTheComment() {
        DialogRecorder recorder;
        recorder.confirm = false;
        m_state->comment().setText(QStringLiteral("Yarim izoh"));
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            untilDone(m_state->changeStatus(targetStatus({QStringLiteral("ADD_COMMENT")})), done);
        QTRY_COMPARE(recorder.opened.size(), 1);
        // A second pick while the first waits in its dialog does nothing.
        auto second = std::make_shared<bool>(false);
        QCoro::Task<void> again = untilDone(m_state->changeStatus(targetStatus({})), second);
        QVERIFY(*second);
        QCOMPARE(recorder.opened.size(), 1);
        QVERIFY(m_state->isChanging());
        shownDialog()->findChild<QPushButton*>(QStringLiteral("workflowDialogCancel"))->click();
        QTRY_VERIFY(*done);
        QVERIFY(!m_state->isChanging());
        QVERIFY(!m_state->isUpdating());
        QCOMPARE(puts().size(), 0);
        QCOMPARE(m_state->comment().text(), QStringLiteral("Yarim izoh"));
        QCOMPARE(m_state->shownStatus(), QStringLiteral("Yangi"));
    }

    void aStockShortageIsFixedAndSentOnceMore() {
        int answered = 0;
        m_fixture->server.on("PUT", kUpdatePath, [&answered](const RecordedRequest&) {
            return ++answered == 1 ? FakeResponse::json(400, QByteArray(kStockRefusal)) : acceptedAnswer();
        });
        DialogRecorder recorder;
        recorder.edit = [](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("workflowStockError"))->text(),
                     QStringLiteral("Omborda yo'q"));
            auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("workflow-product-p-1-tp-1-Non"));
            quantity->selectAll();
            QTest::keyClicks(quantity, QStringLiteral("1,5"));
        };
        change(targetStatus({}));
        QCOMPARE(recorder.opened, QStringList{QStringLiteral("workflowProductsDialog")});
        const QList<RecordedRequest> updates = puts();
        QCOMPARE(updates.size(), 2);
        QCOMPARE(updates.at(0).body, updateBody("", "\"car-1\"", kNoPosition, kLines, kNoPayment));
        QCOMPARE(updates.at(1).body, updateBody("", "\"car-1\"", kNoPosition, kFixedLines, kNoPayment));
        QCOMPARE(noticeText(), QStringLiteral("✅ Status yangilandi!"));
    }

    void aSecondRefusalEndsTheChangeWithItsText_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<int>("sends");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("refused outright")
            << QByteArray(R"({"success": false, "message": "Ombor yopiq"})") << 1 << QStringList();
        QTest::newRow("refused again after the fix")
            << QByteArray(R"({"success": false, "message": "NOT ENOUGH PRODUCT: Non"})") << 2
            << QStringList{QStringLiteral("workflowProductsDialog")};
    }
    void aSecondRefusalEndsTheChangeWithItsText() {
        QFETCH(QByteArray, first);
        QFETCH(int, sends);
        QFETCH(QStringList, dialogs);
        int answered = 0;
        m_fixture->server.on("PUT", kUpdatePath, [&answered, first](const RecordedRequest&) {
            return ++answered == 1
                       ? FakeResponse::json(200, first)
                       : FakeResponse::json(200, QByteArray(R"({"success": false, "message": "Ombor yopiq"})"));
        });
        DialogRecorder recorder;
        m_state->comment().setText(QStringLiteral("Izoh"));
        change(targetStatus({}));
        QCOMPARE(recorder.opened, dialogs);
        QCOMPARE(puts().size(), sends);
        QCOMPARE(noticeText(), QStringLiteral("❌ Xatolik: Ombor yopiq"));
        QCOMPARE(m_state->shownStatus(), QStringLiteral("Yangi"));
        QCOMPARE(m_state->comment().text(), QStringLiteral("Izoh"));
    }

    // A server's fault says nothing of whether the change was made: the order is read. Still
    // in its old status, the fault is told by what the server said, else its status, never by
    // the client's own description of the failure; unread, the change is not known.
    void aServerFaultIsToldByItsWords_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("orderReadable");
        QTest::addColumn<QString>("notice");
        QTest::newRow("with a stack trace")
            << 500 << QByteArray(R"({"error":"Internal","trace":"java.lang.NullPointer"})") << true
            << QStringLiteral("❌ Xatolik: 500");
        QTest::newRow("with a message") << 503 << QByteArray(R"({"message":"Texnik ishlar"})") << true
                                        << QStringLiteral("❌ Xatolik: Texnik ishlar");
        QTest::newRow("the order unreadable") << 504 << QByteArray("<html><body>504 Gateway Time-out</body></html>")
                                              << false << QStringLiteral("lost_answer.outcome_unknown");
    }
    void aServerFaultIsToldByItsWords() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, orderReadable);
        QFETCH(QString, notice);
        if (notice.startsWith(QLatin1String("lost_answer.")))
            notice = m_fixture->tr->text(notice);
        m_fixture->server.on("PUT", kUpdatePath, FakeResponse::json(status, answer));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/waiting/by-id/"),
                                orderReadable ? FakeResponse::json(200, QByteArray(R"({"success":true,"object":)"
                                                                                   R"({"id":"w-1","statusId":"s-1"}})"))
                                              : FakeResponse::drop());
        m_state->comment().setText(QStringLiteral("Izoh"));
        change(targetStatus({}));
        QCOMPARE(puts().size(), 1);
        QCOMPARE(noticeText(), notice);
        QCOMPARE(m_state->shownStatus(), QStringLiteral("Yangi"));
        QCOMPARE(m_state->comment().text(), QStringLiteral("Izoh"));
    }

    void theSaleIsHandedOverWithTheLinesThatWereSent() {
        int answered = 0;
        m_fixture->server.on("PUT", kUpdatePath, [&answered](const RecordedRequest&) {
            return ++answered == 1
                       ? FakeResponse::json(200, QByteArray(R"({"success": false, "code": "NOT_ENOUGH_PRODUCT"})"))
                       : acceptedAnswer(R"({"tradeId": 123})");
        });
        DialogRecorder recorder;
        recorder.edit = [](QDialog& dialog) {
            auto* quantity = dialog.findChild<QLineEdit*>(QStringLiteral("workflow-product-p-1-tp-1-Non"));
            quantity->selectAll();
            QTest::keyClicks(quantity, QStringLiteral("1"));
        };
        change(targetStatus({QStringLiteral("CREATE_TRADE")}));
        QCOMPARE(puts().size(), 2);
        QCOMPARE(m_counterDialogs.opened, (QList<std::pair<QString, bool>>{{QStringLiteral("123"), true}}));
        const QList<ProductTraderDto>& cart = m_cart->state().selectedProducts;
        QCOMPARE(cart.size(), 2);
        QCOMPARE(cart.at(0).productId, QStringLiteral("p-1"));
        QCOMPARE(cart.at(0).tradedQuantity, 1.0);
        QCOMPARE(cart.at(0).totalSalePrice, 4000.0);
        QVERIFY(cart.at(0).subMeasurement);
        QCOMPARE(cart.at(1).productId, QStringLiteral("p-2"));
        QCOMPARE(cart.at(1).tradedQuantity, 1.0);
        QVERIFY(!m_state->isUpdating());
    }

    void theTradeIdComesFromTheAnswerOrTheOrder_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("saleId");
        QTest::newRow("object with a trade id") << QByteArray(R"({"tradeId": "t-9"})") << QStringLiteral("t-9");
        QTest::newRow("object as text") << QByteArray(R"("t-7")") << QStringLiteral("t-7");
        QTest::newRow("none: no hand-over") << QByteArray(R"({"tradeId": null})") << QString();
    }
    void theTradeIdComesFromTheAnswerOrTheOrder() {
        QFETCH(QByteArray, object);
        QFETCH(QString, saleId);
        m_fixture->server.on("PUT", kUpdatePath, acceptedAnswer(object));
        change(targetStatus({QStringLiteral("CREATE_TRADE")}));
        if (saleId.isEmpty()) {
            QCOMPARE(m_counterDialogs.opened.size(), 0);
            QCOMPARE(noticeText(), QStringLiteral("Savdo raqami topilmadi, to'lov oynasi ochilmaydi!"));
            QVERIFY(m_cart->state().selectedProducts.isEmpty());
        } else {
            QCOMPARE(m_counterDialogs.opened, (QList<std::pair<QString, bool>>{{saleId, true}}));
        }
    }

    // The payments dialog closes before its payment is stored; the card tells how it ended, and
    // its change lasts until then.
    void theHandOverTellsWhetherItsPaymentWasStored_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("lost");  // a proxy's 504 answers, and the sale cannot be read after
        QTest::addColumn<QString>("notice");
        QTest::newRow("stored") << QByteArray(R"({"success": true, "object": true})") << false
                                << QStringLiteral("To‘lov savdoga qo‘shildi");
        QTest::newRow("refused") << QByteArray(R"({"success": false, "message": "Ortiqcha"})") << false
                                 << QStringLiteral("❌ Xatolik: To'lovni saqlab bo'lmadi");
        QTest::newRow("not known") << QByteArray(R"({"success": true, "object": true})") << true
                                   << QStringLiteral("lost_answer.outcome_unknown");
    }
    void theHandOverTellsWhetherItsPaymentWasStored() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, lost);
        QFETCH(QString, notice);
        if (notice.startsWith(QLatin1String("lost_answer.")))
            notice = m_fixture->tr->text(notice);
        BranchModel branch;
        branch.id = QStringLiteral("b-1");
        branch.name = QStringLiteral("Markaz");
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {branch});
        m_fixture->server.on("GET", QStringLiteral("/api/currency/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"success": true, "object": {"course": 12650}})")));
        // The point of sale reads pay method ids as texts.
        m_fixture->server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"object": [{"id": "pm-1", "type": "Naqd"}]})")));
        m_cart->add(counter::DataLoaded{});
        QTRY_VERIFY_WITH_TIMEOUT(!m_cart->state().payMethods.isEmpty(), 10000);
        m_fixture->server.on("PUT", kUpdatePath, acceptedAnswer(R"({"tradeId": "t-9"})"));
        bool paid = false;
        m_fixture->server.on("POST", QStringLiteral("/api/trade/t-9/payment"), [&](const RecordedRequest& request) {
            paid = true;
            const FakeResponse answered = FakeResponse::json(200, answer);
            return lost ? misbehave(Misbehaviour::GatewayTimeoutPage, request, answered) : answered;
        });
        // The sale's payments are read before one is added.
        m_fixture->server.on("GET", QStringLiteral("/api/trade/t-9"), [&](const RecordedRequest&) {
            if (lost && paid)
                return FakeResponse::drop();
            return FakeResponse::json(200, QByteArray(R"({"success": true, "object": {"trade": {}}})"));
        });
        m_counterDialogs.payMethodId = m_cart->state().payMethods.first().id;
        change(targetStatus({QStringLiteral("CREATE_TRADE")}));
        // The change ends once the payment is stored: the page may make its cards anew then.
        QCOMPARE(noticeText(), notice);
        const QList<RecordedRequest> all = m_fixture->server.requests();
        QCOMPARE(std::count_if(all.begin(), all.end(),
                               [](const RecordedRequest& request) {
                                   return request.method == "POST" && request.path == u"/api/trade/t-9/payment";
                               }),
                 1);
    }

    void aRefusedPositionSendsNone() {
        m_position.permission = PositionProvider::Permission::denied;
        m_position.answer = PositionProvider::Permission::deniedForever;
        change(targetStatus({QStringLiteral("UPDATE_CAR_KM")}));
        QCOMPARE(m_position.requests, 1);
        QCOMPARE(m_position.reads, 0);
        QCOMPARE(puts().size(), 1);
        QCOMPARE(puts().first().body, updateBody("", "\"car-1\"", kNoPosition, kLines, kNoPayment));
    }

    // The comment being typed for a change is kept when the server ends the session and comes
    // back to the card of the same order after the same user signs in; another user's card
    // and another order's stay empty.
    void theTypedCommentOutlivesTheSession() {
        PersistentStorage preferences = m_fixture->preferences();
        SessionDrafts drafts(preferences, *m_fixture->userStorage);
        const auto card = [&](const QString& orderId) {
            Waiting order = statusChangeOrder();
            order.id = orderId;
            WaitingCardServices services{*m_service,   *m_fixture->client, *m_fixture->tr, *m_formats,
                                         m_position,   m_cart.get(),       &m_counterDialogs, &drafts};
            return new WaitingCardState(order, services, m_window.get());
        };
        WaitingCardState* typing = card(QStringLiteral("o-1"));
        typing->comment().setText(QStringLiteral("Eshik oldida qoldiring"));
        runTask(drafts.keepOpenWork());
        delete typing;

        runTask(m_fixture->userStorage->setUserId(QStringLiteral("u-2")));
        runTask(drafts.restoreForSignedInUser());
        WaitingCardState* other = card(QStringLiteral("o-1"));
        QTest::qWait(50);
        QCOMPARE(other->comment().text(), QString());
        delete other;

        runTask(m_fixture->userStorage->setUserId(QStringLiteral("u-1")));
        QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList{waitingCommentDraftKey(QStringLiteral("o-1"))});
        WaitingCardState* anotherOrder = card(QStringLiteral("o-2"));
        WaitingCardState* back = card(QStringLiteral("o-1"));
        QTRY_COMPARE(back->comment().text(), QStringLiteral("Eshik oldida qoldiring"));
        QCOMPARE(anotherOrder->comment().text(), QString());
        // Given back once: a later card of the order starts empty.
        WaitingCardState* later = card(QStringLiteral("o-1"));
        QTest::qWait(50);
        QCOMPARE(later->comment().text(), QString());
    }

private:
    void change(StepStatusModel status) {
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running = untilDone(m_state->changeStatus(std::move(status)), done);
        QTRY_VERIFY_WITH_TIMEOUT(*done, 10000);
    }
    QList<RecordedRequest> puts() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT" && request.path == kUpdatePath)
                found.append(request);
        }
        return found;
    }
    QString noticeText() const {
        auto* text = m_window->window()->findChild<QLabel*>(QStringLiteral("noticeBarText"));
        return text ? text->text() : QString();
    }
    static QDialog* shownDialog() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<WaitingService> m_service;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<counter::TradeWindowBloc> m_cart;
    RecordingCounterDialogs m_counterDialogs;
    FixedPositionProvider m_position;
    std::unique_ptr<QWidget> m_window;
    WaitingCardState* m_state = nullptr;
};

KAVSAR_TEST_MAIN(TestWaitingStatusChange)
#include "test_waiting_status_change.moc"
