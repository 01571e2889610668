#include "features/learning/player/test_result_page.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/player/progress_ring.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

QLabel* heading(const Tr& tr, const QString& key, QWidget* parent, const QString& name) {
    QLabel* label = textLabel(tr, key, parent, name);
    label->setProperty("testResultHeading", true);
    return label;
}

// A card of the result added to `column`, under its heading, the translation of `titleKey`.
struct TitledCard {
    QFrame* card;
    QVBoxLayout* column;
};

TitledCard titledCard(QVBoxLayout& column, const Tr& tr, const QString& titleKey, const QString& cardName,
                      const QString& titleName) {
    QFrame* card = cardFrame(column.parentWidget(), cardName);
    auto* content = new QVBoxLayout(card);
    content->addWidget(heading(tr, titleKey, card, titleName));
    column.addWidget(card);
    return {card, content};
}

}  // namespace

QColor TestResultPage::scoreColour(int overall) {
    if (overall < 50)
        return QColor(0xE53935);
    if (overall < 80)
        return QColor(0xFB8C00);
    return QColor(0x43A047);
}

QString TestResultPage::verdictKey(int overall) {
    if (overall < 50)
        return QStringLiteral("Qoniqarsiz 😔");
    if (overall < 80)
        return QStringLiteral("Yaxshi, lekin ishlash kerak.");
    return QStringLiteral("A'lo natija! 🚀");
}

