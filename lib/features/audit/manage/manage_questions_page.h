#pragma once

#include "core/api_client/load_guards.h"
#include "features/audit/models/audit_question.h"
#include "features/audit/service/audit_question_service.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::audit {

// The form of one audit question. It saves itself and closes only when the server took the
// question; a failed save leaves the form as typed, with the reason shown.
class AddOrEditQuestionDialog : public AppDialog {
    Q_OBJECT

public:
    AddOrEditQuestionDialog(ApiClient& client, const Tr& tr, QStringList categoryIds,
                            std::optional<boost::json::object> question, QWidget* parent = nullptr);

    const QuestionForm& form() const { return m_form; }

Q_SIGNALS:
    void saved();

private:
    QCoro::Task<void> save();
    QCoro::Task<void> pickPicture(QString answerType);
    void showPicture(const QString& answerType);

    const Tr& m_tr;
    AuditQuestionService m_service;
    QStringList m_categoryIds;
    std::optional<QString> m_questionId;
    QuestionForm m_form;
    QLineEdit* m_text;
    QLabel* m_textError;
    QLabel* m_saveError;
    QPushButton* m_save;
    QMap<QString, QLabel*> m_pictures;
    bool m_saving = false;
};

// The audit questions of the chosen business categories: add, edit and delete them.
class ManageQuestionsPage : public QWidget {
    Q_OBJECT

public:
    ManageQuestionsPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QStringList& selectedCategoryIds() const { return m_selected; }
    const QList<boost::json::object>& questions() const { return m_questions; }
    // Makes `ids` the selection and lists the first one's questions.
    void choose(QStringList ids);

private:
    QCoro::Task<void> loadCategories();
    QCoro::Task<void> loadQuestions();
    QCoro::Task<void> deleteQuestion(QString id);
    QCoro::Task<void> openCategories();
    void openForm(std::optional<boost::json::object> question);
    void render();
    void notice(const QString& text);

    ApiClient& m_client;
    const Tr& m_tr;
    AuditQuestionService m_service;
    QList<boost::json::object> m_categories;
    QStringList m_selected;
    QList<boost::json::object> m_questions;
    LatestLoad m_loads;
    QPushButton* m_add;
    QVBoxLayout* m_list;
    QWidget* m_listHost;
};

}  // namespace kavsar::audit
