#include "features/counter/bloc/trade_window_steps.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_failures.h"
#include "core/repositories/trade_payment_once.h"

#include <algorithm>

namespace kavsar::counter::trade_window_steps {

Q_LOGGING_CATEGORY(lcTradeWindow, "kavsar.trade.window")

namespace {

const QString kNoInternet = QStringLiteral("Malumot mavjud emas");

}  // namespace

QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryFailure& error) {
        return failureText(error.caught());
    } catch (const RefusedAnswer& error) {
        return failureReason(error).value_or(QString());
    } catch (const NetworkExceptions& error) {
        logFailure(QStringLiteral("counter"), error);
        return failureReason(error).value_or(QStringLiteral("Server bilan aloqa yo‘q"));
    } catch (const NoInternetConnection&) {
        return kavsar::failureText(kNoInternet, failure);
    } catch (const TradeBackendFailure& error) {
        return error.message();
    } catch (const PlainException& error) {
        return error.message();
    } catch (const TradePaymentRefused&) {
        return QStringLiteral("To'lovni saqlab bo'lmadi");
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("counter"), error);
        return failureReason(error).value_or(QStringLiteral("Xatolik yuz berdi"));
    } catch (...) {
        return QStringLiteral("Xatolik yuz berdi");
    }
}

TradeWindowState withErrorStep(TradeWindowState next, std::exception_ptr failure, TradeStatus networkStatus) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkExceptions& error) {
        next.status = networkStatus;
        // Status 0 is the server's "no such product", told in the message; for any other the
        // client's own name of the status goes to the log, the user reads the server's reason.
        next.errorText =
            error.statusCode() == 0 ? error.message() : QStringLiteral("Xatolik yuz berdi: ") + shownReason(failure);
    } catch (const NoInternetConnection&) {
        next.status = TradeStatus::failure;
        next.errorText = kavsar::failureText(kNoInternet, failure);
    } catch (...) {
        next.status = TradeStatus::failure;
    }
    return next;
}

bool isDollarSale(const TradeWindowState& state) {
    return state.tradeUploadModel.dollarTrade;
}

double unitPriceOf(const ProductTraderDto& line, bool dollarSale) {
    return dollarSale ? line.salePriceDollar : line.salePrice;
}

ProductTraderDto withQuantity(ProductTraderDto line, double quantity, bool dollarSale) {
    line.tradedQuantity = quantity;
    line.totalSalePrice = roundMoney(quantity * unitPriceOf(line, dollarSale));
    return line;
}

TradeWindowState withPaidSum(TradeWindowState state) {
    state.tradeUploadModel.totalSum = state.totalSum();
    state.tradeUploadModel.debdSum = state.totalDebt();
    return state;
}

const PayMethodModel* payMethodOf(const QList<PayMethodModel>& methods, const QString& id) {
    const auto found =
        std::find_if(methods.begin(), methods.end(), [&](const PayMethodModel& m) { return m.id == id; });
    return found == methods.end() ? nullptr : &*found;
}

bool validIndex(qsizetype index, qsizetype size) {
    return index >= 0 && index < size;
}

TradeUploadModel emptyRequestKeepingCurrency(const TradeUploadModel& current) {
    TradeUploadModel request = emptyTradeUploadModel();
    request.dollarTrade = current.dollarTrade;
    request.dollar = current.dollar;
    return request;
}

}  // namespace kavsar::counter::trade_window_steps
