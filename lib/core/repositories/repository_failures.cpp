#include "core/repositories/repository_failures.h"

namespace kavsar {

std::string technicalText(const std::exception_ptr& caught) {
    try {
        if (caught)
            std::rethrow_exception(caught);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "unknown failure";
}

RepositoryFailure::RepositoryFailure(std::exception_ptr caught, const char* name)
    : m_caught(std::move(caught)), m_text(std::string(name) + ": " + technicalText(m_caught)) {}

QCoro::Task<void> whenAccepted(QCoro::Task<bool> verdict) {
    co_await verdict;
}

}  // namespace kavsar
