#include "features/bot_posts/campaigns/campaign_details_page.h"

#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_funnels.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/bar_chart.h"
#include "toolkit/json/json.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace kavsar::bot_posts {

namespace {

// In the kind's own colour.
QString kindChipSheet(const QColor& tile) {
    return QStringLiteral("color:%1;").arg(tile.name());
}

const QString kDash = QStringLiteral("—");

const boost::json::value* at(const boost::json::object& campaign, std::string_view key) {
    return campaign.if_contains(key);
}

QString currencyOf(const boost::json::object& campaign) {
    return isAbsent(at(campaign, "currency")) ? QStringLiteral("UZS") : looseText(at(campaign, "currency"));
}

QString moneyOr(const boost::json::object& campaign, std::string_view key, const Tr& tr) {
    const boost::json::value* value = at(campaign, key);
    return isAbsent(value) ? kDash : campaignMoney(asDouble(value), currencyOf(campaign), tr);
}

QString percentOr(const boost::json::object& campaign, std::string_view key) {
    const boost::json::value* value = at(campaign, key);
    return isAbsent(value) ? kDash : fmtPercent(value);
}

QLabel* detailsLabel(const QString& text, const QString& name, QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent, name);
    label->setText(text);
    return label;
}

QFrame* card(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("campaignPanel", true);
    return frame;
}

// A ring filled clockwise from the top to the payback's share.
class PaybackGauge : public QWidget {
public:
    PaybackGauge(std::optional<double> payback, const Tr& tr, QWidget* parent)
        : QWidget(parent), m_tr(tr), m_payback(payback.value_or(0.0)) {
        setObjectName(QStringLiteral("paybackGauge"));
        setMinimumHeight(190);
        followLanguage(*this, tr, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = paybackColour(m_payback);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(0, 0, width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                         m_tr.text(QStringLiteral("campaign_details.payback")));
        const double side = std::min(width(), height() - 30) - 16;
        const QRectF ring(width() / 2.0 - side / 2, 30 + 8, side, side);
        QColor track = colour;
        track.setAlphaF(0.18);
        painter.setPen(QPen(track, 12, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, 0, 360 * 16);
        painter.setPen(QPen(colour, 12, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, 90 * 16, -int(std::round(paybackShare(m_payback) * 360 * 16)));
        painter.setPen(colour);
        painter.drawText(ring.adjusted(0, 0, 0, -side * 0.18), Qt::AlignCenter,
                         QString::number(m_payback, 'f', 1) + u'%');
        QFont small = font();
        small.setPointSizeF(font().pointSizeF() * 0.8);
        painter.setFont(small);
        painter.setPen(QColor(0x75, 0x75, 0x75));
        painter.drawText(ring.adjusted(side * 0.15, side * 0.2, -side * 0.15, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         m_tr.text(QStringLiteral("(Profit − Budget) / Budget")));
    }

private:
    const Tr& m_tr;
    double m_payback;
};

QWidget* profitVsBudgetBar(double budget, double revenue, double profit, const QString& currency, const Tr& tr,
                           QWidget* parent) {
    QFrame* frame = card(QStringLiteral("profitVsBudgetBar"), parent);
    auto* column = new QVBoxLayout(frame);
    QLabel* heading = detailsLabel(QString(), QStringLiteral("campaignHeading"), frame);
    bindText(*heading, tr, QStringLiteral("campaign_details.profit_vs_budget"));
    column->addWidget(heading);
    const QList<double> heights = profitBarHeights(budget, revenue, profit);
    const QStringList labelKeys{QStringLiteral("campaign_details.budget"), QStringLiteral("campaign_details.revenue"),
                                QStringLiteral("campaign_details.profit")};
    const QColor colours[] = {QColor(0x78, 0x90, 0x9C), QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47)};
    auto* view = new toolkit::charts::BarChart(frame);
    view->setObjectName(QStringLiteral("profitChart"));
    view->setMinimumHeight(180);
    followLanguage(*view, tr, [view, labelKeys, heights, colours, &tr] {
        QList<toolkit::charts::Bar> bars;
        for (int i = 0; i < 3; ++i)
            bars.append({tr.text(labelKeys[i]), heights[i], colours[i]});
        view->setBars(std::move(bars));
    });
    column->addWidget(view, 1);
    auto* legend = new QHBoxLayout;
    const double amounts[] = {budget, revenue, profit};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new QLabel(frame);
        swatch->setFixedSize(10, 10);
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, colours[i]);
        swatch->setPalette(palette);
        QLabel* text = detailsLabel(QString(), QStringLiteral("profitLegend%1").arg(i), frame);
        followLanguage(*text, tr, [text, &tr, key = labelKeys[i], amount = amounts[i], currency] {
            text->setText(tr.text(key) + QStringLiteral(": ") + campaignMoney(amount, currency, tr));
        });
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* part = new QHBoxLayout;
        part->addWidget(swatch);
        part->addWidget(text, 1);
        legend->addLayout(part, 1);
    }
    column->addLayout(legend);
    return frame;
}

// One line of a section; its value is written again, from `lines`, after a language change.
QWidget* kpiLine(const KpiLine& line, const std::function<QList<KpiLine>()>& lines, int index, const QString& icon,
                 const Tr& tr, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("kpiLine"));
    auto* layout = insetRow(row, 0, 4);
    auto* glyph = iconGlyph(row, icon, QColor(0x45, 0x5A, 0x64), 20);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(row);
    title->setObjectName(QStringLiteral("kpiTitle"));
    bindText(*title, tr, line.title);
    auto* caption = new QLabel(row);
    caption->setObjectName(QStringLiteral("kpiCaption"));
    bindText(*caption, tr, line.caption);
    texts->addWidget(title);
    texts->addWidget(caption);
    layout->addWidget(glyph);
    layout->addLayout(texts, 1);
    QLabel* value = detailsLabel(line.value, QStringLiteral("kpiValue"), row);
    QObject::connect(&tr, &Tr::languageChanged, value,
                     [value, lines, index] { value->setText(lines().value(index).value); });
    layout->addWidget(value);
    return row;
}

}  // namespace

