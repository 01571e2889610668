#include "features/orders/card/waiting_card.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/orders/card/second_ticker.h"
#include "features/orders/detail/expandable_order_details.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/product_list_widget.h"
#include "features/orders/dialogs/workflow_dialog_ui.h"
#include "features/orders/waiting/order_title_with_status.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/models/status_color.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCard, "kavsar.distrebution.waiting_card")

constexpr int kCompactBelow = 620;
constexpr int kSideBySideFrom = 900;
// An accent colour of the card and the name the sheet knows its tints by.
struct Accent {
    QColor color;
    const char* tint;
};
const Accent kVioletAccent{QColor::fromRgba(0xFF7C3AED), "violet"};
const Accent kBlueAccent{kWorkflowBlue, "blue"};
const Accent kGreenAccent{QColor::fromRgba(0xFF059669), "green"};
const Accent kOrangeAccent{QColor::fromRgba(0xFFEA580C), "orange"};

QString key(const char* name) {
    return QStringLiteral("waiting_card.") + QString::fromLatin1(name);
}

QString tinted(const QColor& color, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

QString money(const Tr& tr, const AppNumberFormatter& format, double value) {
    return groupedSumText(tr, format, value);
}

QString nasiyaDate(const std::optional<QDateTime>& date, const Tr& tr) {
    if (!date)
        return tr.text(key("no_date"));
    return date->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString fullName(const QString& first, const QString& last) {
    return (first + u' ' + last).trimmed();
}

// The status selector in the status's colour on a faint ground of it.
QString statusSelectorSheet(const QColor& color) {
    return QStringLiteral(
               "QToolButton { color: %1; background: %2; border-radius: 12px; padding: 4px 10px; "
               "font-weight: 600; } QToolButton::menu-indicator { image: none; }")
        .arg(color.name(), tinted(color, 0.09));
}

// A rounded box with a lightly tinted background around `content`.
// `tint` names the colour the sheet tints the box with.
QFrame* panel(QWidget* content, const char* tint, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("cardPanel"));
    frame->setProperty("cardTint", QString::fromLatin1(tint));
    auto* column = paddedColumn(frame, 14);
    column->addWidget(content);
    return frame;
}

QWidget* summaryTile(const QString& icon, const Tr& tr, const char* titleKey, const QString& value,
                     const Accent& accent, const QString& name, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("cardTile"));
    auto* row = insetRow(tile, 10, 8);
    auto* iconTile = new QLabel(tile);
    iconTile->setObjectName(QStringLiteral("cardTileIcon"));
    iconTile->setProperty("cardTint", QString::fromLatin1(accent.tint));
    iconTile->setFixedSize(34, 34);
    iconTile->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*iconTile, icon, accent.color, 18);
    row->addWidget(iconTile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    QLabel* titleLabel = plainLabel({}, tile, QStringLiteral("cardTileTitle"));
    bindText(*titleLabel, tr, key(titleKey));
    QLabel* valueLabel = plainLabel(value, tile, name);
    valueLabel->setProperty("cardValue", QString::fromLatin1(accent.tint));
    texts->addWidget(titleLabel);
    texts->addWidget(valueLabel);
    row->addLayout(texts, 1);
    return tile;
}

}  // namespace

QList<StepStatusModel> offeredStatuses(const QList<StepStatusModel>& statuses, const Waiting& order,
                                       const QString& shownStatus, const WaitingCardRoles& roles) {
    QList<StepStatusModel> offered;
    QSet<QString> names;
    const bool everyRole = roles.roravuzu && roles.agent && roles.delivery;
    for (const StepStatusModel& status : statuses) {
        if (names.contains(status.name))
            continue;
        names.insert(status.name);
        if (order.allowedStatusIds && status.id != order.statusId.value_or(QString()) &&
            !order.allowedStatusIds->contains(status.id))
            continue;
        if (status.name == shownStatus) {
            offered.append(status);
            continue;
        }
        if (!order.hideIfActionsExists.isEmpty() &&
            std::any_of(status.actions.begin(), status.actions.end(),
                        [&order](WorkflowActionType action) { return order.hideIfActionsExists.contains(action); }))
            continue;
        const QString permission = status.viewPermission.value_or(QString());
        const bool seen =
            everyRole || permission.isEmpty() || (roles.roravuzu && permission == QLatin1String("RORAVUZU")) ||
            (roles.delivery && permission == QLatin1String("DELIVERY")) ||
            (roles.agent && (permission == QLatin1String("AGENT") || permission == QLatin1String("TRADER")));
        if (seen)
            offered.append(status);
    }
    return offered;
}

