#include "features/orders/card/waiting_card_state.h"

#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/widgets/counter_dialogs.h"
#include "features/orders/dialogs/workflow_payment_dialog.h"
#include "core/orders/waiting_service.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/bloc/bloc.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QWidget>

#include <QCoroTimer>

#include <boost/json.hpp>

#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcWaitingCard, "kavsar.distrebution.waiting_card")

namespace kavsar::orders {

namespace {

using namespace std::chrono_literals;

const QString kCardShortage = QString::fromLatin1(WaitingService::kNotEnoughProduct);
constexpr auto kStoringStep = 50ms;

QString cardKey(const char* name) {
    return QStringLiteral("waiting_card.") + QString::fromLatin1(name);
}

bool hasAny(const QList<WorkflowActionType>& actions, std::initializer_list<WorkflowActionType> wanted) {
    for (WorkflowActionType action : wanted) {
        if (actions.contains(action))
            return true;
    }
    return false;
}

// Whether the payments dialog of a hand-over sent its payments.
struct PaymentOutcome {
    bool sent = false;
};

QString lineKey(const QString& productId, const QString& productTypePriceId, const QString& productName) {
    return productId + u'-' + productTypePriceId + u'-' + productName;
}

// A change whose outcome is not known is told in plain words: it may be stored, so the card
// keeps what was typed and the next press asks the order first.
QString changeFailureText(const Tr& tr, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const WaitingStatusUnknown&) {
        return tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    } catch (...) {
    }
    return tr.text(cardKey("error")) + shownReason(failure, tr);
}

}  // namespace

WorkflowActionGroups WorkflowActionGroups::of(const QList<WorkflowActionType>& actions) {
    using A = WorkflowActionType;
    WorkflowActionGroups groups;
    groups.product = hasAny(actions, {A::EDIT_PRODUCT_LIST, A::EDIT_PRODUCT_QUANTITY});
    groups.delivery = hasAny(actions, {A::SHOW_DATE_PICKER, A::CHANGE_DELIVERY_DATE, A::SELECT_DELIVERY_CAR});
    groups.comment = hasAny(actions, {A::SHOW_COMMENT_DIALOG, A::ADD_COMMENT});
    groups.payment = hasAny(actions, {A::SHOW_PAYMENT_DIALOG, A::ADD_PAYMENT});
    groups.mileage = hasAny(actions, {A::UPDATE_CAR_KM});
    groups.sale = hasAny(actions, {A::CREATE_TRADE});
    return groups;
}

WaitingModel handOverWaiting(const Waiting& order, const WorkflowProductLines& sentLines) {
    WaitingModel waiting;
    waiting.id = order.id;
    waiting.customerId = order.customerId.value_or(QString());
    waiting.totalSum = qint64(std::trunc(order.totalSum));
    waiting.advancePayment = order.advancePayment;
    waiting.quantity = 0;
    waiting.description = order.description;
    for (const WaitingProductUpdate& sent : sentLines) {
        WaitingProductGetDtoList line;
        line.productId = sent.productId;
        line.productTypePriceId = sent.productTypePriceId;
        line.productName = sent.productName;
        // What the sent line does not carry comes from the order's own line.
        for (const WaitingProductDtoList& own : order.waitingProductList) {
            if (lineKey(own.productId.value_or(QString()), own.productTypePriceId.value_or(QString()),
                        own.productName) == productKey(sent)) {
                line.subMeasurement = own.subMeasurement;
                break;
            }
        }
        line.salePrice = sent.salePrice;
        line.quantity = sent.quantity;
        line.totalPrice = sent.totalPrice;
        waiting.waitingProductGetDtoList.append(line);
    }
    return waiting;
}

QString waitingCommentDraftKey(const QString& orderId) {
    // Hex keeps any id a single key of the store, whatever characters it holds.
    return QStringLiteral("waiting_comment_draft_") + QString::fromLatin1(orderId.toUtf8().toHex());
}

