#include "features/orders/detail/product_list_widget.h"

#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "features/orders/detail/tile_grid.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavsar::orders {

namespace {

constexpr int kArrowSize = 22;
constexpr int kHeaderHeight = 62;
const QColor kHeaderIcon = QColor::fromRgba(0xFF2563EB);
const QColor kArrowColor = QColor::fromRgba(0xFF6B7280);

}  // namespace

ProductListWidget::ProductListWidget(QList<WaitingProductDtoList> lines, bool initiallyExpanded, const Tr& tr,
                                     const AppNumberFormatter& money, QWidget* parent)
    : QWidget(parent),
      m_lines(std::move(lines)),
      m_tr(tr),
      m_money(money),
      m_open(initiallyExpanded),
      m_title(new QLabel(this)),
      m_count(new QLabel(this)),
      m_arrow(new QLabel(this)),
      m_body(new TileGrid(TileGrid::twoFrom(kTwoColumnsFrom), this)),
      m_turn(new QVariantAnimation(this)),
      m_fade(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("productListWidget"));
    auto* column = flushColumn(this, 10);

    auto* header = new QPushButton(this);
    header->setObjectName(QStringLiteral("productListHeader"));
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    auto* headerRow = insetRow(header, 12, 10);
    auto* icon = new QLabel(header);
    AppStyle::setIcon(*icon, QStringLiteral("inventory_2"), kHeaderIcon, 22);
    headerRow->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title->setObjectName(QStringLiteral("productListTitle"));
    m_count->setObjectName(QStringLiteral("productListCount"));
    titles->addWidget(m_title);
    titles->addWidget(m_count);
    headerRow->addLayout(titles, 1);
    m_arrow->setObjectName(QStringLiteral("productListArrow"));
    m_arrow->setFixedSize(kArrowSize, kArrowSize);
    headerRow->addWidget(m_arrow);
    // A button does not take its height from the layout inside it.
    header->setMinimumHeight(kHeaderHeight);
    column->addWidget(header);
    connect(header, &QPushButton::clicked, this, &ProductListWidget::toggle);

    m_body->setObjectName(QStringLiteral("productListBody"));
    for (const WaitingProductDtoList& line : std::as_const(m_lines))
        m_body->addTile(buildCard(line));
    column->addWidget(m_body);
    auto* opacity = new QGraphicsOpacityEffect(m_body);
    opacity->setOpacity(1.0);
    m_body->setGraphicsEffect(opacity);
    m_body->setVisible(m_open);

    m_turn->setDuration(200);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& angle) { turnArrow(angle.toDouble()); });
    m_fade->setDuration(220);
    connect(m_fade, &QVariantAnimation::valueChanged, opacity,
            [opacity](const QVariant& value) { opacity->setOpacity(value.toDouble()); });
    connect(m_fade, &QVariantAnimation::finished, this, [this] { m_body->setVisible(m_open); });
    turnArrow(m_open ? 180.0 : 0.0);
    followLanguage(*this, m_tr, [this] { applyTexts(); });
}

void ProductListWidget::toggle() {
    m_open = !m_open;
    m_turn->stop();
    m_turn->setStartValue(m_open ? 0.0 : 180.0);
    m_turn->setEndValue(m_open ? 180.0 : 0.0);
    m_turn->start();
    m_fade->stop();
    m_fade->setStartValue(m_open ? 0.0 : 1.0);
    m_fade->setEndValue(m_open ? 1.0 : 0.0);
    // Shown at once so the layout makes room while it fades in; hidden when the fade out ends.
    if (m_open)
        m_body->setVisible(true);
    m_fade->start();
}

QString ProductListWidget::quantityAndPrice(const WaitingProductDtoList& line, const Tr& tr,
                                            const AppNumberFormatter& money) {
    return lineQuantityText(line.quantity) + QStringLiteral(" × ") + groupedSumText(tr, money, line.salePrice);
}

void ProductListWidget::applyTexts() {
    m_title->setText(m_tr.text(QStringLiteral("order_detail.product_list_title")));
    m_count->setText(m_tr.text(QStringLiteral("order_detail.positions"))
                         .replace(QStringLiteral("{count}"), QString::number(m_lines.size())));
}

QWidget* ProductListWidget::buildCard(const WaitingProductDtoList& line) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("orderProductCard"));
    auto* row = insetRow(card, 12, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(line.productName, card);
    name->setObjectName(QStringLiteral("orderProductName"));
    texts->addWidget(name);
    texts->addWidget(plainLabel(quantityAndPrice(line, m_tr, m_money), card, QStringLiteral("orderProductQuantity")));
    row->addLayout(texts, 1);
    row->addWidget(plainLabel(groupedSumText(m_tr, m_money, line.totalPrice), card, QStringLiteral("orderProductTotal")));
    return card;
}

void ProductListWidget::turnArrow(double angle) {
    const qreal ratio = devicePixelRatioF();
    const QPixmap plain = AppStyle::icon(QStringLiteral("expand_more"), kArrowColor, kArrowSize)
                              .pixmap(QSize(kArrowSize, kArrowSize), ratio);
    QPixmap turned(plain.size());
    turned.setDevicePixelRatio(ratio);
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(kArrowSize / 2.0, kArrowSize / 2.0);
    painter.rotate(angle);
    painter.translate(-kArrowSize / 2.0, -kArrowSize / 2.0);
    painter.drawPixmap(0, 0, plain);
    painter.end();
    m_arrow->setPixmap(turned);
}

}  // namespace kavsar::orders
