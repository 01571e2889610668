#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"
#include "features/assistant/widgets/answer_popups.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QToolButton>

#include <functional>

namespace kavsar::assistant {

// The plus button of the assistant's input: a menu over the window with the quick questions,
// the actions and the pages, each opening its list of custom answers; a chosen one is put into
// the input and sent. The menu closes on its cross, a second tap, the input taking the focus,
// or a choice.
class MoreOptionsButton : public QToolButton {
    Q_OBJECT

public:
    MoreOptionsButton(const Tr& tr, QLineEdit* controller, std::function<CustomAIResponses()> customResponses,
                      std::function<void()> onSend, std::function<void()> onInteraction, QWidget* parent = nullptr);
    ~MoreOptionsButton() override;

    QWidget* menu() const { return m_menu; }
    void togglePopup();
    void closePopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPopup();
    void openList(AnswerPopup popup);

    const Tr& m_tr;
    QPointer<QLineEdit> m_controller;
    std::function<CustomAIResponses()> m_customResponses;
    std::function<void()> m_onSend;
    std::function<void()> m_onInteraction;
    QPointer<QWidget> m_menu;
};

}  // namespace kavsar::assistant