WaitingCardState::WaitingCardState(Waiting order, WaitingCardServices services, QWidget* card)
    : QObject(card),
      m_order(std::move(order)),
      m_services(services),
      m_card(card),
      m_shownStatus(m_order.status),
      m_comment(new WorkflowComment(this)) {
    if (m_services.sessionDrafts)
        keepComment(*m_services.sessionDrafts);
}

void WaitingCardState::keepComment(SessionDrafts& drafts) {
    const QString key = waitingCommentDraftKey(m_order.id);
    drafts.watch(this, key, [comment = QPointer<WorkflowComment>(m_comment)]() -> std::optional<QString> {
        if (!comment || comment->text().isEmpty())
            return std::nullopt;
        return comment->text();
    });
    // A comment kept when the session ended is this order's again; one typed meanwhile stays.
    [](QPointer<WaitingCardState> self, SessionDrafts& drafts, QString key) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> taking = drafts.takeDraft(key);
        const std::optional<QString> kept = co_await taking;
        if (self && kept && self->m_comment->text().isEmpty())
            self->m_comment->setText(*kept);
    }(this, drafts, key);
}

QCoro::Task<void> WaitingCardState::changeStatus(StepStatusModel target) {
    if (m_changing)
        co_return;
    setChanging(true);
    QPointer<WaitingCardState> self(this);
    bool completed = false;
    try {
        QCoro::Task<bool> running = runChange(std::move(target));
        completed = co_await running;
    } catch (const std::exception& failure) {
        qCWarning(lcWaitingCard).noquote() << "status change ended:" << failure.what();
    }
    if (!self)
        co_return;
    setUpdating(false);
    // A change that ended early keeps the typed comment for the next attempt.
    if (completed)
        m_comment->clear();
    setChanging(false);
}

