#include "features/stock_counts/reviziya_detail_lines.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::stock_counts {

namespace {

enum Page { TablePage, CardsPage };

QString withValues(QString text, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [name, value] : values)
        text.replace(u'{' + QString::fromLatin1(name) + u'}', value);
    return text;
}

QString withUnit(double amount, const QString& unit) {
    return catalogue::decimalText(amount) + u' ' + unit;
}

}  // namespace

ReviziyaDetailLines::ReviziyaDetailLines(const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_stack(new QStackedWidget(this)),
      m_table(new QTableWidget(0, 6, m_stack)),
      m_cards(new QWidget),
      m_cardColumn(new QVBoxLayout(m_cards)) {
    setObjectName(QStringLiteral("reviziyaDetailLinesView"));
    auto* layout = flushColumn(this);
    layout->addWidget(m_stack);

    m_table->setObjectName(QStringLiteral("reviziyaDetailLines"));
    m_table->setHorizontalHeaderLabels(
        {m_tr.text(QStringLiteral("reviziya.column_name")), m_tr.text(QStringLiteral("reviziya.column_quantity")),
         m_tr.text(QStringLiteral("reviziya.column_new")), m_tr.text(QStringLiteral("reviziya.column_old")),
         m_tr.text(QStringLiteral("reviziya.column_price")), m_tr.text(QStringLiteral("reviziya.column_shortage"))});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_stack->insertWidget(TablePage, m_table);

    QScrollArea* scroll = framelessScroll(m_stack, QStringLiteral("reviziyaDetailCards"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->addStretch();
    scroll->setWidget(m_cards);
    m_stack->insertWidget(CardsPage, scroll);
}

void ReviziyaDetailLines::setLines(QList<ReviziyaDetailLine> lines) {
    m_lines = std::move(lines);
    fillTable();
    fillCards();
    chooseLayout();
}

bool ReviziyaDetailLines::showsCards() const {
    return m_stack->currentIndex() == CardsPage;
}

void ReviziyaDetailLines::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseLayout();
}

void ReviziyaDetailLines::chooseLayout() {
    m_stack->setCurrentIndex(width() >= kTableWidth ? TablePage : CardsPage);
}

void ReviziyaDetailLines::fillTable() {
    m_table->setRowCount(int(m_lines.size()));
    const QString som = u' ' + ShownUnits::som(m_tr, ShownUnits::Spelling::Turned);
    for (int row = 0; row < int(m_lines.size()); ++row) {
        const ReviziyaDetailLine& line = m_lines[row];
        const QStringList cells{line.name,
                                catalogue::decimalText(line.quantity),
                                withUnit(line.lastAmount, line.unit),
                                withUnit(line.lastAmount - line.quantity, line.unit),
                                catalogue::decimalText(line.buyPrice) + som,
                                catalogue::decimalText(line.buyPrice * line.quantity) + som};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        QTableWidgetItem* shortage = m_table->item(row, 5);
        QFont bold = shortage->font();
        bold.setBold(true);
        shortage->setFont(bold);
        if (line.quantity < 0)
            shortage->setForeground(QColor(0xF4, 0x43, 0x36));
    }
}

void ReviziyaDetailLines::fillCards() {
    deleteLayoutItems(*m_cardColumn, 1);
    for (int row = 0; row < int(m_lines.size()); ++row)
        m_cardColumn->insertWidget(row, card(m_lines[row], m_cards));
}

QWidget* ReviziyaDetailLines::card(const ReviziyaDetailLine& line, QWidget* parent) const {
    const bool isShort = line.quantity < 0;
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("reviziyaDetailCard"));
    frame->setProperty("shortage", isShort);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(2);
    QLabel* name = plainLabel(QStringLiteral("📌 ") + line.name + u' ', frame, QStringLiteral("reviziyaCardName"));
    name->setWordWrap(true);
    column->addWidget(name);
    const QString status =
        m_tr.text(isShort ? QStringLiteral("reviziya.quantity_less") : QStringLiteral("reviziya.quantity_more"));
    column->addWidget(plainLabel(
        withValues(
            m_tr.text(QStringLiteral("reviziya.quantity_diff")),
            {{"status", status}, {"amount", catalogue::decimalText(std::fabs(line.quantity))}, {"unit", line.unit}}),
        frame, QStringLiteral("reviziyaCardDifference")));
    column->addWidget(plainLabel(
        withValues(m_tr.text(QStringLiteral("reviziya.old_amount")),
                   {{"amount", catalogue::decimalText(line.lastAmount - line.quantity)}, {"unit", line.unit}}),
        frame, QStringLiteral("reviziyaCardOld")));
    column->addWidget(plainLabel(withValues(m_tr.text(QStringLiteral("reviziya.new_amount")),
                                            {{"amount", catalogue::decimalText(line.lastAmount)}, {"unit", line.unit}}),
                                 frame, QStringLiteral("reviziyaCardNew")));
    // Money on a card carries its unit, as it does in the table.
    const QString som = u' ' + ShownUnits::som(m_tr, ShownUnits::Spelling::Turned);
    column->addWidget(plainLabel(withValues(m_tr.text(QStringLiteral("reviziya.price")),
                                            {{"price", catalogue::decimalText(line.buyPrice) + som}}),
                                 frame, QStringLiteral("reviziyaCardPrice")));
    // The money line names what it counts: a surplus is not a shortage, and the word already
    // carries the direction, so the amount is its size.
    const bool isSurplus = line.quantity > 0;
    const QString worth = catalogue::decimalText(std::fabs(line.buyPrice * line.quantity)) + som;
    QLabel* shortage =
        plainLabel(isSurplus ? withValues(m_tr.text(QStringLiteral("reviziya.surplus")), {{"surplus", worth}})
                             : withValues(m_tr.text(QStringLiteral("reviziya.shortage")), {{"shortage", worth}}),
                   frame, QStringLiteral("reviziyaCardShortage"));
    column->addWidget(shortage);
    return frame;
}

}  // namespace kavsar::stock_counts
