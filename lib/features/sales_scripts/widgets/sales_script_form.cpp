#include "features/sales_scripts/widgets/sales_script_form.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/widgets/script_dialog_footer.h"
#include "features/sales_scripts/widgets/script_field.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace kavsar::sales_scripts {

SalesScriptDto withFormEntries(SalesScriptDto script, const SalesScriptFormResult& entries) {
    script.name = entries.name;
    script.productPrompt = entries.productPrompt;
    script.aiInstruction = entries.aiInstruction;
    script.active = entries.active;
    return script;
}

SalesScriptAiGenerateRequest aiRequestFor(const SalesScriptFormResult& entries) {
    SalesScriptAiGenerateRequest request;
    request.name = entries.name;
    request.productPrompt = entries.productPrompt;
    request.aiInstruction = entries.aiInstruction;
    return request;
}

QString defaultSalesScriptInstruction(const Tr& tr) {
    const std::array<const char*, 17> lines{
        "Mijozga muloyim, aniq va sotuvga yo‘naltirilgan ohangda javob ber. Script 100% sotuvga olib "
        "boradigan, ammo mijoz tayyor bo‘lmasa shoshmasdan savol beradigan kuchli flow bo‘lsin.",
        "",
        "Majburiy bosqichlar:",
        "1. Rapport - aloqa o‘rnatish",
        "2. Hook - qiziqish uyg‘otish",
        "3. Discovery - muammoni aniqlash",
        "4. Pain - og‘riqni kuchaytirish",
        "5. Vision - ideal holatni tasvirlash",
        "6. Presentation - yechimni taqdim etish",
        "7. Proof - ishonch yaratish",
        "8. Objection - e’tirozni aniqlash",
        "9. Objection handling - e’tirozni yopish",
        "10. Trial close - yopuvchi sinov savoli",
        "11. Close - sotuvni yopish",
        "12. Follow-up - keyingi qadamni belgilash",
        "",
        "Har bir bosqichda sellerText, expectedCustomerReply, aiCheckCriteria va transitionRule aniq "
        "bo‘lsin.",
    };
    QStringList texts;
    for (const char* line : lines)
        texts << (*line ? tr.text(QString::fromUtf8(line)) : QString());
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

QString formTitleKey(bool hasScript, bool useAi) {
    if (useAi)
        return QStringLiteral("AI orqali sotuv scripti yaratish");
    return hasScript ? QStringLiteral("Sotuv scriptini tahrirlash") : QStringLiteral("Sotuv scripti qo‘shish");
}

}  // namespace

SalesScriptForm::SalesScriptForm(const Tr& tr, std::optional<SalesScriptDto> script, bool useAi, QWidget* parent)
    : AppDialog(tr.text(formTitleKey(script.has_value(), useAi)), parent),
      m_name(new ScriptField(tr, QStringLiteral("sales_scripts.name"),
                             QStringLiteral("Masalan: Klinikaga birinchi konsultatsiya"), 1, true,
                             QStringLiteral("salesScriptFormName"), this)),
      m_prompt(new ScriptField(tr, QStringLiteral("Mahsulot yoki xizmat haqida prompt"),
                               QStringLiteral("Nima sotiladi, narxi, foydasi, kimlar uchun mosligi..."), 5, true,
                               QStringLiteral("salesScriptFormPrompt"), this)),
      m_instruction(new ScriptField(tr, QStringLiteral("AI uchun ko‘rsatma"),
                                    QStringLiteral("Sotuvchi qanday ohang va uslubda gapirsin?"), 4, false,
                                    QStringLiteral("salesScriptFormInstruction"), this)),
      m_active(new ToggleSwitch(this)) {
    setObjectName(QStringLiteral("salesScriptForm"));
    setMaximumWidth(620);
    // The frame's layout sets the dialog's minimum from its content, so the width is given as
    // the size it opens at.
    resize(520, 1);
    const QString titleKey = formTitleKey(script.has_value(), useAi);
    followLanguage(*this, tr, [this, &tr, titleKey] { setTitle(tr.text(titleKey)); });
    setTitleIcon(useAi ? QStringLiteral("auto_awesome") : QStringLiteral("account_tree"), QColor::fromRgba(0xFF2563EB));
    if (script) {
        m_name->setText(script->name);
        m_prompt->setText(script->productPrompt);
        m_instruction->setText(script->aiInstruction);
        m_active->setChecked(script->active);
    } else {
        m_instruction->setText(defaultSalesScriptInstruction(tr));
        m_active->setChecked(true);
    }
    m_active->setObjectName(QStringLiteral("salesScriptFormActive"));
    auto* activeRow = new QHBoxLayout;
    auto* activeTexts = new QVBoxLayout;
    auto* activeTitle = plainLabel(QString(), this);
    bindText(*activeTitle, tr, QStringLiteral("Faol script"));
    auto* activeNote = translatedLabel(tr, QStringLiteral("Operatorlar foydalanishi mumkin"), this,
                                       QStringLiteral("salesScriptMutedText"));
    activeTexts->addWidget(activeTitle);
    activeTexts->addWidget(activeNote);
    activeRow->addLayout(activeTexts, 1);
    activeRow->addWidget(m_active);

    QVBoxLayout* column = content();
    column->addWidget(m_name);
    column->addWidget(m_prompt);
    column->addWidget(m_instruction);
    column->addLayout(activeRow);
    QPushButton* submitButton = addScriptDialogFooter(
        *column, *this, tr, QStringLiteral("salesScriptFormCancel"),
        {QStringLiteral("salesScriptFormSubmit"), useAi ? QStringLiteral("AI yaratish") : QStringLiteral("Saqlash")},
        useAi ? QStringLiteral("auto_awesome") : QStringLiteral("save"));
    connect(submitButton, &QPushButton::clicked, this, &SalesScriptForm::submit);
}

void SalesScriptForm::submit() {
    if (!validateAll({m_name, m_prompt}))
        return;
    m_submitted = SalesScriptFormResult{m_name->text().trimmed(), m_prompt->text().trimmed(),
                                        m_instruction->text().trimmed(), m_active->isChecked()};
    accept();
}

}  // namespace kavsar::sales_scripts
