#include "features/counter/widgets/trade_app_bar.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTradeAppBar, "kavsar.trade.app_bar")

namespace kavsar::counter {

namespace {

QLabel* statusBadge(const QString& name, QWidget* parent) {
    QLabel* badge = plainLabel(QString(), parent, name);
    // A pill as high as its text, not the whole bar.
    badge->setFixedHeight(20);
    badge->setAlignment(Qt::AlignCenter);
    return badge;
}

constexpr int kBadgeHeight = 16;

QToolButton* barButton(const QString& name, const QString& icon, const QColor& color, const QString& tooltip,
                       QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    AppStyle::setIcon(*button, icon, color, 24);
    button->setToolTip(tooltip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

BranchDropDown::BranchDropDown(CounterContext& context, bool backing, QWidget* parent)
    : QComboBox(parent), m_context(context) {
    setObjectName(QStringLiteral("branchDropDown"));
    setFixedWidth(250);
    setPlaceholderText(m_context.tr.text(QStringLiteral("Filial tanlang")));
    const TradeWindowState& state = m_context.bloc.state();
    m_branches = state.branches;
    int chosen = -1;
    for (qsizetype i = 0; i < m_branches.size(); ++i) {
        addItem(m_branches[i].name);
        if (state.branch && state.branch->id == m_branches[i].id)
            chosen = static_cast<int>(i);
    }
    setCurrentIndex(chosen);
    setEnabled(!backing);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_branches.size())
            return;
        const BranchModel& branch = m_branches[index];
        qCInfo(lcTradeAppBar) << "Branch selected:" << branch.id << "-" << branch.name;
        m_context.bloc.add(BranchChanged{branch});
    });
}

TradeAppBar::TradeAppBar(CounterContext& context, bool backing, std::function<void()> goHome, QWidget* parent)
    : QWidget(parent), m_context(context), m_backing(backing), m_goHome(std::move(goHome)) {
    setObjectName(QStringLiteral("tradeAppBar"));
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);

    auto* home = barButton(QStringLiteral("homeButton"), QStringLiteral("home"), AppColors::blue, QString(), this);
    connect(home, &QToolButton::clicked, this, [this] {
        if (m_goHome)
            m_goHome();
    });
    row->addWidget(home);
    m_title = plainLabel(QString(), this, QStringLiteral("tradeWindowTitle"));
    row->addWidget(m_title);
    m_branchChip = statusBadge(QStringLiteral("branchChip"), this);
    m_offlineChip = statusBadge(QStringLiteral("offlineChip"), this);
    m_offlineChip->setText(m_context.tr.text(QStringLiteral("OFFLINE")));
    m_wholesaleChip = statusBadge(QStringLiteral("wholesaleChip"), this);
    m_wholesaleChip->setText(m_context.tr.text(QStringLiteral("optom")));
    m_dollarChip = statusBadge(QStringLiteral("dollarChip"), this);
    m_dollarChip->setText(m_context.tr.text(QStringLiteral("usd")));
    for (QLabel* chip : {m_branchChip, m_offlineChip, m_wholesaleChip, m_dollarChip})
        row->addWidget(chip);
    row->addStretch();

    auto* returns = barButton(QStringLiteral("returnButton"), QStringLiteral("keyboard_return"), AppColors::orange,
                              QString(), this);
    bindToolTip(*returns, m_context.tr, QStringLiteral("counter_bar.returns"));
    connect(returns, &QToolButton::clicked, this, [this] { m_context.dialogs.openSoldProductsReport(window()); });
    row->addWidget(returns);
    auto* held = barButton(QStringLiteral("heldTradesButton"), QStringLiteral("history"), AppColors::blue,
                           QString(), this);
    bindToolTip(*held, m_context.tr, QStringLiteral("counter_bar.held"));
    connect(held, &QToolButton::clicked, this,
            [this] { m_context.dialogs.showHeldTradesListDialog(window(), m_context.bloc); });
    held->setFixedSize(held->sizeHint());
    row->addWidget(held);
    // A small round count on the button's top right corner, not a cell of the bar's row (which
    // would stretch it to the bar's height).
    m_heldBadge = plainLabel(QString(), held, QStringLiteral("heldTradesBadge"));
    m_heldBadge->setAlignment(Qt::AlignCenter);
    m_heldBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* gear =
        barButton(QStringLiteral("settingsButton"), QStringLiteral("settings"), AppColors::mutedText, QString(), this);
    connect(gear, &QToolButton::clicked, this, [this, gear] {
        QMenu* menu = buildSettingsMenu();
        menu->popup(gear->mapToGlobal(QPoint(0, gear->height())));
    });
    row->addWidget(gear);

    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &TradeAppBar::render);
    connect(&m_context.tr, &Tr::languageChanged, this, &TradeAppBar::render);
    render();
}

void TradeAppBar::render() {
    const TradeWindowState& state = m_context.bloc.state();
    m_title->setText(m_context.tr.text(QStringLiteral("savdo_oynasi")));
    m_branchChip->setText(state.branch ? state.branch->name.toLower()
                                       : m_context.tr.text(QStringLiteral("counter.no_branch_chip")));
    m_offlineChip->setVisible(state.isOffline);
    m_wholesaleChip->setVisible(state.priceType == PriceType::wholesale);
    m_dollarChip->setVisible(state.tradeUploadModel.dollarTrade);
    const qsizetype held = state.heldTrades.size();
    m_heldBadge->setText(QString::number(held));
    // Round for one digit, a pill for more; measured in the sheet's font, which the first render
    // runs before.
    m_heldBadge->ensurePolished();
    const int width = std::max(kBadgeHeight, m_heldBadge->fontMetrics().horizontalAdvance(m_heldBadge->text()) + 8);
    m_heldBadge->setFixedSize(width, kBadgeHeight);
    QWidget* button = m_heldBadge->parentWidget();
    m_heldBadge->move(std::max(0, button->width() - width), 0);
    m_heldBadge->setVisible(held > 0);
    m_heldBadge->raise();
}

