#pragma once

// The form with which a manager gives one employee a score under one rule of one standard,
// as a reward or, with the penalty switch, as a warning or fine. The score always comes from
// the chosen rule.

#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/service/hr_user_score_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar::standards {

class ScoreUserSearch;

// The chosen rule's score as saved: minus its absolute value as a penalty, else the absolute
// value; 0 without a rule.
qint64 signedRuleScore(std::optional<qint64> ruleScore, bool penalty);

class HrUserScorePage : public QWidget {
    Q_OBJECT

public:
    HrUserScorePage(StandardsContext context, QString businessId, QWidget* parent = nullptr);

    bool isSaving() const { return m_saving; }
    const QList<UserShort>& results() const;
    const QList<StandardRule>& rules() const { return m_rules; }
    qint64 signedScore() const;

    void chooseUser(const UserShort& user);
    QCoro::Task<void> chooseStandard(int index);
    void chooseRule(int index);
    QCoro::Task<void> save();

Q_SIGNALS:
    // After the server stored the score; the page's stack closes it with true.
    void saved();

private:
    QCoro::Task<void> loadStandards();
    // Shows the red bar and waits until it has gone.
    QCoro::Task<void> showErrorAndWait(QString text);
    void renderResults();
    void renderScore();

    StandardsContext m_context;
    QString m_businessId;
    HrUserScoreApiService m_scoreService;
    HrStandardApiService m_standardService;
    QStackedWidget* m_body;
    QLineEdit* m_search;
    QVBoxLayout* m_resultRows;
    QWidget* m_searchProgress;
    ScoreUserSearch* m_userSearch;
    QLabel* m_chosenChip;
    QComboBox* m_standardPicker;
    QComboBox* m_rulePicker;
    QPlainTextEdit* m_comment;
    QCheckBox* m_penalty;
    QLabel* m_penaltyIcon;
    QLabel* m_scoreLine;
    QPushButton* m_saveButton;
    bool m_saving = false;
    bool m_fillingPickers = false;
    std::optional<UserShort> m_user;
    QList<Standard> m_standards;
    std::optional<Standard> m_standard;
    QList<StandardRule> m_rules;
    std::optional<StandardRule> m_rule;
    quint64 m_standardGeneration = 0;
};

}  // namespace kavsar::standards
