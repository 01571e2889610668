#pragma once

// One standard with its description and rules; rules are added, edited and deleted here,
// always under this standard, and the opener reloads after every change.

#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::standards {

// What the rule form answers on save, or the key of the first field that fails (the name
// first, then the score).
struct RuleFormCheck {
    std::optional<StandardRule> rule;
    QString nameError;
    QString scoreError;
};
RuleFormCheck ruleFromForm(const std::optional<StandardRule>& initial, const QString& name, const QString& description,
                           const QString& score, const QString& order);

// Sends what the rule form holds: the failure's text for the form, or none once the server
// took it.
using SaveRule = std::function<QCoro::Task<std::optional<QString>>(StandardRule rule)>;

// Opens the rule form over `context`; a click outside does not close it. Saving hands the
// rule to `save` and closes the form only once the server took it; a failure leaves the form
// with what was typed and says why. Answers whether a rule was saved. Named
// "ruleFormDialog"; fields "ruleFormName", "ruleFormDescription", "ruleFormScore",
// "ruleFormOrder"; buttons "ruleFormSave" and "ruleFormCancel".
QCoro::Task<bool> showRuleFormDialog(QWidget* context, const Tr& tr, std::optional<StandardRule> initial,
                                     SaveRule save);

class StandardDetailPage : public QWidget {
    Q_OBJECT

public:
    using Reload = std::function<QCoro::Task<void>()>;

    StandardDetailPage(StandardsContext context, Standard standard, HrStandardApiService& service, Reload reload,
                       QWidget* parent = nullptr);

    const Standard& standard() const { return m_s; }
    bool isLoading() const { return m_loading; }

    QCoro::Task<void> addRule();
    QCoro::Task<void> editRule(StandardRule rule);
    void deleteRule(const StandardRule& rule);
    QCoro::Task<void> removeRule(StandardRule rule);

private:
    void render();
    QWidget* ruleCard(const StandardRule& rule, qsizetype position, QWidget* parent);
    void setLoading(bool loading);
    void failed(const char* step, const std::exception& error);
    // Adds `rule`, or changes it when it has an id, under this standard; the stored rule goes
    // into `stored`. The failure's text for the form, or none.
    QCoro::Task<std::optional<QString>> sendRule(StandardRule rule, std::shared_ptr<StandardRule> stored);
    // The opener reloads after a saved rule, and `notice` says it was saved.
    QCoro::Task<void> reloadAfter(QString notice);

    StandardsContext m_context;
    Standard m_s;
    HrStandardApiService& m_service;
    Reload m_reload;
    QScrollArea* m_scroll;
    bool m_loading = false;
};

}  // namespace kavsar::standards