QMenu* TradeAppBar::buildSettingsMenu() {
    if (m_menu)
        m_menu->deleteLater();
    const TradeWindowState& state = m_context.bloc.state();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tradeSettingsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's rounded frame is all that is drawn: the corners outside it stay see-through.
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu = menu;

    auto* branchBox = new QWidget(menu);
    auto* branchColumn = new QVBoxLayout(branchBox);
    QLabel* branchCaption = plainLabel(m_context.tr.text(QStringLiteral("filial")), branchBox);
    branchCaption->setObjectName(QStringLiteral("tradeMenuBranchCaption"));
    auto* dropDown = new BranchDropDown(m_context, m_backing, branchBox);
    dropDown->setFixedWidth(200);
    branchColumn->addWidget(branchCaption);
    branchColumn->addWidget(dropDown);
    auto* branchAction = new QWidgetAction(menu);
    branchAction->setDefaultWidget(branchBox);
    menu->addAction(branchAction);
    menu->addSeparator();

    const bool wholesale = state.priceType == PriceType::wholesale;
    QAction* retail = menu->addAction(m_context.tr.text(QStringLiteral("counter_menu.retail_price")));
    retail->setObjectName(QStringLiteral("retailAction"));
    retail->setCheckable(true);
    retail->setChecked(!wholesale);
    connect(retail, &QAction::triggered, this,
            [this] { m_context.bloc.add(ChangePriceType{QStringLiteral("retail")}); });
    QAction* gross = menu->addAction(m_context.tr.text(QStringLiteral("counter_menu.wholesale_price")));
    gross->setObjectName(QStringLiteral("wholesaleAction"));
    gross->setCheckable(true);
    gross->setChecked(wholesale);
    connect(gross, &QAction::triggered, this,
            [this] { m_context.bloc.add(ChangePriceType{QStringLiteral("wholesale")}); });
    menu->addSeparator();

    const bool dollarSale = state.tradeUploadModel.dollarTrade;
    QAction* currency =
        menu->addAction(m_context.tr.text(dollarSale ? QStringLiteral("counter_menu.to_som")
                                                     : QStringLiteral("counter_menu.to_dollar")));
    currency->setObjectName(QStringLiteral("currencyAction"));
    currency->setIcon(AppStyle::icon(QStringLiteral("monetization_on"),
                                     dollarSale ? QColor::fromRgba(0xFF2E9E4F) : AppColors::mutedText, 18));
    connect(currency, &QAction::triggered, this,
            [this, dollarSale] { m_context.bloc.add(DollarToggled{!dollarSale}); });
    menu->addSeparator();

    auto* offline =
        new QCheckBox(m_context.tr.text(state.isOffline ? QStringLiteral("counter_menu.offline")
                                                        : QStringLiteral("counter_menu.online")),
                      menu);
    offline->setObjectName(QStringLiteral("offlineSwitch"));
    offline->setChecked(state.isOffline);
    connect(offline, &QCheckBox::toggled, this, [this, menu](bool enabled) {
        m_context.bloc.add(ToggleOfflineMode{enabled});
        menu->close();
    });
    auto* offlineAction = new QWidgetAction(menu);
    offlineAction->setDefaultWidget(offline);
    menu->addAction(offlineAction);

    const bool cashboxOpen = state.isCashboxOpen;
    auto* cashbox = new QCheckBox(m_context.tr.text(cashboxOpen ? QStringLiteral("counter_menu.cashbox_open")
                                                                : QStringLiteral("counter_menu.cashbox_closed")),
                                  menu);
    cashbox->setObjectName(QStringLiteral("cashboxCheck"));
    cashbox->setChecked(cashboxOpen);
    connect(cashbox, &QCheckBox::clicked, this, [this, menu, cashbox, cashboxOpen] {
        if (!cashboxOpen) {
            // A closed cashbox is opened elsewhere; the box only shows its state.
            cashbox->setChecked(false);
            return;
        }
        menu->close();
        m_context.dialogs.showCashboxCloseDialog(window(), m_context.bloc);
    });
    auto* cashboxAction = new QWidgetAction(menu);
    cashboxAction->setDefaultWidget(cashbox);
    menu->addAction(cashboxAction);
    menu->addSeparator();

    const qsizetype held = state.heldTrades.size();
    QAction* drafts =
        menu->addAction(held > 0 ? m_context.tr.text(QStringLiteral("counter_menu.drafts_count")).arg(held)
                                 : m_context.tr.text(QStringLiteral("counter_menu.drafts")));
    drafts->setObjectName(QStringLiteral("draftsAction"));
    drafts->setIcon(AppStyle::icon(QStringLiteral("history"), AppColors::blue, 18));
    connect(drafts, &QAction::triggered, this,
            [this] { m_context.dialogs.showHeldTradesListDialog(window(), m_context.bloc); });
    return menu;
}

}  // namespace kavsar::counter