QCoro::Task<bool> WaitingCardState::runChange(StepStatusModel target) {
    QPointer<WaitingCardState> self(this);
    const WorkflowActionGroups groups = WorkflowActionGroups::of(target.actions);
    std::optional<QString> carId = m_order.deliveryCarId;
    WorkflowProductLines lines = workflowProductLines(m_order);
    ApiClient& client = m_services.client;
    Tr& tr = m_services.tr;
    bool confirmed = false;
    const auto takeCar = [&confirmed, &carId](std::optional<QString> car) {
        confirmed = true;
        carId = std::move(car);
    };

    if (groups.product) {
        QCoro::Task<void> dialog = showEditProductDialog(
            client, tr, m_services.formats.formatter(), m_card, *m_comment, lines,
            workflowHasInsufficientProduct(lines) ? std::optional(kCardShortage) : std::nullopt, carId, takeCar);
        co_await dialog;
    } else if (groups.delivery) {
        QCoro::Task<void> dialog = showDescriptionAndCarDialog(client, tr, m_card, *m_comment, carId, takeCar);
        co_await dialog;
    } else if (groups.comment) {
        QCoro::Task<void> dialog = showReasonDialog(
            m_card, tr, [&confirmed] { confirmed = true; }, *m_comment);
        co_await dialog;
    } else {
        confirmed = true;
    }
    if (!self || !confirmed)
        co_return false;

    std::optional<WorkflowPaymentInput> payment;
    if (groups.payment) {
        if (workflowHasInsufficientProduct(lines)) {
            confirmed = false;
            QCoro::Task<void> dialog =
                showEditProductDialog(client, tr, m_services.formats.formatter(), m_card, *m_comment, lines, kCardShortage, carId, takeCar);
            co_await dialog;
            if (!self || !confirmed || workflowHasInsufficientProduct(lines))
                co_return false;
        }
        QCoro::Task<std::optional<WorkflowPaymentInput>> asking = showWorkflowPaymentDialog(
            m_card, client, tr, m_services.formats.formatter(), workflowRemainingAfterProducts(lines, m_order.advancePayment));
        payment = co_await asking;
        if (!self || !payment)
            co_return false;
    }

    std::optional<GeoPoint> position;
    if (groups.mileage) {
        setUpdating(true);
        QCoro::Task<bool> asking = checkAndRequestLocationPermission();
        const bool permitted = co_await asking;
        if (!self)
            co_return false;
        if (permitted) {
            try {
                QCoro::Task<std::optional<GeoPoint>> reading = m_services.position.currentPosition();
                position = co_await reading;
                if (!position)
                    qCWarning(lcWaitingCard).noquote() << QStringLiteral("Lokatsiya olishda xatolik: ") + "no position";
            } catch (const std::exception& failure) {
                qCWarning(lcWaitingCard).noquote()
                    << QStringLiteral("Lokatsiya olishda xatolik: ") + QString::fromUtf8(failure.what());
            }
            if (!self)
                co_return false;
        } else {
            notice(tr.text(cardKey("location_denied")), NoticeBar::kOrange);
        }
        setUpdating(false);
    }

    setUpdating(true);
    std::optional<QString> tradeId;
    std::optional<QString> stockRefusal;
    try {
        QCoro::Task<std::optional<QString>> sending = updateStatus(target, carId, position, payment, lines);
        tradeId = co_await sending;
    } catch (const std::exception& failure) {
        if (!self)
            co_return false;
        if (!WaitingService::isNotEnoughProductError(failure)) {
            setUpdating(false);
            notice(changeFailureText(tr, std::current_exception()), NoticeBar::kRed);
            co_return false;
        }
        stockRefusal = shownReason(std::current_exception(), tr);
    }
    if (!self)
        co_return false;

    if (stockRefusal) {
        setUpdating(false);
        confirmed = false;
        QCoro::Task<void> dialog =
            showEditProductDialog(client, tr, m_services.formats.formatter(), m_card, *m_comment, lines, stockRefusal, carId, takeCar);
        co_await dialog;
        if (!self || !confirmed)
            co_return false;
        payment.reset();
        if (groups.payment) {
            QCoro::Task<std::optional<WorkflowPaymentInput>> asking = showWorkflowPaymentDialog(
                m_card, client, tr, m_services.formats.formatter(), workflowRemainingAfterProducts(lines, m_order.advancePayment));
            payment = co_await asking;
            if (!self || !payment)
                co_return false;
        }
        setUpdating(true);
        try {
            QCoro::Task<std::optional<QString>> sending = updateStatus(target, carId, position, payment, lines);
            tradeId = co_await sending;
        } catch (const std::exception&) {
            if (!self)
                co_return false;
            setUpdating(false);
            notice(changeFailureText(tr, std::current_exception()), NoticeBar::kRed);
            co_return false;
        }
        if (!self)
            co_return false;
    }

    if (groups.sale) {
        QCoro::Task<void> handing = handOver(tradeId, lines);
        co_await handing;
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> WaitingCardState::updateStatus(const StepStatusModel& target,
                                                                   std::optional<QString> carId,
                                                                   std::optional<GeoPoint> position,
                                                                   std::optional<WorkflowPaymentInput> payment,
                                                                   WorkflowProductLines lines) {
    QPointer<WaitingCardState> self(this);
    WaitingStatusChange change;
    change.deliveryCarId = std::move(carId);
    change.description = description();
    if (position) {
        change.latitude = position->latitude;
        change.longitude = position->longitude;
    }
    if (payment) {
        change.paymentAmount = payment->amount;
        change.paymentMethodId = payment->payMethodId;
    }
    change.updatedProducts = std::move(lines);
    const QString statusId = target.id;
    const QString statusName = target.name;
    QCoro::Task<std::optional<QString>> sending =
        m_services.orders.changeWaitingStatus(m_order.id, statusId, std::move(change));
    std::optional<QString> tradeId = co_await sending;
    if (self) {
        m_shownStatus = statusName;
        Q_EMIT shownStatusChanged(m_shownStatus);
        notice(m_services.tr.text(cardKey("status_updated")), NoticeBar::kGreen);
    }
    co_return tradeId;
}

QCoro::Task<bool> WaitingCardState::checkAndRequestLocationPermission() {
    using Permission = PositionProvider::Permission;
    PositionProvider& position = m_services.position;
    QCoro::Task<Permission> checking = position.checkPermission();
    const Permission current = co_await checking;
    if (current == Permission::deniedForever)
        co_return false;
    if (current != Permission::denied)
        co_return true;
    QCoro::Task<Permission> requesting = position.requestPermission();
    const Permission answer = co_await requesting;
    co_return answer != Permission::denied&& answer != Permission::deniedForever;
}

QCoro::Task<void> WaitingCardState::handOver(std::optional<QString> tradeId, WorkflowProductLines sentLines) {
    QPointer<WaitingCardState> self(this);
    const QString saleId = tradeId.value_or(m_order.tradeId.value_or(QString()));
    if (saleId.isEmpty()) {
        notice(m_services.tr.text(cardKey("no_trade_id")), NoticeBar::kRed);
        co_return;
    }
    counter::TradeWindowBloc* cart = m_services.tradeWindow;
    if (!cart || !m_services.counterDialogs)
        co_return;
    cart->add(counter::ClearTrade{});
    cart->add(counter::ResetWaiting{handOverWaiting(m_order, sentLines)});
    setUpdating(false);
    // The dialog closes before the payments it sent are stored, and the orders page shows no
    // cart of its own: the card tells how the storing ended, whenever it ends.
    auto outcome = std::make_shared<PaymentOutcome>();
    auto watching = std::make_shared<QMetaObject::Connection>();
    *watching = connect(cart, &toolkit::bloc::BlocBase::stateChanged, this, [this, cart, outcome, watching] {
        const counter::TradeStatus status = cart->state().status;
        if (status == counter::TradeStatus::loading) {
            outcome->sent = true;
            return;
        }
        if (!outcome->sent ||
            (status != counter::TradeStatus::submitSuccess && status != counter::TradeStatus::submitFailure))
            return;
        disconnect(*watching);
        const QString error = cart->state().errorText;
        if (status == counter::TradeStatus::submitSuccess)
            notice(m_services.tr.text(cardKey("payment_added")), NoticeBar::kGreen);
        else if (isLostAnswerKey(error))
            // A payment that may be stored is told in plain words, not as a failure.
            notice(m_services.tr.text(error), NoticeBar::kRed);
        else
            notice(m_services.tr.text(cardKey("error")) + error, NoticeBar::kRed);
    });
    QCoro::Task<void> paying = m_services.counterDialogs->showManyPaymentsDialog(m_card, *cart, saleId, true);
    co_await paying;
    if (!self)
        co_return;
    // Nothing was sent: the dialog was left.
    if (!outcome->sent)
        disconnect(*watching);
    setUpdating(true);
    // The change is over once what the dialog sent is stored: until then the page keeps this
    // card, which tells how the storing ended.
    const QPointer<counter::TradeWindowBloc> storing(cart);
    while (self && storing && outcome->sent && storing->state().status == counter::TradeStatus::loading) {
        QCoro::Task<> step = QCoro::sleepFor(kStoringStep);
        co_await step;
    }
}

void WaitingCardState::setChanging(bool changing) {
    if (m_changing == changing)
        return;
    m_changing = changing;
    Q_EMIT changingChanged(changing);
}

void WaitingCardState::setUpdating(bool updating) {
    if (m_updating == updating)
        return;
    m_updating = updating;
    Q_EMIT updatingChanged(updating);
}

void WaitingCardState::notice(const QString& text, const QColor& color) const {
    if (!m_card || !m_card->isVisible())
        return;
    NoticeBar::show(m_card, {}, text, color, NoticeBar::Edge::Top, 3s);
}

std::optional<QString> WaitingCardState::description() const {
    const QString& text = m_comment->text();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

}  // namespace kavsar::orders
