#include "shell/title_bar/customer_quick_actions.h"

#include "core/api_client/api_client.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "shell/notifications/widgets/modal_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcQuickActions, "kavsar.customers.quick_actions")

constexpr double kTileRatio = 1.6;
constexpr int kTileIconSize = 28;

enum class QuickAction { add, import, exportCustomers, downloadTemplate };

struct TileSpec {
    QuickAction action;
    QString label;
    QString icon;
};

QList<TileSpec> tilesFor(const QStringList& permissions) {
    const auto any = [&permissions](std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            if (permissions.contains(QLatin1String(code)))
                return true;
        }
        return false;
    };
    QList<TileSpec> tiles;
    if (any({"ADD_CUSTOMER", "CREATE_CUSTOMER"}))
        tiles.append({QuickAction::add, QStringLiteral("Mijoz qo‘shish"), QStringLiteral("person_add")});
    if (any({"IMPORT_CUSTOMER", "ADD_CUSTOMER"}))
        tiles.append({QuickAction::import, QStringLiteral("Mijoz import"), QStringLiteral("upload")});
    if (any({"EXPORT_CUSTOMER", "VIEW_CUSTOMER"}))
        tiles.append({QuickAction::exportCustomers, QStringLiteral("Mijoz export"), QStringLiteral("download")});
    tiles.append({QuickAction::downloadTemplate, QStringLiteral("Shablon yuklash"), QStringLiteral("description")});
    return tiles;
}

QCoro::Task<void> runAction(QuickAction action, QPointer<QWidget> context,
                            std::shared_ptr<const CustomerQuickActionHandlers> handlers) {
    switch (action) {
    case QuickAction::add:
        if (handlers->addCustomer) {
            QCoro::Task<bool> adding = handlers->addCustomer(context);
            const bool added = co_await adding;
            if (added && handlers->reloadCustomers)
                handlers->reloadCustomers();
        }
        break;
    case QuickAction::import: {
        if (!handlers->selectImportBranch || !handlers->importCustomers)
            break;
        const std::optional<QString> branchId = co_await handlers->selectImportBranch(context);
        if (!branchId)
            break;
        co_await handlers->importCustomers(*branchId);
        if (handlers->reloadCustomers)
            handlers->reloadCustomers();
        break;
    }
    case QuickAction::exportCustomers:
        if (handlers->exportCustomers)
            co_await handlers->exportCustomers();
        break;
    case QuickAction::downloadTemplate:
        if (handlers->downloadTemplate)
            co_await handlers->downloadTemplate();
        break;
    }
}

}  // namespace

QuickActionTile::QuickActionTile(const QString& iconName, const QString& label, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("quickActionTile"));
    setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppStyle::icon(iconName, AppColors::blue, kTileIconSize).pixmap(kTileIconSize, kTileIconSize));
    icon->setAlignment(Qt::AlignCenter);
    m_label = plainLabel(label, this, QStringLiteral("quickActionLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont font = m_label->font();
    font.setWeight(QFont::DemiBold);
    m_label->setFont(font);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addSpacing(8);
    layout->addWidget(m_label);
    layout->addStretch(1);
}

QString QuickActionTile::label() const {
    return m_label->text();
}

int QuickActionTile::heightForWidth(int width) const {
    return static_cast<int>(width / kTileRatio);
}

void QuickActionTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

QStringList customerQuickActionLabels(const QStringList& permissions) {
    QStringList labels;
    for (const TileSpec& tile : tilesFor(permissions))
        labels.append(tile.label);
    return labels;
}

QCoro::Task<void> showCustomerQuickActions(QWidget* context, const UserStorage& userStorage,
                                           CustomerQuickActionHandlers handlers,
                                           std::function<QString(const QString& key)> translate) {
    const QPointer<QWidget> owner(context);
    const auto text = [&translate](const QString& key) { return translate ? translate(key) : key; };
    QStringList permissions;
    try {
        permissions = co_await userStorage.fetchPermissions();
    } catch (const std::exception& error) {
        qCWarning(lcQuickActions) << "❌ permission codes cannot be read:" << error.what();
    }
    if (!owner)
        co_return;

    auto shared = std::make_shared<const CustomerQuickActionHandlers>(std::move(handlers));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("customerQuickActions"));
    content->setAttribute(Qt::WA_StyledBackground);
    QLabel* title = plainLabel(text(QStringLiteral("Mijozlar bo‘yicha tezkor amallar")), content,
                               QStringLiteral("quickActionsTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    const QList<TileSpec> tiles = tilesFor(permissions);
    QList<QuickActionTile*> made;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        auto* tile = new QuickActionTile(tiles[i].icon, text(tiles[i].label), content);
        grid->addWidget(tile, static_cast<int>(i / 2), static_cast<int>(i % 2));
        made.append(tile);
    }
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 24);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addLayout(grid);

    ModalSheet* sheet = ModalSheet::open(owner, content);
    if (!sheet)
        co_return;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        const QuickAction action = tiles[i].action;
        QObject::connect(made[i], &QuickActionTile::tapped, sheet, [sheet, action, owner, shared] {
            sheet->dismiss();
            runAction(action, owner, shared);
        });
    }
}

}  // namespace kavsar
