#pragma once

// What the scripts page and a script's page share about the work they start: a page stays
// busy until the last of its actions has ended, a failed action is told in a red notice, and
// the script form is asked as a dialog that answers what was submitted.

#include "core/page_fwd.h"
#include "features/sales_scripts/widgets/sales_script_form.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::sales_scripts {

// Runs `action` with `busy(+1)` before and `busy(-1)` after it, its failure handed to `failed`
// in the words of this area; neither is called once `page` is gone.
QCoro::Task<void> runPageAction(QPointer<QObject> page, std::function<void(int)> busy,
                                std::function<void(const QString&)> failed, std::function<QCoro::Task<void>()> action);

// The notice of the scripts' pages at the foot of `page`, red for a failure; nothing while the
// page is not shown.
void showSalesScriptNotice(QWidget& page, const QString& text, bool error);

// Opens the script form over `window` and waits for it: what was submitted, or none when it
// was closed without.
QCoro::Task<std::optional<SalesScriptFormResult>> askSalesScriptForm(const Tr& tr, std::optional<SalesScriptDto> script,
                                                                     bool useAi, QWidget* window);

// What a scripts' page shows where it has none of something yet: an icon, a title, a line
// of explanation and the primary button that makes the first one.
struct ScriptPrompt {
    QString objectName;
    QString icon;
    QRgb iconColor;
    int iconSize;
    QString titleObjectName;
    QString title;
    QString textObjectName;
    QString text;
    QString buttonObjectName;
    QString button;
};
QWidget* scriptPrompt(const Tr& tr, const ScriptPrompt& prompt, QWidget* parent, std::function<void()> onPress);

// The thin bar under a page's header that runs while an action is out; hidden until then.
QProgressBar* scriptBusyBar(QWidget* header, const QString& objectName);

}  // namespace kavsar::sales_scripts
