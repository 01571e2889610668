#pragma once

// A server that misbehaves the ways real ones and what stands before them do, put between the
// program and a fake server's routes (FakeHttpServer::setAnswerFilter): each route still does its
// work, and only the answer that goes out is spoilt. A test walks pages under each misbehaviour
// and looks for what must never reach a user.

#include "support/http/fake_http_server.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavsar::testing {

enum class Misbehaviour {
    // Nothing spoilt: every answer goes out as its route made it.
    None,
    // The connection closes a moment after the request, without an answer.
    DropLate,
    // A proxy's "502 Bad Gateway" page, sent with 200.
    HtmlPageWith200,
    // The route's JSON with strings where it has numbers and objects where it has lists.
    WrongValueTypes,
    // The route's answer announced whole but closed half-way through its body.
    CutBody,
    Unauthorized,
    UnauthorizedWithBody,
    Forbidden,
    ForbiddenWithBody,
    ServerError,
    // A 500 whose JSON carries the server's exception and its stack trace.
    ServerErrorWithTrace,
    // The route's own answer under a status that refuses it (403) or faults it (500).
    ForbiddenWithRealBody,
    ServerErrorWithRealBody,
    // What a reverse proxy answers when the server behind it took the request and was slow or
    // went away: nginx's own pages for 504, 502 and 503.
    GatewayTimeoutPage,
    BadGatewayPage,
    UnavailablePage,
    // A 500 whose body is the server's error envelope ("success": false and a message).
    ServerErrorEnvelope,
};

// Every misbehaviour a page walk meets: all but None and the gateway faults below, in the order
// above.
QList<Misbehaviour> misbehaviours();
// The answers that say nothing of whether a write the route stored was stored: the 5xx pages
// of a proxy and the server's 500.
QList<Misbehaviour> gatewayFaults();
// A short name for test output and lists of findings: "drop-late", "html-200", …
QString misbehaviourName(Misbehaviour misbehaviour);

// The answer the client gets instead of `real`.
FakeResponse misbehave(Misbehaviour misbehaviour, const RecordedRequest& request, FakeResponse real);

// Spoils the answers of the requests `spoils` picks, as its misbehaviour says, from installation
// until it is destroyed (or another filter is set).
class AnswerMangler {
public:
    using Picker = std::function<bool(const RecordedRequest&)>;

    AnswerMangler(FakeHttpServer& server, Picker spoils);
    ~AnswerMangler();
    AnswerMangler(const AnswerMangler&) = delete;
    AnswerMangler& operator=(const AnswerMangler&) = delete;

    void setMisbehaviour(Misbehaviour misbehaviour) { m_misbehaviour = misbehaviour; }
    Misbehaviour misbehaviour() const { return m_misbehaviour; }
    // Answers spoilt since the last call.
    qsizetype takeSpoiltCount();

private:
    FakeHttpServer& m_server;
    Picker m_spoils;
    Misbehaviour m_misbehaviour = Misbehaviour::None;
    qsizetype m_spoilt = 0;
};

}  // namespace kavsar::testing
