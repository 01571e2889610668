#include "features/bot_posts/campaigns/campaign_cards.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::bot_posts {

CampaignKindLook campaignKindLook(const QString& kind) {
    const QColor green(0x2E, 0x7D, 0x32);
    const QColor purple(0x7B, 0x1F, 0xA2);
    const QColor orange(0xEF, 0x6C, 0x00);
    if (kind == QStringLiteral("BOT"))
        return {QStringLiteral("rocket_launch"), green, QStringLiteral("campaigns.kind.bot"), QStringLiteral("Starts"),
                QStringLiteral("rocket_launch"), green};
    if (kind == QStringLiteral("CHANNEL"))
        return {QStringLiteral("campaign"), purple, QStringLiteral("campaigns.kind.channel"), QStringLiteral("Joins"),
                QStringLiteral("campaign"), purple};
    if (kind == QStringLiteral("GROUP"))
        return {QStringLiteral("groups"), orange, QStringLiteral("campaigns.kind.group"), QStringLiteral("Joins"),
                QStringLiteral("groups"), orange};
    return {QStringLiteral("link"),  QColor(0x75, 0x75, 0x75), QStringLiteral("campaigns.kind.link"),
            QStringLiteral("Joins"), QStringLiteral("groups"), orange};
}

namespace {

QString campaignText(const boost::json::object& campaign, std::string_view key) {
    const boost::json::value* value = campaign.if_contains(key);
    return isAbsent(value) ? QString() : looseText(value);
}

QFrame* miniBadge(const QString& icon, const QString& label, const QString& value, const QColor& colour,
                  const QString& name, const Tr& tr, QWidget* parent) {
    auto* badge = new QFrame(parent);
    badge->setObjectName(name);
    badge->setProperty("campaignBadge", true);
    QColor tint = colour;
    tint.setAlphaF(0.12);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, tint);
    badge->setPalette(palette);
    auto* row = insetRow(badge, 8, 3, 4);
    auto* glyph = iconGlyph(badge, icon, colour, 14);
    auto* number = new QLabel(value, badge);
    number->setObjectName(QStringLiteral("campaignBadgeValue"));
    setTextColour(*number, darken(colour));
    auto* text = new QLabel(badge);
    text->setObjectName(QStringLiteral("campaignBadgeLabel"));
    bindText(*text, tr, label);
    row->addWidget(glyph);
    row->addWidget(number);
    row->addWidget(text);
    return badge;
}

QPushButton* actionButton(const QString& icon, const QString& tooltip, const QString& name, bool enabled, const Tr& tr,
                          QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("campaignAction", true);
    button->setFixedSize(38, 38);
    button->setEnabled(enabled);
    AppStyle::setIcon(*button, icon, enabled ? QColor(0x33, 0x7A, 0xFF) : QColor(0xBD, 0xBD, 0xBD), 20);
    if (!tooltip.isEmpty())
        bindToolTip(*button, tr, tooltip);
    return button;
}

}  // namespace

QColor darken(const QColor& colour) {
    const QColor hsl = colour.toHsl();
    const double lightness = std::clamp(hsl.lightnessF() - 0.08, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness), hsl.alphaF()).toRgb();
}

void copyCampaignLink(QWidget* context, const QString& text, const QString& message, const Tr& tr) {
    QApplication::clipboard()->setText(text);
    NoticeBar::show(context, {}, tr.text(message), QColor(0x42, 0x42, 0x42), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(4), QStringLiteral("campaignNotice"));
}

QStringList summaryMetricValues(const boost::json::object& summary, const QString& unit,
                                const AppNumberFormatter& format) {
    const auto number = [&](std::string_view key) -> std::optional<double> {
        const boost::json::value* value = summary.if_contains(key);
        if (isAbsent(value))
            return std::nullopt;
        return asDouble(value);
    };
    // Counts are written like every other total, with the format's own decimals (1 234.00).
    const auto count = [&](std::string_view key) { return format.format(number(key).value_or(0.0)); };
    const auto money = [&](std::string_view key) {
        const std::optional<double> value = number(key);
        return (value ? format.format(*value) : QStringLiteral("—")) + u' ' + unit;
    };
    const auto suffixed = [&](std::string_view key, const QString& suffix) {
        const std::optional<double> value = number(key);
        return value ? format.format(*value) + suffix : QStringLiteral("—");
    };
    return {count("totalBotStarts"),
            count("totalJoinsGroup"),
            count("totalJoinsChannel"),
            count("totalCustomers"),
            count("totalTrades"),
            money("tradesTotalSum"),
            money("tradesTotalProfit"),
            suffixed("roas", QStringLiteral("×")),
            suffixed("paybackPercent", QStringLiteral("%")),
            suffixed("cac", u' ' + unit),
            suffixed("aov", u' ' + unit),
            suffixed("profitMargin", QStringLiteral("%"))};
}

