#include "features/social/report/widgets/report_cards.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "toolkit/charts/axis_scale.h"
#include "toolkit/charts/chart_labels.h"
#include "toolkit/charts/ring_chart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace kavsar::social {

namespace {

constexpr double kRingHole = 55;
constexpr double kRingSeparator = 3;
// With the chart's margin, the ring stands 210 high.
constexpr double kRingOuter = 95;
const QColor kRingColours[] = {QColor(0x4F, 0x46, 0xE5), QColor(0xF5, 0x9E, 0x0B), QColor(0xDC, 0x26, 0x26),
                               QColor(0x16, 0xA3, 0x4A), QColor(0x02, 0x84, 0xC7), QColor(0xDB, 0x27, 0x77)};
const QColor kHourlyLine(0x7C, 0x3A, 0xED);

toolkit::charts::AxisScale hourlyScale(const QList<qint64>& counts) {
    qint64 most = 0;
    for (const qint64 count : counts)
        most = std::max(most, count);
    return toolkit::charts::niceScale(0, double(most), 4);
}

qint64 sumOf(const QList<CountItem>& items) {
    qint64 total = 0;
    for (const CountItem& item : items)
        total += item.count;
    return total;
}

QFrame* cardFrame(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setProperty("reportCard", true);
    paddedColumn(card, 15);
    return card;
}

// The icon's box takes the tint the sheet gives the card by its name.
void header(QFrame* card, const QString& icon, const QString& title, const QString& subtitle) {
    auto* row = new QHBoxLayout;
    auto* box = new QLabel(icon, card);
    box->setObjectName(QStringLiteral("reportCardIcon"));
    box->setFixedSize(38, 38);
    box->setAlignment(Qt::AlignCenter);
    row->addWidget(box);
    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("reportCardTitle"));
    texts->addWidget(heading);
    auto* sub = new QLabel(subtitle, card);
    sub->setWordWrap(true);
    sub->setObjectName(QStringLiteral("reportCardSubtitle"));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
}

QLabel* plain(const QString& text, QWidget* parent, const QString& name = {}) {
    return plainLabel(text, parent, name);
}

// A row: the label, its number on the right, and a bar filled to `fill` of 1 in the colour the
// sheet gives `tone`.
void barRow(QFrame* card, const QString& label, const QString& value, double fill, const char* tone) {
    auto* row = new QHBoxLayout;
    auto* name = plain(label, card);
    name->setObjectName(QStringLiteral("reportRowLabel"));
    row->addWidget(name, 1);
    auto* number = plain(value, card, QStringLiteral("reportRowValue"));
    row->addWidget(number);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addLayout(row);
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("reportRowBar"));
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::lround(std::clamp(fill, 0.0, 1.0) * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setProperty("tone", QString::fromLatin1(tone));
    column->addWidget(bar);
}

// `title` and `subtitle` are translation keys.
QWidget* listCard(const Tr& tr, const QString& key, const QString& icon, const QString& title, const QString& subtitle,
                  const QList<CountItem>& items, QWidget* parent, const std::function<void(QFrame*)>& fill) {
    QFrame* card = cardFrame(QStringLiteral("reportCard_") + key, parent);
    if (items.isEmpty()) {
        auto* empty = plain(tr.text(QStringLiteral("Ma’lumot yo‘q")), card);
        empty->setObjectName(QStringLiteral("reportCardEmpty"));
        card->layout()->addWidget(empty);
        return card;
    }
    header(card, icon, tr.text(title), tr.text(subtitle));
    fill(card);
    return card;
}

}  // namespace

QString sharePercent(qint64 count, qint64 total) {
    const double share = total == 0 ? 0.0 : static_cast<double>(count) * 100.0 / static_cast<double>(total);
    return QString::number(static_cast<qint64>(std::round(share))) + QStringLiteral("%");
}

QString savedTimeHeadline(const SocialChatReport& report, const Tr& tr) {
    if (report.savedHours >= 1)
        return tr.text(QStringLiteral("social_report.hours")).arg(QString::number(report.savedHours, 'f', 1));
    return tr.text(QStringLiteral("social_report.minutes")).arg(report.savedMinutes);
}

QString shownReportLabel(const QString& code, const Tr& tr) {
    const QString label = reportLabel(code);
    return label == code ? code : tr.text(label);
}

