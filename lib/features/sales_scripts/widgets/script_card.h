#pragma once

// One script on the scripts page: its name, product prompt, state and number of steps, a
// menu to edit or delete it; a click opens the script (when it has an id).

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"

#include <QFrame>

namespace kavsar::sales_scripts {

class ScriptCard : public QFrame {
    Q_OBJECT

public:
    ScriptCard(const Tr& tr, SalesScriptDto script, QWidget* parent = nullptr);

    const SalesScriptDto& script() const { return m_script; }

Q_SIGNALS:
    void opened(const kavsar::sales_scripts::SalesScriptDto& script);
    void editRequested(const kavsar::sales_scripts::SalesScriptDto& script);
    void deleteRequested(const kavsar::sales_scripts::SalesScriptDto& script);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SalesScriptDto m_script;
};

}  // namespace kavsar::sales_scripts
