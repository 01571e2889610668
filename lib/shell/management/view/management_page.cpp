#include "shell/management/view/management_page.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "shell/management/menu/management_menu.h"
#include "shell/management/view/menu_category_card.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavsar {

const QList<QColor>& ManagementPage::rowColors() {
    static const QList<QColor> colors{
        QColor(0xE3, 0xF2, 0xFD), QColor(0xE8, 0xF5, 0xE9), QColor(0xFF, 0xF3, 0xE0), QColor(0xF3, 0xE5, 0xF5),
        QColor(0xFC, 0xE4, 0xEC), QColor(0xE0, 0xF7, 0xFA), QColor(0xFF, 0xFD, 0xE7), QColor(0xED, 0xE7, 0xF6),
        QColor(0xE0, 0xF2, 0xF1), QColor(0xFB, 0xE9, 0xE7), QColor(0xF1, 0xF8, 0xE9),
    };
    return colors;
}

ManagementPage::ManagementPage(ManagementPageOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("ManagementPage"));
    auto* layout = flushColumn(this);
    QLabel* title = plainLabel(text(QStringLiteral("Management")), this, QStringLiteral("managementTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    QScrollArea* scroll = framelessScroll(this);
    auto* content = new QWidget(scroll);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 8, 16, 16);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    m_animation->setDuration(700);
    m_animation->setEasingCurve(QEasingCurve::OutBack);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->start();

    loadMenu();
}

ManagementPage::~ManagementPage() = default;

QString ManagementPage::text(const QString& key) const {
    return m_options.translate ? m_options.translate(key) : key;
}

void ManagementPage::loadMenu() {
    m_menu = translateMenuTitles(ManagementMenuServices::getManagementMenu(),
                                 [this](const QString& key) { return text(key); });
    render();
}

void ManagementPage::render() {
    deleteLayoutItems(*m_body);
    if (m_menu.isEmpty()) {
        QProgressBar* loading = busyBar(this, QStringLiteral("managementLoading"));
        m_body->addStretch(1);
        m_body->addWidget(loading);
        m_body->addStretch(1);
        return;
    }
    if (m_options.checkInToggle) {
        if (QWidget* toggle = m_options.checkInToggle(this)) {
            m_body->addWidget(toggle);
        }
    }
    auto* card = new MenuCategoryCard(m_menu, rowColors(), m_options.runAction, this);
    card->setProgress(m_animation->currentValue().toReal());
    connect(m_animation, &QVariantAnimation::valueChanged, card,
            [card](const QVariant& value) { card->setProgress(value.toReal()); });
    m_body->addWidget(card);
    m_body->addStretch(1);
}

}  // namespace kavsar
