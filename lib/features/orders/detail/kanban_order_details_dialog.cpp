#include "features/orders/detail/kanban_order_details_dialog.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/tile_grid.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::orders {

namespace {

const QColor kKanbanSectionIcon = QColor::fromRgba(0xFF2563EB);
const QColor kKanbanTileIcon = QColor::fromRgba(0xFF6B7280);

QString kanbanKey(const char* name) {
    return QStringLiteral("order_detail.kanban_") + QString::fromLatin1(name);
}

// The text itself, trimmed; "Ko‘rsatilmagan" when nothing is left.
QString orNotGiven(const QString& text, const Tr& tr) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? tr.text(kanbanKey("not_given")) : trimmed;
}

// A person as the first and last name, else the user name, else "Ko‘rsatilmagan".
QString personName(const QString& first, const QString& last, const QString& username, const Tr& tr) {
    const QString name = (first + u' ' + last).trimmed();
    return name.isEmpty() ? orNotGiven(username, tr) : name;
}

QWidget* section(QWidget* parent, const QString& objectName, const QString& icon, const QString& title,
                 QWidget* content) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setProperty("orderDetailSection", true);
    auto* column = insetColumn(panel, QMargins(14, 12, 14, 14), 10);
    auto* heading = new QHBoxLayout;
    auto* glyph = new QLabel(panel);
    AppStyle::setIcon(*glyph, icon, kKanbanSectionIcon, 20);
    heading->addWidget(glyph);
    heading->addWidget(plainLabel(title, panel, QStringLiteral("orderDetailSectionTitle")), 1);
    column->addLayout(heading);
    content->setParent(panel);
    column->addWidget(content);
    return panel;
}

QWidget* detailTile(const KanbanOrderDetailsDialog::Entry& entry) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("orderDetailTile"));
    auto* row = insetRow(tile, 10, 8);
    auto* glyph = new QLabel(tile);
    AppStyle::setIcon(*glyph, entry.icon, kKanbanTileIcon, 18);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(entry.label, tile, QStringLiteral("orderDetailTileLabel"), LabelWrap::Words));
    QLabel* value = plainLabel(entry.value, tile, QStringLiteral("orderDetailTileValue"), LabelWrap::Words);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    return tile;
}

QWidget* financeTile(const KanbanOrderDetailsDialog::FinanceEntry& entry) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("orderFinanceTile"));
    tile->setProperty("tone", entry.tone);
    auto* column = insetColumn(tile, 10, 8, 2);
    column->addWidget(plainLabel(entry.label, tile, QStringLiteral("orderFinanceLabel")));
    auto* value = new ElidedLabel(entry.value, tile);
    value->setObjectName(QStringLiteral("orderFinanceValue"));
    column->addWidget(value);
    return tile;
}

QWidget* productTile(const WaitingProductDtoList& line, const Tr& tr, const AppNumberFormatter& money) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("orderProductCard"));
    auto* row = insetRow(tile, 12, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(line.productName, tile, QStringLiteral("orderProductName"), LabelWrap::Words));
    texts->addWidget(
        plainLabel(shortQuantityText(line.quantity) + QStringLiteral(" × ") + groupedSumText(tr, money, line.salePrice), tile,
                   QStringLiteral("orderProductQuantity")));
    row->addLayout(texts, 1);
    row->addWidget(plainLabel(groupedSumText(tr, money, line.totalPrice), tile, QStringLiteral("orderProductTotal")));
    return tile;
}

}  // namespace

