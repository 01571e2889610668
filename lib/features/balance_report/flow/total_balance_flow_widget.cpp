#include "features/balance_report/flow/total_balance_flow_widget.h"

#include "core/translation/tr.h"
#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/page/balance_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/material_colors.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>

namespace kavsar::balance_report {

namespace {

constexpr int kRowHeight = 156;
// An arrow between two steps of a row, with the row's spacing on either side of it.
constexpr int kArrowRoom = 34;
constexpr int kCardGap = 10;

constexpr int kStepPadding = 14;
constexpr int kSmallestAmountPixels = 10;
const char* const kAmountNumber = "amountNumber";
const char* const kAmountPixels = "amountPixels";

// A card of the row has a fixed width: a long amount is set smaller until its number stands on
// one line, so the number never breaks between its digit groups or runs past the card's edge.
void fitAmount(QLabel& amount, int width) {
    const QString number = amount.property(kAmountNumber).toString();
    QFont font = amount.font();
    font.setPixelSize(amount.property(kAmountPixels).toInt());
    while (font.pixelSize() > kSmallestAmountPixels && QFontMetrics(font).horizontalAdvance(number) > width)
        font.setPixelSize(font.pixelSize() - 1);
    amount.setFont(font);
}

QWidget* flowStepCard(const Tr& tr, const AppNumberFormatter& money, const FlowStep& step, int index, QWidget* parent) {
    auto* card =
        new BalancePanel(step.highlighted ? balanceTint(step.color, 0.10) : QColor(Qt::white), step.color, parent, 14);
    card->setObjectName(QStringLiteral("balanceFlowStep_%1").arg(index));
    card->setMinimumHeight(132);
    QVBoxLayout* column = insetColumn(card, kStepPadding, 12);
    auto* top = new QHBoxLayout;
    top->addWidget(new IconBadge(step.icon, step.color, 34, card));
    top->addStretch();
    QLabel* sign = balanceLabel(card, QStringLiteral("balanceFlowStepSign"), 26, true, step.color);
    sign->setText(step.sign);
    top->addWidget(sign);
    column->addLayout(top);
    column->addStretch();
    QLabel* label = balanceLabel(card, QStringLiteral("balanceFlowStepLabel"), 12, false, balance_colors::grey);
    label->setWordWrap(true);
    label->setText(tr.text(step.label));
    column->addWidget(label);
    QLabel* amount = balanceLabel(card, QStringLiteral("balanceFlowStepAmount"), step.highlighted ? 16 : 14, true);
    amount->setWordWrap(true);
    const QString number = balanceMoney(money, step.amount);
    amount->setText(number + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned));
    amount->setProperty(kAmountNumber, number);
    amount->setProperty(kAmountPixels, amount->font().pixelSize());
    column->addWidget(amount);
    return card;
}

// A white card with a badge, a title, a large value and a caption.
QWidget* valueCard(const QString& name, const QString& icon, const QColor& color, const QString& title,
                   const QString& value, const QString& caption, QWidget* parent) {
    auto* card = new BalancePanel(Qt::white, color, parent, 14);
    card->setObjectName(name);
    auto* column = insetColumn(card, 14, 12, 4);
    column->addWidget(new IconBadge(icon, color, 34, card));
    QLabel* titleLabel = balanceLabel(card, name + QStringLiteral("Title"), 12, false, balance_colors::grey);
    titleLabel->setText(title);
    column->addWidget(titleLabel);
    QLabel* valueLabel = balanceLabel(card, name + QStringLiteral("Value"), 18, true);
    valueLabel->setWordWrap(true);
    valueLabel->setText(value);
    column->addWidget(valueLabel);
    QLabel* captionLabel = balanceLabel(card, name + QStringLiteral("Caption"), 11, false, balance_colors::grey);
    captionLabel->setText(caption);
    column->addWidget(captionLabel);
    return card;
}

}  // namespace

FlowChain::FlowChain(const Tr& tr, const AppNumberFormatter& money, QList<FlowStep> steps, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_money(money), m_steps(std::move(steps)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    arrange(false);
}

void FlowChain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= kRowFrom);
    if (m_horizontal)
        sizeSteps(event->size().width());
}

int FlowChain::stepWidthFor(int width, int steps) {
    if (steps <= 0)
        return kStepWidth;
    // The row's trailing stretch keeps one spacing of 6 after the last step.
    const int room = (width - (steps - 1) * kArrowRoom - 6) / steps;
    return std::clamp(room, kNarrowestStep, kStepWidth);
}