QString campaignMoney(double amount, const QString& currency, const Tr& tr) {
    const QString unit = currency.compare(u"UZS", Qt::CaseInsensitive) == 0 ? ShownUnits::som(tr) : currency;
    const boost::json::value value = amount;
    return fmtMoney(&value) + u' ' + unit;
}

QList<KpiLine> campaignKpiLines(const boost::json::object& campaign, const Tr& tr) {
    const double budget = asDouble(at(campaign, "budgetAmount"));
    const bool anyValue = !isAbsent(at(campaign, "costPerClick")) || !isAbsent(at(campaign, "costPerJoin")) ||
                          !isAbsent(at(campaign, "clickRate")) || !isAbsent(at(campaign, "joinRate")) ||
                          !isAbsent(at(campaign, "audienceSize"));
    if (budget == 0 && !anyValue)
        return {};
    QList<KpiLine> lines{
        {QStringLiteral("Budget"), QStringLiteral("Sarflangan mablag'"),
         budget != 0 ? campaignMoney(budget, currencyOf(campaign), tr) : kDash},
        {QStringLiteral("CPC"), QStringLiteral("1 klik narxi"), moneyOr(campaign, "costPerClick", tr)},
        {QStringLiteral("CPJ"), QStringLiteral("1 qo‘shilish narxi"), moneyOr(campaign, "costPerJoin", tr)},
        {QStringLiteral("Click rate"), QStringLiteral("Klik ulushi"), percentOr(campaign, "clickRate")},
        {QStringLiteral("Join rate"), QStringLiteral("Qo‘shilish ulushi"), percentOr(campaign, "joinRate")},
    };
    if (!isAbsent(at(campaign, "audienceSize")))
        lines.append({QStringLiteral("Audience"), QStringLiteral("Qamrov"), looseText(at(campaign, "audienceSize"))});
    return lines;
}

QList<KpiLine> campaignConversionLines(const boost::json::object& campaign, const Tr& tr) {
    const QString currency = currencyOf(campaign);
    const double revenue = asDouble(at(campaign, "tradesTotalSum"));
    const double profit = asDouble(at(campaign, "tradesTotalProfit"));
    return {
        {QStringLiteral("Customer bo‘lganlar"), QStringLiteral("Ushbu linkdan kelib ro‘yxatdan o‘tganlar"),
         ShownUnits::count(tr, asInt(at(campaign, "customersCount")))},
        {QStringLiteral("Savdolar soni"), QStringLiteral("Ular qilgan savdolar"),
         ShownUnits::count(tr, asInt(at(campaign, "tradesCount")))},
        {QStringLiteral("Savdolar summasi"), QStringLiteral("Trade.totalSum yig‘indisi"),
         campaignMoney(revenue, currency, tr)},
        {QStringLiteral("Umumiy foyda"), QStringLiteral("Trade.totalProfit yig‘indisi"),
         campaignMoney(profit, currency, tr)},
    };
}

