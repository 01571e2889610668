#include "features/reports/planning/widgets/plan_progress_cards.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "kit/style/app_colors.h"
#include "kit/style/material_colors.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/card_parts.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcPlanProgress, "kavsar.planning.progress")

const QColor kProgressLightBlue = QColor::fromRgba(0xFFBBDEFB);
const QColor kProgressLightRed = QColor::fromRgba(0xFFFFCDD2);
const QColor kProgressLightGrey = QColor::fromRgba(0xFFE0E0E0);
const QColor kProgressOrangeAccent = QColor::fromRgba(0xFFFFAB40);

constexpr int kProgressPieSize = 80;
constexpr int kProgressPieHole = 15;

QLabel* planProgressLabel(QWidget* parent, int pointSize, bool bold, const QColor& color) {
    return cardLabel(QString(), parent, pointSize, bold ? QFont::Bold : QFont::Normal, color);
}

// One pie of the progress card, with the badge of its first section outside the ring.
class ProgressPie : public QWidget {
public:
    ProgressPie(const QList<PieSection>& sections, QWidget* parent) : QWidget(parent), m_sections(sections) {
        setMinimumSize(kProgressPieSize + 70, kProgressPieSize + 40);
    }

    void setSections(const QList<PieSection>& sections) {
        m_sections = sections;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double total = 0;
        for (const PieSection& section : m_sections)
            total += section.value;
        if (total <= 0)
            return;
        const QPointF centre = rect().center();
        double start = 90;
        for (const PieSection& section : m_sections) {
            const double span = section.value / total * 360;
            const double outer = kProgressPieHole + section.radius;
            QPainterPath path;
            path.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, outer * 2, outer * 2), start);
            path.arcTo(QRectF(centre.x() - outer, centre.y() - outer, outer * 2, outer * 2), start, -span);
            path.arcTo(QRectF(centre.x() - kProgressPieHole, centre.y() - kProgressPieHole, kProgressPieHole * 2,
                              kProgressPieHole * 2),
                       start - span, span);
            path.closeSubpath();
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(section.color);
            painter.drawPath(path);
            if (!section.badge.isEmpty())
                paintBadge(painter, centre, start - span / 2, (kProgressPieHole + section.radius) * 1.2, section);
            start -= span;
        }
    }

private:
    void paintBadge(QPainter& painter, const QPointF& centre, double angle, double distance,
                    const PieSection& section) {
        QFont font = painter.font();
        font.setPointSize(12);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QSize textSize = metrics.size(Qt::TextSingleLine, section.badge);
        const double radians = angle * M_PI / 180;
        QPointF at(centre.x() + distance * std::cos(radians), centre.y() - distance * std::sin(radians));
        QRectF box(0, 0, textSize.width() + 16, textSize.height() + 8);
        box.moveCenter(at);
        box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
        box.moveTop(std::clamp(box.top(), 0.0, std::max(0.0, height() - box.height())));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(box.translated(0, 2), 12, 12);
        QColor background = section.badgeBackground;
        background.setAlphaF(0.9f);
        painter.setBrush(background);
        painter.drawRoundedRect(box, 12, 12);
        painter.setPen(section.badgeText);
        painter.drawText(box, Qt::AlignCenter, section.badge);
    }

    QList<PieSection> m_sections;
};

