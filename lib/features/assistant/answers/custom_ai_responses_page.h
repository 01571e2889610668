#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <exception>
#include <optional>

namespace kavsar {
class AppDialog;
}  // namespace kavsar

namespace kavsar::assistant {

// Where the business teaches its assistant: the list of custom answers as the server sends
// them, one card each with its edit and delete, and the dialog that adds or changes one.
class CustomAIResponsesPage : public QWidget {
    Q_OBJECT

public:
    CustomAIResponsesPage(ApiClient& client, Tr& tr, QWidget* parent = nullptr);

    const CustomAIResponses& responses() const { return m_responses; }
    bool isLoading() const { return m_loading; }
    // The dialog for a new answer (none) or for changing one; shown, not waited for.
    AppDialog* showEditDialog(const std::optional<CustomAIResponseModel>& response);
    QCoro::Task<void> deleteResponse(QString id);

private:
    enum Field { question, answer, keywords, actionType, actionTarget };

    QCoro::Task<void> fetchResponses();
    // Answers the failure's text, or none when the server took the answer.
    QCoro::Task<std::optional<QString>> addOrUpdate(std::optional<QString> id, CustomAIResponseDraft draft);
    void rebuildList();
    void notify(const QString& text);

    Tr& m_tr;
    CustomAIResponseService m_service;
    CustomAIResponses m_responses;
    std::array<QString, 5> m_fields;
    bool m_loading = false;
    quint64 m_generation = 0;
    // The failed read shown in place of the list.
    std::exception_ptr m_failure;
    QLabel* m_progress = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
};

}  // namespace kavsar::assistant
