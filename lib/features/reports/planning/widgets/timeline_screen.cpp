#include "features/reports/planning/widgets/timeline_screen.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::reports {

namespace {

// The line of the timeline beside one step's circle.
class TimelineRail : public QWidget {
public:
    TimelineRail(QColor color, int thickness, bool first, bool last, const QString& icon, QWidget* parent)
        : QWidget(parent),
          m_color(color),
          m_thickness(thickness),
          m_first(first),
          m_last(last),
          m_face(AppStyle::icon(icon, Qt::white, 24)) {
        setFixedWidth(40);
        setMinimumHeight(100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double middle = width() / 2.0;
        const double centre = height() / 2.0;
        painter.setPen(QPen(m_color, m_thickness));
        painter.drawLine(QPointF(middle, m_first ? centre : 0), QPointF(middle, m_last ? centre : height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QPointF(middle, centre), 15, 15);
        m_face.paint(&painter, QRect(qRound(middle) - 12, qRound(centre) - 12, 24, 24));
    }

private:
    QColor m_color;
    int m_thickness;
    bool m_first;
    bool m_last;
    QIcon m_face;
};

}  // namespace

double timelineRatio(double actual, double planned) {
    if (planned == 0)
        return 0;
    const double quotient = actual / planned;
    return std::isfinite(quotient) ? quotient : 0;
}

QColor getStatusColor(double actual, double planned) {
    const double ratio = timelineRatio(actual, planned);
    if (ratio < 0.25)
        return QColor::fromRgba(0xFFDC2626);
    if (ratio < 0.5)
        return QColor::fromRgba(0xFFF97316);
    if (ratio < 0.75)
        return QColor::fromRgba(0xFF2563EB);
    return QColor::fromRgba(0xFF16A34A);
}

QString getStatusIcon(double actual, double planned) {
    const double ratio = timelineRatio(actual, planned);
    if (ratio < 0.25)
        return QStringLiteral("sentiment_very_dissatisfied");
    if (ratio < 0.5)
        return QStringLiteral("sentiment_dissatisfied");
    if (ratio < 0.75)
        return QStringLiteral("sentiment_satisfied");
    return QStringLiteral("sentiment_very_satisfied");
}

TimelineScreen::TimelineScreen(double plannedSum, double actualSum, int plannedCount, int actualCount,
                               double plannedAverage, double actualAverage, const NumberFormatStore& formats,
                               const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("timelineScreen"));
    if (std::isnan(actualAverage))
        actualAverage = 0;
    const std::pair<double, double> pairs[3] = {
        {actualSum, plannedSum}, {double(actualCount), double(plannedCount)}, {actualAverage, plannedAverage}};
    for (int i = 0; i < 3; ++i) {
        m_colors[i] = getStatusColor(pairs[i].first, pairs[i].second);
        m_icons[i] = getStatusIcon(pairs[i].first, pairs[i].second);
    }

    auto* outer = flushColumn(this);
    QLabel* tag = translatedLabel(tr, QStringLiteral("Bizning tavsiya"), this, QString());
    tag->setObjectName(QStringLiteral("planCardTag"));
    tag->setAutoFillBackground(true);
    tag->setContentsMargins(8, 2, 8, 2);
    QPalette tagPalette = tag->palette();
    tagPalette.setColor(QPalette::Window, QColor::fromRgba(0xFF9CA3AF));
    tagPalette.setColor(QPalette::WindowText, Qt::white);
    tag->setPalette(tagPalette);
    outer->addWidget(tag, 0, Qt::AlignLeft);
    auto* scroll = framelessScroll(this);
    auto* panel = new QWidget(scroll);
    auto* steps = insetColumn(panel, 12, 4, 0);
    for (int i = 0; i < 3; ++i) {
        auto* step = new QWidget(panel);
        step->setObjectName(QStringLiteral("timelineStep%1").arg(i + 1));
        auto* row = flushRow(step);
        row->addWidget(new TimelineRail(m_colors[i], i == 0 ? 5 : 4, i == 0, i == 2, m_icons[i], step));
        auto* tile = plainLabel(QString(), step, QStringLiteral("timelineSentence"), LabelWrap::Words);
        tile->setAlignment(Qt::AlignCenter);
        tile->setMinimumHeight(100);
        tile->setAutoFillBackground(true);
        QColor tint = m_colors[i];
        tint.setAlphaF(0.1);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, tint);
        tile->setPalette(palette);
        QFont font = tile->font();
        font.setPointSize(12);
        tile->setFont(font);
        row->addWidget(tile, 1);
        m_tiles[i] = tile;
        auto* fade = new QGraphicsOpacityEffect(step);
        fade->setOpacity(0);
        step->setGraphicsEffect(fade);
        m_steps[i] = step;
        steps->addWidget(step);
    }
    steps->addStretch(1);
    scroll->setWidget(panel);
    outer->addWidget(scroll, 1);

    const AppNumberFormatter& number = formats.formatter();
    followLanguage(*this, tr, [=, this, &tr, &number] {
        m_sentences[0] = tr.text(QStringLiteral("Sizning rejangiz %1 so'm edi, siz %2 so'm savdo qildingiz."))
                             .arg(number.format(plannedSum), number.format(actualSum));
        m_sentences[1] = tr.text(QStringLiteral("Sizning rejangiz %1 ta savdo edi, siz %2 ta savdo qildingiz."))
                             .arg(number.format(plannedCount, 0), number.format(actualCount, 0));
        m_sentences[2] = tr.text(QStringLiteral("Rejangiz bo'yicha o'rtacha chek %1 so'm edi, sizning amaldagi "
                                                "o'rtacha chekingiz %2 so'm."))
                             .arg(number.format(plannedAverage), number.format(actualAverage));
        // The first sentence is being written out; once done it is shown whole in the new language.
        if (m_typedAll)
            m_tiles[0]->setText(m_sentences[0]);
        m_tiles[1]->setText(m_sentences[1]);
        m_tiles[2]->setText(m_sentences[2]);
    });
    runWhenFirstShown(*this, [this] { triggerAnimations(); });
}

QString TimelineScreen::shownSentence(int step) const {
    return m_tiles[step]->text();
}

void TimelineScreen::triggerAnimations() {
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(500 * (i + 1), this, [this, i] { revealStep(i); });
    // The first sentence is written out once, a character at a time.
    auto* typing = new QTimer(this);
    typing->setInterval(kTypewriterStep);
    connect(typing, &QTimer::timeout, this, [this, typing] {
        const QString& full = m_sentences[0];
        const qsizetype next = m_tiles[0]->text().size() + 1;
        m_tiles[0]->setText(full.left(next));
        if (next >= full.size()) {
            m_typedAll = true;
            typing->deleteLater();
        }
    });
    typing->start();
}

void TimelineScreen::revealStep(int step) {
    if (!isVisible())
        return;
    m_visible[step] = true;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(m_steps[step]->graphicsEffect());
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kavsar::reports
