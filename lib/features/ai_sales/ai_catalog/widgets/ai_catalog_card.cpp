#include "features/ai_sales/ai_catalog/widgets/ai_catalog_card.h"

#include "core/translation/tr.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "features/ai_sales/common/picture_loader.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::ai_sales {

namespace {

const QColor kCatalogGreen = QColor::fromRgba(0xFF16A34A);
const QColor kCatalogGrey = QColor::fromRgba(0xFF6B7280);
const QColor kCatalogBlue = QColor::fromRgba(0xFF2563EB);
const QColor kCatalogOrange = QColor::fromRgba(0xFFEA580C);

QWidget* videoTile(const Tr& tr, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("aiCatalogVideoTile"));
    auto* column = new QVBoxLayout(tile);
    column->setAlignment(Qt::AlignCenter);
    auto* icon = iconGlyph(tile, QStringLiteral("play_circle"), Qt::white, 28);
    auto* word = textLabel(QString(), tile, true);
    word->setObjectName(QStringLiteral("aiCatalogVideoWord"));
    bindText(*word, tr, QStringLiteral("Video"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(word, 0, Qt::AlignHCenter);
    return tile;
}

}  // namespace

QString catalogPriceText(double price, const Tr& tr) {
    const QLocale uzbek(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    QString text = uzbek.toString(price, 'f', 3);
    const QString point = uzbek.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

AiCatalogCard::AiCatalogCard(const Tr& tr, PictureLoader& pictures, std::function<QString(const QString&)> mediaUrl,
                             const AiCatalogItem& item, QWidget* parent)
    : QFrame(parent), m_item(item) {
    setObjectName(QStringLiteral("aiCatalogCard"));
    setFixedHeight(330);
    auto* column = insetColumn(this, 14, 12, 8);

    auto* head = new QHBoxLayout;
    auto* name = textLabel(m_item.name, this, true, 1, true);
    name->setObjectName(QStringLiteral("aiCatalogCardName"));
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    auto* edit = iconButton(tr, QStringLiteral("edit"), kCatalogBlue, QStringLiteral("Tahrirlash"),
                            QStringLiteral("aiCatalogCardEdit"), this);
    auto* remove = iconButton(tr, QStringLiteral("delete"), QColor::fromRgba(0xFFDC2626), QStringLiteral("O‘chirish"),
                              QStringLiteral("aiCatalogCardDelete"), this);
    connect(edit, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(m_item); });
    connect(remove, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_item); });
    head->addWidget(name, 1);
    head->addWidget(edit, 0, Qt::AlignTop);
    head->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(head);

    const QStringList urls = m_item.imageUrls.mid(0, 3);
    if (!urls.isEmpty() || m_item.videoUrl) {
        auto* strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("aiCatalogMediaStrip"));
        strip->setFixedHeight(82);
        auto* row = flushRow(strip);
        row->setSpacing(6);
        for (const QString& url : urls)
            row->addWidget(new RemotePicture(pictures, mediaUrl(url), 8, strip), 1);
        if (m_item.videoUrl)
            row->addWidget(videoTile(tr, strip), 1);
        column->addWidget(strip);
    }

    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    auto* state = makeChip(QString(), m_item.active ? kCatalogGreen : kCatalogGrey, this);
    state->setObjectName(QStringLiteral("aiCatalogStateChip"));
    bindText(*state, tr, m_item.active ? QStringLiteral("Faol") : QStringLiteral("Nofaol"));
    pills->addWidget(state);
    if (m_item.price) {
        QLabel* price = nullptr;
        if (m_item.showPrice) {
            price = makeChip(catalogPriceText(*m_item.price, tr), kCatalogBlue, this);
            const double value = *m_item.price;
            followLanguage(*price, tr, [price, value, &tr] { price->setText(catalogPriceText(value, tr)); });
        } else {
            price = makeChip(QString(), kCatalogOrange, this);
            bindText(*price, tr, QStringLiteral("Narx yashirilgan"));
        }
        price->setObjectName(QStringLiteral("aiCatalogPriceChip"));
        pills->addWidget(price);
    }
    pills->addStretch(1);
    column->addLayout(pills);

    if (m_item.description && !m_item.description->trimmed().isEmpty()) {
        auto* description = textLabel(m_item.description->trimmed(), this, false, 0, true);
        description->setObjectName(QStringLiteral("aiCatalogCardDescription"));
        description->setProperty("aiMuted", true);
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 3 + 2);
        description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        column->addWidget(description);
    }
    column->addStretch(1);
    if (!m_item.keywords.isEmpty()) {
        auto* keywords = new QHBoxLayout;
        keywords->setSpacing(4);
        for (const QString& keyword : m_item.keywords.mid(0, 6))
            keywords->addWidget(makeChip(keyword, kCatalogGrey, this));
        keywords->addStretch(1);
        column->addLayout(keywords);
    }
}

}  // namespace kavsar::ai_sales