QWidget* reportMetricsGrid(const SocialChatReport& report, const Tr& tr, int windowWidth, QWidget* parent) {
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("reportMetricsGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const int columns = windowWidth > 700 ? 4 : 2;
    const std::pair<QString, QString> tiles[] = {
        {QStringLiteral("Unikal mijozlar"), QString::number(report.uniqueCustomers)},
        {QStringLiteral("Kelgan xabarlar"), QString::number(report.totalIncomingMessages)},
        {QStringLiteral("AI javob bergan"), QString::number(report.aiAnswered)},
        {QStringLiteral("Javobsiz qolgan"), QString::number(report.aiNotAnswered)},
        {QStringLiteral("Issiq leadlar"), QString::number(report.hotLeads)},
        {QStringLiteral("Ulgurji leadlar"), QString::number(report.resellerLeads)},
        {QStringLiteral("Olmaydiganlar"), QString::number(report.notInterested)},
        {QStringLiteral("O‘rtacha lead score"), QString::number(report.averageLeadScore, 'f', 1)},
    };
    int index = 0;
    for (const auto& [title, value] : tiles) {
        QFrame* tile = cardFrame(QStringLiteral("reportMetric"), grid);
        tile->setMinimumHeight(90);
        auto* number = plain(value, tile, QStringLiteral("reportMetricValue"));
        tile->layout()->addWidget(number);
        auto* label = plain(tr.text(title), tile, QStringLiteral("reportMetricTitle"));
        tile->layout()->addWidget(label);
        layout->addWidget(tile, index / columns, index % columns);
        ++index;
    }
    return grid;
}

QWidget* savedTimeBanner(const SocialChatReport& report, const Tr& tr, QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("reportSavedTime"));
    auto* column = paddedColumn(banner, 18);
    column->addWidget(plain(QStringLiteral("🤖 ") + tr.text(QStringLiteral("AI tejagan vaqt")), banner,
                            QStringLiteral("reportSavedTitle")));
    auto* headline = plain(savedTimeHeadline(report, tr), banner, QStringLiteral("reportSavedHeadline"));
    column->addWidget(headline);
    const QString subtitle = tr.text(report.savedHours >= 1 ? QStringLiteral("social_report.saved_long")
                                                            : QStringLiteral("social_report.saved_short"))
                                 .arg(report.aiAnswered);
    auto* sub = plain(subtitle, banner);
    sub->setObjectName(QStringLiteral("reportSavedSubtitle"));
    sub->setWordWrap(true);
    column->addWidget(sub);
    auto* pills = new QHBoxLayout;
    const auto pill = [&](const QString& name, const QString& text) {
        auto* chip = plain(text, banner, name);
        chip->setProperty("reportSavedPill", true);
        pills->addWidget(chip);
    };
    pill(QStringLiteral("reportSavedReplies"),
         QStringLiteral("↩ ") + tr.text(QStringLiteral("social_report.ai_replies")).arg(report.aiAnswered));
    pill(QStringLiteral("reportSavedMinutes"),
         QStringLiteral("⏱ ") + tr.text(QStringLiteral("social_report.minutes")).arg(report.savedMinutes));
    pills->addStretch(1);
    column->addLayout(pills);
    return banner;
}

