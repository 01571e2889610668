#include "features/orders/page/waiting_drop.h"

#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/orders/dialogs/workflow_amounts.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>
#include <QWidget>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcWaitingDrop, "kavsar.orders.board.drop")

const QString kMoveShortage = QString::fromLatin1(WaitingService::kNotEnoughProduct);

bool hasAny(const StepStatusModel& status, std::initializer_list<WorkflowActionType> actions) {
    for (WorkflowActionType action : actions) {
        if (status.hasAction(action))
            return true;
    }
    return false;
}

WaitingStatusChange changeOf(const OrderMoveDraft& draft, const std::optional<OrderMovePayment>& payment,
                             const std::optional<GeoPoint>& at) {
    WaitingStatusChange change;
    change.deliveryCarId = draft.deliveryCarId;
    change.description = draft.description.trimmed();
    if (at) {
        change.latitude = at->latitude;
        change.longitude = at->longitude;
    }
    if (payment) {
        change.paymentAmount = toolkit::numbers::roundMoney(payment->amount);
        change.paymentMethodId = payment->paymentMethodId;
    }
    change.updatedProducts = draft.lines;
    return change;
}

}  // namespace

WaitingDropHandler::WaitingDropHandler(WaitingService& service, OrderMoveDialogs& dialogs, PositionProvider& position,
                                       const Tr& tr, QWidget* context, Notice notice, std::function<void()> reload)
    : m_service(service),
      m_dialogs(dialogs),
      m_position(position),
      m_tr(tr),
      m_context(context),
      m_notice(std::move(notice)),
      m_reload(std::move(reload)) {}

void WaitingDropHandler::notice(const QString& text, const QColor& colour) const {
    if (m_context && m_notice)
        m_notice(text, colour);
}

QCoro::Task<bool> WaitingDropHandler::handle(Waiting order, StepStatusModel target) {
    const QString id = order.id;
    if (m_inProgress.contains(id))
        co_return false;
    m_inProgress.insert(id);
    // The handler goes with its page: once the page is gone nothing of it is touched.
    QPointer<QWidget> page = m_context;
    OrderMoveDraft draft;
    draft.description = m_keptDescriptions.take(id);
    QCoro::Task<bool> running = run(std::move(order), std::move(target), &draft);
    const bool moved = co_await running;
    if (page) {
        m_inProgress.remove(id);
        if (!moved && !draft.description.isEmpty())
            m_keptDescriptions.insert(id, draft.description);
    }
    co_return moved;
}

QCoro::Task<std::optional<GeoPoint>> WaitingDropHandler::position() {
    QPointer<QWidget> page = m_context;
    QCoro::Task<PositionProvider::Permission> checking = m_position.checkPermission();
    PositionProvider::Permission permission = co_await checking;
    if (!page)
        co_return std::nullopt;
    if (permission == PositionProvider::Permission::denied) {
        QCoro::Task<PositionProvider::Permission> asking = m_position.requestPermission();
        permission = co_await asking;
        if (!page)
            co_return std::nullopt;
    }
    if (permission != PositionProvider::Permission::granted)
        co_return std::nullopt;
    QCoro::Task<std::optional<GeoPoint>> reading = m_position.currentPosition();
    const std::optional<GeoPoint> at = co_await reading;
    co_return at;
}

