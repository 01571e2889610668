#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"
#include "features/assistant/chat/assistant_chat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace kavsar {
class ProductRepository;
struct BranchModel;
struct ProductForTradeModel;
}  // namespace kavsar

namespace kavsar::assistant {

// The word searched for an "@" question: the first run of ASCII letters, digits, "_" and
// blanks after the first "@", trimmed, up to its first blank; none without one.
std::optional<QString> productSearchWord(const QString& prompt);
// The product tokens ("$productName", "$price", "$barcode", "$amount"; "@" read as "$")
// filled in `template`, the stock being `amount`.
QString fillProductTokens(const QString& answerTemplate, const ProductForTradeModel& product, double amount);

// Picks and fills the business's templates for products.
class DynamicProductAnswerService {
public:
    explicit DynamicProductAnswerService(ProductRepository& products) : m_products(products) {}

    void setCustomResponses(CustomAIResponses responses) { m_customResponses = std::move(responses); }
    const CustomAIResponses& customResponses() const { return m_customResponses; }

    // The first answer, in list order, one of whose keywords or whose question the query (in
    // lower case) contains; its keywords are tried before its question.
    std::optional<CustomAIResponseModel> findMatchingResponse(const QString& query) const;

    // The template filled for `product`, with a link to its page; the stock is added up over
    // `branches`, by the product's price-type id (resolveFromTradeModel) or by its product id
    // (resolveFromTradeModelBir). Any failure gives the template back unfilled.
    QCoro::Task<QString> resolveFromTradeModel(QString answerTemplate, ProductForTradeModel product,
                                               QList<BranchModel> branches);
    QCoro::Task<QString> resolveFromTradeModelBir(QString answerTemplate, ProductForTradeModel product,
                                                  QList<BranchModel> branches);

private:
    QCoro::Task<QString> resolve(QString answerTemplate, ProductForTradeModel product, QString stockId,
                                 QList<BranchModel> branches);

    ProductRepository& m_products;
    CustomAIResponses m_customResponses;
};

// Answers "@name" questions from the first branch's products and the business's templates.
class ProductQuestionService {
public:
    ProductQuestionService(ProductRepository& products, const Tr& tr)
        : m_products(products), m_answers(products), m_tr(tr) {}

    DynamicProductAnswerService& answers() { return m_answers; }

    // The answer with the product it names; none when the question names no product or no
    // template fits it. A failed search, or no branch, fails.
    QCoro::Task<std::optional<TaggedAnswer>> handleProductTaggedQuery(QString prompt, QList<BranchModel> branches);

    // "@" + the product's name for each product of the first branch matching `partialName`,
    // each followed by its keyword suggestions from the product templates.
    QCoro::Task<QStringList> getProductPromptSuggestions(QString partialName, QList<BranchModel> branches);

private:
    QString firstBranchId(const QList<BranchModel>& branches) const;

    ProductRepository& m_products;
    DynamicProductAnswerService m_answers;
    const Tr& m_tr;
};

}  // namespace kavsar::assistant