// The percentage ring of a figure card.
class FigureRing : public QWidget {
public:
    FigureRing(double fill, QColor color, QString text, QWidget* parent)
        : QWidget(parent), m_fill(fill), m_color(color), m_text(std::move(text)) {
        setFixedSize(110, 110);
        QColor shade = m_color;
        shade.setAlphaF(0.35f);
        castShadow(*this, 24, 0, shade);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring(10, 10, 90, 90);
        painter.setPen(QPen(kProgressLightGrey, 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 0, 360 * 16);
        if (m_fill > 0) {
            painter.setPen(QPen(m_color, 10, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(ring, 90 * 16, -int(std::round(m_fill * 360 * 16)));
        }
        QFont font = painter.font();
        font.setPointSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(m_color);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    double m_fill;
    QColor m_color;
    QString m_text;
};

void planProgressFadeIn(QWidget* owner, QGraphicsOpacityEffect* effect, int delay) {
    QTimer::singleShot(delay, owner, [owner, effect] {
        auto* fade = new QPropertyAnimation(effect, "opacity", owner);
        fade->setDuration(500);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        fade->setStartValue(effect->opacity());
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QString planFigureValueText(const NumberFormatStore& formats, double value, bool whole) {
    return whole ? formats.formatter().format(value, 0) : formats.formatter().format(value);
}

}  // namespace

namespace formatSana {

int calculateDaysLeft(const QDateTime& deadline, const QDateTime& now) {
    const qint64 milliseconds = now.msecsTo(deadline);
    return int(milliseconds / (qint64(24) * 3600 * 1000));
}

std::optional<QDateTime> dateOf(const boost::json::value* value) {
    if (!value || !value->is_array() || value->get_array().size() < 3)
        return std::nullopt;
    const boost::json::array& parts = value->get_array();
    int numbers[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::min<std::size_t>(parts.size(), 5); ++i) {
        if (!parts[i].is_int64() && !parts[i].is_uint64()) {
            qCWarning(lcPlanProgress).noquote() << "DateTime parse error: not a whole number at" << i;
            return std::nullopt;
        }
        numbers[i] = int(parts[i].to_number<qint64>());
    }
    const QDate day(numbers[0], numbers[1], numbers[2]);
    if (!day.isValid()) {
        qCWarning(lcPlanProgress).noquote() << "DateTime parse error: no such day";
        return std::nullopt;
    }
    return QDateTime(day, QTime(numbers[3] % 24, numbers[4] % 60));
}

QString formatDeadlineDate(const boost::json::value* value) {
    const std::optional<QDateTime> date = dateOf(value);
    return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("Noma'lum");
}

}  // namespace formatSana

QList<PieSection> buildPieChartSections(const QString& label, const QColor& color, const QColor& light, double first,
                                        double second) {
    if (first == 0 && second == 0)
        return {PieSection{100, kProgressLightGrey, 20, label, Qt::black, kProgressLightGrey}};
    const auto atLeast = [](double value) { return std::isnan(value) || value <= 0 ? 0.01 : value; };
    return {PieSection{atLeast(first), color, 20, label, Qt::white, color},
            PieSection{atLeast(second), light, 15, QString(), QColor(), QColor()}};
}

PlanningChartCard::PlanningChartCard(const QString& plannedCount, const QString& actualCount, double progress,
                                     int daysLeft, int daysPassed, const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("planningChartCard"));
    const double planned = toolkit::numbers::read(plannedCount).value_or(0);
    const double actual = toolkit::numbers::read(actualCount).value_or(0);
    const double remaining = std::abs(planned - actual);
    m_sections[0] = buildPieChartSections(QString::number(progress, 'f', 1) + u'%', MaterialColors::blue,
                                          kProgressLightBlue, progress, 100 - progress);
    // The counted badges carry a word ("20 ta", "-3 qolgan"), which follows the language.
    const QString remainingBadge = QString::number(remaining, 'f', 0);
    const QString daysBadge = QString::number(daysLeft);
    m_sections[1] = buildPieChartSections(remainingBadge, MaterialColors::red, kProgressLightRed, remaining,
                                          std::max(planned - remaining, 0.0));
    m_sections[2] = buildPieChartSections(daysBadge, MaterialColors::amber, MaterialColors::grey, daysLeft, daysPassed);
    const QString badgeTexts[3] = {QString(), QStringLiteral("units.count"), QString()};
    const QString badgeNumbers[3] = {QString(), remainingBadge, daysBadge};

    auto* layout = insetColumn(this, QMargins(16, 0, 16, 16));
    QLabel* tag = planProgressLabel(this, 8, true, Qt::white);
    tag->setObjectName(QStringLiteral("planCardTag"));
    fillBackground(*tag, kCardTagGrey);
    tag->setContentsMargins(8, 2, 8, 2);
    bindText(*tag, tr, QStringLiteral("Muddat taxlili"));
    layout->addWidget(tag, 0, Qt::AlignLeft);
    QLabel* heading = planProgressLabel(this, 14, true, AppColors::text);
    heading->setObjectName(QStringLiteral("planningChartHeading"));
    bindText(*heading, tr, QStringLiteral("Savdo Soni"));
    m_fades[0] = new QGraphicsOpacityEffect(heading);
    m_fades[0]->setOpacity(0);
    heading->setGraphicsEffect(m_fades[0]);
    layout->addWidget(heading);
    auto* row = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("Bajarilgan %"), QStringLiteral("Yana qoldi"),
                                 QStringLiteral("Qolgan kun")};
    for (int column = 0; column < 3; ++column) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("planningChartColumn%1").arg(column));
        auto* boxLayout = flushColumn(box);
        QLabel* caption = planProgressLabel(box, 9, false, AppColors::mutedText);
        bindText(*caption, tr, captions[column]);
        boxLayout->addWidget(caption, 0, Qt::AlignHCenter);
        auto* pie = new ProgressPie(m_sections[column], box);
        boxLayout->addWidget(pie, 0, Qt::AlignHCenter);
        if (column > 0) {
            // The days column is captioned "days left" already: its badge counts the days in
            // the form the language wants after the number.
            followLanguage(
                *pie, tr, [this, pie, column, text = badgeTexts[column], number = badgeNumbers[column], daysLeft, &tr] {
                    m_sections[column].first().badge =
                        text.isEmpty() ? countWords(tr, daysLeft, QStringLiteral("plan_progress.days_left"))
                                       : tr.text(text).arg(number);
                    pie->setSections(m_sections[column]);
                });
        }
        m_fades[column + 1] = new QGraphicsOpacityEffect(box);
        m_fades[column + 1]->setOpacity(0);
        box->setGraphicsEffect(m_fades[column + 1]);
        row->addWidget(box, 1);
    }
    layout->addLayout(row);
    runWhenFirstShown(*this, [this] {
        QTimer::singleShot(100, this, [this] {
            m_border = 3;
            update();
        });
        planProgressFadeIn(this, m_fades[0], 100);
        planProgressFadeIn(this, m_fades[1], 300);
        planProgressFadeIn(this, m_fades[2], 600);
        planProgressFadeIn(this, m_fades[3], 900);
    });
}

void PlanningChartCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, m_border, height()), kCardTagGrey);
}