SummaryCards::SummaryCards(const boost::json::object& summary, const QString& currency,
                           const NumberFormatStore& formats, const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("summaryCards"));
    struct Metric {
        QString title;
        QString description;
        QString icon;
        QColor from;
        QColor to;
    };
    const Metric metrics[] = {
        {QStringLiteral("Bot /start"), QStringLiteral("Botni birinchi marta ishga tushirganlar"),
         QStringLiteral("rocket_launch"), QColor(0x43, 0xA0, 0x47), QColor(0x1B, 0x5E, 0x20)},
        {QStringLiteral("Guruhga ulanganlar"), QStringLiteral("Muhokama guruhiga qo‘shilganlar"),
         QStringLiteral("groups"), QColor(0xFB, 0x8C, 0x00), QColor(0xE6, 0x51, 0x00)},
        {QStringLiteral("Kanalga qo'shilganlar"), QStringLiteral("Kanalga obuna bo‘lganlar"),
         QStringLiteral("campaign"), QColor(0x8E, 0x24, 0xAA), QColor(0x4A, 0x14, 0x8C)},
        {QStringLiteral("Mijoz bo'lganlar"), QStringLiteral("Ro‘yxatdan o‘tgan mijozlar"), QStringLiteral("person"),
         QColor(0x00, 0x89, 0x7B), QColor(0x00, 0x4D, 0x40)},
        {QStringLiteral("Sotuvlar"), QStringLiteral("Sotuv(lar) soni"), QStringLiteral("shopping_cart"),
         QColor(0x39, 0x49, 0xAB), QColor(0x1A, 0x23, 0x7E)},
        {QStringLiteral("Savdolar"), QStringLiteral("Umumiy savdo summasi"), QStringLiteral("payments"),
         QColor(0x1E, 0x88, 0xE5), QColor(0x0D, 0x47, 0xA1)},
        {QStringLiteral("Foyda"), QStringLiteral("Foyda summasi"), QStringLiteral("savings"), QColor(0x7C, 0xB3, 0x42),
         QColor(0x33, 0x69, 0x1E)},
        {QStringLiteral("ROAS"), QStringLiteral("Reklamaga 1 so‘mga tushgan daromad"), QStringLiteral("trending_up"),
         QColor(0xD8, 0x1B, 0x60), QColor(0x88, 0x0E, 0x4F)},
        {QStringLiteral("Payback"), QStringLiteral("Reklama xarajatining qoplangan qismi"), QStringLiteral("replay"),
         QColor(0x5E, 0x35, 0xB1), QColor(0x31, 0x1B, 0x92)},
        {QStringLiteral("CAC"), QStringLiteral("Bitta mijozni jalb qilish narxi"), QStringLiteral("person_add"),
         QColor(0x6D, 0x4C, 0x41), QColor(0x3E, 0x27, 0x23)},
        {QStringLiteral("AOV"), QStringLiteral("O‘rtacha chek (bitta xarid summasi)"), QStringLiteral("receipt_long"),
         QColor(0x00, 0x83, 0x8F), QColor(0x00, 0x60, 0x64)},
        {QStringLiteral("Profit margin"), QStringLiteral("Foydaning savdoga nisbati"), QStringLiteral("percent"),
         QColor(0x54, 0x6E, 0x7A), QColor(0x26, 0x32, 0x38)},
    };
    QList<QLabel*> valueLabels;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (int i = 0; i < 12; ++i) {
        const Metric& metric = metrics[i];
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("summaryCard%1").arg(i));
        card->setProperty("campaignStatCard", true);
        card->setAutoFillBackground(true);
        QPalette palette = card->palette();
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, metric.from);
        gradient.setColorAt(1, metric.to);
        palette.setBrush(QPalette::Window, gradient);
        palette.setColor(QPalette::WindowText, Qt::white);
        card->setPalette(palette);
        auto* column = insetColumn(card, 12, 10);
        auto* header = new QHBoxLayout;
        auto* glyph = iconGlyph(card, metric.icon, Qt::white, 20);
        auto* title = new QLabel(card);
        title->setObjectName(QStringLiteral("campaignStatTitle"));
        bindText(*title, tr, metric.title);
        header->addWidget(glyph);
        header->addWidget(title, 1);
        column->addLayout(header);
        auto* description = new QLabel(card);
        description->setObjectName(QStringLiteral("campaignStatDescription"));
        description->setWordWrap(true);
        bindText(*description, tr, metric.description);
        column->addWidget(description);
        column->addStretch(1);
        QLabel* value = plainLabel(QString(), card, QStringLiteral("campaignStatValue"));
        column->addWidget(value);
        valueLabels << value;
        card->setMinimumHeight(118);
        grid->addWidget(card, i / 2, i % 2);
    }
    // The som is named in the interface language, another currency by its code; the figures are
    // written anew in a number format chosen while the cards are shown.
    const auto writeValues = [valueLabels, summary, currency, &formats, &tr] {
        const QString unit = currency.compare(u"UZS", Qt::CaseInsensitive) == 0 ? ShownUnits::som(tr) : currency;
        const QStringList values = summaryMetricValues(summary, unit, formats.formatter());
        for (qsizetype i = 0; i < valueLabels.size(); ++i)
            valueLabels[i]->setText(values[i]);
    };
    followLanguage(*this, tr, writeValues);
    QObject::connect(&formats, &NumberFormatStore::changed, this, writeValues);
}

