#include "features/sales_scripts/widgets/sales_script_ai_assist_panel.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/widgets/sales_script_labels.h"
#include "kit/style/app_style.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

QStringList conversationLines(const QString& text) {
    QStringList lines;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            lines.push_back(trimmed);
    }
    return lines;
}

namespace {

QPlainTextEdit* assistBox(const Tr& tr, const QString& hintKey, int minLines, int maxLines, const QString& objectName,
                          QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    const int line = QFontMetrics(box->font()).lineSpacing();
    box->setMinimumHeight(line * minLines + 18);
    box->setMaximumHeight(line * maxLines + 18);
    followLanguage(*box, tr, [box, &tr, hintKey] { box->setPlaceholderText(tr.text(hintKey)); });
    return box;
}

}  // namespace

SalesScriptAiAssistPanel::SalesScriptAiAssistPanel(const Tr& tr, QList<SalesScriptStepDto> steps,
                                                   std::optional<QString> initialStepId, AssistOperation onAssist,
                                                   QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("AI sotuv yordamchisi")), parent),
      m_tr(tr),
      m_steps(std::move(steps)),
      m_onAssist(std::move(onAssist)),
      m_currentStepId(std::move(initialStepId)),
      m_step(new QComboBox(this)),
      m_message(assistBox(tr, QStringLiteral("Masalan: Narxi qimmat ekan, o‘ylab ko‘raman"), 2, 4,
                          QStringLiteral("salesScriptAssistMessage"), this)),
      m_conversation(assistBox(tr, QStringLiteral("Har bir gapni yangi qatordan yozing: Sotuvchi: ... / Mijoz: ..."), 3,
                               7, QStringLiteral("salesScriptAssistConversation"), this)),
      m_saveAsReply(new QCheckBox(this)),
      m_ask(new QPushButton(this)),
      m_resultBox(new QVBoxLayout) {
    setObjectName(QStringLiteral("salesScriptAiAssistPanel"));
    setMaximumWidth(700);
    // The frame's layout sets the dialog's minimum from its content, so the width is given as
    // the size it opens at.
    resize(560, 1);
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("AI sotuv yordamchisi"))); });
    setTitleIcon(QStringLiteral("auto_awesome"), QColor::fromRgba(0xFF7C3AED));
    if (!m_currentStepId) {
        for (const SalesScriptStepDto& step : std::as_const(m_steps)) {
            if (step.id) {
                m_currentStepId = step.id;
                break;
            }
        }
    }
    m_step->setObjectName(QStringLiteral("salesScriptAssistStep"));
    int chosen = -1;
    for (const SalesScriptStepDto& step : std::as_const(m_steps)) {
        if (!step.id)
            continue;
        if (chosen < 0 && m_currentStepId && *m_currentStepId == *step.id)
            chosen = m_step->count();
        m_step->addItem(step.title, *step.id);
    }
    m_step->setCurrentIndex(chosen);
    connect(m_step, &QComboBox::activated, this,
            [this](int index) { m_currentStepId = m_step->itemData(index).toString(); });

    auto* stepLabel = scriptLabel({}, QStringLiteral("salesScriptFieldLabel"), this);
    bindText(*stepLabel, tr, QStringLiteral("Hozirgi bosqich"));
    auto* messageLabel = scriptLabel({}, QStringLiteral("salesScriptFieldLabel"), this);
    bindText(*messageLabel, tr, QStringLiteral("Mijozning oxirgi xabari"));
    auto* conversationLabel = scriptLabel({}, QStringLiteral("salesScriptFieldLabel"), this);
    bindText(*conversationLabel, tr, QStringLiteral("Suhbat tarixi"));
    m_saveAsReply->setObjectName(QStringLiteral("salesScriptAssistSaveAsReply"));
    m_saveAsReply->setChecked(true);
    bindText(*m_saveAsReply, tr, QStringLiteral("AI taklifini reply sifatida saqlash"));
    m_ask->setObjectName(QStringLiteral("salesScriptAssistAsk"));
    m_ask->setProperty("role", QStringLiteral("primary"));
    bindText(*m_ask, tr, QStringLiteral("AI dan javob olish"));
    connect(m_ask, &QPushButton::clicked, this, [this] { submit(); });

    QVBoxLayout* column = content();
    column->addWidget(stepLabel);
    column->addWidget(m_step);
    column->addWidget(messageLabel);
    column->addWidget(m_message);
    column->addWidget(conversationLabel);
    column->addWidget(m_conversation);
    column->addWidget(m_saveAsReply);
    column->addWidget(m_ask);
    column->addLayout(m_resultBox);
    setBusy(false);
    connect(&tr, &Tr::languageChanged, this, [this] { renderResult(); });
}

