#pragma once

// The one place where an answer of the REST server is judged and its envelope ("success",
// "message", "object") read. A call states what it accepts; the answer then is accepted, a
// refusal (ServerRefusal), a fault of the server or of what stands before it (ServerFault), or
// it never came (the client's NetworkExceptions). Features read only the accepted answer.

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/http/http_types.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

class ApiClient;

struct Accepts {
    // What the body must be. An HTML page (a proxy's "502 Bad Gateway" sent with 200) is never
    // an answer of the server, whatever the call reads.
    enum class Body {
        // A JSON object, read through its envelope keys.
        Envelope,
        // Any JSON value (a plain `true`), or no body (null).
        Json,
        // Not read: the status alone decides.
        NotRead,
    };
    enum class Success {
        // "success" is not looked at.
        NotRead,
        // Only "success": true is accepted; a missing or false one is a refusal.
        MustBeTrue,
        // "success": false is a refusal; a missing one (or a body that is no object) is accepted.
        FalseRefuses,
    };

    // The statuses that carry the answer. Another 4xx is a refusal, anything else a fault.
    QList<int> statuses{200};
    Body body = Body::Envelope;
    Success success = Success::NotRead;
    // Statuses that say "nothing is stored" rather than refuse (a role without a dashboard):
    // answered as accepted with no object, whatever the body holds.
    QList<int> nothingStatuses;
    // Whether a status below 500 that is not accepted and no 4xx (a 201 where only 200 takes it,
    // a redirect not followed) is a refusal too rather than a fault.
    bool otherAnswersRefuse = false;

    // An envelope on one of `statuses`.
    static Accepts envelope(QList<int> statuses = {200});
    // The same, with "success": true.
    static Accepts successTrue(QList<int> statuses = {200});
    // Any JSON value, or none, on one of `statuses`.
    static Accepts json(QList<int> statuses = {200});
    // The status alone.
    static Accepts statusOnly(QList<int> statuses = {200});
    static Accepts anySuccessStatus();
    // Every status below 500 carries an answer the call reads itself, the way `accepts` reads
    // its body and "success"; from 500 up the server failed.
    static Accepts anyAnswerBelow500(Accepts accepts);
};

// What a refusal or a fault keeps of the answer it came with, for a Part that words a failed
// answer by it.
class AnswerFacts {
public:
    // The status line's phrase as sent ("Forbidden").
    const QByteArray& reasonPhrase() const noexcept { return m_reason; }
    // Whether the answer's body was a JSON object (an envelope), not a page, a text or none.
    bool bodyWasObject() const noexcept { return m_bodyWasObject; }
    // What of the body may be shown as the server's words (serverWords): its "message", else a
    // short plain-text line; never a page or a JSON body.
    const std::optional<QString>& shownWords() const noexcept { return m_words; }

protected:
    void keep(const HttpResponse& response);

private:
    QByteArray m_reason;
    bool m_bodyWasObject = false;
    std::optional<QString> m_words;
};

// A 4xx (or an answer whose "success" says no) the call does not accept: the server's own
// message when it gave one, else its status.
class ServerRefusal : public RefusedAnswer, public AnswerFacts {
public:
    ServerRefusal(int status, std::optional<QString> serverMessage);
    const char* what() const noexcept override { return m_detail.c_str(); }

    // The same refusal, knowing the answer it came with.
    ServerRefusal& about(const HttpResponse& response) {
        keep(response);
        return *this;
    }

private:
    std::string m_detail;
};

// An answer that is no answer of the server: a 5xx, an HTML page, a body that does not read or
// an object of the wrong shape. What the reader said goes to the log, never to a user: on an
// accepted status there is no reason to give (a bare "200" tells nothing), on another status
// the status is the reason.
class ServerFault : public NetworkExceptions, public AnswerFacts {
public:
    ServerFault(std::optional<int> shownStatus, std::optional<QString> serverMessage, QString detail);
    const char* what() const noexcept override { return m_detail.c_str(); }

    // The same fault, knowing the answer it came with (when one came).
    ServerFault& about(const HttpResponse& response) {
        keep(response);
        return *this;
    }

private:
    std::string m_detail;
};

// An accepted answer.
class ServerAnswer {
public:
    explicit ServerAnswer(HttpResponse response, bool nothingStored = false);