QList<QWidget*> reportListCards(const SocialChatReport& report, const Tr& tr, QWidget* parent) {
    QList<QWidget*> cards;
    const auto shares = [&tr](const QList<CountItem>& items, const char* tone, bool labelled) {
        return [&tr, items, tone, labelled](QFrame* card) {
            const qint64 total = sumOf(items);
            for (const CountItem& item : items)
                barRow(card, labelled ? shownReportLabel(item.name, tr) : item.name,
                       QString::number(item.count) + QStringLiteral(" • ") + sharePercent(item.count, total),
                       total == 0 ? 0.0 : double(item.count) / double(total), tone);
        };
    };
    cards << listCard(
        tr, QStringLiteral("byAiStatus"), QStringLiteral("🧠"), QStringLiteral("AI samaradorligi"),
        QStringLiteral("Javob berilgan va javobsiz qolgan xabarlar"), report.byAiStatus, parent,
        [&tr, items = report.byAiStatus](QFrame* card) {
            const qint64 total = sumOf(items);
            auto* ring = new toolkit::charts::RingChart(card);
            ring->setObjectName(QStringLiteral("reportAiStatusRing"));
            ring->setHoleRadius(kRingHole);
            ring->setSeparatorWidth(kRingSeparator);
            QList<toolkit::charts::RingSection> sections;
            auto* column = static_cast<QVBoxLayout*>(card->layout());
            column->addWidget(ring);
            for (qsizetype i = 0; i < items.size(); ++i) {
                const QColor colour = kRingColours[i % std::size(kRingColours)];
                sections.append({double(items[i].count), colour, kRingOuter, {sharePercent(items[i].count, total)}});
                auto* row = new QHBoxLayout;
                auto* dot = new QLabel(card);
                dot->setFixedSize(12, 12);
                dot->setObjectName(QStringLiteral("reportLegendDot"));
                // The sheet colours the dot as the ring colours its section.
                dot->setProperty("ring", static_cast<int>(i % std::ssize(kRingColours)));
                row->addWidget(dot);
                auto* name = plain(shownReportLabel(items[i].name, tr), card);
                name->setObjectName(QStringLiteral("reportLegendLabel"));
                row->addWidget(name, 1);
                auto* count = plain(QString::number(items[i].count), card, QStringLiteral("reportLegendValue"));
                row->addWidget(count);
                column->addLayout(row);
            }
            ring->setSections(std::move(sections));
        });
    cards << listCard(tr, QStringLiteral("byLeadStatus"), QStringLiteral("🎯"), QStringLiteral("Lead holati"),
                      QStringLiteral("Mijozlarning oxirgi holati bo‘yicha"), report.byLeadStatus, parent,
                      shares(report.byLeadStatus, "green", true));
    {
        qint64 positive = 0;
        qint64 neutral = 0;
        qint64 negative = 0;
        for (const CountItem& item : report.bySentiment) {
            positive += item.name == QLatin1String("POSITIVE") ? item.count : 0;
            neutral += item.name == QLatin1String("NEUTRAL") ? item.count : 0;
            negative += item.name == QLatin1String("NEGATIVE") ? item.count : 0;
        }
        const qint64 total = positive + neutral + negative;
        cards << listCard(tr, QStringLiteral("bySentiment"), QStringLiteral("😊"), QStringLiteral("Mijoz kayfiyati"),
                          QStringLiteral("Suhbatlardagi ijobiy, neytral va salbiy ohang"), report.bySentiment, parent,
                          [=, &tr](QFrame* card) {
                              const std::tuple<QString, qint64, const char*> moods[] = {
                                  {QStringLiteral("😊 ") + tr.text(QStringLiteral("Ijobiy")), positive, "green"},
                                  {QStringLiteral("😐 ") + tr.text(QStringLiteral("Neytral")), neutral, "amber"},
                                  {QStringLiteral("😡 ") + tr.text(QStringLiteral("Salbiy")), negative, "red"}};
                              for (const auto& [label, count, tone] : moods)
                                  barRow(card, label,
                                         QString::number(count) + QStringLiteral(" • ") + sharePercent(count, total),
                                         total == 0 ? 0.0 : double(count) / double(total), tone);
                          });
    }
    {
        QList<CountItem> ranked = report.byIntent;
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const CountItem& a, const CountItem& b) { return a.count > b.count; });
        ranked = ranked.mid(0, 8);
        const qint64 top = ranked.isEmpty() ? 0 : ranked.first().count;
        cards << listCard(
            tr, QStringLiteral("byIntent"), QStringLiteral("❓"), QStringLiteral("Eng ko‘p berilgan savollar"),
            QStringLiteral("Mijozlar eng ko‘p nimalarni so‘rayapti"), ranked, parent, [&tr, ranked, top](QFrame* card) {
                int place = 0;
                for (const CountItem& item : ranked)
                    barRow(card, QString::number(++place) + QStringLiteral(". ") + shownReportLabel(item.name, tr),
                           QString::number(item.count), top == 0 ? 0.0 : double(item.count) / double(top), "pink");
            });
    }
    cards << listCard(tr, QStringLiteral("byPlatform"), QStringLiteral("🌐"), QStringLiteral("Platformalar"),
                      QStringLiteral("Qaysi tarmoqdan ko‘proq mijoz yozmoqda"), report.byPlatform, parent,
                      shares(report.byPlatform, "sky", false));
    {
        const QList<CountItem> first = report.topProducts.mid(0, 10);
        cards << listCard(
            tr, QStringLiteral("topProducts"), QStringLiteral("🛍"),
            QStringLiteral("Eng ko‘p so‘ralgan mahsulot/xizmatlar"),
            QStringLiteral("Mijozlar qaysi taklifga ko‘proq qiziqmoqda"), first, parent, [first](QFrame* card) {
                int place = 0;
                for (const CountItem& item : first) {
                    auto* row = new QHBoxLayout;
                    row->addWidget(plain(QString::number(++place) + QStringLiteral(". ") + item.name, card), 1);
                    row->addWidget(plain(QString::number(item.count), card, QStringLiteral("reportProductValue")));
                    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
                }
            });
    }
    {
        QList<qint64> counts;
        for (const CountItem& item : report.hourlyActivity)
            counts.append(item.count);
        cards << listCard(tr, QStringLiteral("hourlyActivity"), QStringLiteral("⏰"),
                          QStringLiteral("Eng faol yozish vaqtlari"),
                          QStringLiteral("Mijozlar ko‘proq qaysi soatlarda yozmoqda"), report.hourlyActivity, parent,
                          [counts](QFrame* card) {
                              auto* chart = new HourlyActivityChart(counts, card);
                              card->layout()->addWidget(chart);
                          });
    }
    {
        const QList<CountItem> reasons = report.notAnsweredReasons.mid(0, 8);
        cards << listCard(
            tr, QStringLiteral("notAnsweredReasons"), QStringLiteral("⚠"),
            QStringLiteral("AI javob bera olmagan sabablar"),
            QStringLiteral("Bilim bazasini to‘ldirish kerak bo‘lgan joylar"), reasons, parent, [reasons](QFrame* card) {
                for (const CountItem& item : reasons) {
                    auto* row = new QHBoxLayout;
                    auto* reason = plain(QStringLiteral("⚠ ") + item.name, card, QStringLiteral("reportReason"));
                    reason->setWordWrap(true);
                    row->addWidget(reason, 1);
                    row->addWidget(plain(QString::number(item.count), card, QStringLiteral("reportReasonValue")));
                    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
                }
            });
    }
    return cards;
}