void FlowChain::sizeSteps(int width) {
    const int step = stepWidthFor(width, int(m_cards.size()));
    if (step == m_stepWidth)
        return;
    m_stepWidth = step;
    for (QWidget* card : std::as_const(m_cards)) {
        card->setFixedSize(step, kRowHeight - 12);
        if (auto* amount = card->findChild<QLabel*>(QStringLiteral("balanceFlowStepAmount")))
            fitAmount(*amount, step - 2 * kStepPadding);
    }
}

void FlowChain::arrange(bool horizontal) {
    if (m_arranged && horizontal == m_horizontal)
        return;
    m_arranged = true;
    m_horizontal = horizontal;
    if (m_holder) {
        m_layout->removeWidget(m_holder);
        m_holder->deleteLater();
    }
    m_cards.clear();
    m_stepWidth = 0;
    auto* steps = new QWidget;
    auto* line = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, steps);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    const QString arrow = horizontal ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_downward");
    for (int i = 0; i < m_steps.size(); ++i) {
        if (i > 0) {
            QLabel* between = iconGlyph(steps, arrow, balance_colors::grey, 20);
            between->setAlignment(Qt::AlignCenter);
            line->addWidget(between);
        }
        QWidget* card = flowStepCard(m_tr, m_money, m_steps[i], i, steps);
        if (horizontal)
            m_cards.append(card);
        line->addWidget(card);
    }
    if (horizontal) {
        line->addStretch();
        QScrollArea* scroll = framelessScroll(this);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(kRowHeight);
        scroll->setWidget(steps);
        m_holder = scroll;
    } else {
        steps->setParent(this);
        m_holder = steps;
    }
    m_holder->setObjectName(QStringLiteral("balanceFlowChainSteps"));
    m_layout->addWidget(m_holder);
    if (horizontal)
        sizeSteps(width());
}

