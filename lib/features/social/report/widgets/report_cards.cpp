#include "features/social/report/widgets/report_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::social {

namespace {

qint64 sumOf(const QList<CountItem>& items) {
    qint64 total = 0;
    for (const CountItem& item : items)
        total += item.count;
    return total;
}

QFrame* cardFrame(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 22px; }").arg(name));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(15, 15, 15, 15);
    return card;
}

void header(QFrame* card, const QString& icon, const QString& title, const QString& subtitle, const QString& accent) {
    auto* row = new QHBoxLayout;
    auto* box = new QLabel(icon, card);
    box->setFixedSize(38, 38);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; font-size: 18px; }").arg(accent));
    row->addWidget(box);
    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("reportCardTitle"));
    heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    texts->addWidget(heading);
    auto* sub = new QLabel(subtitle, card);
    sub->setWordWrap(true);
    sub->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
}

QLabel* plain(const QString& text, QWidget* parent, const QString& style = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// A row: the label, its number on the right, and a bar filled to `fill` of 1.
void barRow(QFrame* card, const QString& label, const QString& value, double fill, const QString& colour) {
    auto* row = new QHBoxLayout;
    auto* name = plain(label, card);
    name->setObjectName(QStringLiteral("reportRowLabel"));
    row->addWidget(name, 1);
    auto* number = plain(value, card, QStringLiteral("font-weight: 600;"));
    number->setObjectName(QStringLiteral("reportRowValue"));
    row->addWidget(number);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addLayout(row);
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("reportRowBar"));
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::lround(std::clamp(fill, 0.0, 1.0) * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #EEF2F6; border: none; border-radius: 4px; } "
                                      "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                           .arg(colour));
    column->addWidget(bar);
}

QWidget* listCard(const QString& key, const QString& icon, const QString& title, const QString& subtitle,
                  const QString& accent, const QList<CountItem>& items, QWidget* parent,
                  const std::function<void(QFrame*)>& fill) {
    QFrame* card = cardFrame(QStringLiteral("reportCard_") + key, parent);
    if (items.isEmpty()) {
        auto* empty = plain(QStringLiteral("Ma’lumot yo‘q"), card);
        empty->setObjectName(QStringLiteral("reportCardEmpty"));
        card->layout()->addWidget(empty);
        return card;
    }
    header(card, icon, title, subtitle, accent);
    fill(card);
    return card;
}

}  // namespace

QString sharePercent(qint64 count, qint64 total) {
    const double share = total == 0 ? 0.0 : static_cast<double>(count) * 100.0 / static_cast<double>(total);
    return QString::number(static_cast<qint64>(std::round(share))) + QStringLiteral("%");
}

QString savedTimeHeadline(const SocialChatReport& report) {
    if (report.savedHours >= 1)
        return QString::number(report.savedHours, 'f', 1) + QStringLiteral(" soat");
    return QString::number(report.savedMinutes) + QStringLiteral(" daqiqa");
}

QWidget* reportMetricsGrid(const SocialChatReport& report, int windowWidth, QWidget* parent) {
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
        {QStringLiteral("O‘rtacha lead score"), QString::number(report.averageLeadScore)},
    };
    int index = 0;
    for (const auto& [title, value] : tiles) {
        QFrame* tile = cardFrame(QStringLiteral("reportMetric"), grid);
        tile->setMinimumHeight(90);
        auto* number = plain(value, tile, QStringLiteral("font-size: 22px; font-weight: 800;"));
        number->setObjectName(QStringLiteral("reportMetricValue"));
        tile->layout()->addWidget(number);
        auto* label = plain(title, tile, QStringLiteral("color: #667085;"));
        label->setObjectName(QStringLiteral("reportMetricTitle"));
        tile->layout()->addWidget(label);
        layout->addWidget(tile, index / columns, index % columns);
        ++index;
    }
    return grid;
}

QWidget* savedTimeBanner(const SocialChatReport& report, QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("reportSavedTime"));
    banner->setStyleSheet(
        QStringLiteral("QFrame#reportSavedTime { border-radius: 22px; background: qlineargradient("
                       "x1:0, y1:0, x2:1, y2:0, stop:0 #0F172A, stop:1 #2563EB); } "
                       "QLabel { color: white; }"));
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(18, 18, 18, 18);
    column->addWidget(plain(QStringLiteral("🤖 AI tejagan vaqt"), banner, QStringLiteral("font-weight: 700;")));
    auto* headline = plain(savedTimeHeadline(report), banner, QStringLiteral("font-size: 28px; font-weight: 800;"));
    headline->setObjectName(QStringLiteral("reportSavedHeadline"));
    column->addWidget(headline);
    const QString subtitle =
        report.savedHours >= 1
            ? QStringLiteral("AI ") + QString::number(report.aiAnswered) +
                  QStringLiteral(" ta xabarga javob berib, operator vaqtini tejadi")
            : QStringLiteral("AI ") + QString::number(report.aiAnswered) + QStringLiteral(" ta xabarga javob berdi");
    auto* sub = plain(subtitle, banner);
    sub->setObjectName(QStringLiteral("reportSavedSubtitle"));
    sub->setWordWrap(true);
    column->addWidget(sub);
    return banner;
}

