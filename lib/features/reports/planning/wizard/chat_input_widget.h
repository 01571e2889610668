#pragma once

#include "features/reports/planning/calculation/planning_form.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::reports {

// The wizard's questions, in the order they are asked.
enum class PlanningStep {
    duration,
    lowSeason,
    salesType,
    businessType,
    location,
    population,
    competitorCount,
    backendData,
    expenses,
    productCount,
    staffCount,
    branchCount,
    customerCount,
    dailyProfit,
    completed,
};

QString stepName(PlanningStep step);

// An expense category the wizard offers, as the server lists it for planning.
struct PlanningCategory {
    QString id;
    QString title;

    bool operator==(const PlanningCategory&) const = default;
};

// Where the plan's sending stands once the last answer is in.
enum class PlanSubmission { none, running, accepted, failed };

// The controls under the wizard's messages that answer the current question: choice buttons,
// the number field (the page's own, so typed text survives a change of controls), the
// statistics' yes and no, and the expense categories not chosen yet. At the last step it
// starts the plan's sending once and shows how it goes; a failed sending can be tried again.
class ChatInputWidget : public QWidget {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(QString)> userInput;
        std::function<void(QString)> duration;
        std::function<void(QString)> lowSeason;
        std::function<void(QString)> salesType;
        std::function<void(QString)> businessType;
        std::function<void(QString)> location;
        std::function<void(bool)> backendDataChoice;
        std::function<void(PlanningCategory)> expenseCategory;
        std::function<void(bool)> addMoreExpenses;
        std::function<void()> submit;
    };

    struct Inputs {
        PlanningStep step = PlanningStep::duration;
        QList<PlanningCategory> expenseCategories;
        QList<CategoryExpense> categoryExpenses;
        bool showBackendDataButtons = false;
        PlanSubmission submission = PlanSubmission::none;
        // Why the sending failed: a text of the interface or what the server or computation said.
        QString submissionFailure;

        bool operator==(const Inputs& other) const;
    };

    ChatInputWidget(QLineEdit& field, const Tr& tr, Handlers handlers, QWidget* parent = nullptr);

    // Rebuilds the controls when the inputs changed; starts the sending the first time the
    // last step is reached.
    void setInputs(const Inputs& inputs);

private:
    void rebuild();
    void addNumberField(const QString& hint);
    void addChoiceGrid(const QList<std::pair<QString, QString>>& choices, int columns,
                       const std::function<void(QString)>& handler, bool iconAbove);
    void sendTyped();

    QLineEdit& m_field;
    // Where the field goes back to while other controls are shown.
    QWidget* m_fieldHome;
    const Tr& m_tr;
    Handlers m_handlers;
    Inputs m_inputs;
    bool m_built = false;
    bool m_submitStarted = false;
    QWidget* m_controls = nullptr;
    QVBoxLayout* m_layout;
};

}  // namespace kavsar::reports
