#pragma once

// The business's lateness rules: a score for being late by some minutes, for one role at one
// branch. Listed, added through a dialog and deleted; a rule is changed by deleting it and
// adding another.

#include "core/page_fwd.h"
#include "features/attendance/service/attendance_requests.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace kavsar::attendance {

// A choice of the add dialog: the id sent and the text shown.
struct RuleChoice {
    QString value;
    QString label;
};

class HrLatenessSettingsPage : public QWidget {
    Q_OBJECT

public:
    HrLatenessSettingsPage(ApiClient& client, QString businessId, const Tr& tr, QWidget* parent = nullptr);

    const QList<boost::json::object>& rules() const { return m_rules; }
    const QList<RuleChoice>& branches() const { return m_branches; }
    const QList<RuleChoice>& roles() const { return m_roles; }
    bool isLoading() const { return m_loading; }

    // Loads the rules, the branch and the role choices again.
    QCoro::Task<void> initializeAllData();
    void showAddDialog();

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> deleteRule(QString id);
    void render();

    ApiClient& m_client;
    QString m_businessId;
    const Tr& m_tr;
    std::unique_ptr<LatenessService> m_service;
    QList<boost::json::object> m_rules;
    QList<RuleChoice> m_branches;
    QList<RuleChoice> m_roles;
    bool m_loading = true;
    QStackedWidget* m_body;
    QVBoxLayout* m_cards;
};

// The add dialog: branch, role, name, minutes and score; saves once at a time.
class AddLatenessRuleDialog : public AppDialog {
    Q_OBJECT

public:
    AddLatenessRuleDialog(LatenessService& service, QString businessId, const QList<RuleChoice>& branches,
                          const QList<RuleChoice>& roles, const Tr& tr, QWidget* parent = nullptr);

    // The rule the fields make: minutes as a whole number and the score as a decimal (a
    // decimal comma counts); text that is not a number gives 0.
    LatenessRuleUpload rule() const;

Q_SIGNALS:
    void saved();

private:
    QCoro::Task<void> save();

    LatenessService& m_service;
    QString m_businessId;
    const Tr& m_tr;
    QComboBox* m_branch;
    QComboBox* m_role;
    QLineEdit* m_name;
    QLineEdit* m_minute;
    QLineEdit* m_score;
    QPushButton* m_save;
};

}  // namespace kavsar::attendance