QCoro::Task<bool> WaitingDropHandler::run(Waiting order, StepStatusModel target, OrderMoveDraft* kept) {
    if (order.allowedStatusIds && !order.allowedStatusIds->contains(target.id)) {
        notice(m_tr.text(QStringLiteral("orders_page.move_not_allowed")), kOrange);
        co_return false;
    }
    QPointer<QWidget> page = m_context;
    OrderMoveDraft& draft = *kept;
    draft.deliveryCarId = order.deliveryCarId;
    draft.lines = workflowProductLines(order);
    const bool pays = hasAny(target, {WorkflowActionType::ADD_PAYMENT, WorkflowActionType::SHOW_PAYMENT_DIALOG});
    QString failure;
    try {
        bool confirmed = true;
        if (hasAny(target, {WorkflowActionType::EDIT_PRODUCT_LIST, WorkflowActionType::EDIT_PRODUCT_QUANTITY})) {
            const std::optional<QString> error =
                workflowHasInsufficientProduct(draft.lines) ? std::optional<QString>(kMoveShortage) : std::nullopt;
            QCoro::Task<bool> editing = m_dialogs.editProducts(page, &draft, error);
            confirmed = co_await editing;
        } else if (hasAny(target, {WorkflowActionType::SHOW_DATE_PICKER, WorkflowActionType::CHANGE_DELIVERY_DATE,
                                   WorkflowActionType::SELECT_DELIVERY_CAR})) {
            QCoro::Task<bool> describing = m_dialogs.describeAndChooseCar(page, &draft);
            confirmed = co_await describing;
        } else if (hasAny(target, {WorkflowActionType::SHOW_COMMENT_DIALOG, WorkflowActionType::ADD_COMMENT})) {
            QCoro::Task<bool> reasoning = m_dialogs.giveReason(page, &draft);
            confirmed = co_await reasoning;
        }
        if (!page || !confirmed)
            co_return false;

        std::optional<OrderMovePayment> payment;
        if (pays) {
            if (workflowHasInsufficientProduct(draft.lines)) {
                QCoro::Task<bool> fixing = m_dialogs.editProducts(page, &draft, kMoveShortage);
                const bool fixed = co_await fixing;
                if (!page || !fixed || workflowHasInsufficientProduct(draft.lines))
                    co_return false;
            }
            QCoro::Task<std::optional<OrderMovePayment>> paying =
                m_dialogs.takePayment(page, workflowRemainingAfterProducts(draft.lines, order.advancePayment));
            payment = co_await paying;
            if (!page || !payment)
                co_return false;
        }

        std::optional<GeoPoint> at;
        if (target.hasAction(WorkflowActionType::UPDATE_CAR_KM)) {
            QCoro::Task<std::optional<GeoPoint>> locating = position();
            at = co_await locating;
            if (!page)
                co_return false;
        }

        std::optional<QString> shortage;
        try {
            QCoro::Task<std::optional<QString>> sending =
                m_service.changeWaitingStatus(order.id, target.id, changeOf(draft, payment, at));
            co_await sending;
        } catch (const std::exception& error) {
            if (!WaitingService::isNotEnoughProductError(error))
                throw;
            shortage = shownReason(std::current_exception(), m_tr);
        }
        if (!page)
            co_return !shortage;
        if (!shortage) {
            notice(m_tr.text(QStringLiteral("orders_page.moved")).replace(QStringLiteral("{status}"), target.name),
                   kGreen);
            m_reload();
            co_return true;
        }

        // The stock does not cover the order: the lines are fixed and the change sent once more.
        QCoro::Task<bool> fixing = m_dialogs.editProducts(page, &draft, shortage);
        const bool fixed = co_await fixing;
        if (!page || !fixed)
            co_return false;
        if (pays) {
            QCoro::Task<std::optional<OrderMovePayment>> paying =
                m_dialogs.takePayment(page, workflowRemainingAfterProducts(draft.lines, order.advancePayment));
            payment = co_await paying;
            if (!page || !payment)
                co_return false;
        }
        std::optional<QString> second;
        try {
            QCoro::Task<std::optional<QString>> resending =
                m_service.changeWaitingStatus(order.id, target.id, changeOf(draft, payment, at));
            co_await resending;
        } catch (const WaitingStatusUnknown&) {
            throw;
        } catch (const std::exception&) {
            second = shownReason(std::current_exception(), m_tr);
        }
        if (!page)
            co_return !second;
        if (second) {
            notice(m_tr.text(QStringLiteral("orders_page.fix_failed")).replace(QStringLiteral("{error}"), *second),
                   kRed);
            co_return false;
        }
        notice(m_tr.text(QStringLiteral("orders_page.fixed_and_moved")), kGreen);
        m_reload();
        co_return true;
    } catch (const WaitingStatusUnknown&) {
        // It may be stored: nothing is sent until the order can say, and the board is not
        // reloaded over what the user did.
        qCWarning(lcWaitingDrop).noquote() << "order" << order.id << "move not known";
        if (page)
            notice(m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)), kRed);
        co_return false;
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    qCWarning(lcWaitingDrop).noquote() << "order" << order.id << "not moved:" << failure;
    if (page)
        notice(m_tr.text(QStringLiteral("orders_page.move_failed")).replace(QStringLiteral("{error}"), failure), kRed);
    co_return false;
}

}  // namespace kavsar::orders
