#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_types.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcFailures, "kavsar.failures", QtInfoMsg)

// Why a failure happened, and whether the words are the program's own (to be told in the
// user's language) rather than the server's or a bare status.
struct Reason {
    QString text;
    bool programWords = false;
};

// A status the program can say more of than its number.
std::optional<QString> statusWords(int status) {
    switch (status) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        // The token never follows a redirect: the address set for the server is not the one
        // that answers.
        return QStringLiteral("server boshqa manzilga yo‘naltirmoqda: sozlamalardagi server manzilini tekshiring");
    case 413:
        return QStringLiteral("fayl server qabul qiladiganidan katta");
    case 502:
    case 504:
        return QStringLiteral("server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
    default:
        return std::nullopt;
    }
}

std::optional<Reason> statusText(const std::optional<int>& status) {
    if (!status || *status <= 0)
        return std::nullopt;
    if (std::optional<QString> words = statusWords(*status))
        return Reason{*words, true};
    return Reason{QString::number(*status)};
}

std::optional<Reason> said(std::optional<QString> text) {
    return text ? std::optional<Reason>(Reason{*text}) : std::nullopt;
}

std::optional<Reason> orStatus(std::optional<QString> message, const std::optional<int>& status) {
    return message ? said(std::move(message)) : statusText(status);
}

std::optional<Reason> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : said(text);
}

// What `read` makes of the failure `error` holds; `otherwise` when it holds none, or one that
// is no std::exception.
template <typename T, typename Read>
T readCaught(const std::exception_ptr& error, T otherwise, Read read) {
    if (!error)
        return otherwise;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return read(caught);
    } catch (...) {
        return otherwise;
    }
}

CertificateProblem certificateProblemOf(std::exception_ptr error);

// A repository's failure is looked through to the failure it caught.
CertificateProblem certificateProblemOf(const std::exception& error) {
    if (const auto* wrapped = dynamic_cast<const RepositoryFailure*>(&error))
        return certificateProblemOf(wrapped->caught());
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error))
        return network->certificateProblem();
    if (const auto* http = dynamic_cast<const HttpFailure*>(&error))
        return http->certificateProblem();
    return CertificateProblem::None;
}

CertificateProblem certificateProblemOf(std::exception_ptr error) {
    return readCaught(error, CertificateProblem::None,
                      [](const std::exception& caught) { return certificateProblemOf(caught); });
}

// A refused certificate ends the request before anything of it leaves this machine.
std::optional<QString> certificateWords(CertificateProblem problem) {
    switch (problem) {
    case CertificateProblem::None:
        return std::nullopt;
    case CertificateProblem::Expired:
        return QStringLiteral("serverning sertifikati muddati o‘tgan, hech narsa yuborilmadi");
    case CertificateProblem::OtherName:
        return QStringLiteral("serverning sertifikati boshqa manzil uchun berilgan, hech narsa yuborilmadi");
    case CertificateProblem::Untrusted:
        return QStringLiteral("serverning sertifikatiga ishonib bo‘lmaydi, hech narsa yuborilmadi");
    case CertificateProblem::Other:
        break;
    }
    return QStringLiteral("serverning sertifikati qabul qilinmadi, hech narsa yuborilmadi");
}

}  // namespace

namespace {

std::optional<Reason> reasonOf(std::exception_ptr error);

std::optional<Reason> reasonOf(const std::exception& error) {
    if (std::optional<QString> words = certificateWords(certificateProblemOf(error)))
        return Reason{*words, true};
    if (const auto* wrapped = dynamic_cast<const RepositoryFailure*>(&error))
        return reasonOf(wrapped->caught());
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error)) {
        // Status 0 is the server's "no such product", told in the message.
        if (network->statusCode() == 0)
            return said(network->message());
        if (network->serverMessage())
            return said(network->serverMessage());
        return statusText(network->statusCode() ? network->statusCode() : network->answerStatus());
    }
    // Offline says nothing more; a read the server answered otherwise has its reason.
    if (const auto* noData = dynamic_cast<const NoInternetConnection*>(&error))
        return orStatus(noData->serverMessage(), noData->answerStatus());
    if (const auto* http = dynamic_cast<const HttpFailure*>(&error)) {
        if (!http->response())
            return std::nullopt;
        return orStatus(answerMessage(http->response()->data), http->response()->status);
    }
    if (const auto* trade = dynamic_cast<const TradeBackendFailure*>(&error)) {
        std::optional<QString> message = trade->body() ? answerMessage(*trade->body()) : std::nullopt;
        return orStatus(std::move(message), trade->statusCode());
    }
    if (const auto* refused = dynamic_cast<const BackendFailure*>(&error))
        return nonEmpty(refused->message());
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return nonEmpty(plain->message());
    return std::nullopt;
}