TotalBalanceFlowWidget::TotalBalanceFlowWidget(const Tr& tr, const AppNumberFormatter& money,
                                               const TotalReportBalanceDto& snapshot,
                                               const std::optional<TotalReportBalanceDto>& previous,
                                               const BalanceRows& balances, std::function<void()> reload,
                                               QWidget* parent)
    : QWidget(parent), m_tr(tr), m_money(money), m_reload(std::move(reload)) {
    setObjectName(QStringLiteral("TotalBalanceFlowWidget"));
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("balanceFlowScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = paddedColumn(body, 18, 12);

    const QList<PayMethodBalance> groups = groupBalances(balances);
    const BalanceTotals totals = balanceTotals(groups, snapshot.dollarRate);
    column->addWidget(buildBalanceHero(totals));

    addSection(column, QStringLiteral("water_drop"), QStringLiteral("Pul oqimi"),
               QStringLiteral("Davr davomida pulga taʼsir qilgan asosiy kirim va chiqimlar."));
    auto* cash = new FlowChain(m_tr, m_money, cashFlowSteps(snapshot), body);
    cash->setObjectName(QStringLiteral("balanceCashFlowChain"));
    column->addWidget(cash);

    addSection(column, QStringLiteral("inventory_2"), QStringLiteral("Mahsulot qoldig‘i oqimi"),
               QStringLiteral("Mahsulot qiymati avvalgi va hozirgi snapshot bo‘yicha ko‘rsatiladi."));
    auto* stock = new FlowChain(m_tr, m_money, stockFlowSteps(snapshot, previous), body);
    stock->setObjectName(QStringLiteral("balanceStockFlowChain"));
    column->addWidget(stock);

    addSection(column, QStringLiteral("swap_horiz"), QStringLiteral("Filiallararo pul o‘tkazmalari"),
               QStringLiteral("Bu biznes ichidagi filiallar o‘rtasidagi ichki pul harakati. U umumiy biznes pulini "
                              "ko‘paytirmaydi yoki kamaytirmaydi, faqat filiallar bo‘yicha taqsimotni o‘zgartiradi."));
    column->addWidget(buildTransferSummary(snapshot));

    addSection(column, QStringLiteral("account_balance_wallet"), QStringLiteral("Real kassa balansi"),
               QStringLiteral("Bu qoldiq balans endpointidan olingan haqiqiy summa. U mahsulot qiymatidan alohida "
                              "hisoblanadi."));
    if (groups.isEmpty()) {
        column->addWidget(buildEmptyBalance());
    } else {
        column->addWidget(buildBalanceTotals(totals));
        column->addWidget(buildPaymentMethods(groups));
    }
    column->addSpacing(4);
    column->addWidget(buildNote());
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void TotalBalanceFlowWidget::addSection(QVBoxLayout* column, const QString& icon, const QString& title,
                                        const QString& text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* symbol = iconGlyph(this, icon, balance_colors::accent, 20);
    row->addWidget(symbol);
    QLabel* heading = balanceLabel(this, QStringLiteral("balanceFlowSectionTitle"), 16, true);
    heading->setText(m_tr.text(title));
    row->addWidget(heading, 1);
    column->addSpacing(6);
    column->addLayout(row);
    QLabel* about = balanceLabel(this, QStringLiteral("balanceFlowSectionText"), 12, false, balance_colors::grey);
    about->setWordWrap(true);
    about->setText(m_tr.text(text));
    column->addWidget(about);
}

QWidget* TotalBalanceFlowWidget::buildBalanceHero(const BalanceTotals& totals) {
    auto* hero = new BalancePanel(balance_colors::darkBlue, {}, this, 18);
    hero->setObjectName(QStringLiteral("balanceFlowHero"));
    auto* column = insetColumn(hero, 22, 18);
    QLabel* caption = balanceLabel(hero, QStringLiteral("balanceFlowHeroCaption"), 13, false, QColor(219, 234, 254));
    caption->setText(m_tr.text(QStringLiteral("Jami real balans (so‘m ekv.)")));
    column->addWidget(caption);
    QLabel* total = balanceLabel(hero, QStringLiteral("balanceFlowHeroTotal"), 28, true, Qt::white);
    total->setText(balanceSom(m_tr, m_money, totals.totalInSom));
    column->addWidget(total);
    QLabel* line = balanceLabel(hero, QStringLiteral("balanceFlowHeroLine"), 13, false, QColor(219, 234, 254));
    line->setWordWrap(true);
    if (totals.dollarTotal != 0)
        line->setText(m_tr.text(QStringLiteral("balance_report.som")) + QStringLiteral(": ") +
                      balanceSom(m_tr, m_money, totals.somTotal) + QStringLiteral("  ·  ") +
                      m_tr.text(QStringLiteral("balance_report.dollar")) + QStringLiteral(": ") +
                      balanceDollar(m_money, totals.dollarTotal));
    else
        line->setText(m_tr.text(QStringLiteral("So‘m qoldiq")) + QStringLiteral(": ") +
                      balanceSom(m_tr, m_money, totals.somTotal));
    column->addWidget(line);
    return hero;
}

QWidget* TotalBalanceFlowWidget::buildTransferSummary(const TotalReportBalanceDto& s) {
    auto* grid = new ColumnsGrid(columnsFrom(900, 3, 560, 2), kCardGap, this);
    grid->setObjectName(QStringLiteral("balanceTransferCards"));
    const QString operations = m_tr.text(QStringLiteral("Davr ichidagi operatsiyalar"));
    const QString internal = m_tr.text(QStringLiteral("Ichki filial transferlari"));
    grid->addTile(
        valueCard(QStringLiteral("balanceTransferCount"), QStringLiteral("swap_horiz"), MaterialColors::blue,
                  m_tr.text(QStringLiteral("O‘tkazmalar soni")),
                  balanceCount(m_tr, s.periodBranchTransferCount, QStringLiteral("balance_report.count_transfers")),
                  operations, grid));
    grid->addTile(valueCard(QStringLiteral("balanceTransferSom"), QStringLiteral("payments"), MaterialColors::indigo,
                            m_tr.text(QStringLiteral("So‘mdagi jami")), balanceSom(m_tr, m_money, s.periodBranchTransferSum),
                            internal, grid));
    grid->addTile(valueCard(QStringLiteral("balanceTransferDollar"), QStringLiteral("attach_money"),
                            MaterialColors::green, m_tr.text(QStringLiteral("Dollardagi jami")),
                            balanceDollar(m_money, s.periodBranchTransferDollarSum), internal, grid));
    return grid;
}

QWidget* TotalBalanceFlowWidget::buildBalanceTotals(const BalanceTotals& totals) {
    auto* grid = new ColumnsGrid([](int width) { return width >= 700 ? 2 : 1; }, kCardGap, this);
    grid->setObjectName(QStringLiteral("balanceTotals"));
    grid->addTile(valueCard(QStringLiteral("balanceTotalSom"), QStringLiteral("account_balance_wallet"),
                            MaterialColors::indigo, m_tr.text(QStringLiteral("Umumiy so‘m qoldiq")),
                            balanceSom(m_tr, m_money, totals.somTotal),
                            m_tr.text(QStringLiteral("Barcha to‘lov usullari bo‘yicha")), grid));
    const QString caption = totals.dollarInSom != 0 ? balanceSom(m_tr, m_money, totals.dollarInSom) + QStringLiteral(" ") +
                                                          m_tr.text(QStringLiteral("ekvivalent"))
                                                    : m_tr.text(QStringLiteral("Dollar kursi mavjud emas"));
    grid->addTile(valueCard(QStringLiteral("balanceTotalDollar"), QStringLiteral("attach_money"), MaterialColors::green,
                            m_tr.text(QStringLiteral("Umumiy dollar qoldiq")), balanceDollar(m_money, totals.dollarTotal),
                            caption, grid));
    return grid;
}

QWidget* TotalBalanceFlowWidget::buildPaymentMethods(const QList<PayMethodBalance>& groups) {
    auto* grid = new ColumnsGrid(columnsFrom(1000, 3, 650, 2), kCardGap, this);
    grid->setObjectName(QStringLiteral("balancePayMethods"));
    for (int i = 0; i < groups.size(); ++i) {
        const PayMethodBalance& group = groups[i];
        auto* card = new BalancePanel(Qt::white, QColor(0xE4, 0xEA, 0xF4), grid, 14);
        card->setObjectName(QStringLiteral("balancePayMethod_%1").arg(i));
        auto* column = insetColumn(card, 14, 12);
        auto* head = new QHBoxLayout;
        head->addWidget(new IconBadge(QStringLiteral("credit_card"), balance_colors::accent, 32, card));
        QLabel* name = balanceLabel(card, QStringLiteral("balancePayMethodName"), 14, true);
        name->setText(name->fontMetrics().elidedText(group.payMethodName, Qt::ElideRight, 220));
        name->setToolTip(group.payMethodName);
        head->addWidget(name, 1);
        column->addLayout(head);
        QLabel* som = balanceLabel(card, QStringLiteral("balancePayMethodSom"), 14, true, MaterialColors::blue);
        som->setText(m_tr.text(QStringLiteral("SO‘M  ")) + balanceMoney(m_money, group.somTotal));
        column->addWidget(som);
        QLabel* dollar = balanceLabel(card, QStringLiteral("balancePayMethodDollar"), 14, true, MaterialColors::green);
        dollar->setText(QStringLiteral("$  ") + balanceMoney(m_money, group.dollarTotal));
        column->addWidget(dollar);
        grid->addTile(card);
    }
    return grid;
}

QWidget* TotalBalanceFlowWidget::buildEmptyBalance() {
    auto* card = new BalancePanel(Qt::white, QColor(0xE4, 0xEA, 0xF4), this, 14);
    card->setObjectName(QStringLiteral("balanceEmpty"));
    auto* column = paddedColumn(card, 18);
    column->setAlignment(Qt::AlignHCenter);
    QLabel* symbol = iconGlyph(card, QStringLiteral("account_balance_wallet"), balance_colors::grey, 40);
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    QLabel* text = balanceLabel(card, QStringLiteral("balanceEmptyText"), 14, true);
    text->setAlignment(Qt::AlignCenter);
    text->setText(m_tr.text(QStringLiteral("Balans maʼlumotlari topilmadi")));
    column->addWidget(text);
    auto* reload = new QPushButton(card);
    reload->setObjectName(QStringLiteral("balanceReloadButton"));
    reload->setText(m_tr.text(QStringLiteral("Qayta yuklash")));
    AppStyle::setIcon(*reload, QStringLiteral("refresh"), balance_colors::accent, 18);
    connect(reload, &QPushButton::clicked, this, [this] {
        if (m_reload)
            m_reload();
    });
    column->addWidget(reload, 0, Qt::AlignHCenter);
    return card;
}

QWidget* TotalBalanceFlowWidget::buildNote() {
    auto* note = new BalancePanel(balance_colors::paleBlue, balanceTint(balance_colors::accent, 0.3), this, 12);
    note->setObjectName(QStringLiteral("balanceFlowNote"));
    auto* row = insetRow(note, 14, 12);
    QLabel* symbol = iconGlyph(note, QStringLiteral("info"), balance_colors::accent, 20);
    row->addWidget(symbol, 0, Qt::AlignTop);
    QLabel* text = balanceLabel(note, QStringLiteral("balanceFlowNoteText"), 12, false);
    text->setWordWrap(true);
    text->setText(m_tr.text(QStringLiteral(
        "Sof pul oqimi hisobotdagi davr harakatlarini tushuntiradi. Filiallararo o‘tkazma ichki harakat "
        "bo‘lgani uchun umumiy biznes balansiga qayta qo‘shilmaydi. Yakuniy real balans esa kassa, karta "
        "va bankdagi amaldagi qoldiqlardan yig‘iladi.")));
    row->addWidget(text, 1);
    return note;
}

}  // namespace kavsar::balance_report
