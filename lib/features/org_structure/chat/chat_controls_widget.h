#pragma once

// The controls under the generator chat's messages, which change with the step: the category
// chips, the two kinds of answer, the answer field with its send button, or a status line.

#include "features/org_structure/chat/chat_types.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class ChatControlsWidget : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const BusinessCategory&)> selectCategory;
        std::function<void(const QString&)> selectAnalysisType;
        std::function<void(const QString&)> processInput;
    };

    ChatControlsWidget(const Tr& tr, const QList<BusinessCategory>& categories, Actions actions,
                       QWidget* parent = nullptr);

    void show(ChatStep step, bool busy);
    QLineEdit& input() const { return *m_input; }

private:
    QWidget* buildCategories(const QList<BusinessCategory>& categories);
    QWidget* buildAnalysisChoice();
    QWidget* buildInput();
    void updateStatus();

    const Tr& m_tr;
    Actions m_actions;
    QStackedLayout* m_panes;
    QWidget* m_categories = nullptr;
    QWidget* m_choice = nullptr;
    QWidget* m_answer = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_input = nullptr;
    QProgressBar* m_busyRing = nullptr;
    QToolButton* m_send = nullptr;
    bool m_busy = false;
};

}  // namespace kavsar::org_structure
