#include "features/assistant/questions/product_question_service.h"

#include "core/records/branch/branch_model.h"
#include "core/records/products/product_amount.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/repositories/product_repository.h"
#include "core/translation/tr.h"
#include "features/assistant/questions/answer_tokens.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <stdexcept>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcProductQuestions, "kavsar.assistant.products")

QStringList keywordPieces(const std::optional<QString>& keywords) {
    if (!keywords)
        return {};
    return keywords->split(QLatin1Char(','));
}

bool isProductTemplate(const CustomAIResponseModel& response) {
    return response.answer.contains(QStringLiteral("$productName")) || response.answer.contains(QLatin1Char('@'));
}

}  // namespace

std::optional<QString> productSearchWord(const QString& prompt) {
    // ASCII only, as written: the capture stops at a Cyrillic letter, ".", "‘".
    static const QRegularExpression pattern(QStringLiteral("@([\\w\\d\\s]+)"));
    const QRegularExpressionMatch match = pattern.match(prompt);
    if (!match.hasMatch())
        return std::nullopt;
    const QString captured = match.captured(1).trimmed();
    if (captured.isEmpty())
        return std::nullopt;
    static const QRegularExpression blank(QStringLiteral("\\s"));
    const qsizetype end = captured.indexOf(blank);
    return end < 0 ? captured : captured.left(end);
}

QString fillProductTokens(const QString& answerTemplate, const ProductForTradeModel& product, double amount) {
    static const QRegularExpression pattern(QStringLiteral("[@$][a-zA-Z]+"));
    return replaceTokens(answerTemplate, pattern, [&product, amount](const QString& token) -> std::optional<QString> {
        if (token == QLatin1String("$productName"))
            return product.name;
        if (token == QLatin1String("$price"))
            return formatAnswerMoney(product.salePrice);
        if (token == QLatin1String("$barcode"))
            return product.barcode;
        if (token == QLatin1String("$amount"))
            return formatAnswerMoney(amount);
        return std::nullopt;
    });
}

std::optional<CustomAIResponseModel> DynamicProductAnswerService::findMatchingResponse(const QString& query) const {
    const QString lower = query.toLower();
    for (const CustomAIResponseModel& response : m_customResponses) {
        for (const QString& piece : keywordPieces(response.keywords)) {
            const QString keyword = piece.trimmed();
            if (!keyword.isEmpty() && lower.contains(keyword.toLower()))
                return response;
        }
        if (lower.contains(response.question.toLower()))
            return response;
    }
    return std::nullopt;
}

QCoro::Task<QString> DynamicProductAnswerService::resolveFromTradeModel(QString answerTemplate,
                                                                        ProductForTradeModel product,
                                                                        QList<BranchModel> branches) {
    const QString stockId = product.productTypePriceId;
    return resolve(std::move(answerTemplate), std::move(product), stockId, std::move(branches));
}

QCoro::Task<QString> DynamicProductAnswerService::resolveFromTradeModelBir(QString answerTemplate,
                                                                           ProductForTradeModel product,
                                                                           QList<BranchModel> branches) {
    const QString stockId = product.productId;
    return resolve(std::move(answerTemplate), std::move(product), stockId, std::move(branches));
}

QCoro::Task<QString> DynamicProductAnswerService::resolve(QString answerTemplate, ProductForTradeModel product,
                                                          QString stockId, QList<BranchModel> branches) {
    try {
        // Only the first page of at most 10 movements per branch is counted.
        double amount = 0.0;
        for (const BranchModel& branch : branches) {
            auto reading = m_products.getProductAmount(0, stockId, 10, branch.id);
            const ProductAmountModel stock = co_await std::move(reading);
            for (const ProductAmountList& entry : stock.aboutDtoList)
                amount += entry.amount;
        }
        QString filled = fillProductTokens(answerTemplate, product, amount);
        if (!product.productId.isEmpty())
            filled += QStringLiteral("\n\n[Mahsulot sahifasi](/product/") + product.productId + QLatin1Char(')');
        co_return filled;
    } catch (const std::exception& error) {
        qCInfo(lcProductQuestions) << "A product's stock could not be read:" << error.what();
    }
    co_return answerTemplate;
}

QString ProductQuestionService::firstBranchId(const QList<BranchModel>& branches) const {
    if (branches.isEmpty())
        throw std::runtime_error(m_tr.text(QStringLiteral("assistant.no_branch")).toStdString());
    return branches.first().id;
}

QCoro::Task<std::optional<TaggedAnswer>> ProductQuestionService::handleProductTaggedQuery(QString prompt,
                                                                                            QList<BranchModel> branches) {
    const std::optional<QString> word = productSearchWord(prompt);
    if (!word)
        co_return std::nullopt;
    const QString branchId = firstBranchId(branches);
    auto searching = m_products.searchProducts(branchId, *word, 10);
    const QList<ProductForTradeModel> found = co_await std::move(searching);
    if (found.isEmpty())
        co_return TaggedAnswer{*word + QStringLiteral(" nomli mahsulot topilmadi."), {}, {}};

    const std::optional<CustomAIResponseModel> response = m_answers.findMatchingResponse(prompt.toLower());
    if (!response)
        co_return std::nullopt;
    const QString answerTemplate = QString(response->answer).replace(QStringLiteral("\\$"), QStringLiteral("$"));

    const ProductForTradeModel first = found.first();
    QList<ProductForTradeModel> priceTypes{first};
    if (!first.productTypePriceId.isEmpty()) {
        auto searchingAgain = m_products.searchProducts(branchId, *word);
        const QList<ProductForTradeModel> all = co_await std::move(searchingAgain);
        priceTypes.clear();
        for (const ProductForTradeModel& product : all) {
            if (product.productId == first.productId)
                priceTypes << product;
        }
    }

    QStringList texts;
    // A line with neither id has no stock to count and no page: it is skipped.
    for (const ProductForTradeModel& product : priceTypes) {
        if (!product.productTypePriceId.isEmpty()) {
            auto filling = m_answers.resolveFromTradeModel(answerTemplate, product, branches);
            const QString filled = co_await std::move(filling);
            texts << filled;
        } else if (!product.productId.isEmpty()) {
            auto filling = m_answers.resolveFromTradeModelBir(answerTemplate, product, branches);
            const QString filled = co_await std::move(filling);
            texts << filled;
        }
    }
    if (texts.isEmpty())
        co_return TaggedAnswer{QStringLiteral("Mahsulot(lar) bo‘yicha javobni aniqlab bo‘lmadi."), {}, {}};
    std::optional<QString> productId;
    if (!first.productId.isEmpty())
        productId = first.productId;
    co_return TaggedAnswer{texts.join(QStringLiteral("\n\n")), {}, productId};
}

QCoro::Task<QStringList> ProductQuestionService::getProductPromptSuggestions(QString partialName,
                                                                             QList<BranchModel> branches) {
    if (partialName.isEmpty())
        co_return QStringList();
    auto searching = m_products.searchProducts(firstBranchId(branches), partialName, 10);
    const QList<ProductForTradeModel> products = co_await std::move(searching);
    QStringList suggestions;
    for (const ProductForTradeModel& product : products) {
        const QString named = QLatin1Char('@') + product.name;
        suggestions << named;
        for (const CustomAIResponseModel& response : m_answers.customResponses()) {
            if (!isProductTemplate(response))
                continue;
            for (const QString& piece : keywordPieces(response.keywords))
                suggestions << named + QLatin1Char(' ') + piece.trimmed();
        }
    }
    co_return suggestions;
}

}  // namespace kavsar::assistant
