#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"
#include "features/assistant/chat/assistant_chat.h"
#include "features/assistant/questions/answer_tokens.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace kavsar {
class CustomerRepository;
struct AddCustomerModel;
struct CustomerTradeModel;
}  // namespace kavsar

namespace kavsar::assistant {

class DialogOpener;

// The name after the first "#" (Latin or Cyrillic letters, any case); none without one.
std::optional<QString> customerTag(const QString& prompt);
// One customer's tokens ("$customerName", "$debt", ...; "#" read as "$") filled in `template`.
QString fillCustomerTokens(const QString& answerTemplate, const AddCustomerModel& customer);
// The tokens of one of several customers ("$customerName", "$phone", "$debt", "$address",
// "$birthday", "$group", "$telegram"; "#" and "@" read as "$").
QString fillDynamicTokens(const QString& answerTemplate, const CustomerTradeModel& customer);

// Answers "#name" questions from the business's customers and the templates the server
// keeps for them; may open the repayment or customer dialog for the one customer found.
class CustomerQuestionService {
public:
    CustomerQuestionService(CustomerRepository& customers, ApiClient& client, const Tr& tr,
                            std::shared_ptr<DialogOpener> dialogs);

    void setContext(QWidget* context) { m_context = context; }
    void setCustomResponses(CustomAIResponses responses) { m_customResponses = std::move(responses); }

    // The answer, with the id of the customer when exactly one was found; none when the
    // question names no customer.
    QCoro::Task<std::optional<TaggedAnswer>> handleCustomerTaggedQuery(QString prompt, QString businessId);

    // "#" + the name + " " + the question in lower case, for each customer whose name starts
    // with `partialName` and each custom answer that is a customer template.
    QCoro::Task<QStringList> getCustomerPromptSuggestions(QString partialName);

private:
    QCoro::Task<QString> resolve(QString answerTemplate, QString customerId);
    QCoro::Task<QString> resolveDynamic(QString answerTemplate, QString customerId);

    CustomerRepository& m_customers;
    ApiClient& m_client;
    const Tr& m_tr;
    std::shared_ptr<DialogOpener> m_dialogs;
    QPointer<QWidget> m_context;
    CustomAIResponses m_customResponses;
};

}  // namespace kavsar::assistant