QColor singleDataStatusColor(double fill) {
    if (fill <= 0)
        return MaterialColors::red;
    if (fill <= 0.25)
        return kProgressOrangeAccent;
    if (fill <= 0.5)
        return MaterialColors::deepOrange;
    if (fill <= 0.75)
        return MaterialColors::blue;
    return MaterialColors::green;
}

double SingleDataCard::parseLocalized(const QString& text, const QString& decimalSeparator,
                                      const QString& groupSeparator) {
    if (text.trimmed().isEmpty())
        return 0;
    QString cleaned = text;
    if (!groupSeparator.isEmpty())
        cleaned.remove(groupSeparator);
    QString kept;
    for (const QChar c : cleaned) {
        if (c.isDigit() || c == u'-' || c == u'+' || c == u'.' || c == u',')
            kept.append(c);
    }
    if (!decimalSeparator.isEmpty() && decimalSeparator != QStringLiteral("."))
        kept.replace(decimalSeparator, QStringLiteral("."));
    return toolkit::numbers::read(kept).value_or(0);
}

SingleDataCard::SingleDataCard(const QString& title, const QString& planned, const QString& actual,
                               const NumberFormatStore& formats, const Tr& tr, QWidget* parent, Figure figure)
    : QWidget(parent) {
    setObjectName(QStringLiteral("singleDataCard"));
    const NumFormatConfig config = formats.currentConfig();
    const double plan = parseLocalized(planned, config.decimalSeparator, config.groupSeparator);
    const double fact = parseLocalized(actual, config.decimalSeparator, config.groupSeparator);
    m_ratio = plan > 0 ? fact / plan : (fact > 0 ? 1 : 0);
    m_fill = std::clamp(m_ratio, 0.0, 1.0);
    // With no plan and nothing done there is nothing to fall short of: grey, not a red failure.
    m_noTarget = !(plan > 0) && !(fact > 0);
    m_color = m_noTarget ? MaterialColors::grey : singleDataStatusColor(m_fill);
    const bool whole = std::floor(plan) == plan && std::floor(fact) == fact;

    auto* layout = flushColumn(this);
    QLabel* heading = planProgressLabel(this, 12, true, AppColors::mutedText);
    heading->setObjectName(QStringLiteral("singleDataTitle"));
    bindText(*heading, tr, title);
    layout->addWidget(heading);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("singleDataBody"));
    castShadow(*card, 12, 2, QColor(0, 0, 0, 40));
    layout->addWidget(card);
    auto* row = paddedRow(card, 16);
    auto* figures = new QVBoxLayout;
    QLabel* planLine = planProgressLabel(card, 11, true, MaterialColors::blue);
    planLine->setObjectName(QStringLiteral("singleDataPlan"));
    QLabel* factLine = planProgressLabel(card, 11, true, AppColors::text);
    factLine->setObjectName(QStringLiteral("singleDataFact"));
    const QString planText = planFigureValueText(formats, plan, whole);
    const QString factText = planFigureValueText(formats, fact, whole);
    followLanguage(*planLine, tr, [planLine, factLine, planText, factText, figure, &tr] {
        const QString unit = figure == Figure::money ? u' ' + ShownUnits::som(tr) : QString();
        planLine->setText(tr.text(QStringLiteral("Reja: ")) + planText + unit);
        factLine->setText(tr.text(QStringLiteral("Fakt: ")) + factText + unit);
    });
    figures->addWidget(planLine);
    figures->addWidget(new PlanBar(plan > 0 ? 1 : 0, MaterialColors::blue, card));
    figures->addSpacing(8);
    figures->addWidget(factLine);
    figures->addWidget(new PlanBar(m_fill, m_color, card));
    row->addLayout(figures, 6);
    auto* ring = new FigureRing(m_fill, m_color, centreText(), card);
    ring->setObjectName(QStringLiteral("singleDataRing"));
    row->addWidget(ring, 4, Qt::AlignCenter);
}

