#pragma once

// The repository shape: a repository operation awaits one client operation, lets
// NetworkExceptions and NoInternetConnection through as they are, and raises anything
// else as the operation's own failure class holding the caught failure.

#include "core/api_client/exceptions/network_exceptions.h"

#include <QCoroTask>
#include <QString>

#include <algorithm>
#include <concepts>
#include <exception>
#include <string>
#include <type_traits>

namespace kavsar {

// The caught failure's own technical text, for the log and the failures that carry it; a user
// is told shownReason (failure_text.h).
std::string technicalText(const std::exception_ptr& caught);

// A failure of a repository operation; its one field is the failure it caught.
class RepositoryFailure : public std::exception {
public:
    RepositoryFailure(std::exception_ptr caught, const char* name);

    const std::exception_ptr& caught() const noexcept { return m_caught; }
    // "<class>: <text of the caught failure>".
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::exception_ptr m_caught;
    std::string m_text;
};

class TradeFailure : public RepositoryFailure {
public:
    using RepositoryFailure::RepositoryFailure;
};

class ProductFailure : public RepositoryFailure {
public:
    using RepositoryFailure::RepositoryFailure;
};

class CustomerFailure : public RepositoryFailure {
public:
    using RepositoryFailure::RepositoryFailure;
};

class OutlayFailure : public RepositoryFailure {
public:
    using RepositoryFailure::RepositoryFailure;
};

namespace detail {

template <std::size_t N>
struct FailureName {
    constexpr FailureName(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

}  // namespace detail

// One failure class per operation, each its own type, named after the operation.
template <typename Base, detail::FailureName Name>
class OperationFailure : public Base {
public:
    explicit OperationFailure(std::exception_ptr caught) : Base(std::move(caught), Name.value) {}
};

using AddWaitingFailure = OperationFailure<TradeFailure, "AddWaitingFailure">;
using DeleteTradeFailure = OperationFailure<TradeFailure, "DeleteTradeFailure">;
using EditTradeFailure = OperationFailure<TradeFailure, "EditTradeFailure">;
using FetchProductsForTradeFailure = OperationFailure<TradeFailure, "FetchProductsForTradeFailure">;
using GetAllPaystatusFailure = OperationFailure<TradeFailure, "GetAllPaystatusFailure">;
using GetBusinessInfoFailure = OperationFailure<TradeFailure, "GetBusinessInfoFailure">;
using GetPaymethodsFailure = OperationFailure<TradeFailure, "GetPaymethodsFailure">;
using GetTradesFailure = OperationFailure<TradeFailure, "GetTradesFailure">;
using GetWaitingsFailure = OperationFailure<TradeFailure, "GetWaitingsFailure">;

using AddBrandFailure = OperationFailure<ProductFailure, "AddBrandFailure">;
using AddCategoryFailure = OperationFailure<ProductFailure, "AddCategoryFailure">;
using AddProductFailure = OperationFailure<ProductFailure, "AddProductFailure">;
using DeactiveProductFailure = OperationFailure<ProductFailure, "DeactiveProductFailure">;
using DeleteBrandFailure = OperationFailure<ProductFailure, "DeleteBrandFailure">;
using DeleteCategoryFailure = OperationFailure<ProductFailure, "DeleteCategoryFailure">;
using EditBrandFailure = OperationFailure<ProductFailure, "EditBrandFailure">;
using EditCategoryFailure = OperationFailure<ProductFailure, "EditCategoryFailure">;
using EditProductFailure = OperationFailure<ProductFailure, "EditProductFailure">;
using FetchMeasurementsFailure = OperationFailure<ProductFailure, "FetchMeasurementsFailure">;
using FetchProductByIdFailure = OperationFailure<ProductFailure, "FetchProductByIdFailure">;
using FetchProductTypesFailure = OperationFailure<ProductFailure, "FetchProductTypesFailure">;
using GetBrandsFailure = OperationFailure<ProductFailure, "GetBrandsFailure">;
using GetCategoriesFailure = OperationFailure<ProductFailure, "GetCategoriesFailure">;
using GetChildCategoriesFailure = OperationFailure<ProductFailure, "GetChildCategoriesFailure">;
using GetProductAboutFailure = OperationFailure<ProductFailure, "GetProductAboutFailure">;
using GetProductAmountFailure = OperationFailure<ProductFailure, "GetProductAmountFailure">;
using GetProductByIdFailure = OperationFailure<ProductFailure, "GetProductByIdFailure">;
using GetProductsPageableFailure = OperationFailure<ProductFailure, "GetProductsPageableFailure">;
using SearchProductsFailure = OperationFailure<ProductFailure, "SearchProductsFailure">;

using AddCustomerFailure = OperationFailure<CustomerFailure, "AddCustomerFailure">;
using AddCustomerGroupFailure = OperationFailure<CustomerFailure, "AddCustomerGroupFailure">;
using AddCustomerRepaymentFailure = OperationFailure<CustomerFailure, "AddCustomerRepaymentFailure">;
using DeleteCustomerFailure = OperationFailure<CustomerFailure, "DeleteCustomerFailure">;
using EditCustomerFailure = OperationFailure<CustomerFailure, "EditCustomerFailure">;
using FetchCustomersFailure = OperationFailure<CustomerFailure, "FetchCustomersFailure">;
using FetchCustomersForTradeFailure = OperationFailure<CustomerFailure, "FetchCustomersForTradeFailure">;
using GetAllCustomerGroupFailure = OperationFailure<CustomerFailure, "GetAllCustomerGroupFailure">;
using GetCustomerByIdFailure = OperationFailure<CustomerFailure, "GetCustomerByIdFailure">;
using GetCustomerInfoFailure = OperationFailure<CustomerFailure, "GetCustomerInfoFailure">;
using GetCustomerPreventedInfoFailure = OperationFailure<CustomerFailure, "GetCustomerPreventedInfoFailure">;
using GetCustomerTradeInfoFailure = OperationFailure<CustomerFailure, "GetCustomerTradeInfoFailure">;
using PaymethodsFailure = OperationFailure<CustomerFailure, "PaymethodsFailure">;
using SearchCustomersForTradeFailure = OperationFailure<CustomerFailure, "SearchCustomersForTradeFailure">;

using AddCarFailure = OperationFailure<OutlayFailure, "AddCarFailure">;
using AddCarInvoiceFailure = OperationFailure<OutlayFailure, "AddCarInvoiceFailure">;
using AddOutlayCategoryFailure = OperationFailure<OutlayFailure, "AddOutlayCategoryFailure">;
using AddOutlayFailure = OperationFailure<OutlayFailure, "AddOutlayFailure">;
using AddOutlayTypeFailure = OperationFailure<OutlayFailure, "AddOutlayTypeFailure">;
using CopyOutlayFailure = OperationFailure<OutlayFailure, "CopyOutlayFailure">;
using DeleteOutlayFailure = OperationFailure<OutlayFailure, "DeleteOutlayFailure">;
using EditOutlayCategoryFailure = OperationFailure<OutlayFailure, "EditOutlayCategoryFailure">;
using EditOutlayTypeFailure = OperationFailure<OutlayFailure, "EditOutlayTypeFailure">;
using FetchCarsFailure = OperationFailure<OutlayFailure, "FetchCarsFailure">;
using FetchOutlayTypeInfoFailure = OperationFailure<OutlayFailure, "FetchOutlayTypeInfoFailure">;
using FetchOutlaysByBranchFailure = OperationFailure<OutlayFailure, "FetchOutlaysByBranchFailure">;
using FetchOutlaysByBusinessFailure = OperationFailure<OutlayFailure, "FetchOutlaysByBusinessFailure">;
using FetchOutlaysByDateAndBranchFailure = OperationFailure<OutlayFailure, "FetchOutlaysByDateAndBranchFailure">;
using FetchOutlaysByDateFailure = OperationFailure<OutlayFailure, "FetchOutlaysByDateFailure">;
using FetchOutlaysByTypeFailure = OperationFailure<OutlayFailure, "FetchOutlaysByTypeFailure">;
using FetchOutlaysFailure = OperationFailure<OutlayFailure, "FetchOutlaysFailure">;
using GetOutlayCategoryByBranchFailure = OperationFailure<OutlayFailure, "GetOutlayCategoryByBranchFailure">;
using GetOutlayCategoryFailure = OperationFailure<OutlayFailure, "GetOutlayCategoryFailure">;

namespace detail {

// Inside catch (...): the caught failure as the repository shape raises it.
template <typename Failure>
[[noreturn]] void rethrowInRepositoryShape() {
    try {
        throw;
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const NoInternetConnection&) {
        throw;
    } catch (...) {
        throw Failure(std::current_exception());
    }
}

template <typename Task>
struct TaskResult;
template <typename T>
struct TaskResult<QCoro::Task<T>> {
    using type = T;
};

}  // namespace detail

// A change that is either accepted or fails with the refusal (ApiClient::fetchAccepted), awaited
// for its failure alone: its "true" says nothing.
QCoro::Task<void> whenAccepted(QCoro::Task<bool> verdict);

// Awaits a client operation in the repository shape, with `Failure` as the operation's class.
template <typename Failure, typename T>
QCoro::Task<T> inRepositoryShape(QCoro::Task<T> operation) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await operation;
            co_return;
        } else {
            co_return co_await operation;
        }
    } catch (...) {
        detail::rethrowInRepositoryShape<Failure>();
    }
}

// The same for an operation started only here: a failure while building its request (a
// path segment refused, say) is wrapped like any other failure of the operation.
template <typename Failure, std::invocable Operation>
std::invoke_result_t<Operation> inRepositoryShape(Operation operation) {
    using T = typename detail::TaskResult<std::invoke_result_t<Operation>>::type;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await operation();
            co_return;
        } else {
            co_return co_await operation();
        }
    } catch (...) {
        detail::rethrowInRepositoryShape<Failure>();
    }
}

}  // namespace kavsar
