#include "features/self_assessment/diagnostic/business_diagnostic_page.h"

#include "core/translation/tr.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/assessment_outcome.h"
#include "features/self_assessment/common/assessment_ui.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcDiagnosticPage, "kavsar.self_assessment.diagnostic")

struct DiagnosticCardSpec {
    const char* heading;
    const char* icon;
    QColor colour;
    QString BusinessDiagnosticResult::*field;
};

const QList<DiagnosticCardSpec>& diagnosticCards() {
    static const QList<DiagnosticCardSpec> cards{
        {"hr_manager.diagnostic_summary", "insert_chart", QColor(0x337AFF), &BusinessDiagnosticResult::summary},
        {"hr_manager.diagnostic_risks", "warning", QColor(0xD32F2F), &BusinessDiagnosticResult::risks},
        {"hr_manager.diagnostic_next_steps", "directions_run", QColor(0x337AFF), &BusinessDiagnosticResult::nextSteps},
        {"hr_manager.diagnostic_erp_help", "auto_awesome", QColor(0x337AFF), &BusinessDiagnosticResult::erpHelp},
        {"hr_manager.diagnostic_outcomes_if_fixed", "rocket_launch", QColor(0x337AFF),
         &BusinessDiagnosticResult::outcomesIfFixed},
    };
    return cards;
}

QLabel* boldKeyLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName, int size) {
    QLabel* label = keyLabel(tr, key, parent, objectName);
    label->setProperty("diagnosticBold", size);
    return label;
}

QWidget* improvementTile(const QString& key, const DiagnosticImprovementItem& item, QWidget* parent) {
    const ImprovementShown shown = improvementShown(item.improvementPercent);
    QFrame* tile = cardFrame(parent, QStringLiteral("improvementTile"));
    tile->setProperty("level", shown.level);
    auto* column = insetColumn(tile, 12, 10);
    auto* top = new QHBoxLayout;
    QLabel* name = plainLabel(item.name, tile, QStringLiteral("improvementName"), LabelWrap::Words);
    top->addWidget(name, 1);
    QLabel* pill = plainLabel(shown.pill, tile, QStringLiteral("improvementPill"));
    top->addWidget(pill);
    column->addLayout(top);
    QLabel* keyText = plainLabel(key, tile, QStringLiteral("improvementKey"));

    column->addWidget(keyText);
    auto* bar = new QProgressBar(tile);
    bar->setObjectName(QStringLiteral("improvementBar"));
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(std::lround(shown.share * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);

    column->addWidget(bar);
    QLabel* explanation =
        plainLabel(item.explanation, tile, QStringLiteral("improvementExplanation"), LabelWrap::Words);
    column->addWidget(explanation);
    return tile;
}

}  // namespace

ImprovementShown improvementShown(double percent) {
    ImprovementShown shown;
    shown.clamped = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    shown.pill = QString::number(std::lround(shown.clamped)) + QStringLiteral(" %");
    shown.share = shown.clamped / 100.0;
    if (shown.clamped >= 70) {
        shown.colour = QColor(0x2E7D32);
        shown.level = QStringLiteral("good");
    } else if (shown.clamped >= 40) {
        shown.colour = QColor(0xF57C00);
        shown.level = QStringLiteral("fair");
    } else {
        shown.colour = QColor(0xFF1744);
        shown.level = QStringLiteral("poor");
    }
    return shown;
}

