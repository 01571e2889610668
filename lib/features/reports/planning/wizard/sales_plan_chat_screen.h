#pragma once

#include "core/page_fwd.h"
#include "features/reports/planning/calculation/planning_form.h"
#include "features/reports/planning/wizard/chat_input_widget.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kavsar::reports {

class PlanningDataManager;
class PlanningService;
class SalesPlanChatScreen;

// What each answer of the owner does: it is echoed, stored into the form or the record, and
// the bot asks the next question.
class ChatMessageHandler {
public:
    explicit ChatMessageHandler(SalesPlanChatScreen& screen) : m_screen(screen) {}

    void handleDurationSelection(const QString& label);
    void handleLowSeasonSelection(const QString& label);
    void handleSalesTypeSelection(const QString& label);
    void handleBusinessTypeSelection(const QString& label);
    void handleLocationSelection(const QString& label);
    void handleBackendDataChoice(bool yes);
    void handleExpenseCategorySelection(const PlanningCategory& category);
    void handleAddMoreExpensesChoice(bool yes);
    void handleUserInput(const QString& text);

private:
    // A choice button's label as the owner's answer.
    void answerWith(const QString& label);
    // The wizard moves on to `step` with the bot's question for it.
    void ask(PlanningStep step, const QString& question);
    void askForExpenses(const QString& noCategories);
    void showStatistics();

    SalesPlanChatScreen& m_screen;
};

// The sales-planning wizard: a scripted chat in which the bot asks about the business and the
// owner answers with buttons and numbers; then the plan is computed and sent, and once the
// server accepted it the plan-versus-fact page opens.
class SalesPlanChatScreen : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        // Replaces the wizard by the plan-versus-fact page.
        std::function<void()> openPlans;
    };
    struct Options {
        std::function<QDateTime()> now;
        // How long the summary of an accepted plan stays before the plans page opens.
        std::chrono::milliseconds navigationDelay{5000};
    };

    struct Message {
        bool isBot = true;
        // The text in the interface language, made again when the language changes.
        std::function<QString()> text;
        bool showBackendDataButtons = false;
        bool showAddMoreExpensesButton = false;
    };

    SalesPlanChatScreen(ApiClient& client, const Tr& tr, Hooks hooks, Options options, QWidget* parent = nullptr);
    ~SalesPlanChatScreen() override;

    PlanningStep currentStep() const { return m_currentStep; }
    const PlanningControllers& form() const { return *m_controllers; }
    const PlanningModels& record() const { return *m_models; }
    const QList<CategoryExpense>& categoryExpenses() const { return m_categoryExpenses; }
    const QList<PlanningCategory>& expenseCategories() const { return m_expenseCategories; }
    bool isSubmitting() const { return m_isSubmitting; }
    PlanSubmission submission() const { return m_submission; }
    // The messages' texts as shown, oldest first.
    QStringList messageTexts() const;
    ChatMessageHandler& handler() { return *m_messageHandler; }

    void resetPlanning();
    QCoro::Task<void> submitPlanningData();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ChatMessageHandler;

    void buildPlanning();
    QCoro::Task<void> fetchExpenseCategories();
    QCoro::Task<void> loadProductStats(std::function<void()> then);
    void addBotMessage(std::function<QString()> text, bool backendDataButtons = false, bool moreExpenses = false);
    void addBotText(const QString& key);
    void addUserMessage(const QString& text);
    // A button's label as the owner's answer, in the interface language.
    void addUserKey(const QString& key);
    void addUserText(std::function<QString()> text);
    void setStep(PlanningStep step);
    void refresh();
    void appendBubble(const Message& message);
    void retranslateBubbles();
    void fitBubble(QWidget& bubble, const QString& shown) const;
    void scrollToBottom();
    void showNotice(const QString& text);
    void welcome();
    QDate today() const { return m_now().date(); }

    ApiClient& m_client;
    const Tr& m_tr;
    Hooks m_hooks;
    std::function<QDateTime()> m_now;
    std::chrono::milliseconds m_navigationDelay;

    PlanningStep m_currentStep = PlanningStep::duration;
    QList<Message> m_messages;
    QList<PlanningCategory> m_expenseCategories;
    QList<CategoryExpense> m_categoryExpenses;
    bool m_isSubmitting = false;
    PlanSubmission m_submission = PlanSubmission::none;
    QString m_submissionFailure;
    // Shared with the requests on their way: a reset replaces them while one may be out.
    std::shared_ptr<PlanningControllers> m_controllers;
    std::shared_ptr<PlanningModels> m_models;
    std::shared_ptr<PlanningService> m_planningService;
    std::unique_ptr<PlanningDataManager> m_dataManager;
    std::unique_ptr<ChatMessageHandler> m_messageHandler;
    // Counts resets, so an answer to an earlier run of the conversation changes nothing.
    int m_run = 0;

    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QList<QWidget*> m_bubbles;
    QLineEdit* m_input;
    ChatInputWidget* m_panel = nullptr;
    QWidget* m_moreExpenses;
    QVBoxLayout* m_bottom;
};

}  // namespace kavsar::reports
