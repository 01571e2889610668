#include "features/recruiting/card/ai_analysis_dialog.h"

#include "core/translation/tr.h"
#include "features/recruiting/card/resume_analysis.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::recruiting {

namespace {

QLabel* analysisLabel(const QString& text, QWidget* parent, const QString& objectName = {}) {
    auto* label = plainLabel(text, parent, LabelWrap::Words);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QWidget* smallChip(const QString& text, QWidget* parent, const QString& objectName) {
    QLabel* chip = analysisLabel(text, parent, objectName);
    chip->setWordWrap(false);
    chip->setProperty("recruitingText", "chip");
    return chip;
}

QWidget* requirementTile(const Tr& tr, const ResumeRequirementItem& item, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("requirementTile"));
    auto* column = insetColumn(tile, 0, 4);
    auto* row = new QHBoxLayout;
    const qint64 score = item.scorePercent.value_or(0);
    const bool hard = item.type && item.type->toLower() == QLatin1String("hard");
    QLabel* kind = analysisLabel(tr.text(hard ? QStringLiteral("Hard") : QStringLiteral("Soft")), tile,
                                 QStringLiteral("requirementKind"));
    kind->setWordWrap(false);
    kind->setProperty("hard", hard);
    row->addWidget(kind);
    row->addWidget(analysisLabel(item.requirement, tile, QStringLiteral("requirementText")), 1);
    QLabel* percent =
        analysisLabel(QString::number(score) + QLatin1Char('%'), tile, QStringLiteral("requirementScore"));
    percent->setWordWrap(false);
    percent->setProperty("matchBand", matchBand(double(score)));
    row->addWidget(percent);
    column->addLayout(row);
    auto* bar = new QProgressBar(tile);
    bar->setObjectName(QStringLiteral("requirementBar"));
    bar->setRange(0, 100);
    bar->setValue(int(std::clamp<qint64>(score, 0, 100)));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    column->addWidget(bar);
    return tile;
}

QLabel* bubble(const QString& text, QWidget* parent, const QString& objectName) {
    QLabel* label = analysisLabel(text, parent, objectName);
    label->setMaximumWidth(260);
    label->setMinimumWidth(std::min(260, label->fontMetrics().horizontalAdvance(text) + 24));
    return label;
}

QWidget* answerTile(const ResumeAnswerItem& item, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("answerTile"));
    auto* column = insetColumn(tile, 0, 4);
    // Rows with a stretch, not aligned items: an aligned label loses its height for its width.
    auto* asked = new QHBoxLayout;
    asked->addWidget(bubble(item.question, tile, QStringLiteral("answerQuestion")));
    asked->addStretch(1);
    column->addLayout(asked);
    auto* answered = new QHBoxLayout;
    answered->addStretch(1);
    answered->addWidget(bubble(item.answer, tile, QStringLiteral("answerText")));
    column->addLayout(answered);
    if (item.shortAnswer && !item.shortAnswer->trimmed().isEmpty() && *item.shortAnswer != item.answer) {
        // The short-text sign ties the brief answer to its question; alone it read as a stray line.
        auto* briefRow = new QHBoxLayout;
        auto* sign = new QLabel(tile);
        sign->setObjectName(QStringLiteral("answerShortIcon"));
        AppStyle::setIcon(*sign, QStringLiteral("short_text"), QColor::fromRgba(0xFF757575), 16);
        briefRow->addWidget(sign, 0, Qt::AlignTop);
        QLabel* brief = analysisLabel(*item.shortAnswer, tile, QStringLiteral("answerShort"));
        briefRow->addWidget(brief, 1);
        column->addLayout(briefRow);
    }
    return tile;
}

