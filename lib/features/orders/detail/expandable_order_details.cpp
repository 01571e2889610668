#include "features/orders/detail/expandable_order_details.h"

#include "core/translation/tr.h"
#include "features/orders/detail/tile_grid.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::orders {

namespace {

const QColor kDetailTileIcon = QColor::fromRgba(0xFF2563EB);

struct LabelIcon {
    const char* uzbek;
    const char* key;
    const char* icon;
};

// The card hands its labels in the language shown, so both the Uzbek text and its
// translation find the icon.
constexpr LabelIcon kLabelIcons[] = {
    {"Mijoz qarzi", "order_detail.tile_customer_debt", "account_balance_wallet"},
    {"Buyurtma summasi", "order_detail.tile_order_sum", "payments"},
    {"Status", "order_detail.tile_status", "flag"},
    {"Olingan avans", "order_detail.tile_advance", "savings"},
    {"Qolgan summa", "order_detail.tile_remaining", "hourglass_bottom"},
    {"Yetkazuvchi", "order_detail.tile_courier", "local_shipping"},
    {"Qisqa eslatma", "order_detail.tile_note", "sticky_note_2"},
    {"Filial", "order_detail.tile_branch", "store"},
    {"Mijoz", "order_detail.tile_customer", "person"},
    {"Agent", "order_detail.tile_agent", "person"},
};

const char* const kGeneralIcon = "info";

}  // namespace

ExpandableOrderDetails::ExpandableOrderDetails(Entries entries, const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("expandableOrderDetails"));
    auto* column = flushColumn(this);
    auto* grid = new TileGrid(TileGrid::twoFrom(kTwoColumnsFrom), this);
    column->addWidget(grid);
    for (const auto& [label, value] : std::as_const(entries)) {
        auto* tile = new QFrame;
        tile->setObjectName(QStringLiteral("orderDetailTile"));
        auto* row = insetRow(tile, 12, 10);
        auto* icon = new QLabel(tile);
        icon->setObjectName(QStringLiteral("orderDetailTileIcon"));
        icon->setProperty("iconName", getIcon(label, tr));
        AppStyle::setIcon(*icon, getIcon(label, tr), kDetailTileIcon, 20);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(plainLabel(label, tile, QStringLiteral("orderDetailTileLabel"), LabelWrap::Words));
        texts->addWidget(plainLabel(value, tile, QStringLiteral("orderDetailTileValue"), LabelWrap::Words));
        row->addLayout(texts, 1);
        grid->addTile(tile);
    }
}

QString ExpandableOrderDetails::getIcon(const QString& label, const Tr& tr) {
    for (const LabelIcon& known : kLabelIcons) {
        if (label == QString::fromUtf8(known.uzbek) || label == tr.text(QString::fromLatin1(known.key)))
            return QString::fromLatin1(known.icon);
    }
    return QString::fromLatin1(kGeneralIcon);
}

}  // namespace kavsar::orders
