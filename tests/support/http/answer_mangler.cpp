#include "support/http/answer_mangler.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kavsar::testing {

namespace {

// Long enough for the client to be waiting, short enough for a walk of many pages.
constexpr std::chrono::milliseconds kDropAfter{120};

const QByteArray& gatewayPage() {
    static const QByteArray page =
        "<!DOCTYPE html>\n<html>\n<head><title>502 Bad Gateway</title></head>\n<body>\n"
        "<center><h1>502 Bad Gateway</h1></center>\n<hr><center>gateway</center>\n</body>\n</html>\n";
    return page;
}

// nginx's own error page for a status, as its build writes it.
FakeResponse nginxPage(int status, const char* title) {
    const QByteArray page = QByteArray("<html>\r\n<head><title>") + title +
                            "</title></head>\r\n<body>\r\n<center><h1>" + title +
                            "</h1></center>\r\n<hr><center>nginx/1.22.1</center>\r\n</body>\r\n</html>\r\n";
    return FakeResponse::text(status, page, "text/html").withHeader("Server", "nginx/1.22.1");
}

// The default error body of a server framework that does not speak the envelope.
QByteArray frameworkError(const RecordedRequest& request, int status, const char* error, const QString& message,
                          const QString& trace) {
    boost::json::object body;
    body["timestamp"] = "2026-03-14T09:26:53.589+00:00";
    body["status"] = status;
    body["error"] = error;
    if (!message.isEmpty())
        body["message"] = message.toStdString();
    if (!trace.isEmpty())
        body["trace"] = trace.toStdString();
    body["path"] = request.path.toStdString();
    return toolkit::json::toBytes(body);
}

QString stackTrace() {
    return QStringLiteral(
        "java.lang.NullPointerException: Cannot invoke \"com.shop.branch.Branch.getId()\" because \"branch\" is null\n"
        "\tat com.shop.trade.TradeService.findAll(TradeService.java:214)\n"
        "\tat com.shop.trade.TradeController.list(TradeController.java:57)\n"
        "\tat java.base/jdk.internal.reflect.DirectMethodHandleAccessor.invoke(DirectMethodHandleAccessor.java:103)\n"
        "\tat java.base/java.lang.Thread.run(Thread.java:1583)\n");
}

// Numbers become their text and lists objects keyed by position, all the way down.
boost::json::value withWrongTypes(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
        return boost::json::string(boost::json::serialize(value));
    case boost::json::kind::double_:
        // As a server writes it ("12.5"), not in the exponent form the serializer prefers.
        return boost::json::string(QByteArray::number(value.get_double(), 'g', 15).toStdString());
    case boost::json::kind::array: {
        boost::json::object spoilt;
        const boost::json::array& items = value.get_array();
        for (std::size_t index = 0; index < items.size(); ++index)
            spoilt[std::to_string(index)] = withWrongTypes(items[index]);
        return spoilt;
    }
    case boost::json::kind::object: {
        boost::json::object spoilt;
        for (const auto& [key, item] : value.get_object())
            spoilt[key] = withWrongTypes(item);
        return spoilt;
    }
    default:
        return value;
    }
}

// The envelope's "success" and "message" stay as sent: only the data is of the wrong kinds.
FakeResponse wrongTypesOf(FakeResponse real) {
    const bool json = std::any_of(real.headers.cbegin(), real.headers.cend(), [](const auto& header) {
        return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0 && header.second.contains("json");
    });
    if (!json)
        return real;
    boost::system::error_code error;
    boost::json::value body = boost::json::parse(std::string_view(real.body.constData(), real.body.size()), error);
    if (error)
        return real;
    boost::json::value spoilt = withWrongTypes(body);
    if (body.is_object()) {
        for (const char* kept : {"success", "message"}) {
            if (const boost::json::value* original = body.get_object().if_contains(kept))
                spoilt.get_object()[kept] = *original;
        }
    }
    real.body = toolkit::json::toBytes(spoilt);
    return real;
}

FakeResponse withStatus(FakeResponse real, int status) {
    real.status = status;
    real.reason.clear();
    return real;
}

}  // namespace

QList<Misbehaviour> misbehaviours() {
    return {Misbehaviour::DropLate,
            Misbehaviour::HtmlPageWith200,
            Misbehaviour::WrongValueTypes,
            Misbehaviour::CutBody,
            Misbehaviour::Unauthorized,
            Misbehaviour::UnauthorizedWithBody,
            Misbehaviour::Forbidden,
            Misbehaviour::ForbiddenWithBody,
            Misbehaviour::ServerError,
            Misbehaviour::ServerErrorWithTrace,
            Misbehaviour::ForbiddenWithRealBody,
            Misbehaviour::ServerErrorWithRealBody};
}

