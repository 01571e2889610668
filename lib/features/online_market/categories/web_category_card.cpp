#include "features/online_market/categories/web_category_card.h"

#include "core/translation/tr.h"
#include "features/online_market/widgets/market_picture.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::online_market {

namespace {

constexpr int kStripHeight = 128;
constexpr int kSubArea = 112;

// Runs after the click that asked for it has ended: the page may rebuild this card.
void cardLater(QObject* context, const std::function<void()>& action) {
    if (action)
        QMetaObject::invokeMethod(context, action, Qt::QueuedConnection);
}

QLabel* cardLabel(const QString& text, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    return label;
}

}  // namespace

MarketPicture* _AttachmentImage(const WebCategoryService& service, const std::optional<QString>& attachmentId,
                                QSize size, const QString& placeholderIcon, QWidget* parent) {
    auto* picture = new MarketPicture(size, PictureFit::cover, placeholderIcon, 10, parent);
    if (attachmentId && !attachmentId->trimmed().isEmpty())
        picture->setSource(service.imageUrl(attachmentId->trimmed()));
    return picture;
}

_WebCategoryCard::_WebCategoryCard(const WebCategoryService& service, const Tr& tr, ManagedWebCategory category,
                                   WebCategoryCardActions actions, QWidget* parent)
    : QFrame(parent), m_category(std::move(category)), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("webCategoryCard"));
    setProperty("marketCard", true);
    auto* column = insetColumn(this, QMargins(0, 0, 0, 12), 8);
    // A present banner id is taken even when blank, so the strip then shows the placeholder.
    const std::optional<QString> stripId = m_category.bannerImage ? m_category.bannerImage : m_category.thumbnailImage;
    m_strip = _AttachmentImage(service, stripId, QSize(0, kStripHeight), QStringLiteral("category"), this);
    m_strip->setObjectName(QStringLiteral("webCategoryStrip"));
    column->addWidget(m_strip);
    auto* pill = new QLabel(m_strip);
    pill->setObjectName(QStringLiteral("webCategoryFeatured"));
    pill->setProperty("marketPill", true);
    followLanguage(*pill, tr, [pill, &tr, featured = m_category.featured] {
        pill->setText((featured ? QStringLiteral("★ ") : QStringLiteral("☆ ")) +
                      tr.text(featured ? QStringLiteral("Featured") : QStringLiteral("Oddiy")));
    });
    pill->setProperty("featured", m_category.featured);
    pill->move(10, 10);
    auto* menuButton = new QToolButton(m_strip);
    menuButton->setObjectName(QStringLiteral("webCategoryMenu"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    AppStyle::setIcon(*menuButton, QStringLiteral("more_vert"), QColor(0x1F, 0x29, 0x37), 20);
    bindToolTip(*menuButton, tr, QStringLiteral("Amallar"));
    auto* menu = new QMenu(menuButton);
    QAction* edit = menu->addAction(AppStyle::icon(QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF), 18),
                                    tr.text(QStringLiteral("Tahrirlash")));
    edit->setData(QStringLiteral("edit"));
    QAction* remove = menu->addAction(AppStyle::icon(QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18),
                                      tr.text(QStringLiteral("O‘chirish")));
    remove->setData(QStringLiteral("delete"));
    connect(edit, &QAction::triggered, this, [this] { cardLater(this, m_actions.onEdit); });
    connect(remove, &QAction::triggered, this, [this] { cardLater(this, m_actions.onDelete); });
    menuButton->setMenu(menu);

    auto* body = insetColumn(nullptr, 14, 0, 6);
    auto* name = cardLabel(QString(), this);
    name->setObjectName(QStringLiteral("webCategoryName"));
    QFont heavy = name->font();
    heavy.setPointSizeF(heavy.pointSizeF() * 1.25);
    heavy.setWeight(QFont::ExtraBold);
    name->setFont(heavy);
    name->setText(name->fontMetrics().elidedText(m_category.name, Qt::ElideRight, 320));
    name->setToolTip(m_category.name);
    body->addWidget(name);
    auto* description = cardLabel(QString(), this);
    description->setObjectName(QStringLiteral("webCategoryDescription"));
    description->setWordWrap(true);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
    const QString text = m_category.description.value_or(QString()).trimmed();
    if (text.isEmpty())
        bindText(*description, tr, QStringLiteral("Izoh kiritilmagan"));
    else
        description->setText(text);
    body->addWidget(description);
    auto* subHeader = new QHBoxLayout;
    auto* subTitle = cardLabel(QString(), this);
    makeBold(*subTitle);
    bindText(*subTitle, tr, QStringLiteral("Subkategoriyalar"));
    subHeader->addWidget(subTitle);
    auto* count = cardLabel(QString::number(m_category.subCategories.size()), this);
    count->setObjectName(QStringLiteral("webCategorySubCount"));
    count->setProperty("marketPill", true);
    subHeader->addWidget(count);
    subHeader->addStretch();
    auto* add = tippedToolButton(this, QStringLiteral("webCategoryAddSub"), QStringLiteral("add"),
                                 QColor(0x33, 0x7A, 0xFF), 20, tr, QStringLiteral("Subkategoriya qo‘shish"));
    connect(add, &QToolButton::clicked, this, [this] { cardLater(this, m_actions.onAddSubCategory); });
    subHeader->addWidget(add);
    body->addLayout(subHeader);
    if (m_category.subCategories.isEmpty()) {
        auto* none = cardLabel(QString(), this);
        none->setObjectName(QStringLiteral("webCategoryNoSubs"));
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(kSubArea);
        none->setProperty("muted", true);
        bindText(*none, tr, QStringLiteral("Hali subkategoriya yo‘q"));
        body->addWidget(none);
    } else {
        auto* area = framelessScroll(this, QStringLiteral("webCategorySubs"));
        area->setFixedHeight(kSubArea);
        auto* list = new QWidget(area);
        auto* rows = flushColumn(list, 8);
        for (const ManagedWebSubCategory& sub : m_category.subCategories) {
            rows->addWidget(new _SubCategoryTile(
                service, tr, sub, [this, sub] { if (m_actions.onEditSubCategory) m_actions.onEditSubCategory(sub); },
                [this, sub] { if (m_actions.onDeleteSubCategory) m_actions.onDeleteSubCategory(sub); }, list));
        }
        rows->addStretch();
        area->setWidget(list);
        body->addWidget(area);
    }
    column->addLayout(body);
    column->addStretch();
}

