#pragma once

// The referral programme's requests to the REST server, through the layer: signed with the
// stored token (nothing is sent without one), and a refused token is only the operation's
// failure and signs nobody out.

#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>

namespace kavsar::referral {

// A refusal that carries no message; its text is "Exception" alone.
class RefusalWithoutMessage : public std::exception {
public:
    const char* what() const noexcept override { return "Exception"; }
};

// A request of these operations: `path` below the base (a leading "/" is dropped), no body.
ServerRequest referralRequest(QByteArray method, QString path, QueryItems query = {});

// The full address a request goes to.
QUrl referralUrl(ApiClient& client, const ServerRequest& request);

// Sends `request` and gives the answer of a 200 whose "success" is true. Any other status fails
// with PlainException: `prefix`, the status, and `glue` with the server's own words when it gave
// any ("Xato: 404 - topilmadi"), never the body itself. A 200 whose "success" is not true is the
// layer's ServerRefusal of status 200, for the operation to word; a proxy's page with 200 the
// layer's fault.
QCoro::Task<ServerAnswer> sendReferral(ApiClient& client, ServerRequest request, QString prefix, QString glue);

// The business id of the signed-in user, asked of the profile ("user/userMe"). An absent or
// empty id fails with PlainException "Business ID topilmadi"; the profile's own failures pass.
QCoro::Task<QString> requireBusinessId(ApiClient& client);

// The failure's text form, for the log: "Exception: " and the message for the operations' own
// refusals, "Exception" for one without a message, the failure's own text otherwise.
QString errorText(const std::exception& error);

// What a page tells a user of a failure: the message of the operations' own refusals, plain
// words in the user's language for anything else (failure_words.h); never a type's name, a
// reader's text or a body.
QString shownError(std::exception_ptr error, const Tr& tr);

}  // namespace kavsar::referral