QList<Misbehaviour> gatewayFaults() {
    return {Misbehaviour::GatewayTimeoutPage, Misbehaviour::BadGatewayPage, Misbehaviour::UnavailablePage,
            Misbehaviour::ServerErrorEnvelope};
}

QString misbehaviourName(Misbehaviour misbehaviour) {
    switch (misbehaviour) {
    case Misbehaviour::None:
        return QStringLiteral("none");
    case Misbehaviour::DropLate:
        return QStringLiteral("drop-late");
    case Misbehaviour::HtmlPageWith200:
        return QStringLiteral("html-200");
    case Misbehaviour::WrongValueTypes:
        return QStringLiteral("wrong-types");
    case Misbehaviour::CutBody:
        return QStringLiteral("cut-body");
    case Misbehaviour::Unauthorized:
        return QStringLiteral("401");
    case Misbehaviour::UnauthorizedWithBody:
        return QStringLiteral("401-body");
    case Misbehaviour::Forbidden:
        return QStringLiteral("403");
    case Misbehaviour::ForbiddenWithBody:
        return QStringLiteral("403-body");
    case Misbehaviour::ServerError:
        return QStringLiteral("500");
    case Misbehaviour::ServerErrorWithTrace:
        return QStringLiteral("500-trace");
    case Misbehaviour::ForbiddenWithRealBody:
        return QStringLiteral("403-real-body");
    case Misbehaviour::ServerErrorWithRealBody:
        return QStringLiteral("500-real-body");
    case Misbehaviour::GatewayTimeoutPage:
        return QStringLiteral("504-nginx");
    case Misbehaviour::BadGatewayPage:
        return QStringLiteral("502-nginx");
    case Misbehaviour::UnavailablePage:
        return QStringLiteral("503-nginx");
    case Misbehaviour::ServerErrorEnvelope:
        return QStringLiteral("500-envelope");
    }
    return {};
}

FakeResponse misbehave(Misbehaviour misbehaviour, const RecordedRequest& request, FakeResponse real) {
    switch (misbehaviour) {
    case Misbehaviour::None:
        return real;
    case Misbehaviour::DropLate:
        return FakeResponse::drop().withDelay(kDropAfter);
    case Misbehaviour::HtmlPageWith200:
        return FakeResponse::text(200, gatewayPage(), "text/html");
    case Misbehaviour::WrongValueTypes:
        return wrongTypesOf(std::move(real));
    case Misbehaviour::CutBody:
        return FakeResponse::cutHalfWay(std::move(real));
    case Misbehaviour::Unauthorized:
        return FakeResponse::empty(401);
    case Misbehaviour::UnauthorizedWithBody:
        return FakeResponse::json(401, frameworkError(request, 401, "Unauthorized", QString(), QString()));
    case Misbehaviour::Forbidden:
        return FakeResponse::empty(403);
    case Misbehaviour::ForbiddenWithBody: {
        boost::json::object body;
        body["success"] = false;
        body["message"] = "Access Denied";
        body["object"] = nullptr;
        return FakeResponse::json(403, body);
    }
    case Misbehaviour::ServerError:
        return FakeResponse::empty(500);
    case Misbehaviour::ServerErrorWithTrace:
        return FakeResponse::json(500, frameworkError(request, 500, "Internal Server Error",
                                                      stackTrace().section(u'\n', 0, 0), stackTrace()));
    case Misbehaviour::ForbiddenWithRealBody:
        return withStatus(std::move(real), 403);
    case Misbehaviour::ServerErrorWithRealBody:
        return withStatus(std::move(real), 500);
    case Misbehaviour::GatewayTimeoutPage:
        return nginxPage(504, "504 Gateway Time-out");
    case Misbehaviour::BadGatewayPage:
        return nginxPage(502, "502 Bad Gateway");
    case Misbehaviour::UnavailablePage:
        return nginxPage(503, "503 Service Temporarily Unavailable");
    case Misbehaviour::ServerErrorEnvelope: {
        boost::json::object body;
        body["success"] = false;
        body["message"] = "Ichki server xatosi";
        body["object"] = nullptr;
        return FakeResponse::json(500, body);
    }
    }
    return real;
}

AnswerMangler::AnswerMangler(FakeHttpServer& server, Picker spoils) : m_server(server), m_spoils(std::move(spoils)) {
    m_server.setAnswerFilter([this](const RecordedRequest& request, FakeResponse answer) {
        if (m_misbehaviour == Misbehaviour::None || !m_spoils(request))
            return answer;
        ++m_spoilt;
        return misbehave(m_misbehaviour, request, std::move(answer));
    });
}

AnswerMangler::~AnswerMangler() {
    m_server.setAnswerFilter({});
}

qsizetype AnswerMangler::takeSpoiltCount() {
    return std::exchange(m_spoilt, 0);
}

}  // namespace kavsar::testing