void SalesScriptAiAssistPanel::reject() {
    // However the panel is closed, an answer it holds may have stored a reply.
    if (m_result) {
        done(QDialog::Accepted);
        return;
    }
    AppDialog::reject();
}

void SalesScriptAiAssistPanel::setBusy(bool busy) {
    m_busy = busy;
    m_ask->setEnabled(!busy);
    m_ask->setIcon(
        AppStyle::icon(busy ? QStringLiteral("hourglass_top") : QStringLiteral("auto_awesome"), Qt::white, 18));
}

QCoro::Task<void> SalesScriptAiAssistPanel::submit() {
    if (m_busy || !m_onAssist)
        co_return;
    const QString message = m_message->toPlainText().trimmed();
    if (!m_currentStepId || m_currentStepId->isEmpty() || message.isEmpty())
        co_return;
    setBusy(true);
    SalesScriptAiAssistRequest request;
    request.currentStepId = *m_currentStepId;
    request.customerMessage = message;
    request.conversation = conversationLines(m_conversation->toPlainText());
    request.saveAsReply = m_saveAsReply->isChecked();
    QPointer<SalesScriptAiAssistPanel> self(this);
    const AssistOperation assist = m_onAssist;
    try {
        auto asking = assist(request);
        SalesScriptAiAssistResponse response = co_await asking;
        if (!self || !self->isVisible())
            co_return;
        m_result = std::move(response);
        renderResult();
    } catch (const std::exception&) {
        // The earlier answer stays; the panel shows no message of its own.
    }
    if (self)
        setBusy(false);
}

void SalesScriptAiAssistPanel::renderResult() {
    retireLayoutItems(*m_resultBox);
    if (!m_result)
        return;
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("salesScriptAssistResult"));
    auto* column = new QVBoxLayout(card);
    const auto line = [&](const QString& labelKey, const QString& text, const QString& objectName) {
        if (text.isEmpty())
            return;
        column->addWidget(scriptLabel(m_tr.text(labelKey) + QStringLiteral(": ") + text, objectName, card));
    };
    line(QStringLiteral("sales_scripts.situation"), m_result->detectedSituation,
         QStringLiteral("salesScriptAssistSituation"));
    line(QStringLiteral("sales_scripts.reason"), m_result->reason, QStringLiteral("salesScriptAssistReason"));
    line(QStringLiteral("Mijoz niyati"), m_result->customerIntent, QStringLiteral("salesScriptAssistIntent"));
    column->addWidget(scriptLabel(m_tr.text(QStringLiteral("Tavsiya qilingan javob")),
                                  QStringLiteral("salesScriptPanelHeading"), card));
    QLabel* suggestion =
        scriptLabel(m_result->suggestedSellerText, QStringLiteral("salesScriptAssistSuggestion"), card);
    suggestion->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(suggestion);
    if (m_result->savedReply) {
        column->addWidget(scriptChip(m_tr.text(QStringLiteral("Reply sifatida saqlandi")), "green",
                                     QStringLiteral("salesScriptAssistSaved"), card),
                          0, Qt::AlignLeft);
    }
    m_resultBox->addWidget(card);
}

}  // namespace kavsar::sales_scripts
