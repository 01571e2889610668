#pragma once

// The dialog that asks for a script's name, product prompt, AI instruction and active flag:
// for a new script, an edit, or the AI writing or rewriting one. What is done with the
// entries is the opening page's.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "kit/widgets/app_dialog.h"

#include <optional>

namespace kavsar {
class ToggleSwitch;
}  // namespace kavsar

namespace kavsar::sales_scripts {

class ScriptField;

struct SalesScriptFormResult {
    QString name;
    QString productPrompt;
    QString aiInstruction;
    bool active = true;
    bool operator==(const SalesScriptFormResult&) const = default;
};

// `script` with the form's name, prompts and active flag written over its own.
SalesScriptDto withFormEntries(SalesScriptDto script, const SalesScriptFormResult& entries);

// The AI's request to write a script from the form's name and prompts; the business and
// whether it replaces the steps are the caller's.
SalesScriptAiGenerateRequest aiRequestFor(const SalesScriptFormResult& entries);

// The instruction a new script starts with, in the interface language: the stages a selling
// conversation goes through.
QString defaultSalesScriptInstruction(const Tr& tr);

class SalesScriptForm : public AppDialog {
    Q_OBJECT

public:
    SalesScriptForm(const Tr& tr, std::optional<SalesScriptDto> script, bool useAi, QWidget* parent = nullptr);

    const std::optional<SalesScriptFormResult>& submitted() const { return m_submitted; }

private:
    void submit();

    ScriptField* m_name;
    ScriptField* m_prompt;
    ScriptField* m_instruction;
    ToggleSwitch* m_active;
    std::optional<SalesScriptFormResult> m_submitted;
};

}  // namespace kavsar::sales_scripts