KanbanOrderDetailsDialog::KanbanOrderDetailsDialog(Waiting order, const Tr& tr, const AppNumberFormatter& money,
                                                   QWidget* parent)
    : AppDialog(QString(), parent),
      m_order(std::move(order)),
      m_tr(tr),
      m_money(money),
      m_scroll(framelessScroll(this, QStringLiteral("kanbanOrderDetailsScroll"))) {
    setObjectName(QStringLiteral("kanbanOrderDetailsDialog"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content()->addWidget(m_scroll, 1);
    followLanguage(*this, m_tr, [this] { build(); });
}

QString KanbanOrderDetailsDialog::subtitle(const Waiting& order) {
    return u'#' + shortOrderId(order.id) + QStringLiteral(" • ") + order.status;
}

QList<KanbanOrderDetailsDialog::Entry> KanbanOrderDetailsDialog::mainEntries(const Waiting& order, const Tr& tr) {
    const QString address = order.deliveryAddress.value_or(QString()).trimmed();
    // An order without a delivery time has none to show; the start of the epoch would read
    // as a date long gone.
    const QString when =
        order.deliveryDate > 0
            ? QDateTime::fromMSecsSinceEpoch(order.deliveryDate).toString(QStringLiteral("dd.MM.yyyy  HH:mm"))
            : tr.text(kanbanKey("not_given"));
    return {
        {QStringLiteral("tag"), tr.text(kanbanKey("id")), order.id},
        {QStringLiteral("flag"), tr.text(kanbanKey("current_status")), order.status},
        {QStringLiteral("person"), tr.text(kanbanKey("customer")), orNotGiven(order.customerName, tr)},
        {QStringLiteral("store"), tr.text(kanbanKey("branch")), orNotGiven(order.branchName, tr)},
        {QStringLiteral("badge"), tr.text(kanbanKey("seller")),
         personName(order.userFirstName, order.userLastName, order.userUsername, tr)},
        {QStringLiteral("local_shipping"), tr.text(kanbanKey("driver")),
         personName(order.driverFirstName, order.driverLastName, order.driverUsername, tr)},
        {QStringLiteral("event"), tr.text(kanbanKey("delivery_date")), when},
        {QStringLiteral("route"), tr.text(kanbanKey("delivery")), order.deliveryLabel(tr)},
        {QStringLiteral("location_on"), tr.text(kanbanKey("address")),
         address.isEmpty() ? tr.text(kanbanKey("no_address")) : address},
        {QStringLiteral("notes"), tr.text(kanbanKey("note")),
         order.description.isEmpty() ? tr.text(kanbanKey("no_note")) : order.description},
    };
}

QList<KanbanOrderDetailsDialog::FinanceEntry> KanbanOrderDetailsDialog::financeEntries(const Waiting& order,
                                                                                       const Tr& tr,
                                                                                       const AppNumberFormatter& money) {
    using toolkit::numbers::roundMoney;
    const bool taxi = order.deliveryType == QLatin1String("TAXI_CUSTOMER_PAYS");
    const double products =
        roundMoney(order.productsTotal) > 0.0 ? order.productsTotal : roundMoney(order.totalSum - order.deliveryFee);
    return {
        {tr.text(kanbanKey("total")), groupedSumText(tr, money, order.totalSum), QStringLiteral("blue")},
        {tr.text(kanbanKey("products_tile")), groupedSumText(tr, money, products), QStringLiteral("cyan")},
        {tr.text(kanbanKey(taxi ? "taxi" : "delivery_fee")),
         taxi ? tr.text(kanbanKey("customer_pays")) : groupedSumText(tr, money, order.deliveryFee), QStringLiteral("violet")},
        {tr.text(kanbanKey("advance")), groupedSumText(tr, money, order.advancePayment), QStringLiteral("green")},
        {tr.text(kanbanKey("remaining")),
         groupedSumText(tr, money, std::max(0.0, roundMoney(order.totalSum - order.advancePayment))),
         QStringLiteral("orange")},
        {tr.text(kanbanKey("debt")), groupedSumText(tr, money, order.customerDebt.value_or(0.0)), QStringLiteral("pink")},
    };
}

QString KanbanOrderDetailsDialog::scheduleSummary(const Waiting& order, const Tr& tr, const AppNumberFormatter& money) {
    return tr.text(kanbanKey("schedule_summary"))
        .replace(QStringLiteral("{months}"), QString::number(order.nasiyaTermMonths))
        .replace(QStringLiteral("{down}"), groupedSumText(tr, money, order.nasiyaDownPaymentAmount))
        .replace(QStringLiteral("{debt}"), groupedSumText(tr, money, order.nasiyaRemainingAmount));
}

void KanbanOrderDetailsDialog::build() {
    setTitle(m_tr.text(kanbanKey("title")) + u'\n' + subtitle(m_order));
    if (QWidget* old = m_scroll->takeWidget())
        retireWidget(old);
    auto* body = new QWidget;
    auto* column = flushColumn(body, 12);

    auto* details = new TileGrid(TileGrid::twoFrom(kDetailTwoColumnsFrom));
    for (const Entry& entry : mainEntries(m_order, m_tr))
        details->addTile(detailTile(entry));
    column->addWidget(section(body, QStringLiteral("kanbanMainSection"), QStringLiteral("info"),
                              m_tr.text(kanbanKey("main")), details));

    auto* finance = new TileGrid([](int width) { return width >= kFinanceFourColumnsFrom ? 4 : 2; });
    for (const FinanceEntry& entry : financeEntries(m_order, m_tr, m_money))
        finance->addTile(financeTile(entry));
    column->addWidget(section(body, QStringLiteral("kanbanFinanceSection"), QStringLiteral("payments"),
                              m_tr.text(kanbanKey("finance")), finance));

    if (m_order.isNasiya()) {
        auto* schedule = new QWidget;
        auto* rows = flushColumn(schedule);
        rows->addWidget(plainLabel(scheduleSummary(m_order, m_tr, m_money), schedule, QStringLiteral("kanbanScheduleSummary"),
                                   LabelWrap::Words));
        for (const NasiyaScheduleItem& item : std::as_const(m_order.nasiyaPaymentSchedule)) {
            auto* line = new QWidget(schedule);
            line->setObjectName(QStringLiteral("kanbanScheduleRow"));
            auto* row = flushRow(line);
            row->addWidget(plainLabel(QString::number(item.installmentNumber) + u'.', line,
                                      QStringLiteral("kanbanScheduleNumber")));
            row->addWidget(plainLabel(item.dueDate ? item.dueDate->toString(QStringLiteral("dd.MM.yyyy"))
                                                   : m_tr.text(kanbanKey("no_date")),
                                      line, QStringLiteral("kanbanScheduleDate")),
                           1);
            row->addWidget(plainLabel(groupedSumText(m_tr, m_money, item.amount), line, QStringLiteral("kanbanScheduleAmount")));
            rows->addWidget(line);
        }
        column->addWidget(section(body, QStringLiteral("kanbanScheduleSection"), QStringLiteral("calendar_month"),
                                  m_tr.text(kanbanKey("schedule")), schedule));
    }

    auto* products = new QWidget;
    auto* lines = flushColumn(products, 8);
    for (const WaitingProductDtoList& line : std::as_const(m_order.waitingProductList))
        lines->addWidget(productTile(line, m_tr, m_money));
    column->addWidget(
        section(body, QStringLiteral("kanbanProductsSection"), QStringLiteral("inventory_2"),
                m_tr.text(kanbanKey("products"))
                    .replace(QStringLiteral("{count}"), QString::number(m_order.waitingProductList.size())),
                products));
    column->addStretch(1);
    m_scroll->setWidget(body);
}

QSize KanbanOrderDetailsDialog::sizeHint() const {
    const QSize natural = AppDialog::sizeHint();
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return natural;
    const QSize room = window->size();
    const int margin = edgeMargin(room.width());
    const int width = std::min(kMaxWidth, room.width() - 2 * margin);
    const QWidget* body = m_scroll->widget();
    const int inner = width - (natural.width() - m_scroll->sizeHint().width());
    const int bodyHeight = !body                       ? 0
                           : body->hasHeightForWidth() ? body->heightForWidth(inner)
                                                       : body->sizeHint().height();
    const int height = natural.height() - m_scroll->sizeHint().height() + bodyHeight;
    return {width, std::min({height, static_cast<int>(room.height() * 0.88), room.height() - 2 * margin})};
}

void KanbanOrderDetailsDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    fitToWindow();
}

void KanbanOrderDetailsDialog::fitToWindow() {
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    const int margin = edgeMargin(window->width());
    titleLabel()->setProperty("narrow", window->width() < 600);
    repolish(*titleLabel());
    setMaximumWidth(std::min(kMaxWidth, window->width() - 2 * margin));
    setMaximumHeight(std::min(static_cast<int>(std::floor(window->height() * 0.88)), window->height() - 2 * margin));
}

}  // namespace kavsar::orders