QList<KpiLine> campaignRoiLines(const boost::json::object& campaign, const Tr& tr) {
    const std::optional<double> roas = numberOnly(at(campaign, "roas"));
    const std::optional<double> payback = numberOnly(at(campaign, "paybackPercent"));
    const boost::json::value paybackValue = payback.value_or(0.0);
    return {
        {QStringLiteral("ROAS"), QStringLiteral("Revenue / Budget"),
         roas ? QString::number(*roas, 'f', 2) + QStringLiteral("×") : kDash},
        {QStringLiteral("Payback"), QStringLiteral("(Profit − Budget) / Budget"),
         payback ? fmtPercent(&paybackValue) : kDash},
        {QStringLiteral("CAC"), QStringLiteral("Budget / Customers"), moneyOr(campaign, "cac", tr)},
        {QStringLiteral("AOV"), QStringLiteral("Revenue / Trades"), moneyOr(campaign, "avgOrderValue", tr)},
        {QStringLiteral("Profit margin"), QStringLiteral("Profit / Revenue"), percentOr(campaign, "profitMargin")},
        {QStringLiteral("Break-even qoldi"), QStringLiteral("Profit budjetdan kam bo‘lsa"),
         moneyOr(campaign, "breakevenRemaining", tr)},
    };
}

double paybackShare(double payback) {
    return std::clamp((payback + 100.0) / 200.0, 0.0, 1.0);
}

QColor paybackColour(double payback) {
    if (payback >= 0)
        return QColor(0x2E, 0x7D, 0x32);
    if (payback > -50)
        return QColor(0xEF, 0x6C, 0x00);
    return QColor(0xC6, 0x28, 0x28);
}

QList<double> profitBarHeights(double budget, double revenue, double profit) {
    const double m = std::max({0.0, budget, revenue, profit});
    if (m == 0)
        return {0.0, 0.0, 0.0};
    return {budget, revenue, profit};
}

bool chartsSideBySide(int width) {
    return width > 820;
}