CampaignCardCompact::CampaignCardCompact(const boost::json::object& campaign, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_campaign(std::make_unique<boost::json::object>(campaign)) {
    setObjectName(QStringLiteral("campaignCardCompact"));
    const QString kind = typeFrom(campaign);
    const CampaignKindLook look = campaignKindLook(kind);
    const QString name = campaign.contains("name") && !isAbsent(campaign.if_contains("name"))
                             ? campaignText(campaign, "name")
                             : QStringLiteral("—");
    const QString redirect = campaignText(campaign, "redirectUrl");
    const QString target = campaignText(campaign, "targetLink");
    auto* row = insetRow(this, 12, 10);
    auto* left = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    auto* tile = new QLabel(this);
    tile->setObjectName(QStringLiteral("campaignKindTile"));
    tile->setProperty("kind", kind);
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    tile->setAutoFillBackground(true);
    QPalette palette = tile->palette();
    palette.setColor(QPalette::Window, look.tile);
    tile->setPalette(palette);
    AppStyle::setIcon(*tile, look.tileIcon, Qt::white, 20);
    QLabel* title = plainLabel(QString(), this, QStringLiteral("campaignName"));
    title->setText(name);
    header->addWidget(tile);
    header->addWidget(title, 1);
    left->addLayout(header);
    auto* badges = new QHBoxLayout;
    badges->addWidget(miniBadge(QStringLiteral("mouse"), QStringLiteral("Clicks"),
                                QString::number(asInt(campaign.if_contains("clicksCount"))), QColor(0x1E, 0x88, 0xE5),
                                QStringLiteral("campaignClicks"), tr, this));
    badges->addWidget(miniBadge(look.badgeIcon, look.badgeLabel,
                                QString::number(asInt(campaign.if_contains("joinsCount"))), look.badge,
                                QStringLiteral("campaignJoins"), tr, this));
    badges->addStretch(1);
    left->addLayout(badges);
    row->addLayout(left, 1);
    QPushButton* publicLink = actionButton(QStringLiteral("link"), QStringLiteral("Public link"),
                                           QStringLiteral("campaignCopyPublic"), !redirect.isEmpty(), tr, this);
    QPushButton* targetLink = actionButton(QStringLiteral("content_copy"), {}, QStringLiteral("campaignCopyTarget"),
                                           !target.isEmpty(), tr, this);
    QPushButton* details = actionButton(QStringLiteral("insights"), QStringLiteral("Batafsil"),
                                        QStringLiteral("campaignDetails"), true, tr, this);
    row->addWidget(publicLink);
    row->addWidget(targetLink);
    row->addWidget(details);
    const Tr* texts = &tr;
    connect(publicLink, &QPushButton::clicked, this, [this, redirect, texts] {
        copyCampaignLink(this, redirect, QStringLiteral("Public link nusxalandi."), *texts);
    });
    connect(targetLink, &QPushButton::clicked, this, [this, target, texts] {
        copyCampaignLink(this, target, QStringLiteral("Target link nusxalandi."), *texts);
    });
    connect(details, &QPushButton::clicked, this, &CampaignCardCompact::detailsRequested);
}

CampaignCardCompact::~CampaignCardCompact() = default;

const boost::json::object& CampaignCardCompact::campaign() const {
    return *m_campaign;
}

}  // namespace kavsar::bot_posts