QWidget* sectionText(const Tr& tr, const QString& titleKey, const QString& text, QWidget* parent) {
    auto* card = sheetDrawnWidget(parent, QStringLiteral("analysisSection"));
    auto* column = new QVBoxLayout(card);
    QLabel* title = analysisLabel(QString(), card, QStringLiteral("analysisSectionTitle"));
    bindText(*title, tr, titleKey);
    column->addWidget(title);
    column->addWidget(analysisLabel(text, card, QStringLiteral("analysisSectionText")));
    return card;
}

QWidget* variantView(const Tr& tr, const ResumeVariant& variant, QWidget* parent) {
    auto* scroll = framelessScroll(parent, QStringLiteral("resumeVariantView"));
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    auto* header = new QHBoxLayout;
    QLabel* initial =
        analysisLabel(candidateInitialFirstUnit(variant.fullName), body, QStringLiteral("variantInitial"));
    initial->setAlignment(Qt::AlignCenter);
    initial->setFixedSize(48, 48);
    header->addWidget(initial);
    auto* texts = new QVBoxLayout;
    if (variant.fullName) {
        QLabel* name = analysisLabel(*variant.fullName, body, QStringLiteral("variantFullName"));
        texts->addWidget(name);
    }
    if (variant.vacancy)
        texts->addWidget(analysisLabel(*variant.vacancy, body, QStringLiteral("variantVacancy")));
    if (variant.age || variant.city || variant.phone) {
        auto* chips = new QHBoxLayout;
        if (variant.age) {
            QWidget* age = smallChip(QString(), body, QStringLiteral("variantAge"));
            const qint64 years = *variant.age;
            auto* ageLabel = static_cast<QLabel*>(age);
            followLanguage(*ageLabel, tr, [ageLabel, &tr, years] {
                ageLabel->setText(tr.text(QStringLiteral("%1 yosh")).arg(years));
            });
            chips->addWidget(age);
        }
        if (variant.city)
            chips->addWidget(smallChip(*variant.city, body, QStringLiteral("variantCity")));
        if (variant.phone)
            chips->addWidget(smallChip(*variant.phone, body, QStringLiteral("variantPhone")));
        chips->addStretch(1);
        texts->addLayout(chips);
    }
    header->addLayout(texts, 1);
    if (variant.overallMatchPercent)
        header->addWidget(matchChip(*variant.overallMatchPercent, body, QStringLiteral("variantMatchChip")), 0,
                          Qt::AlignTop);
    column->addLayout(header);
    if (!variant.requirements.isEmpty()) {
        column->addWidget(recruitingText(tr, QStringLiteral("Talablar (hard/soft)"), "analysisHeading", body,
                                         QStringLiteral("requirementsHeading")));
        for (const ResumeRequirementItem& item : variant.requirements)
            column->addWidget(requirementTile(tr, item, body));
    }
    if (!variant.answers.isEmpty()) {
        column->addWidget(recruitingText(tr, QStringLiteral("Savol-javoblar"), "analysisHeading", body,
                                         QStringLiteral("answersHeading")));
        for (const ResumeAnswerItem& item : variant.answers)
            column->addWidget(answerTile(item, body));
    }
    const QList<std::pair<QString, std::optional<QString>>> sections{
        {QStringLiteral("Kuchli tomonlar"), variant.strengths},
        {QStringLiteral("recruiting.risks"), variant.risks},
        {QStringLiteral("recruiting.recommendation"), variant.recommendation},
        {QStringLiteral("recruiting.summary"), variant.summary},
        {QStringLiteral("Qisqa sharh"), variant.shortReview},
        {QStringLiteral("Nomzod haqida faktlar"), variant.candidateFacts},
    };
    for (const auto& [title, text] : sections) {
        if (text)
            column->addWidget(sectionText(tr, title, *text, body));
    }
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

}  // namespace

