#include "core/repositories/supplier_added.h"

#include "core/repositories/failure_text.h"

#include <exception>

namespace kavsar {

QCoro::Task<std::optional<QString>> addSupplierFromForm(ApiClient& client, SupplierInput input, QString phrase) {
    std::exception_ptr failure;
    try {
        QCoro::Task<void> adding = createSupplier(client, std::move(input));
        co_await adding;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return std::nullopt;
    co_return failureText(phrase, failure);
}

}  // namespace kavsar
