#pragma once

#include "core/page_fwd.h"
#include "features/self_assessment/common/question_chat.h"
#include "features/self_assessment/vision/business_vision_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <exception>
#include <optional>

namespace kavsar::self_assessment {

// The AI-written vision of the business: a saved one is shown at once; otherwise the server's
// questions are asked one by one in a chat, and the answers turned into a vision. The six
// texts can be corrected and saved.
class BusinessVisionPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVisionTexts = 6;

    BusinessVisionPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    bool editing() const { return m_editing; }
    const std::optional<BusinessVisionResult>& vision() const { return m_vision; }
    const QList<ChatLine>& messages() const { return m_chat->lines(); }
    const QList<VisionAnswer>& answers() const { return m_answers; }
    QuestionChat* chat() const { return m_chat; }

    // Sends what the chat's box holds as the answer to the current question.
    QCoro::Task<void> sendAnswer();
    // The result view's button: editing on, or the corrected texts saved.
    QCoro::Task<void> editOrSave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> runVision();
    QString opening(const VisionSection& section) const;
    QWidget* resultView();
    void copyIntoEditors();
    void render();

    const Tr& m_tr;
    QString m_businessId;
    BusinessVisionService m_service;
    bool m_loading = true;
    bool m_busy = false;
    bool m_editing = false;
    std::optional<BusinessVisionResult> m_vision;
    QList<VisionSection> m_sections;
    int m_sectionIndex = 0;
    int m_questionIndex = 0;
    QList<VisionAnswer> m_answers;
    QLabel* m_title;
    QStackedWidget* m_body;
    // The failed read shown in place of the chat, and its view.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QuestionChat* m_chat;
    QPushButton* m_editButton = nullptr;
    std::array<QTextEdit*, kVisionTexts> m_editors{};
    std::array<QLabel*, kVisionTexts> m_texts{};
    std::array<QStackedWidget*, kVisionTexts> m_cardBodies{};
    QWidget* m_numbers = nullptr;
    QVBoxLayout* m_numbersColumn = nullptr;
};

}  // namespace kavsar::self_assessment
