#include "features/orders/detail/waiting_detail_dialog.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/product_list_widget.h"
#include "features/workflow/widgets/status_grid_widget.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/closing_button.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::orders {

namespace {

const QColor kRowIcon = QColor::fromRgba(0xFF6B7280);
constexpr int kLoadingHeight = 200;

QString detailKey(const char* name) {
    return QStringLiteral("order_detail.") + QString::fromLatin1(name);
}

}  // namespace

WaitingDetailDialog::WaitingDetailDialog(Waiting order, ApiClient& client, const Tr& tr,
                                         const AppNumberFormatter& money, QList<StepStatusModel> statuses,
                                         QWidget* parent, DeliveryCountdown::Clock now)
    : AppDialog(QString(), parent),
      m_order(std::move(order)),
      m_client(client),
      m_tr(tr),
      m_money(money),
      m_statuses(std::move(statuses)),
      m_now(now ? std::move(now) : DeliveryCountdown::Clock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("waitingDetailDialog"));
    setModal(true);
    setMaximumWidth(kMaxWidth);
    QWidget* loading = progressRing(m_stack, QStringLiteral("waitingDetailLoading"));
    loading->setFixedHeight(kLoadingHeight);
    m_stack->addWidget(loading);
    content()->addWidget(m_stack, 1);
    followLanguage(*this, m_tr, [this] { applyTexts(); });
    loadPermissions();
}

QList<StepStatusModel> WaitingDetailDialog::visibleStatuses(const QList<StepStatusModel>& statuses,
                                                            const QStringList& permissions) {
    static const char* const kRolesInTurn[] = {"RORAVUZU", "DELIVERY", "AGENT"};
    for (const char* role : kRolesInTurn) {
        const QString code = QString::fromLatin1(role);
        if (!permissions.contains(code))
            continue;
        QList<StepStatusModel> kept;
        std::copy_if(statuses.begin(), statuses.end(), std::back_inserter(kept),
                     [&code](const StepStatusModel& status) { return status.viewPermission == code; });
        return kept;
    }
    return statuses;
}

QCoro::Task<void> WaitingDetailDialog::loadPermissions() {
    QPointer<WaitingDetailDialog> self(this);
    QCoro::Task<QStringList> reading = m_client.userStorage().fetchPermissions();
    const QStringList permissions = co_await reading;
    if (!self)
        co_return;
    buildContent(permissions);
    m_loaded = true;
}