QString SingleDataCard::centreText() const {
    if (m_noTarget)
        return QStringLiteral("—");
    return QString::number(std::round(std::clamp(m_ratio * 100, 0.0, 999.0)), 'f', 0) + u'%';
}

void SingleDataCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QWidget* body = findChild<QWidget*>(QStringLiteral("singleDataBody"));
    if (!body)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(body->geometry(), 12, 12);
}

DateInfoCard::DateInfoCard(const QString& start, const QString& end, const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dateInfoCard"));
    auto* row = flushRow(this);
    const auto box = [this, &tr](const QString& icon, const QString& caption, const QString& date,
                                 const QString& name) {
        auto* container = new QWidget(this);
        container->setObjectName(name);
        fillBackground(*container, Qt::white);
        castShadow(*container, 8, 1, QColor(0, 0, 0, 50));
        auto* line = insetRow(container, 8, 6);
        QLabel* picture = iconGlyph(container, icon, MaterialColors::grey, 20);
        line->addWidget(picture);
        QLabel* text = planProgressLabel(container, 8, false, AppColors::text);
        text->setObjectName(name + QStringLiteral("Text"));
        followLanguage(*text, tr, [text, caption, date, &tr] {
            text->setText(tr.text(caption) + (date == QStringLiteral("Noma'lum") ? tr.text(date) : date));
        });
        line->addWidget(text);
        return container;
    };
    row->addWidget(
        box(QStringLiteral("calendar_today"), QStringLiteral("Boshlash: "), start, QStringLiteral("dateInfoStart")));
    row->addStretch(1);
    row->addWidget(
        box(QStringLiteral("access_time"), QStringLiteral("Tugatish: "), end, QStringLiteral("dateInfoEnd")));
}

}  // namespace kavsar::reports
