#include "features/purchases/workspace/warehouse_edit_frame.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "shell/language/language_selector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kavsar::purchases {

namespace {

QPushButton* warehouseFrameBarButton(QWidget* parent, const QString& name, const QString& icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    AppStyle::setIcon(*button, icon, AppColors::white, 22);
    return button;
}

}  // namespace

WarehouseEditFrame::WarehouseEditFrame(Services services, std::unique_ptr<QWidget> page, const QString& title,
                                       QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_page(page.release()) {
    setObjectName(QStringLiteral("warehouseEditFrame"));
    setWindowTitle(title);
    auto* layout = flushColumn(this, 0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("warehouseFrameBar"));
    auto* row = new QHBoxLayout(bar);
    // A framed page is opened on top of the screen it came from, which is all there is to go
    // back to: the arrow closes it, as the cross does.
    QPushButton* back = warehouseFrameBarButton(bar, QStringLiteral("warehouseFrameBack"), QStringLiteral("arrow_back"));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(back);
    QPushButton* menu = warehouseFrameBarButton(bar, QStringLiteral("warehouseFrameMenu"), QStringLiteral("menu"));
    connect(menu, &QPushButton::clicked, this, [this] { setSideMenuOpen(!sideMenuOpen()); });
    row->addWidget(menu);
    QLabel* caption = plainLabel(title, bar, QStringLiteral("warehouseFrameTitle"));
    row->addWidget(caption, 1);
    QPushButton* close = warehouseFrameBarButton(bar, QStringLiteral("warehouseFrameClose"), QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    layout->addWidget(bar);
    m_page->setParent(this);
    layout->addWidget(m_page, 1);
    m_sideMenu = buildSideMenu();
    m_sideMenu->hide();
}

QWidget* WarehouseEditFrame::buildSideMenu() {
    const Tr& tr = m_services.tr;
    auto* menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("warehouseFrameSideMenu"));
    auto* column = new QVBoxLayout(menu);
    auto* heading = new QLabel(tr.text(QStringLiteral("warehouse.operations")), menu);
    heading->setObjectName(QStringLiteral("warehouseFrameMenuHeading"));
    column->addWidget(heading);
    column->addWidget(sideMenuEntry(menu, QStringLiteral("warehouse.purchases"), QStringLiteral("shopping_cart")));
    column->addWidget(sideMenuEntry(menu, QStringLiteral("warehouse.products"), QStringLiteral("inventory")));
    column->addWidget(sideMenuEntry(menu, QStringLiteral("warehouse.suppliers"), QStringLiteral("local_shipping")));
    column->addWidget(sideMenuEntry(menu, QStringLiteral("warehouse.transfers"), QStringLiteral("swap_horiz")));
    auto* divider = horizontalRule(menu);
    column->addWidget(divider);
    column->addWidget(new LanguageSelector(m_services.tr, menu));
    auto* logout = new QPushButton(tr.text(QStringLiteral("logout")), menu);
    logout->setObjectName(QStringLiteral("warehouseFrameLogout"));
    logout->setFlat(true);
    logout->setIcon(AppStyle::icon(QStringLiteral("exit_to_app"), AppColors::danger, 20));
    connect(logout, &QPushButton::clicked, this, [this] {
        if (m_services.signOut)
            AppDialog::confirmSignOut(this, m_services.tr, m_services.signOut);
    });
    column->addWidget(logout);
    column->addStretch(1);
    return menu;
}

// The entries name the warehouse's operations; the framed page stays what it is, so choosing
// one only puts the menu away.
QWidget* WarehouseEditFrame::sideMenuEntry(QWidget* menu, const QString& key, const QString& icon) {
    auto* entry = new QPushButton(m_services.tr.text(key), menu);
    entry->setObjectName(QStringLiteral("warehouseFrameEntry"));
    entry->setProperty("entryKey", key);
    entry->setIcon(AppStyle::icon(icon, AppColors::white, 20));
    connect(entry, &QPushButton::clicked, this, [this] { setSideMenuOpen(false); });
    return entry;
}

bool WarehouseEditFrame::sideMenuOpen() const {
    return m_sideMenu->isVisible();
}

void WarehouseEditFrame::setSideMenuOpen(bool open) {
    m_sideMenu->setGeometry(0, m_page->y(), kSideMenuWidth, height() - m_page->y());
    m_sideMenu->setVisible(open);
    if (open)
        m_sideMenu->raise();
}

void WarehouseEditFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_sideMenu->setGeometry(0, m_page->y(), kSideMenuWidth, height() - m_page->y());
}

WarehouseEditFrame* showInWarehouseFrame(WarehouseEditFrame::Services services, QWidget* opener,
                                         std::unique_ptr<QWidget> page, const QString& title) {
    auto* frame = new WarehouseEditFrame(std::move(services), std::move(page), title, opener);
    frame->setWindowFlag(Qt::Window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(1100, 700);
    frame->show();
    return frame;
}

}  // namespace kavsar::purchases