void _WebCategoryCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (auto* menu = m_strip->findChild<QToolButton*>(QStringLiteral("webCategoryMenu")))
        menu->move(m_strip->width() - menu->sizeHint().width() - 8, 8);
}

_SubCategoryTile::_SubCategoryTile(const WebCategoryService& service, const Tr& tr,
                                   const ManagedWebSubCategory& subCategory, std::function<void()> onEdit,
                                   std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("subCategoryTile"));
    setProperty("marketTile", true);
    auto* row = paddedRow(this, 6);
    const std::optional<QString> pictureId = subCategory.thumbnailImage ? subCategory.thumbnailImage
                                                                        : subCategory.bannerImage;
    m_picture = _AttachmentImage(service, pictureId, QSize(44, 44), QStringLiteral("sell"), this);
    row->addWidget(m_picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = cardLabel(subCategory.name, this);
    QFont heavy = name->font();
    heavy.setWeight(QFont::ExtraBold);
    name->setFont(heavy);
    texts->addWidget(name);
    auto* description = cardLabel(QString(), this);
    description->setProperty("muted", true);
    const QString text = subCategory.description.value_or(QString()).trimmed();
    if (text.isEmpty())
        bindText(*description, tr, QStringLiteral("Izoh yo‘q"));
    else
        description->setText(description->fontMetrics().elidedText(text, Qt::ElideRight, 220));
    texts->addWidget(description);
    row->addLayout(texts, 1);
    auto* edit = tippedToolButton(this, QStringLiteral("subCategoryEdit"), QStringLiteral("edit"),
                                  QColor(0x33, 0x7A, 0xFF), 18, tr, QStringLiteral("Tahrirlash"));
    connect(edit, &QToolButton::clicked, this, [this, onEdit] { cardLater(this, onEdit); });
    row->addWidget(edit);
    auto* remove = tippedToolButton(this, QStringLiteral("subCategoryDelete"), QStringLiteral("delete"),
                                    QColor(0xD3, 0x2F, 0x2F), 18, tr, QStringLiteral("O‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this, onDelete] { cardLater(this, onDelete); });
    row->addWidget(remove);
}

}  // namespace kavsar::online_market