HourlyActivityChart::HourlyActivityChart(QList<qint64> counts, QWidget* parent)
    : QWidget(parent), m_counts(std::move(counts)) {
    setObjectName(QStringLiteral("reportHourlyChart"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double HourlyActivityChart::top() const {
    // Room for the dots and the half of the top number that stands above its line.
    return 10;
}

QList<double> HourlyActivityChart::gridValues() const {
    return hourlyScale(m_counts).ticks();
}

QList<QPointF> HourlyActivityChart::points() const {
    const toolkit::charts::AxisScale scale = hourlyScale(m_counts);
    const double left = kLeftRoom;
    const double right = width() - 16.0;
    const double bottom = height() - double(kBottomRoom);
    const qsizetype count = m_counts.size();
    QList<QPointF> points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double x = count > 1 ? left + (right - left) * double(i) / double(count - 1) : left;
        points.append({x, bottom - (bottom - top()) * scale.fraction(double(m_counts[i]))});
    }
    return points;
}

void HourlyActivityChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const toolkit::charts::AxisScale scale = hourlyScale(m_counts);
    const double bottom = height() - double(kBottomRoom);
    const double right = width() - 16.0;
    const QFontMetricsF metrics(font());
    painter.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 1));
    for (const double tick : scale.ticks()) {
        const double y = bottom - (bottom - top()) * scale.fraction(tick);
        painter.drawLine(QPointF(kLeftRoom, y), QPointF(right, y));
    }
    painter.setPen(QColor(0x66, 0x70, 0x85));
    for (const double tick : scale.ticks()) {
        const double y = bottom - (bottom - top()) * scale.fraction(tick);
        painter.drawText(QRectF(0, y - metrics.height() / 2, kLeftRoom - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, toolkit::charts::compactNumber(tick));
    }
    const QList<QPointF> at = points();
    if (at.isEmpty())
        return;
    // Position numbers far enough apart to be read.
    const double spacing = at.size() > 1 ? at[1].x() - at[0].x() : 1e9;
    const int every = std::max(1, int(std::ceil(28.0 / std::max(spacing, 1.0))));
    for (qsizetype i = 0; i < at.size(); i += every)
        painter.drawText(QRectF(at[i].x() - 20, bottom + 6, 40, kBottomRoom - 6), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(i));
    QPainterPath area;
    area.moveTo(at.first().x(), bottom);
    for (const QPointF& point : at)
        area.lineTo(point);
    area.lineTo(at.last().x(), bottom);
    area.closeSubpath();
    QColor fill = kHourlyLine;
    fill.setAlpha(45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(area);
    painter.setPen(QPen(kHourlyLine, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(at.data(), int(at.size()));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kHourlyLine);
    for (const QPointF& point : at)
        painter.drawEllipse(point, 4.5, 4.5);
}

}  // namespace kavsar::social
