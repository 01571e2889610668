#include "features/staff/home/roravuzu_screen.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::staff {

RoravuzuScreen::RoravuzuScreen(HrServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("roravuzuScreen"));
    auto* column = flushColumn(this, 0);
    column->addWidget(m_pages, 1);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("warehouseBottomBar"));
    auto* row = insetRow(bar, 8, 4);
    struct Item {
        const char* label;
        const char* icon;
        const char* page;
    };
    static constexpr Item kItems[] = {
        {"Mahsulotlar", "shopping_bag", "ProductScreen"},
        {"Buyurtmalar", "assignment", "WaitingScreen"},
        {"Xaridlar", "shopping_cart", "FetchPurchasesPage"},
    };
    for (int i = 0; i < 3; ++i) {
        const QString label = QString::fromUtf8(kItems[i].label);
        std::unique_ptr<QWidget> shown =
            m_services.page(QString::fromLatin1(kItems[i].page), {}, m_services.tr.text(label));
        shown->setParent(m_pages);
        m_pages->addWidget(shown.release());
        auto* item = new QToolButton(bar);
        item->setObjectName(QStringLiteral("warehouseNav%1").arg(i));
        item->setCheckable(true);
        item->setAutoRaise(true);
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setIcon(AppStyle::icon(QString::fromLatin1(kItems[i].icon), AppColors::blue, 24));
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bindText(*item, m_services.tr, label);
        connect(item, &QToolButton::clicked, this, [this, i] { select(i); });
        row->addWidget(item);
        m_items.append(item);
    }
    column->addWidget(bar);
    select(0);
}

QWidget* RoravuzuScreen::page(int index) const {
    return m_pages->widget(index);
}

void RoravuzuScreen::select(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setChecked(i == index);
}

}  // namespace kavsar::staff