BusinessDiagnosticPage::BusinessDiagnosticPage(const Tr& tr, ApiClient& client, QString businessId,
                                               DiagnosticSection section,
                                               std::optional<BusinessDiagnosticResult> stored, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_section(std::move(section)),
      m_service(client),
      m_result(std::move(stored)) {
    setObjectName(QStringLiteral("businessDiagnosticPage"));
    auto* column = flushColumn(this);
    m_body = new QStackedWidget(this);
    m_chat = new QuestionChat(tr, QStringLiteral("hr_manager.diagnostic_no_questions"),
                              QStringLiteral("hr_manager.diagnostic_chat_hint"), m_body);
    connect(m_chat, &QuestionChat::sendRequested, this, [this] { sendAnswer(); });
    m_body->addWidget(m_chat);
    column->addWidget(m_body, 1);
    if (!m_result)
        openChat();
    render();
}

void BusinessDiagnosticPage::openChat() {
    if (m_section.questions.isEmpty())
        m_chat->addLine(true, QStringLiteral("hr_manager.diagnostic_no_questions"));
    else
        m_chat->addLine(true, QString(), m_section.questions.first().text);
}

void BusinessDiagnosticPage::render() {
    m_chat->setInputEnabled(!m_busy && !m_result && !m_section.questions.isEmpty());
    if (m_resultView) {
        m_body->removeWidget(m_resultView);
        m_resultView->deleteLater();
        m_resultView = nullptr;
    }
    if (!m_result) {
        m_body->setCurrentWidget(m_chat);
        return;
    }
    m_resultView = resultView(*m_result);
    m_body->addWidget(m_resultView);
    m_body->setCurrentWidget(m_resultView);
}

QWidget* BusinessDiagnosticPage::resultView(const BusinessDiagnosticResult& result) {
    const auto [scroll, inner, column] = scrolledColumn(m_body, QStringLiteral("diagnosticResult"));
    column->addWidget(boldKeyLabel(m_tr, QStringLiteral("hr_manager.diagnostic_result_title"), inner,
                                   QStringLiteral("diagnosticResultTitle"), 18));
    column->addWidget(keyLabel(m_tr, QStringLiteral("hr_manager.diagnostic_result_subtitle"), inner,
                               QStringLiteral("diagnosticResultSubtitle")));
    QPushButton* again = translatedButton(m_tr, QStringLiteral("hr_manager.diagnostic_restart"), inner,
                                          QStringLiteral("diagnosticRestart"), {}, QStringLiteral("refresh"));
    connect(again, &QPushButton::clicked, this, &BusinessDiagnosticPage::restart);
    column->addWidget(again);
    int index = 0;
    for (const DiagnosticCardSpec& spec : diagnosticCards()) {
        const QString name = QStringLiteral("diagnosticCard%1").arg(index++);
        QFrame* card = cardFrame(inner, name);
        auto* cardColumn = insetColumn(card, 16, 12);
        auto* row = new QHBoxLayout;
        QLabel* icon = iconGlyph(card, QString::fromLatin1(spec.icon), spec.colour, 22);
        row->addWidget(icon);
        row->addWidget(
            boldKeyLabel(m_tr, QString::fromLatin1(spec.heading), card, name + QStringLiteral("Heading"), 14), 1);
        cardColumn->addLayout(row);
        QLabel* text = plainLabel(result.*(spec.field), card, name + QStringLiteral("Text"), LabelWrap::Words);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cardColumn->addWidget(text);
        column->addWidget(card);
    }
    if (!result.improvements.isEmpty()) {
        auto* row = new QHBoxLayout;
        QLabel* icon = iconGlyph(inner, QStringLiteral("insert_chart"), QColor(0x337AFF), 22);
        row->addWidget(icon);
        row->addWidget(boldKeyLabel(m_tr, QStringLiteral("hr_manager.diagnostic_improvements"), inner,
                                    QStringLiteral("diagnosticImprovements"), 16),
                       1);
        column->addLayout(row);
        for (const auto& [key, item] : result.improvements)
            column->addWidget(improvementTile(key, item, inner));
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QCoro::Task<void> BusinessDiagnosticPage::sendAnswer() {
    const QString text = m_chat->inputText().trimmed();
    if (text.isEmpty() || m_busy || m_result || m_section.questions.isEmpty())
        co_return;
    const DiagnosticQuestion& question = m_section.questions.at(m_questionIndex);
    m_chat->addLine(false, QString(), text);
    m_answers << DiagnosticAnswer{m_section.code, question.id, text};
    m_chat->clearInput();
    if (m_questionIndex + 1 < m_section.questions.size()) {
        ++m_questionIndex;
        m_chat->addLine(true, QString(), m_section.questions.at(m_questionIndex).text);
        co_return;
    }
    auto running = runDiagnostic();
    co_await running;
}

QCoro::Task<void> BusinessDiagnosticPage::runDiagnostic() {
    QPointer<BusinessDiagnosticPage> self(this);
    m_busy = true;
    m_chat->addLine(true, QStringLiteral("hr_manager.diagnostic_ai_thinking"));
    render();
    auto running = announceOutcome(
        this, m_tr, m_service.runDiagnostic(m_answers, m_businessId, m_tr.language(), m_section.code),
        [this](BusinessDiagnosticResult result) { m_result = std::move(result); },
        QStringLiteral("hr_manager.diagnostic_ready"), &lcDiagnosticPage, "diagnostic not run:");
    co_await running;
    if (!self)
        co_return;
    m_busy = false;
    render();
}

void BusinessDiagnosticPage::restart() {
    if (m_busy)
        return;
    m_result.reset();
    m_answers.clear();
    m_questionIndex = 0;
    m_chat->clearLines();
    openChat();
    render();
}

}  // namespace kavsar::self_assessment