    int status() const { return m_response.status; }
    const HttpResponse& response() const { return m_response; }
    // The decoded body (null when none).
    const boost::json::value& body() const { return m_response.data; }
    // True for one of the call's `nothingStatuses`.
    bool nothingStored() const { return m_nothing; }
    // The envelope's "message" when it is a text that is not blank.
    std::optional<QString> message() const;
    // The envelope's "object", or null when it has none.
    const boost::json::value& object() const;
    bool hasObject() const { return !object().is_null(); }
    // The envelope's "object" moved out of the answer, for a record too large to copy (one that
    // carries its files inline); null when it has none. The answer holds null there afterwards.
    boost::json::value takeObject();
    // The envelope's "object" where the call needs one: none (missing or null) is a ServerFault.
    const boost::json::value& requiredObject() const;
    // The envelope's "object" when it is a list; anything else is a ServerFault.
    const boost::json::array& objectArray() const;
    // The JSON-object elements of "object" when it is a list; other elements are skipped; no
    // object (null) is the empty list; another kind is a ServerFault.
    QList<boost::json::object> objectElements() const;

    // The record or list of records under "object"; a shape the reader refuses is a ServerFault.
    template <toolkit::json::JsonRecord T>
    T record() const {
        return read([this] { return T::fromJson(object()); });
    }
    template <toolkit::json::JsonRecord T>
    QList<T> records() const {
        return read([this] { return toolkit::json::readList<T>(object(), "object"); });
    }
    // Any other reading of the accepted body: a reader's type or parse error becomes a ServerFault.
    template <typename F>
    auto read(F&& reader) const -> decltype(reader()) {
        try {
            return reader();
        } catch (const toolkit::json::JsonTypeError& error) {
            throwShapeFault(error);
        } catch (const toolkit::json::JsonParseError& error) {
            throwShapeFault(error);
        }
    }

private:
    [[noreturn]] void throwShapeFault(const std::exception& error) const;

    HttpResponse m_response;
    bool m_nothing = false;
};

// What of an answer may be shown to a user as the server's own words: the envelope's
// "message", else a short plain-text line. Never an HTML page, a JSON body (it may hold a stack
// trace or a whole record, a password included) or a long text.
std::optional<QString> serverWords(const HttpResponse& response);

// The accepted answer of `response`, or the refusal or fault it is (thrown).
ServerAnswer judgeAnswer(HttpResponse response, const Accepts& accepts);

// What a call does with a refusal: throws its own failure for it.
using RefusalStep = std::function<void(const ServerRefusal&)>;
// A refusal as a PlainException: the server's message, else `fallback` (followed by the status
// when `statusAfter`).
RefusalStep refusedAsPlain(QString fallback, bool statusAfter = false);
// The same as above, with a refusal handed to `refused` (a refusal it lets pass is thrown as it is).
ServerAnswer judgeAnswer(HttpResponse response, const Accepts& accepts, const RefusalStep& refused);
// For the calls whose Part reads every answer it does not accept as "nothing" (no record, an
// empty list): the accepted answer of `response`, else none. The client's own failures (no
// answer, a 5xx it raised) happened at the send and are not this one's.
std::optional<ServerAnswer> acceptedAnswer(HttpResponse response, const Accepts& accepts);

// Sends `request` through the client's connection and hands back its answer unjudged. An
// answer the client itself refused (a 5xx, a body labelled JSON that does not parse) is judged
// by `accepts` like any answer; no answer at all is the client's NetworkExceptions; any other
// failure passes as it is.
QCoro::Task<HttpResponse> sendOverClient(ApiClient& client, HttpRequest request, Accepts accepts);

// Sends `request` through the client's connection (its steps, no reachability probe) and judges
// the answer.
QCoro::Task<ServerAnswer> callServer(ApiClient& client, HttpRequest request, Accepts accepts = {});

// The same, where a refusal is the call's own failure: `refused` throws it (a refusal it lets
// pass is thrown as it is).
QCoro::Task<ServerAnswer> callServer(ApiClient& client, HttpRequest request, Accepts accepts, RefusalStep refused);

// The same after adding the bearer header from the token store, for the calls that send it
// themselves.
QCoro::Task<ServerAnswer> callServerWithToken(ApiClient& client, HttpRequest request, Accepts accepts = {});

// `request` with the signed-in user's bearer header. Without a stored token nothing is to be
// sent: a PlainException "Token topilmadi" says so.
QCoro::Task<HttpRequest> withRequiredToken(ApiClient& client, HttpRequest request);

}  // namespace kavsar
