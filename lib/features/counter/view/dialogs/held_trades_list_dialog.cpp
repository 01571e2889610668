#include "features/counter/view/dialogs/held_trades_list_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::counter {

namespace {

// A small chip: the icon and the text beside it; the text label carries `name`.
QLabel* heldTradeChip(QBoxLayout& row, const QString& icon, const QString& text, const QString& name, QWidget* parent) {
    auto* glyph = iconGlyph(parent, icon, AppColors::mutedText, 14);
    row.addWidget(glyph);
    QLabel* label = plainLabel(text, parent, name);
    row.addWidget(label);
    row.addSpacing(8);
    return label;
}

}  // namespace

QString heldTotalText(const Tr& tr, double totalSum) {
    const QLocale uz(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    return uz.toString(qint64(std::llround(totalSum))) + u' ' + ShownUnits::som(tr);
}

HeldTradesListDialog::HeldTradesListDialog(TradeWindowBloc& bloc, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_bloc(bloc), m_tr(tr) {
    setObjectName(QStringLiteral("heldTradesListDialog"));
    setMaximumSize(500, 700);
    QVBoxLayout* column = content();

    m_body = new QStackedWidget(this);
    auto* empty = new QWidget(m_body);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto* pause = new QLabel(empty);
    pause->setPixmap(AppStyle::icon(QStringLiteral("pause_circle"), AppColors::mutedText, 48).pixmap(48, 48));
    pause->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(pause);
    auto* emptyText = plainLabel(QString(), empty);
    bindText(*emptyText, tr, QStringLiteral("Ushlab turilgan savdolar yo'q"));
    emptyText->setObjectName(QStringLiteral("heldTradesEmpty"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    m_body->addWidget(empty);

    auto* scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    m_listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listHost);
    m_list->addStretch();
    scroll->setWidget(m_listHost);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);

    auto* done = translatedButton(tr, QStringLiteral("Yopish"), this, QStringLiteral("heldTradesDone"));
    column->addWidget(done);

    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] { render(); });
    followLanguage(*this, tr, [this] {
        setTitle(m_tr.text(QStringLiteral("Ushlab turilganlar")));
        render(true);
    });
}

int HeldTradesListDialog::entryCount() const {
    return int(m_shownIds.size());
}

void HeldTradesListDialog::render(bool force) {
    const QList<sales::HeldTradeModel> trades = m_bloc.state().heldTrades;
    QList<QString> ids;
    for (const sales::HeldTradeModel& trade : trades)
        ids.append(trade.id);
    if (!force && ids == m_shownIds && m_body->currentIndex() == (trades.isEmpty() ? 0 : 1))
        return;
    m_shownIds = ids;
    // Removing an entry redraws the list from inside that entry's own button: the old entries
    // go once the click is done.
    retireLayoutItems(*m_list, 1);
    m_body->setCurrentIndex(trades.isEmpty() ? 0 : 1);
    for (int i = 0; i < trades.size(); ++i) {
        const sales::HeldTradeModel& trade = trades[i];
        auto* entry = new QFrame(m_listHost);
        entry->setObjectName(QStringLiteral("heldTradeEntry"));
        auto* row = new QHBoxLayout(entry);
        auto* badge = plainLabel(QString::number(i + 1), entry);
        badge->setObjectName(QStringLiteral("heldTradeBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(28, 28);
        row->addWidget(badge);

        auto* middle = new QVBoxLayout;
        const QString name = trade.customer ? trade.customer->name : m_tr.text(QStringLiteral("Noma'lum mijoz"));
        auto* nameLabel = plainLabel(name, entry);
        nameLabel->setObjectName(QStringLiteral("heldTradeName"));
        nameLabel->setMinimumWidth(0);
        nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, 220));
        nameLabel->setToolTip(name);
        middle->addWidget(nameLabel);
        auto* chips = new QHBoxLayout;
        heldTradeChip(*chips, QStringLiteral("schedule"), trade.heldAt.toString(QStringLiteral("HH:mm")),
                      QStringLiteral("heldTradeTime"), entry);
        heldTradeChip(*chips, QStringLiteral("shopping_bag"),
                      m_tr.text(QStringLiteral("%1 ta")).arg(trade.products.size()), QStringLiteral("heldTradeLines"),
                      entry);
        chips->addStretch();
        middle->addLayout(chips);
        row->addLayout(middle, 1);

        auto* right = new QVBoxLayout;
        auto* remove = new QPushButton(entry);
        remove->setObjectName(QStringLiteral("heldTradeRemove"));
        remove->setFlat(true);
        remove->setToolTip(m_tr.text(QStringLiteral("O'chirish")));
        AppStyle::setIcon(*remove, QStringLiteral("close"), AppColors::mutedText, 14);
        right->addWidget(remove, 0, Qt::AlignRight);
        auto* total = plainLabel(heldTotalText(m_tr, trade.totalSum), entry);
        total->setObjectName(QStringLiteral("heldTradeTotal"));
        right->addWidget(total, 0, Qt::AlignRight);
        auto* resume = new QPushButton(AppStyle::icon(QStringLiteral("play_arrow"), AppColors::white, 16),
                                       m_tr.text(QStringLiteral("Davom etish")), entry);
        resume->setObjectName(QStringLiteral("heldTradeResume"));
        resume->setProperty("role", QStringLiteral("primary"));
        right->addWidget(resume, 0, Qt::AlignRight);
        row->addLayout(right);

        const QString id = trade.id;
        connect(remove, &QPushButton::clicked, this, [this, id] { m_bloc.add(RemoveHeldTrade{id}); });
        connect(resume, &QPushButton::clicked, this, [this, trade] {
            // The controller holds the cart on the counter first, so no sale is lost.
            TradeWindowBloc& bloc = m_bloc;
            reject();
            bloc.add(ResumeHeldTrade{trade});
        });
        m_list->insertWidget(i, entry);
    }
}

}  // namespace kavsar::counter