TestResultPage::TestResultPage(const Tr& tr, int questionCount, int score, TestAnalysis analysis, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("testResultPage"));
    const int overall = overallScore(analysis, score, questionCount);
    const QColor colour = scoreColour(overall);

    auto* outer = flushColumn(this);
    auto* titleRow = insetRow(nullptr, QMargins(16, 8, 8, 0));
    QLabel* title = heading(tr, QStringLiteral("AI Tahlil Natijasi"), this, QStringLiteral("testResultTitle"));
    titleRow->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("testResultClose"));
    close->setIcon(AppStyle::icon(QStringLiteral("close"), QColor(0x424242), 20));
    bindToolTip(*close, tr, QStringLiteral("learning.close"));
    connect(close, &QToolButton::clicked, this, &TestResultPage::finish);
    titleRow->addWidget(close);
    outer->addLayout(titleRow);

    QScrollArea* scroll = framelessScroll(this);
    auto* inner = new QWidget(scroll);
    auto* column = insetColumn(inner, QMargins(16, 8, 16, 16), 12);

    QFrame* scoreCard = cardFrame(inner, QStringLiteral("testResultScoreCard"));
    auto* scoreRow = new QHBoxLayout(scoreCard);
    auto* ring = new ProgressRing(overall / 100.0, colour, 96, scoreCard);
    ring->setObjectName(QStringLiteral("testResultRing"));
    ring->setText(QString::number(overall) + QLatin1Char('%'));
    scoreRow->addWidget(ring);
    auto* scoreText = new QVBoxLayout;
    QLabel* overallLabel =
        textLabel(tr, QStringLiteral("Umumiy Natija"), scoreCard, QStringLiteral("testResultOverall"));
    scoreText->addWidget(overallLabel);
    QLabel* correct = plainLabel(QString(), scoreCard, QStringLiteral("testResultCorrect"));
    followLanguage(*correct, tr, [correct, &tr, score, questionCount] {
        correct->setText(QStringLiteral("%1 / %2").arg(score).arg(questionCount) + tr.text(QStringLiteral(" to'g'ri")));
    });
    scoreText->addWidget(correct);
    QLabel* verdict = textLabel(tr, verdictKey(overall), scoreCard, QStringLiteral("testResultVerdict"));
    // The sheet inks the verdict as the ring is drawn: red, orange or green by the score.
    verdict->setProperty("grade", overall < 50   ? QStringLiteral("low")
                                  : overall < 80 ? QStringLiteral("mid")
                                                 : QStringLiteral("high"));
    scoreText->addWidget(verdict);
    scoreRow->addLayout(scoreText, 1);
    column->addWidget(scoreCard);

    const TitledCard fitCard =
        titledCard(*column, tr, QStringLiteral("Lavozimga Moslik"), QStringLiteral("testResultSuitability"),
                   QStringLiteral("testResultFitTitle"));
    const int fit = analysis.suitabilityPercentage;
    auto* fitBar = new ShareBar(fit / 100.0, QColor(0x7E57C2), 22, fitCard.card);
    fitBar->setObjectName(QStringLiteral("testResultFitBar"));
    fitBar->setText(QString::number(fit) + QLatin1Char('%'));
    fitCard.column->addWidget(fitBar);
    QLabel* fitLine = plainLabel(QString(), fitCard.card, QStringLiteral("testResultFitLine"), LabelWrap::Words);
    followLanguage(*fitLine, tr, [fitLine, &tr, fit] {
        fitLine->setText(tr.text(QStringLiteral("Sizning bilimlaringiz ushbu lavozim talablariga ")) +
                         QString::number(fit) + tr.text(QStringLiteral("% mos keladi.")));
    });
    fitCard.column->addWidget(fitLine);

    if (!analysis.skills.isEmpty()) {
        const TitledCard skills =
            titledCard(*column, tr, QStringLiteral("Kompetensiyalar (Skills)"), QStringLiteral("testResultSkills"),
                       QStringLiteral("testResultSkillsTitle"));
        for (const SkillLevel& skill : analysis.skills) {
            auto* row = new QHBoxLayout;
            QLabel* name = plainLabel(skill.name, skills.card, QStringLiteral("testResultSkillName"));
            name->setFixedWidth(160);
            row->addWidget(name);
            row->addWidget(new ShareBar(skill.level / 100.0, QColor(0x1E88E5), 8, skills.card), 1);
            QLabel* level = plainLabel(QString::number(skill.level) + QLatin1Char('%'), skills.card,
                                       QStringLiteral("testResultSkillLevel"));
            row->addWidget(level);
            skills.column->addLayout(row);
        }
    }

    if (!analysis.recommendations.isEmpty()) {
        const TitledCard advice =
            titledCard(*column, tr, QStringLiteral("AI Tavsiyalari"), QStringLiteral("testResultRecommendations"),
                       QStringLiteral("testResultRecommendationsTitle"));
        for (const QString& item : analysis.recommendations) {
            auto* row = new QHBoxLayout;
            auto* bulb = new QLabel(advice.card);
            AppStyle::setIcon(*bulb, QStringLiteral("lightbulb"), QColor(0xFB8C00), 18);
            row->addWidget(bulb, 0, Qt::AlignTop);
            QLabel* text = plainLabel(item, advice.card, QStringLiteral("testResultRecommendation"), LabelWrap::Words);
            row->addWidget(text, 1);
            advice.column->addLayout(row);
        }
    }

    auto* summary = new QFrame(inner);
    summary->setObjectName(QStringLiteral("testResultSummary"));
    auto* summaryColumn = new QVBoxLayout(summary);
    auto* summaryHead = new QHBoxLayout;
    QLabel* mind = iconGlyph(summary, QStringLiteral("psychology"), QColor(0x1565C0), 22);
    summaryHead->addWidget(mind);
    summaryHead->addWidget(
        heading(tr, QStringLiteral("AI Xulosasi"), summary, QStringLiteral("testResultSummaryTitle")), 1);
    summaryColumn->addLayout(summaryHead);
    QLabel* written =
        analysis.analysisText == u"Tahlil topilmadi."
            ? textLabel(tr, analysis.analysisText, summary, QStringLiteral("testResultAnalysis"))
            : plainLabel(analysis.analysisText, summary, QStringLiteral("testResultAnalysis"), LabelWrap::Words);
    summaryColumn->addWidget(written);
    column->addWidget(summary);

    QPushButton* done =
        translatedButton(tr, QStringLiteral("NATIJANI TUGATISH"), inner, QStringLiteral("testResultFinish"));
    connect(done, &QPushButton::clicked, this, &TestResultPage::finish);
    column->addWidget(done);
    column->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
}

void TestResultPage::finish() {
    if (staff::PageStack* stack = staff::PageStack::of(this))
        stack->close(this);
}

}  // namespace kavsar::learning