void WaitingDetailDialog::buildContent(const QStringList& permissions) {
    auto* scroll = framelessScroll(m_stack, QStringLiteral("waitingDetailScroll"));
    m_scroll = scroll;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = flushColumn(body, 8);

    const Waiting& order = m_order;
    using Text = std::function<QString()>;
    const auto text = [this](const char* name) -> Text { return [this, name] { return m_tr.text(detailKey(name)); }; };
    const auto fixed = [](QString value) -> Text { return [value = std::move(value)] { return value; }; };
    const auto row = [&](const char* name, const char* icon, const char* label, std::function<QString()> value) {
        column->addWidget(buildInfoRow(body, QStringLiteral("detail_") + QString::fromLatin1(name),
                                       QString::fromLatin1(icon), text(label), std::move(value)));
    };

    row("customer", "person", "customer", fixed(order.customerName));
    // An order without a delivery time has none to show or count down to: the start of the
    // epoch would read as a real date long gone.
    const bool hasDeliveryTime = order.deliveryDate > 0;
    row("deliveryDate", "event", "delivery_date",
        hasDeliveryTime
            ? fixed(QDateTime::fromMSecsSinceEpoch(order.deliveryDate).toString(QStringLiteral("dd.MM.yyyy HH:mm")))
            : text("not_given"));
    if (hasDeliveryTime)
        column->addWidget(new DeliveryCountdown(order.deliveryDate, m_tr, m_now, body));
    row("status", "flag", "status", fixed(order.status));
    row("totalSum", "payments", "sum", fixed(groupedSumText(m_tr, m_money, order.totalSum)));
    row("delivery", "local_shipping", "delivery", [this] { return m_order.deliveryLabel(m_tr); });
    const QString address = order.deliveryAddress.value_or(QString()).trimmed();
    if (!address.isEmpty())
        row("address", "location_on", "address", fixed(address));
    row("advance", "savings", "advance", fixed(groupedSumText(m_tr, m_money, order.advancePayment)));
    row("remaining", "hourglass_bottom", "remaining",
        fixed(groupedSumText(m_tr, m_money,
                             std::max(0.0, toolkit::numbers::roundMoney(order.totalSum - order.advancePayment)))));

    if (order.isNasiya()) {
        column->addWidget(buildHeading(body, detailKey("nasiya_heading")));
        const QString months = QString::number(order.nasiyaTermMonths);
        row("nasiyaTerm", "calendar_month", "term",
            [this, months] { return months + u' ' + m_tr.text(detailKey("months")); });
        row("nasiyaDownPayment", "payments", "down_payment",
            fixed(wholeNumberText(order.nasiyaDownPaymentPercent) + QStringLiteral("% • ") +
                  groupedSumText(m_tr, m_money, order.nasiyaDownPaymentAmount)));
        row("nasiyaRemaining", "account_balance_wallet", "planned_debt",
            fixed(groupedSumText(m_tr, m_money, order.nasiyaRemainingAmount)));
        row("nasiyaFirstPayment", "event", "first_payment",
            order.nasiyaFirstPaymentDate ? fixed(*order.nasiyaFirstPaymentDate) : text("not_chosen"));
        if (!order.nasiyaPaymentSchedule.isEmpty()) {
            column->addWidget(buildHeading(body, detailKey("schedule")));
            for (const NasiyaScheduleItem& item : order.nasiyaPaymentSchedule) {
                const QString number = QString::number(item.installmentNumber) + u'.';
                const QString sum = groupedSumText(m_tr, m_money, item.amount);
                std::function<QString()> due = text("no_date");
                if (item.dueDate)
                    due = fixed(item.dueDate->toString(QStringLiteral("dd.MM.yyyy")));
                column->addWidget(buildInfoRow(body, QStringLiteral("detail_schedule"), QStringLiteral("event"),
                                               fixed(number),
                                               [due, sum] { return due() + QStringLiteral(" — ") + sum; }));
            }
        }
    }

    column->addWidget(buildHeading(body, detailKey("products")));
    column->addWidget(new ProductListWidget(order.waitingProductList, false, m_tr, m_money, body));
    column->addWidget(buildHeading(body, detailKey("change_status")));
    // Only shown here: the status is changed on the order's card, which knows the way a move
    // goes and asks for what the target status needs.
    column->addWidget(new workflow::StatusGridWidget(
        m_tr, visibleStatuses(m_statuses, permissions), order.status, [](const StepStatusModel&) {}, body));
    column->addStretch(1);
    scroll->setWidget(body);

    auto* page = new QWidget(m_stack);
    auto* pageColumn = flushColumn(page);
    pageColumn->addWidget(scroll, 1);
    addClosingButton(*this, *pageColumn, m_tr, {QStringLiteral("waitingDetailClose"), detailKey("close")});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    applyTexts();
    if (isVisible())
        DialogFrame::growToContent(*this);
}

QSize WaitingDetailDialog::sizeHint() const {
    const QSize natural = AppDialog::sizeHint();
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* body = m_scroll ? m_scroll->widget() : nullptr;
    if (!window || !body)
        return natural;
    const int width = std::min(kMaxWidth, window->width() - 48);
    const int inner = width - (natural.width() - m_scroll->sizeHint().width());
    const int bodyHeight = body->hasHeightForWidth() ? body->heightForWidth(inner) : body->sizeHint().height();
    const int height = natural.height() - m_scroll->sizeHint().height() + bodyHeight;
    return {width, std::min(height, static_cast<int>(window->height() * 0.9))};
}

QWidget* WaitingDetailDialog::buildInfoRow(QWidget* parent, const QString& objectName, const QString& icon,
                                           std::function<QString()> label, std::function<QString()> value) {
    auto* line = new QWidget(parent);
    auto* row = flushRow(line, 8);
    auto* glyph = new QLabel(line);
    AppStyle::setIcon(*glyph, icon, kRowIcon, 18);
    row->addWidget(glyph, 0, Qt::AlignTop);
    QLabel* shown = plainLabel(QString(), line, objectName, LabelWrap::Words);
    row->addWidget(shown, 1);
    m_texts.push_back(
        [shown, label = std::move(label), value = std::move(value)] { shown->setText(label() + u' ' + value()); });
    return line;
}

QWidget* WaitingDetailDialog::buildHeading(QWidget* parent, const QString& textKey) {
    QLabel* heading = plainLabel(QString(), parent, QStringLiteral("waitingDetailHeading"));
    m_texts.push_back([this, heading, textKey] { heading->setText(m_tr.text(textKey)); });
    return heading;
}

void WaitingDetailDialog::applyTexts() {
    setTitle(m_tr.text(detailKey("title")));
    for (const std::function<void()>& apply : m_texts)
        apply();
}

}  // namespace kavsar::orders
