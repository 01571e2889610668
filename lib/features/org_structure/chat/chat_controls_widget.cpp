#include "features/org_structure/chat/chat_controls_widget.h"

#include "core/translation/tr.h"
#include "features/org_structure/preview/two_line_text.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::org_structure {

namespace {

// A chip holds a label of at most two lines, so a long one never widens the row.
constexpr int kChipTextWidth = 150;

}  // namespace

ChatControlsWidget::ChatControlsWidget(const Tr& tr, const QList<BusinessCategory>& categories, Actions actions,
                                       QWidget* parent)
    : QWidget(parent), m_tr(tr), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("chatControls"));
    m_panes = new QStackedLayout(this);
    m_categories = buildCategories(categories);
    m_choice = buildAnalysisChoice();
    m_answer = buildInput();
    m_status = plainLabel(QString(), this, QStringLiteral("chatStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumHeight(48);
    m_panes->addWidget(m_categories);
    m_panes->addWidget(m_choice);
    m_panes->addWidget(m_answer);
    m_panes->addWidget(m_status);
    followLanguage(*m_status, tr, [this] { updateStatus(); });
}

QWidget* ChatControlsWidget::buildCategories(const QList<BusinessCategory>& categories) {
    auto* pane = new QWidget(this);
    auto* column = insetColumn(pane, 12, 8);
    auto* heading = plainLabel(QString(), pane, QStringLiteral("categoryHeading"));
    bindText(*heading, m_tr, QStringLiteral("org_generator.choose_category"));
    column->addWidget(heading);

    QScrollArea* scroll = framelessScroll(pane);
    scroll->setFixedHeight(64);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget(scroll);
    auto* chips = flushRow(row, 8);
    for (const BusinessCategory& category : categories) {
        auto* chip = new QPushButton(row);
        chip->setObjectName(QStringLiteral("categoryChip") + category.number);
        chip->setMinimumSize(90, 40);
        chip->setProperty("categoryChip", true);
        followLanguage(*chip, m_tr, [chip, category, this] {
            chip->setText(twoLineText(m_tr.text(category.labelKey), chip->fontMetrics(), kChipTextWidth));
        });
        connect(chip, &QPushButton::clicked, this, [this, category] {
            m_actions.selectCategory(category);
            // The answer field is there once the step has moved on; focus waits for it.
            QPointer<QLineEdit> field = m_input;
            QTimer::singleShot(220, this, [field] {
                if (field && field->isVisible())
                    field->setFocus();
            });
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    scroll->setWidget(row);
    column->addWidget(scroll);

    auto* hint = plainLabel(QString(), pane, QStringLiteral("categoryHint"), LabelWrap::Words);
    bindText(*hint, m_tr, QStringLiteral("org_generator.category_hint"));
    column->addWidget(hint);
    return pane;
}

QWidget* ChatControlsWidget::buildAnalysisChoice() {
    auto* pane = new QWidget(this);
    auto* row = insetRow(pane, 12, 8);
    QPushButton* analysis =
        translatedButton(m_tr, QStringLiteral("org_generator.with_analysis"), pane, QStringLiteral("analysisChoice"));
    QPushButton* automatic = roleButton(pane, QStringLiteral("automaticChoice"), m_tr,
                                        QStringLiteral("org_generator.automatic"), ButtonRole::primary);
    connect(analysis, &QPushButton::clicked, this, [this] { m_actions.selectAnalysisType(QStringLiteral("analysis")); });
    connect(automatic, &QPushButton::clicked, this, [this] { m_actions.selectAnalysisType(QStringLiteral("automatic")); });
    row->addWidget(analysis, 1);
    row->addWidget(automatic, 1);
    return pane;
}

QWidget* ChatControlsWidget::buildInput() {
    auto* pane = new QWidget(this);
    auto* row = insetRow(pane, 12, 8);
    m_input = new QLineEdit(pane);
    m_input->setObjectName(QStringLiteral("chatInput"));
    m_input->setInputMethodHints(Qt::ImhDigitsOnly);
    bindPlaceholder(*m_input, m_tr, QStringLiteral("org_generator.input_hint"));
    m_busyRing = new QProgressBar(pane);
    m_busyRing->setRange(0, 0);
    m_busyRing->setFixedSize(20, 20);
    m_busyRing->setTextVisible(false);
    m_busyRing->hide();
    m_send = tippedToolButton(pane, QStringLiteral("chatSend"), QStringLiteral("send"), AppColors::primary, 22, m_tr,
                              QStringLiteral("org_generator.send"));
    connect(m_input, &QLineEdit::returnPressed, this, [this] { m_actions.processInput(m_input->text()); });
    connect(m_send, &QToolButton::clicked, this, [this] { m_actions.processInput(m_input->text()); });
    row->addWidget(m_input, 1);
    row->addWidget(m_busyRing);
    row->addWidget(m_send);
    return pane;
}

void ChatControlsWidget::show(ChatStep step, bool busy) {
    m_busy = busy;
    m_busyRing->setVisible(busy);
    m_send->setEnabled(!busy);
    if (step == ChatStep::selectCategory)
        m_panes->setCurrentWidget(m_categories);
    else if (step == ChatStep::selectAnalysisType)
        m_panes->setCurrentWidget(m_choice);
    else if (step == ChatStep::enterTotalEmployees || isAnalysisQuestion(step))
        m_panes->setCurrentWidget(m_answer);
    else
        m_panes->setCurrentWidget(m_status);
    updateStatus();
}

void ChatControlsWidget::updateStatus() {
    m_status->setText(m_tr.text(m_busy ? QStringLiteral("org_generator.waiting") : QStringLiteral("org_generator.ready")));
}

}  // namespace kavsar::org_structure