std::optional<Reason> reasonOf(std::exception_ptr error) {
    return readCaught<std::optional<Reason>>(error, std::nullopt,
                                             [](const std::exception& caught) { return reasonOf(caught); });
}

}  // namespace

std::optional<QString> failureReason(const std::exception& error) {
    const std::optional<Reason> reason = reasonOf(error);
    return reason ? std::optional<QString>(reason->text) : std::nullopt;
}

std::optional<QString> failureReason(std::exception_ptr error) {
    const std::optional<Reason> reason = reasonOf(error);
    return reason ? std::optional<QString>(reason->text) : std::nullopt;
}

void logFailure(const QString& phrase, const std::exception& error) {
    qCWarning(lcFailures).noquote() << phrase + QStringLiteral(" | ") + QString::fromUtf8(error.what());
}

void logFailure(const QString& phrase, std::exception_ptr error) {
    failureText(phrase, std::move(error));
}

QString failureText(const QString& phrase, std::exception_ptr error) {
    if (!error)
        return phrase;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        logFailure(phrase, caught);
        const std::optional<QString> reason = failureReason(caught);
        return reason ? phrase + QStringLiteral(": ") + *reason : phrase;
    } catch (...) {
        qCWarning(lcFailures).noquote() << phrase + QStringLiteral(" | a failure of no known type");
    }
    return phrase;
}

std::optional<QString> connectionFailureText(std::exception_ptr error, const QString& phrase) {
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions&) {
        return failureText(phrase, error);
    } catch (const NoInternetConnection&) {
        return failureText(QStringLiteral("Malumot mavjud emas"), error);
    } catch (...) {
        return std::nullopt;
    }
}

QString shownReason(const std::exception& caught) {
    // A repository's failure is told as the failure it caught would be.
    if (const auto* wrapped = dynamic_cast<const RepositoryFailure*>(&caught); wrapped && wrapped->caught())
        return shownReason(wrapped->caught());
    logFailure(QStringLiteral("shown failure"), caught);
    if (const std::optional<QString> reason = failureReason(caught))
        return *reason;
    if (dynamic_cast<const NoInternetConnection*>(&caught))
        return QStringLiteral("Malumot mavjud emas");
    if (dynamic_cast<const NetworkExceptions*>(&caught) || dynamic_cast<const HttpFailure*>(&caught))
        return QStringLiteral("Server bilan aloqa yo‘q");
    const bool technical =
        dynamic_cast<const RepositoryFailure*>(&caught) || dynamic_cast<const UnknownExceptions*>(&caught) ||
        dynamic_cast<const PlainException*>(&caught) || dynamic_cast<const InvalidPathSegment*>(&caught) ||
        dynamic_cast<const toolkit::json::JsonTypeError*>(&caught) ||
        dynamic_cast<const toolkit::json::JsonParseError*>(&caught);
    const QString own = QString::fromUtf8(caught.what());
    return technical || own.isEmpty() ? QStringLiteral("Nomaʼlum xatolik") : own;
}

QString ownOrShownReason(const std::exception& error) {
    if (dynamic_cast<const PlainException*>(&error))
        return QString::fromUtf8(error.what());
    return shownReason(error);
}

QString shownReason(std::exception_ptr error) {
    if (!error)
        return QStringLiteral("Nomaʼlum xatolik");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return shownReason(caught);
    } catch (...) {
        qCWarning(lcFailures).noquote() << QStringLiteral("shown failure | a failure of no known type");
    }
    return QStringLiteral("Nomaʼlum xatolik");
}

QString shownReason(std::exception_ptr error, const Tr& tr) {
    // The program's own words are in the user's language; what the server said stays as said.
    const std::optional<Reason> reason = reasonOf(error);
    if (!reason)
        return tr.text(shownReason(error));
    return reason->programWords ? tr.text(reason->text) : reason->text;
}

QString failureText(const QString& phrase, std::exception_ptr error, const Tr& tr) {
    if (!error)
        return phrase;
    return phrase + QStringLiteral(": ") + shownReason(error, tr);
}

}  // namespace kavsar