CampaignDetailsPage::CampaignDetailsPage(const boost::json::object& campaign, const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("campaignDetailsPage"));
    const QString kind = typeFrom(campaign);
    const QString redirect = isAbsent(at(campaign, "redirectUrl")) ? QString() : looseText(at(campaign, "redirectUrl"));
    const QString target = isAbsent(at(campaign, "targetLink")) ? QString() : looseText(at(campaign, "targetLink"));
    auto* column = flushColumn(this, 0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("campaignDetailsHeader"));
    auto* bar = new QHBoxLayout(header);
    auto* back = new QPushButton(header);
    back->setObjectName(QStringLiteral("campaignDetailsBack"));
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), QColor(0x37, 0x47, 0x4F), 22);
    bindToolTip(*back, tr, QStringLiteral("Orqaga"));
    auto* title = new QLabel(header);
    title->setObjectName(QStringLiteral("campaignDetailsTitle"));
    bindText(*title, tr, QStringLiteral("Campaign dashboard"));
    auto* copyPublic = new QPushButton(header);
    copyPublic->setObjectName(QStringLiteral("campaignDetailsCopyPublic"));
    AppStyle::setIcon(*copyPublic, QStringLiteral("link"), QColor(0x33, 0x7A, 0xFF), 22);
    bindToolTip(*copyPublic, tr, QStringLiteral("Public link"));
    copyPublic->setEnabled(!redirect.isEmpty());
    auto* copyTarget = new QPushButton(header);
    copyTarget->setObjectName(QStringLiteral("campaignDetailsCopyTarget"));
    AppStyle::setIcon(*copyTarget, QStringLiteral("content_copy"), QColor(0x33, 0x7A, 0xFF), 22);
    bindToolTip(*copyTarget, tr, QStringLiteral("Target link"));
    copyTarget->setEnabled(!target.isEmpty());
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(copyPublic);
    bar->addWidget(copyTarget);
    column->addWidget(header);
    const Tr* texts = &tr;
    connect(back, &QPushButton::clicked, this, &CampaignDetailsPage::backRequested);
    connect(copyPublic, &QPushButton::clicked, this, [this, redirect, texts] {
        copyCampaignLink(this, redirect, QStringLiteral("Public link nusxalandi."), *texts);
    });
    connect(copyTarget, &QPushButton::clicked, this, [this, target, texts] {
        copyCampaignLink(this, target, QStringLiteral("Target link nusxalandi."), *texts);
    });

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("campaignDetailsBody"));
    auto* content = insetColumn(body, QMargins(16, 12, 16, 16), 12);
    auto* headRow = new QHBoxLayout;
    auto* kindGlyph = new QLabel(body);
    const CampaignKindLook look = campaignKindLook(kind);
    AppStyle::setIcon(*kindGlyph, look.tileIcon, look.tile, 26);
    const QString name = isAbsent(at(campaign, "name")) ? kDash : looseText(at(campaign, "name"));
    QLabel* nameLabel = detailsLabel(name, QStringLiteral("campaignDetailsName"), body);
    QLabel* chip = detailsLabel(QString(), QStringLiteral("campaignKindChip"), body);
    bindText(*chip, tr, look.nameKey);
    chip->setStyleSheet(kindChipSheet(look.tile));
    headRow->addWidget(kindGlyph);
    headRow->addWidget(nameLabel, 1);
    headRow->addWidget(chip);
    content->addLayout(headRow);
    content->addWidget(makePrimaryStatsFunnelCone(
        asInt(at(campaign, "clicksCount")), asInt(at(campaign, "joinsCount")),
        kind == QStringLiteral("BOT") ? QStringLiteral("Starts") : QStringLiteral("Joins"),
        asInt(at(campaign, "customersCount")), asInt(at(campaign, "tradesCount")), tr, body));

    m_charts = new QWidget(body);
    m_charts->setObjectName(QStringLiteral("campaignCharts"));
    m_bars = profitVsBudgetBar(asDouble(at(campaign, "budgetAmount")), asDouble(at(campaign, "tradesTotalSum")),
                               asDouble(at(campaign, "tradesTotalProfit")), currencyOf(campaign), tr, m_charts);
    m_side = new QWidget(m_charts);
    auto* side = flushColumn(m_side);
    QFrame* gaugeCard = card(QStringLiteral("paybackCard"), m_side);
    auto* gaugeLayout = new QVBoxLayout(gaugeCard);
    gaugeLayout->addWidget(new PaybackGauge(numberOnly(at(campaign, "paybackPercent")), tr, gaugeCard));
    side->addWidget(gaugeCard);
    QFrame* roasCard = card(QStringLiteral("roasTile"), m_side);
    auto* roasRow = new QHBoxLayout(roasCard);
    auto* trend = iconGlyph(roasCard, QStringLiteral("trending_up"), QColor(0x1E, 0x88, 0xE5), 22);
    roasRow->addWidget(trend);
    roasRow->addWidget(detailsLabel(QStringLiteral("ROAS"), QStringLiteral("campaignHeading"), roasCard), 1);
    const std::optional<double> roas = numberOnly(at(campaign, "roas"));
    roasRow->addWidget(detailsLabel(roas ? QString::number(*roas, 'f', 2) + QStringLiteral("×") : kDash,
                                    QStringLiteral("roasValue"), roasCard));
    side->addWidget(roasCard);
    new QGridLayout(m_charts);
    placeCharts();
    content->addWidget(m_charts);

    using Lines = QList<KpiLine> (*)(const boost::json::object&, const Tr&);
    const auto section = [&](const QString& heading, Lines make, const QStringList& icons, const QString& name) {
        const std::function<QList<KpiLine>()> linesNow = [campaign, &tr, make] { return make(campaign, tr); };
        const QList<KpiLine> lines = linesNow();
        auto* divider = horizontalRule(body);
        divider->setObjectName(QStringLiteral("campaignDivider"));
        content->addWidget(divider);
        auto* title = new QLabel(body);
        title->setObjectName(QStringLiteral("campaignHeading"));
        bindText(*title, tr, heading);
        content->addWidget(title);
        auto* box = new QWidget(body);
        box->setObjectName(name);
        auto* rows = flushColumn(box);
        for (int i = 0; i < lines.size(); ++i)
            rows->addWidget(kpiLine(lines[i], linesNow, i, icons.value(i, QStringLiteral("insights")), tr, box));
        content->addWidget(box);
    };
    if (!campaignKpiLines(campaign, tr).isEmpty())
        section(QStringLiteral("KPI"), &campaignKpiLines,
                {QStringLiteral("account_balance_wallet"), QStringLiteral("mouse"), QStringLiteral("group_add"),
                 QStringLiteral("percent"), QStringLiteral("percent"), QStringLiteral("people_outline")},
                QStringLiteral("kpiSection"));
    section(QStringLiteral("Conversion & Revenue"), &campaignConversionLines,
            {QStringLiteral("person"), QStringLiteral("shopping_cart"), QStringLiteral("payments"),
             QStringLiteral("savings")},
            QStringLiteral("conversionSection"));
    section(QStringLiteral("ROI & Efficiency (advanced)"), &campaignRoiLines,
            {QStringLiteral("trending_up"), QStringLiteral("replay"), QStringLiteral("person_add"),
             QStringLiteral("receipt_long"), QStringLiteral("percent"), QStringLiteral("balance")},
            QStringLiteral("roiSection"));
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void CampaignDetailsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCharts();
}

void CampaignDetailsPage::placeCharts() {
    auto* grid = static_cast<QGridLayout*>(m_charts->layout());
    // The width inside the page's margins.
    const bool wide = chartsSideBySide(width() - 32);
    if (grid->count() > 0 && wide == m_sideBySide)
        return;
    m_sideBySide = wide;
    grid->removeWidget(m_bars);
    grid->removeWidget(m_side);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    if (wide) {
        grid->addWidget(m_bars, 0, 0);
        grid->addWidget(m_side, 0, 1);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
    } else {
        grid->addWidget(m_bars, 0, 0);
        grid->addWidget(m_side, 1, 0);
    }
}

}  // namespace kavsar::bot_posts
