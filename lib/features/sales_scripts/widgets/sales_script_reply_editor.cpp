#include "features/sales_scripts/widgets/sales_script_reply_editor.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/widgets/script_dialog_footer.h"
#include "features/sales_scripts/widgets/script_field.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

SalesScriptReplyEditor::SalesScriptReplyEditor(const Tr& tr, std::optional<SalesScriptReplyDto> reply,
                                               const QList<SalesScriptStepDto>& steps, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Mijoz javobi ssenariysi")), parent),
      m_reply(std::move(reply)),
      m_intent(new ScriptField(tr, QStringLiteral("Mijoz niyati"), QStringLiteral("Masalan: Narx qimmat dedi"), 1, true,
                               QStringLiteral("salesScriptReplyIntent"), this)),
      m_example(new ScriptField(tr, QStringLiteral("Mijozdan misol gap"),
                                QStringLiteral("“Qimmat ekan, keyinroq olaman”"), 2, false,
                                QStringLiteral("salesScriptReplyExample"), this)),
      m_answer(new ScriptField(tr, QStringLiteral("Sotuvchi javobi"), QStringLiteral("Qanday javob berish kerak?"), 4,
                               true, QStringLiteral("salesScriptReplyAnswer"), this)),
      m_sortOrder(new ScriptField(tr, QStringLiteral("Tartib raqami"), {}, 1, false,
                                  QStringLiteral("salesScriptReplySortOrder"), this)),
      m_nextStep(new QComboBox(this)),
      m_deadEnd(new QCheckBox(this)) {
    setObjectName(QStringLiteral("salesScriptReplyEditor"));
    setMaximumWidth(560);
    // The frame's layout sets the dialog's minimum from its content, so the width is given as
    // the size it opens at.
    resize(480, 1);
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("Mijoz javobi ssenariysi"))); });
    const SalesScriptReplyDto initial = m_reply.value_or(SalesScriptReplyDto{});
    m_intent->setText(initial.customerIntent);
    m_example->setText(initial.customerExample);
    m_answer->setText(initial.sellerAnswer);
    m_sortOrder->setText(QString::number(initial.sortOrder));
    m_sortOrder->setNumeric();
    m_nextStepId = initial.nextStepId;

    auto* nextLabel = plainLabel(QString(), this);
    bindText(*nextLabel, tr, QStringLiteral("Keyingi bosqich"));
    m_nextStep->setObjectName(QStringLiteral("salesScriptReplyNextStep"));
    m_nextStep->addItem(tr.text(QStringLiteral("Keyingi bosqich yo‘q")));
    int chosen = m_nextStepId ? -1 : 0;
    for (const SalesScriptStepDto& step : steps) {
        if (!step.id)
            continue;
        if (m_nextStepId && *m_nextStepId == *step.id && chosen < 0)
            chosen = m_nextStep->count();
        m_nextStep->addItem(step.title, *step.id);
    }
    m_nextStep->setCurrentIndex(chosen);
    followLanguage(*m_nextStep, tr,
                   [this, &tr] { m_nextStep->setItemText(0, tr.text(QStringLiteral("Keyingi bosqich yo‘q"))); });
    connect(m_nextStep, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_nextStep->itemData(index);
        m_nextStepId = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    });

    m_deadEnd->setObjectName(QStringLiteral("salesScriptReplyDeadEnd"));
    m_deadEnd->setChecked(initial.deadEnd);
    bindText(*m_deadEnd, tr, QStringLiteral("Shu yerda yakunlansin"));
    auto* deadEndNote =
        translatedLabel(tr, QStringLiteral("Keyingi bosqichga o‘tmaydi"), this, QStringLiteral("salesScriptMutedText"));

    QVBoxLayout* column = content();
    column->addWidget(m_intent);
    column->addWidget(m_example);
    column->addWidget(m_answer);
    column->addWidget(nextLabel);
    column->addWidget(m_nextStep);
    column->addWidget(m_sortOrder);
    column->addWidget(m_deadEnd);
    column->addWidget(deadEndNote);
    QPushButton* save = addScriptDialogFooter(*column, *this, tr, QStringLiteral("salesScriptReplyCancel"),
                                              {QStringLiteral("salesScriptReplySave"), QStringLiteral("Saqlash")},
                                              QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &SalesScriptReplyEditor::submit);
}

void SalesScriptReplyEditor::submit() {
    if (!validateAll({m_intent, m_answer}))
        return;
    SalesScriptReplyDto reply;
    if (m_reply) {
        reply.id = m_reply->id;
        reply.stepId = m_reply->stepId;
    }
    reply.customerIntent = m_intent->text().trimmed();
    reply.customerExample = m_example->text().trimmed();
    reply.sellerAnswer = m_answer->text().trimmed();
    reply.nextStepId = m_nextStepId;
    reply.sortOrder = sortOrderFromText(m_sortOrder->text());
    reply.deadEnd = m_deadEnd->isChecked();
    m_submitted = reply;
    accept();
}

}  // namespace kavsar::sales_scripts
