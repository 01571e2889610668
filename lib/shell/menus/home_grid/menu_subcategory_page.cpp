#include "shell/menus/home_grid/menu_subcategory_page.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "shell/menus/home_grid/menu_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kMaxContentWidth = 1240;

QWidget* submenuHeader(const Tr& tr, const MenuCategory& group, QWidget* parent) {
    auto* header = new QFrame(parent);
    header->setObjectName(QStringLiteral("submenuHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(16);
    row->addWidget(
        pictureTile(header, QStringLiteral("submenuTile"), 58, menuEntryGlyph(group, 44, AppColors::blue, 32)));
    auto* texts = new QVBoxLayout;
    QLabel* title = plainLabel(group.title, header, QStringLiteral("submenuTitle"));
    QFont font = title->font();
    font.setPixelSize(22);
    font.setWeight(QFont::Black);
    title->setFont(font);
    texts->addWidget(title);
    auto* description =
        new QLabel(menuGridText(tr, QStringLiteral("menu_grid.section_description"), group.subMenu.size()), header);
    description->setObjectName(QStringLiteral("submenuDescription"));
    description->setTextFormat(Qt::PlainText);
    texts->addWidget(description);
    row->addLayout(texts, 1);
    return header;
}

}  // namespace

MenuSubcategoryPage::MenuSubcategoryPage(const Tr& tr, MenuCategory group, MenuOpener opener, QWidget* parent)
    : QWidget(parent), m_group(std::move(group)), m_opener(std::move(opener)) {
    setObjectName(QStringLiteral("menuSubcategoryPage"));
    auto* layout = flushColumn(this, 0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("submenuBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 16, 6);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setIcon(AppStyle::icon(QStringLiteral("arrow_back"), AppColors::white, 22));
    back->setText(QStringLiteral("←"));
    connect(back, &QToolButton::clicked, this, &MenuSubcategoryPage::backRequested);
    barRow->addWidget(back);
    QLabel* barTitle = plainLabel(m_group.title, bar, QStringLiteral("barTitle"));
    barRow->addWidget(barTitle, 1);
    layout->addWidget(bar);

    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("submenuBody"));
    auto* outer = new QHBoxLayout(m_body);
    auto* content = new QWidget(m_body);
    content->setMaximumWidth(kMaxContentWidth);
    auto* column = flushColumn(content, 0);
    column->addWidget(submenuHeader(tr, m_group, content));
    column->addSpacing(22);
    m_grid = new MenuGrid(
        tr, [this, &tr](QWidget* context, const MenuCategory& entry) { openCategory(context, entry, m_opener, tr); },
        content);
    m_grid->setEntries(m_group.subMenu);
    column->addWidget(m_grid);
    column->addStretch(1);
    outer->addWidget(content, 1);
    scroll->setWidget(m_body);
    layout->addWidget(scroll, 1);
    updateMargins();
}

void MenuSubcategoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateMargins();
}

void MenuSubcategoryPage::updateMargins() {
    const int windowWidth = window() ? window()->width() : width();
    const int side = windowWidth >= 1280 ? 48 : windowWidth >= 700 ? 24 : 14;
    m_body->layout()->setContentsMargins(side, 22, side, 32);
}

MenuPageStack::MenuPageStack(QWidget* base, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("menuPageStack"));
    addWidget(base);
}

void MenuPageStack::push(MenuSubcategoryPage* page) {
    connect(page, &MenuSubcategoryPage::backRequested, this, [this, page] {
        if (currentWidget() == page)
            pop();
    });
    addWidget(page);
    setCurrentWidget(page);
}

bool MenuPageStack::pop() {
    if (count() <= 1)
        return false;
    QWidget* top = widget(count() - 1);
    removeWidget(top);
    top->deleteLater();
    setCurrentIndex(count() - 1);
    return true;
}

}  // namespace kavsar