QString formatDuration(qint64 milliseconds, const Tr& tr) {
    if (milliseconds <= 0)
        return tr.text(QStringLiteral("muddat.tugagan"));
    const qint64 seconds = milliseconds / 1000;
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds / 3600 % 24;
    QStringList parts;
    if (days > 0)
        parts.append(tr.text(key("days")).replace(QLatin1String("{n}"), QString::number(days)));
    if (hours > 0)
        parts.append(tr.text(key("hours")).replace(QLatin1String("{n}"), QString::number(hours)));
    const QString time = QStringLiteral("%1:%2")
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    parts.append(tr.text(key("minutes")).replace(QLatin1String("{time}"), time));
    return parts.join(QStringLiteral(", "));
}

WaitingCard::WaitingCard(Waiting order, WaitingCardServices services, workflow::WorkflowProvider& workflow,
                         SecondTicker& ticker, std::function<void()> openMap, QWidget* parent, Clock now)
    : QFrame(parent),
      m_order(order),
      m_workflow(workflow),
      m_tr(services.tr),
      m_formats(services.formats),
      m_client(services.client),
      m_openMap(std::move(openMap)),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_state(new WaitingCardState(std::move(order), services, this)) {
    setObjectName(QStringLiteral("waitingCard"));
    setMaximumWidth(1180);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    buildHeader();
    column->addLayout(m_headerRow);
    column->addWidget(buildSummaryGrid());
    if (m_order.latitude && m_order.longitude) {
        auto* row = new QHBoxLayout;
        auto* pin = new QLabel(this);
        AppStyle::setIcon(*pin, QStringLiteral("location_on"), kWorkflowBlue, 18);
        row->addWidget(pin);
        QLabel* text = plainLabel({}, this);
        bindText(*text, m_tr, key("location"));
        row->addWidget(text, 1);
        auto* link = new QPushButton(this);
        link->setObjectName(QStringLiteral("cardOpenMap"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        bindText(*link, m_tr, key("open_map"));
        connect(link, &QPushButton::clicked, this, [this] {
            if (m_openMap)
                m_openMap();
        });
        row->addWidget(link);
        column->addLayout(row);
    }
    m_expand = new QPushButton(this);
    m_expand->setObjectName(QStringLiteral("cardExpand"));
    connect(m_expand, &QPushButton::clicked, this, &WaitingCard::toggleExpanded);
    column->addWidget(m_expand);
    m_details = buildDetails();
    m_details->setMaximumHeight(0);
    m_details->hide();
    column->addWidget(m_details);

    m_busy = new QWidget(this);
    m_busy->setObjectName(QStringLiteral("cardBusy"));
    m_busy->setAttribute(Qt::WA_StyledBackground);
    auto* busyColumn = new QVBoxLayout(m_busy);
    auto* box = new QFrame(m_busy);
    box->setObjectName(QStringLiteral("cardBusyBox"));
    auto* boxRow = new QHBoxLayout(box);
    QProgressBar* spinner = busyBar(box);
    spinner->setFixedSize(24, 8);
    boxRow->addWidget(spinner);
    QLabel* loading = plainLabel({}, box);
    bindText(*loading, m_tr, key("loading"));
    boxRow->addWidget(loading);
    busyColumn->addWidget(box, 0, Qt::AlignCenter);
    m_busy->hide();

    followLanguage(*this, m_tr, [this] {
        m_expand->setText(m_tr.text(key(m_expanded ? "close_details" : "details")));
        showDeadline();
    });
    connect(&m_workflow, &workflow::WorkflowProvider::changed, this, &WaitingCard::rebuildStatusSelector);
    connect(m_state, &WaitingCardState::shownStatusChanged, this, &WaitingCard::rebuildStatusSelector);
    connect(m_state, &WaitingCardState::shownStatusChanged, this, &WaitingCard::refreshDetails);
    connect(&m_tr, &Tr::languageChanged, this, &WaitingCard::refreshDetails);
    connect(&m_formats, &NumberFormatStore::changed, this, &WaitingCard::refreshDetails);
    connect(m_state, &WaitingCardState::changingChanged, this, &WaitingCard::rebuildStatusSelector);
    connect(m_state, &WaitingCardState::updatingChanged, this, &WaitingCard::showBusy);
    rebuildStatusSelector();

    // The time left is counted at once and then on every tick of the page's ticker, so a card
    // never shows a running order as late until its first tick.
    m_remaining = std::max<qint64>(0, m_order.deliveryDate - m_now());
    showDeadline();
    if (m_remaining > 0) {
        m_countingDown = true;
        connect(&ticker, &SecondTicker::ticked, this, &WaitingCard::tick);
    }
    QCoro::Task<void> roles = loadPermissions();
}

QCoro::Task<void> WaitingCard::loadPermissions() {
    QPointer<WaitingCard> self(this);
    QStringList codes;
    try {
        QCoro::Task<QStringList> reading = m_client.userStorage().fetchPermissions();
        codes = co_await reading;
    } catch (const std::exception& failure) {
        qCWarning(lcCard) << "permissions not read:" << failure.what();
    }
    if (!self)
        co_return;
    m_roles = {codes.contains(QLatin1String("RORAVUZU")), codes.contains(QLatin1String("AGENT")),
               codes.contains(QLatin1String("DELIVERY"))};
    rebuildStatusSelector();
}

void WaitingCard::tick() {
    if (!m_countingDown)
        return;
    m_remaining = m_order.deliveryDate - m_now();
    if (m_remaining <= 0) {
        m_remaining = 0;
        m_countingDown = false;
    }
    if (isVisible())
        showDeadline();
}

void WaitingCard::buildHeader() {
    m_headerRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_headerRow->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setObjectName(QStringLiteral("cardIcon"));
    AppStyle::setIcon(*icon, QStringLiteral("receipt_long"), Qt::white, 22);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel* number = plainLabel({}, this, QStringLiteral("cardNumber"));
    QLabel* customer = plainLabel({}, this, QStringLiteral("cardCustomer"));
    followLanguage(*number, m_tr, [this, number, customer] {
        number->setText(m_tr.text(key("order_number")).replace(QLatin1String("{id}"), shortOrderId(m_order.id)));
        customer->setText(m_order.customerName.isEmpty() ? m_tr.text(key("no_customer")) : m_order.customerName);
    });
    titles->addWidget(number);
    titles->addWidget(customer);
    auto* first = new QHBoxLayout;
    first->addWidget(icon);
    first->addLayout(titles, 1);
    m_headerRow->addLayout(first, 1);
    m_deadline = plainLabel({}, this, QStringLiteral("cardDeadline"));
    m_status = new QToolButton(this);
    m_status->setObjectName(QStringLiteral("cardStatus"));
    m_status->setPopupMode(QToolButton::InstantPopup);
    m_status->setMenu(new QMenu(m_status));
    bindToolTip(*m_status, m_tr, key("change_status"));
    auto* pills = new QHBoxLayout;
    pills->addWidget(m_deadline);
    pills->addWidget(m_status);
    m_headerRow->addLayout(pills);
}

QWidget* WaitingCard::buildSummaryGrid() {
    auto* area = new QWidget(this);
    m_summary = new QGridLayout(area);
    m_summary->setContentsMargins(0, 0, 0, 0);
    m_summary->setSpacing(10);
    const double left = std::max(0.0, m_order.totalSum - m_order.advancePayment);
    m_tiles = QList<QWidget*>{
        summaryTile(QStringLiteral("event"), m_tr, "delivery_date",
                    QDateTime::fromMSecsSinceEpoch(m_order.deliveryDate)
                        .toLocalTime()
                        .toString(QStringLiteral("dd.MM.yyyy • HH:mm")),
                    kVioletAccent, QStringLiteral("cardDeliveryDate"), area),
        summaryTile(QStringLiteral("payments"), m_tr, "order_sum", money(m_tr, m_formats.formatter(), m_order.totalSum), kBlueAccent,
                    QStringLiteral("cardTotal"), area),
        summaryTile(QStringLiteral("local_shipping"), m_tr, "delivery", {}, kVioletAccent,
                    QStringLiteral("cardDelivery"), area),
        summaryTile(QStringLiteral("account_balance_wallet"), m_tr, "advance", money(m_tr, m_formats.formatter(), m_order.advancePayment),
                    kGreenAccent, QStringLiteral("cardAdvance"), area),
        summaryTile(QStringLiteral("hourglass_bottom"), m_tr, "remaining", money(m_tr, m_formats.formatter(), left),
                    left > 0 ? kOrangeAccent : kGreenAccent, QStringLiteral("cardRemaining"), area)};
    auto* delivery = area->findChild<QLabel*>(QStringLiteral("cardDelivery"));
    followLanguage(*delivery, m_tr, [this, delivery] { delivery->setText(m_order.deliveryLabel(m_tr)); });
    const auto writeSums = [this, area, left] {
        const AppNumberFormatter& format = m_formats.formatter();
        area->findChild<QLabel*>(QStringLiteral("cardTotal"))->setText(money(m_tr, format, m_order.totalSum));
        area->findChild<QLabel*>(QStringLiteral("cardAdvance"))->setText(money(m_tr, format, m_order.advancePayment));
        area->findChild<QLabel*>(QStringLiteral("cardRemaining"))->setText(money(m_tr, format, left));
    };
    followNumberFormat(*area, m_formats, writeSums);
    connect(&m_tr, &Tr::languageChanged, area, writeSums);
    return area;
}

// The details are facts of the moment (the shown status, the language's labels): a change of
// either draws them again, folded or unfolded as they were.
void WaitingCard::refreshDetails() {
    QWidget* fresh = buildDetails();
    auto* column = static_cast<QVBoxLayout*>(layout());
    fresh->setMaximumHeight(m_details->maximumHeight());
    fresh->setVisible(!m_details->isHidden());
    column->insertWidget(column->indexOf(m_details), fresh);
    retireWidget(m_details);
    m_details = fresh;
    applyLayout();
}

QWidget* WaitingCard::buildDetails() {
    auto* details = new QWidget(this);
    details->setObjectName(QStringLiteral("cardDetails"));
    auto* column = flushColumn(details);
    auto* divider = horizontalRule(details);
    divider->setObjectName(QStringLiteral("cardDivider"));
    column->addWidget(divider);
    m_detailsRow = new QBoxLayout(QBoxLayout::TopToBottom);
    m_detailsRow->setSpacing(12);

    auto* facts = new QWidget(details);
    auto* factsColumn = flushColumn(facts);
    QLabel* title = plainLabel({}, facts, QStringLiteral("cardSectionTitle"));
    bindText(*title, m_tr, key("section_title"));
    QLabel* subtitle = plainLabel({}, facts, QStringLiteral("cardSectionSubtitle"));
    bindText(*subtitle, m_tr, key("section_subtitle"));
    factsColumn->addWidget(title);
    factsColumn->addWidget(subtitle);
    ExpandableOrderDetails::Entries entries{
        {m_tr.text(key("status")), m_state->shownStatus()},
        {m_tr.text(key("customer")), m_order.customerName},
        {m_tr.text(key("seller")), fullName(m_order.userFirstName, m_order.userLastName)}};
    if (!m_order.driverFirstName.isEmpty())
        entries.append({m_tr.text(key("driver")), fullName(m_order.driverFirstName, m_order.driverLastName)});
    entries.append({m_tr.text(key("delivery")), m_order.deliveryLabel(m_tr)});
    const QString address = m_order.deliveryAddress.value_or(QString()).trimmed();
    if (!address.isEmpty())
        entries.append({m_tr.text(key("address")), address});
    entries.append(
        {m_tr.text(QStringLiteral("details.customer_debt")), money(m_tr, m_formats.formatter(), m_order.customerDebt.value_or(0.0))});
    entries.append({m_tr.text(QStringLiteral("details.note")),
                    m_order.description.isEmpty() ? m_tr.text(key("no_note")) : m_order.description});
    factsColumn->addWidget(new ExpandableOrderDetails(entries, m_tr, facts));
    auto* left = new QWidget(details);
    auto* leftColumn = flushColumn(left);
    leftColumn->addWidget(panel(facts, kBlueAccent.tint, left));

    if (m_order.isNasiya()) {
        auto* nasiya = new QWidget(left);
        nasiya->setObjectName(QStringLiteral("cardNasiya"));
        auto* nasiyaColumn = flushColumn(nasiya);
        auto* heading = new QHBoxLayout;
        QLabel* headingText = plainLabel(m_tr.text(key("nasiya_title")), nasiya, QStringLiteral("cardNasiyaTitle"));
        heading->addWidget(headingText, 1);
        heading->addWidget(plainLabel(
            m_tr.text(key("months")).replace(QLatin1String("{months}"), QString::number(m_order.nasiyaTermMonths)),
            nasiya, QStringLiteral("cardNasiyaTerm")));
        nasiyaColumn->addLayout(heading);
        nasiyaColumn->addWidget(
            plainLabel(m_tr.text(key("nasiya_line"))
                           .replace(QLatin1String("{down}"), money(m_tr, m_formats.formatter(), m_order.nasiyaDownPaymentAmount))
                           .replace(QLatin1String("{debt}"), money(m_tr, m_formats.formatter(), m_order.nasiyaRemainingAmount)),
                       nasiya, QStringLiteral("cardNasiyaLine")));
        for (const NasiyaScheduleItem& item : m_order.nasiyaPaymentSchedule) {
            auto* row = new QHBoxLayout;
            row->addWidget(plainLabel(QString::number(item.installmentNumber) + u'.', nasiya));
            row->addWidget(plainLabel(nasiyaDate(item.dueDate, m_tr), nasiya), 1);
            row->addWidget(plainLabel(money(m_tr, m_formats.formatter(), item.amount), nasiya, QStringLiteral("cardNasiyaAmount")));
            nasiyaColumn->addLayout(row);
        }
        leftColumn->addWidget(panel(nasiya, kGreenAccent.tint, left));
    }
    m_detailsRow->addWidget(left, 1);
    m_detailsRow->addWidget(new ProductListWidget(m_order.waitingProductList, true, m_tr, m_formats.formatter(), details), 1);
    column->addLayout(m_detailsRow);
    return details;
}

void WaitingCard::rebuildStatusSelector() {
    const QList<StepStatusModel> offered =
        offeredStatuses(m_workflow.statuses(), m_order, m_state->shownStatus(), m_roles);
    const QString shown = m_state->shownStatus();
    const QColor color = getStatusColor(shown);
    m_status->setText(shown + (offered.isEmpty() ? QString() : QStringLiteral("  ▾")));
    m_status->setStyleSheet(statusSelectorSheet(color));
    QMenu* menu = m_status->menu();
    menu->clear();
    for (const StepStatusModel& status : offered) {
        QPixmap dot = AppStyle::transparentPixmap(9);
        dot.fill(QColor::fromRgba(workflow::workflowStatusColor(status.color)));
        QAction* action = menu->addAction(QIcon(dot), status.name);
        action->setCheckable(status.name == shown);
        action->setChecked(status.name == shown);
        action->setEnabled(status.name != shown);
        connect(action, &QAction::triggered, this,
                [this, status] { QCoro::Task<void> changing = m_state->changeStatus(status); });
    }
    m_status->setEnabled(!m_state->isChanging() && !offered.isEmpty());
}

void WaitingCard::showDeadline() {
    const bool expired = m_remaining <= 0;
    m_deadline->setText(formatDuration(m_remaining, m_tr));
    const QVariant shown = m_deadline->property("expired");
    if (shown.isValid() && shown.toBool() == expired)
        return;
    m_deadline->setProperty("expired", expired);
    repolish(*m_deadline);
}

void WaitingCard::toggleExpanded() {
    m_expanded = !m_expanded;
    m_expand->setText(m_tr.text(key(m_expanded ? "close_details" : "details")));
    auto* animation = new QPropertyAnimation(m_details, "maximumHeight", this);
    animation->setDuration(240);
    m_details->show();
    const int full = m_details->sizeHint().height();
    animation->setStartValue(m_expanded ? 0 : m_details->height());
    animation->setEndValue(m_expanded ? full : 0);
    connect(animation, &QPropertyAnimation::finished, m_details, [this] {
        if (m_expanded)
            m_details->setMaximumHeight(QWIDGETSIZE_MAX);
        else
            m_details->hide();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WaitingCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    applyLayout();
    m_busy->setGeometry(rect());
}

void WaitingCard::applyLayout() {
    const bool compact = width() < kCompactBelow;
    m_headerRow->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout()->setContentsMargins(compact ? 10 : 16, compact ? 10 : 16, compact ? 10 : 16, compact ? 10 : 16);
    const int summaryWidth = width() - (compact ? 20 : 32);
    const int columns = summaryWidth >= 850 ? 4 : summaryWidth >= 300 ? 2 : 1;
    for (QWidget* tile : std::as_const(m_tiles))
        m_summary->removeWidget(tile);
    for (int index = 0; index < m_tiles.size(); ++index)
        m_summary->addWidget(m_tiles.at(index), index / columns, index % columns);
    m_detailsRow->setDirection(width() >= kSideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void WaitingCard::showBusy(bool updating) {
    m_busy->setGeometry(rect());
    m_busy->setVisible(updating);
    if (updating)
        m_busy->raise();
}

}  // namespace kavsar::orders
