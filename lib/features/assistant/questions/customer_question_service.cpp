#include "features/assistant/questions/customer_question_service.h"

#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_info_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "core/repositories/customer_repository.h"
#include "core/translation/tr.h"
#include "features/assistant/actions/dialog_opener.h"
#include "features/assistant/answers/custom_ai_response_service.h"
#include "features/assistant/questions/answer_tokens.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcCustomerQuestions, "kavsar.assistant.customers")

const QString kRepaymentTemplate = QStringLiteral("$customerName uchun qarz to‘lash jarayoni boshlandi");
const QString kDebtTemplate = QStringLiteral("$customerName - $debt qarz");

QString shortestDecimal(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

bool startsWithTag(const CustomerTradeModel& customer, const QString& tag) {
    const QString lower = tag.toLower();
    return customer.toliqism.toLower().startsWith(lower) || customer.name.toLower().startsWith(lower);
}

}  // namespace

std::optional<QString> customerTag(const QString& prompt) {
    static const QRegularExpression pattern(QStringLiteral("#([A-Za-z\\x{0400}-\\x{04FF}]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(prompt);
    if (!match.hasMatch() || match.captured(1).isEmpty())
        return std::nullopt;
    return match.captured(1);
}

QString fillCustomerTokens(const QString& answerTemplate, const AddCustomerModel& customer) {
    static const QRegularExpression pattern(QStringLiteral("[#\\$][a-zA-Z]+"));
    return replaceTokens(answerTemplate, pattern, [&customer](const QString& token) -> std::optional<QString> {
        if (token == QLatin1String("$customerId"))
            return customer.id.value_or(QString());
        if (token == QLatin1String("$customerName"))
            return customer.name;
        if (token == QLatin1String("$phone"))
            return customer.phoneNumber;
        if (token == QLatin1String("$telegram"))
            return customer.telegram;
        if (token == QLatin1String("$customerGroupId"))
            return customer.customerGroupId;
        if (token == QLatin1String("$description"))
            return customer.description;
        if (token == QLatin1String("$branches"))
            return customer.branches.join(QStringLiteral(", "));
        if (token == QLatin1String("$debt"))
            return formatAnswerMoney(customer.debt);
        if (token == QLatin1String("$latitude"))
            return shortestDecimal(customer.latitude);
        if (token == QLatin1String("$longitude"))
            return shortestDecimal(customer.longitude);
        if (token == QLatin1String("$address"))
            return customer.address;
        if (token == QLatin1String("$birthday"))
            return QString::number(customer.birthday);
        if (token == QLatin1String("$toliqism"))
            return customer.toliqism;
        if (token == QLatin1String("$familya"))
            return customer.familya;
        if (token == QLatin1String("$sex"))
            return customer.sex ? (*customer.sex ? QStringLiteral("Erkak") : QStringLiteral("Ayol")) : QString();
        if (token == QLatin1String("$traderId"))
            return customer.traderId;
        if (token == QLatin1String("$branchNames")) {
            QStringList entries;
            if (customer.branchNames) {
                for (auto entry = customer.branchNames->cbegin(); entry != customer.branchNames->cend(); ++entry)
                    entries << entry.key() + QStringLiteral(": ") + entry.value();
            }
            return entries.join(QStringLiteral(", "));
        }
        return std::nullopt;
    });
}

QString fillDynamicTokens(const QString& answerTemplate, const CustomerTradeModel& customer) {
    static const QRegularExpression pattern(QStringLiteral("[#@$][a-zA-Z]+"));
    return replaceTokens(answerTemplate, pattern, [&customer](const QString& token) -> std::optional<QString> {
        if (token == QLatin1String("$customerName"))
            return (customer.toliqism + QLatin1Char(' ') + customer.familya + QLatin1Char(' ') + customer.name).trimmed();
        if (token == QLatin1String("$phone"))
            return customer.phoneNumber;
        if (token == QLatin1String("$debt"))
            return formatAnswerMoney(customer.debt);
        if (token == QLatin1String("$address"))
            return customer.address;
        if (token == QLatin1String("$birthday")) {
            if (customer.birthday == 0)
                return QStringLiteral("-");
            return QDateTime::fromMSecsSinceEpoch(customer.birthday).toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
        }
        if (token == QLatin1String("$group"))
            return customer.customerGroupName;
        if (token == QLatin1String("$telegram"))
            return customer.telegram;
        return std::nullopt;
    });
}

CustomerQuestionService::CustomerQuestionService(CustomerRepository& customers, ApiClient& client, const Tr& tr,
                                                 std::shared_ptr<DialogOpener> dialogs)
    : m_customers(customers), m_client(client), m_tr(tr), m_dialogs(std::move(dialogs)) {}

QCoro::Task<QString> CustomerQuestionService::resolve(QString answerTemplate, QString customerId) {
    try {
        auto reading = m_customers.getCustomerById(customerId);
        const AddCustomerModel customer = co_await std::move(reading);
        co_return fillCustomerTokens(answerTemplate, customer) + QStringLiteral("[Mijoz sahifasi](/customer/") +
            customerId + QStringLiteral(")[Savdo qilish](/trade/") + customerId + QStringLiteral(") ");
    } catch (const std::exception& error) {
        qCInfo(lcCustomerQuestions) << "A customer could not be read:" << error.what();
    }
    co_return answerTemplate;
}

QCoro::Task<QString> CustomerQuestionService::resolveDynamic(QString answerTemplate, QString customerId) {
    try {
        auto reading = m_customers.getCustomerInfo(customerId);
        const CustomerInfoModel info = co_await std::move(reading);
        co_return fillDynamicTokens(answerTemplate, info.customerDto);
    } catch (const std::exception& error) {
        qCInfo(lcCustomerQuestions) << "A customer's info could not be read:" << error.what();
    }
    co_return answerTemplate;
}

QCoro::Task<QStringList> CustomerQuestionService::getCustomerPromptSuggestions(QString partialName) {
    if (partialName.isEmpty())
        co_return QStringList();
    auto searching = m_customers.fetchCustomers(partialName, 0, 20);
    const CustomerPaginationModel page = co_await std::move(searching);
    QStringList suggestions;
    for (const CustomerTradeModel& customer : page.data) {
        if (!startsWithTag(customer, partialName))
            continue;
        const QString shown = (customer.toliqism.isEmpty() ? customer.name : customer.toliqism).trimmed();
        for (const CustomAIResponseModel& response : m_customResponses) {
            const bool customerTemplate =
                response.answer.contains(QStringLiteral("$customerName")) || response.answer.contains(QLatin1Char('#'));
            if (customerTemplate && !response.question.trimmed().isEmpty())
                suggestions << QLatin1Char('#') + shown + QLatin1Char(' ') + response.question.toLower();
        }
    }
    co_return suggestions;
}

QCoro::Task<std::optional<TaggedAnswer>> CustomerQuestionService::handleCustomerTaggedQuery(QString prompt,
                                                                                              QString businessId) {
    const std::optional<QString> tag = customerTag(prompt);
    if (!tag)
        co_return std::nullopt;
    auto searching = m_customers.fetchCustomers(*tag, 0, 20);
    const CustomerPaginationModel page = co_await std::move(searching);
    QList<CustomerTradeModel> kept;
    for (const CustomerTradeModel& customer : page.data) {
        if (startsWithTag(customer, *tag))
            kept << customer;
    }
    if (kept.isEmpty())
        co_return TaggedAnswer{QStringLiteral("№") + *tag + QStringLiteral(" ismli mijoz topilmadi."), {}, {}};

    const QString lowerPrompt = prompt.toLower();
    QString answerTemplate;
    std::optional<QString> actionTarget;
    bool usable = false;
    try {
        CustomAIResponseService answers(m_client);
        auto finding = answers.findAnswer(businessId, prompt, m_tr.language());
        const std::optional<QString> found = co_await std::move(finding);
        if (found && (found->contains(QStringLiteral("$customerName")) || found->contains(QLatin1Char('#')))) {
            usable = true;
            answerTemplate = *found;
            const auto stored = std::find_if(m_customResponses.cbegin(), m_customResponses.cend(),
                                             [&found](const CustomAIResponseModel& response) {
                                                 return response.answer == *found;
                                             });
            if (stored != m_customResponses.cend()) {
                if (stored->actionType == QStringLiteral("dialog"))
                    actionTarget = stored->actionTarget;
            } else if (lowerPrompt.contains(QStringLiteral("qarzini uzish"))) {
                actionTarget = QString::fromLatin1(DialogOpener::kRepayment);
            }
        }
    } catch (const std::exception& error) {
        qCInfo(lcCustomerQuestions) << "The answer template could not be read:" << error.what();
    }
    if (!usable) {
        if (lowerPrompt.contains(QStringLiteral("qarzini uzish")) || lowerPrompt.contains(QStringLiteral("to‘lash"))) {
            answerTemplate = kRepaymentTemplate;
            actionTarget = QString::fromLatin1(DialogOpener::kRepayment);
        } else {
            answerTemplate = kDebtTemplate;
        }
    }

    if (kept.size() > 1) {
        QString lines;
        for (const CustomerTradeModel& customer : kept) {
            auto filling = resolveDynamic(answerTemplate, customer.id);
            lines += co_await std::move(filling);
            lines += QLatin1Char('\n');
        }
        co_return TaggedAnswer{lines, {}, {}};
    }
    const QString customerId = kept.first().id;
    auto filling = resolve(answerTemplate, customerId);
    const QString resolved = co_await std::move(filling);
    const bool opensDialog = actionTarget && (*actionTarget == QLatin1String(DialogOpener::kRepayment) ||
                                              *actionTarget == QLatin1String(DialogOpener::kCustomer));
    if (opensDialog && m_dialogs) {
        auto opening = m_dialogs->openDialog(*actionTarget, m_context, customerId);
        const std::optional<QString> confirmation = co_await std::move(opening);
        co_return TaggedAnswer{confirmation.value_or(resolved), customerId, {}};
    }
    co_return TaggedAnswer{resolved, customerId, {}};
}

}  // namespace kavsar::assistant
