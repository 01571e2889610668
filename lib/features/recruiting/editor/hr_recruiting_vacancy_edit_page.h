#pragma once

// The form of one vacancy, new or edited: the position, how many people, whether it is
// active, the questions the bot asks candidates (which the AI can propose) and the prompt of
// the resume analysis. It ends with `finished(true)` after a save; the back button ends it
// with `finished(false)`.

#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

namespace kavsar {
class ToggleSwitch;
}

namespace kavsar::recruiting {

class HrRecruitingVacancyEditPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingVacancyEditPage(RecruitingServices services, QString businessId,
                                std::optional<RecruitingVacancyDto> vacancy, QWidget* parent = nullptr);

    // Each field's text trimmed, blank ones left out, in field order.
    QStringList collectQuestions() const;

Q_SIGNALS:
    void finished(bool saved);

private:
    void addQuestion(const QString& text = {});
    void removeQuestion(QLineEdit* field);
    void renumberQuestions();
    QCoro::Task<void> aiGenerate();
    QCoro::Task<void> save();
    void setSaving(bool saving);
    void setGenerating(bool generating);

    RecruitingServices m_services;
    RecruitingApiService m_service;
    QString m_businessId;
    std::optional<RecruitingVacancyDto> m_vacancy;
    QLineEdit* m_roleName;
    QLabel* m_roleNameError;
    QLineEdit* m_count;
    ToggleSwitch* m_active;
    QVBoxLayout* m_questionRows;
    QList<QLineEdit*> m_questions;
    QPlainTextEdit* m_aiPrompt;
    QToolButton* m_aiButton;
    QPushButton* m_saveButton;
    bool m_saving = false;
    bool m_generating = false;
};

}  // namespace kavsar::recruiting
