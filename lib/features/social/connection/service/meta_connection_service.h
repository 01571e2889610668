#pragma once

// The requests of the social account connection: the business's connection record, its save
// and its removal (the service's own requests with the stored token), the start address of the
// Meta sign-in.

#include "features/social/common/social_http.h"
#include "features/social/connection/models/meta_connection.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

namespace kavsar::social {

// The link the server sends the browser back to when the sign-in is done.
inline constexpr char kMetaReturnLink[] = "velqora://meta-connected";

class MetaConnectionService {
public:
    explicit MetaConnectionService(ApiClient& client);

    // The first record of the business, or none when it has none. Anything but 200 fails with
    // "Status " + status + ": " + body.
    QCoro::Task<std::optional<MetaConnection>> load(QString businessId);
    QCoro::Task<void> save(QString businessId, MetaConnection connection);
    // Only 204 is a success.
    QCoro::Task<void> disconnect(QString recordId);

    // The Meta sign-in's start address on the server, the business id and the return link
    // percent-encoded.
    QUrl connectAddress(const QString& businessId) const;

private:
    SocialHttp m_http;
};

}  // namespace kavsar::social
