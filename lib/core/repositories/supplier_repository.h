#pragma once

#include "core/api_client/api_client.h"

namespace kavsar {

// The suppliers' repository of the application: it has no requests of its own. The
// purchase repository holds it, and the purchase editor reaches the shared client through
// it when it books the supplier repayment after saving a purchase.
class SupplierRepository {
public:
    explicit SupplierRepository(ApiClient& client) : m_client(client) {}

    ApiClient& client() const { return m_client; }

private:
    ApiClient& m_client;
};

}  // namespace kavsar