QList<QWidget*> reportListCards(const SocialChatReport& report, QWidget* parent) {
    QList<QWidget*> cards;
    const auto shares = [](const QList<CountItem>& items, const QString& colour, bool labelled) {
        return [items, colour, labelled](QFrame* card) {
            const qint64 total = sumOf(items);
            for (const CountItem& item : items)
                barRow(card, labelled ? reportLabel(item.name) : item.name,
                       QString::number(item.count) + QStringLiteral(" • ") + sharePercent(item.count, total),
                       total == 0 ? 0.0 : double(item.count) / double(total), colour);
        };
    };
    cards << listCard(QStringLiteral("byAiStatus"), QStringLiteral("🧠"), QStringLiteral("AI samaradorligi"),
                      QStringLiteral("Javob berilgan va javobsiz qolgan xabarlar"), QStringLiteral("#E0E7FF"),
                      report.byAiStatus, parent, shares(report.byAiStatus, QStringLiteral("#4F46E5"), true));
    cards << listCard(QStringLiteral("byLeadStatus"), QStringLiteral("🎯"), QStringLiteral("Lead holati"),
                      QStringLiteral("Mijozlarning oxirgi holati bo‘yicha"), QStringLiteral("#DCFCE7"),
                      report.byLeadStatus, parent, shares(report.byLeadStatus, QStringLiteral("#16A34A"), true));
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
        cards << listCard(QStringLiteral("bySentiment"), QStringLiteral("😊"), QStringLiteral("Mijoz kayfiyati"),
                          QStringLiteral("Suhbatlardagi ijobiy, neytral va salbiy ohang"), QStringLiteral("#FEF3C7"),
                          report.bySentiment, parent, [=](QFrame* card) {
                              const std::tuple<QString, qint64, QString> moods[] = {
                                  {QStringLiteral("😊 Ijobiy"), positive, QStringLiteral("#16A34A")},
                                  {QStringLiteral("😐 Neytral"), neutral, QStringLiteral("#F59E0B")},
                                  {QStringLiteral("😡 Salbiy"), negative, QStringLiteral("#DC2626")}};
                              for (const auto& [label, count, colour] : moods)
                                  barRow(card, label,
                                         QString::number(count) + QStringLiteral(" • ") + sharePercent(count, total),
                                         total == 0 ? 0.0 : double(count) / double(total), colour);
                          });
    }
    {
        QList<CountItem> ranked = report.byIntent;
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const CountItem& a, const CountItem& b) { return a.count > b.count; });
        ranked = ranked.mid(0, 8);
        const qint64 top = ranked.isEmpty() ? 0 : ranked.first().count;
        cards << listCard(QStringLiteral("byIntent"), QStringLiteral("❓"), QStringLiteral("Eng ko‘p berilgan savollar"),
                          QStringLiteral("Mijozlar eng ko‘p nimalarni so‘rayapti"), QStringLiteral("#FCE7F3"), ranked,
                          parent, [ranked, top](QFrame* card) {
                              int place = 0;
                              for (const CountItem& item : ranked)
                                  barRow(card, QString::number(++place) + QStringLiteral(". ") + reportLabel(item.name),
                                         QString::number(item.count), top == 0 ? 0.0 : double(item.count) / double(top),
                                         QStringLiteral("#DB2777"));
                          });
    }
    cards << listCard(QStringLiteral("byPlatform"), QStringLiteral("🌐"), QStringLiteral("Platformalar"),
                      QStringLiteral("Qaysi tarmoqdan ko‘proq mijoz yozmoqda"), QStringLiteral("#E0F2FE"),
                      report.byPlatform, parent, shares(report.byPlatform, QStringLiteral("#0284C7"), false));
    {
        const QList<CountItem> first = report.topProducts.mid(0, 10);
        cards << listCard(
            QStringLiteral("topProducts"), QStringLiteral("🛍"),
            QStringLiteral("Eng ko‘p so‘ralgan mahsulot/xizmatlar"),
            QStringLiteral("Mijozlar qaysi taklifga ko‘proq qiziqmoqda"), QStringLiteral("#DCFCE7"), first, parent,
            [first](QFrame* card) {
                int place = 0;
                for (const CountItem& item : first) {
                    auto* row = new QHBoxLayout;
                    row->addWidget(plain(QString::number(++place) + QStringLiteral(". ") + item.name, card), 1);
                    row->addWidget(plain(QString::number(item.count), card, QStringLiteral("font-weight: 600;")));
                    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
                }
            });
    }
    {
        const QList<CountItem> hours = report.hourlyActivity;
        qint64 most = 0;
        for (const CountItem& item : hours)
            most = std::max(most, item.count);
        cards << listCard(
            QStringLiteral("hourlyActivity"), QStringLiteral("⏰"), QStringLiteral("Eng faol yozish vaqtlari"),
            QStringLiteral("Mijozlar ko‘proq qaysi soatlarda yozmoqda"), QStringLiteral("#EDE9FE"), hours, parent,
            [hours, most](QFrame* card) {
                int position = 0;
                for (const CountItem& item : hours)
                    barRow(card, QString::number(position++), QString::number(item.count),
                           most == 0 ? 0.0 : double(item.count) / double(most), QStringLiteral("#7C3AED"));
            });
    }
    {
        const QList<CountItem> reasons = report.notAnsweredReasons.mid(0, 8);
        cards << listCard(
            QStringLiteral("notAnsweredReasons"), QStringLiteral("⚠"), QStringLiteral("AI javob bera olmagan sabablar"),
            QStringLiteral("Bilim bazasini to‘ldirish kerak bo‘lgan joylar"), QStringLiteral("#FEE2E2"), reasons,
            parent, [reasons](QFrame* card) {
                for (const CountItem& item : reasons) {
                    auto* row = new QHBoxLayout;
                    auto* reason = plain(QStringLiteral("⚠ ") + item.name, card,
                                         QStringLiteral("background: #FEF2F2; border-radius: 8px; padding: 6px;"));
                    reason->setWordWrap(true);
                    row->addWidget(reason, 1);
                    row->addWidget(plain(QString::number(item.count), card, QStringLiteral("font-weight: 600;")));
                    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
                }
            });
    }
    return cards;
}

}  // namespace kavsar::social