QString candidateInitialFirstUnit(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QDialog* showResumeJson(const Tr& tr, const RecruitingApplicationDto& application, QWidget* context) {
    QString shown;
    bool found = false;
    if (application.resumeJson && !application.resumeJson->isEmpty()) {
        shown = *application.resumeJson;
        found = true;
        try {
            const boost::json::value decoded = toolkit::json::parse(application.resumeJson->toUtf8());
            if (decoded.is_object())
                shown = QString::fromStdString(toolkit::json::toIndentedText(decoded));
        } catch (const std::exception&) {
        }
    }
    auto* dialog =
        new AppDialog(application.fullName.value_or(tr.text(QStringLiteral("recruiting.candidate"))), context);
    dialog->setObjectName(QStringLiteral("resumeJsonDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(500);
    scroll->setMinimumHeight(300);
    QLabel* text = analysisLabel(found ? shown : QString(), scroll, QStringLiteral("resumeJsonText"));
    if (!found)
        bindText(*text, tr, QStringLiteral("JSON topilmadi"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(text);
    dialog->content()->addWidget(scroll);
    QPushButton* close = translatedButton(tr, QStringLiteral("Yopish"), dialog, QStringLiteral("resumeJsonClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->content()->addWidget(close, 0, Qt::AlignRight);
    dialog->open();
    return dialog;
}

QDialog* showAiAnalysisDialog(const Tr& tr, const RecruitingApplicationDto& application, QWidget* context,
                              std::function<void()> showRaw) {
    if (!application.resumeJson || application.resumeJson->trimmed().isEmpty()) {
        recruitingNotice(context, tr, QStringLiteral("AI tahlil JSON topilmadi"), true, std::chrono::seconds(4));
        return nullptr;
    }
    QList<ResumeVariant> variants;
    try {
        const boost::json::value decoded = toolkit::json::parse(application.resumeJson->toUtf8());
        variants = parseResumeVariants(decoded);
    } catch (const std::exception&) {
        variants.clear();
    }
    if (variants.isEmpty()) {
        if (showRaw)
            showRaw();
        return nullptr;
    }
    auto* dialog =
        new AppDialog(application.fullName.value_or(tr.text(QStringLiteral("recruiting.candidate"))), context);
    dialog->setObjectName(QStringLiteral("aiAnalysisDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("person_search"), QColor::fromRgba(0xFF7B1FA2));
    dialog->resize(600, 520);
    if (variants.size() == 1) {
        dialog->content()->addWidget(variantView(tr, variants.front(), dialog), 1);
    } else {
        auto* tabs = new QTabWidget(dialog);
        tabs->setObjectName(QStringLiteral("aiAnalysisTabs"));
        tabs->setUsesScrollButtons(true);
        for (qsizetype index = 0; index < variants.size(); ++index)
            tabs->addTab(variantView(tr, variants.at(index), tabs), QString());
        followLanguage(*tabs, tr, [tabs, &tr] {
            for (int index = 0; index < tabs->count(); ++index)
                tabs->setTabText(index, tr.text(QStringLiteral("Variant %1")).arg(index + 1));
        });
        dialog->content()->addWidget(tabs, 1);
    }
    auto* row = new QHBoxLayout;
    auto* raw = new QPushButton(dialog);
    raw->setObjectName(QStringLiteral("aiAnalysisRaw"));
    AppStyle::setIcon(*raw, QStringLiteral("data_object"), QColor::fromRgba(0xFFFFFFFF), 18);
    // Named in words where the interface language allows it, and explained on hover.
    bindText(*raw, tr, QStringLiteral("recruiting.resume_data"));
    bindToolTip(*raw, tr, QStringLiteral("recruiting.resume_data_hint"));
    QObject::connect(raw, &QPushButton::clicked, dialog, [dialog, showRaw] {
        dialog->accept();
        if (showRaw)
            showRaw();
    });
    row->addWidget(raw);
    row->addStretch(1);
    QPushButton* close = translatedButton(tr, QStringLiteral("Yopish"), dialog, QStringLiteral("aiAnalysisClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(close);
    dialog->content()->addLayout(row);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::recruiting
