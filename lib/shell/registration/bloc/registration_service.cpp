#include "shell/registration/bloc/registration_service.h"

#include "shell/registration/bloc/registration_logging.h"

#include <QLoggingCategory>

namespace kavsar {

Q_LOGGING_CATEGORY(lcRegistration, "kavsar.registration")

QString maskedPhone(const QString& phone) {
    QString masked = phone;
    int keep = 2;
    for (qsizetype i = masked.size() - 1; i >= 0; --i) {
        if (!masked[i].isDigit())
            continue;
        if (keep > 0)
            --keep;
        else
            masked[i] = u'*';
    }
    return masked;
}

namespace {

bool anyStatus(int) {
    return true;
}

HttpRequest plainRequest(QByteArray method, QString path, QueryItems query = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query));
    request.responseType = ResponseType::Bytes;
    request.acceptStatus = anyStatus;
    request.hideBodies = true;
    return request;
}

bool isTimeout(HttpFailureKind kind) {
    return kind == HttpFailureKind::ConnectionTimeout || kind == HttpFailureKind::ReceiveTimeout ||
           kind == HttpFailureKind::SendTimeout;
}

HttpClientSettings settingsWith(QUrl baseUrl, std::chrono::milliseconds limit) {
    HttpClientSettings settings;
    settings.baseUrl = std::move(baseUrl);
    settings.connectTimeout = limit;
    settings.receiveTimeout = limit;
    return settings;
}

}  // namespace

RegistrationService::RegistrationService(QUrl baseUrl, std::chrono::milliseconds phoneCheckLimit)
    : m_client(settingsWith(baseUrl, HttpClientSettings{}.receiveTimeout)),
      m_phoneClient(settingsWith(baseUrl, phoneCheckLimit)) {}

QCoro::Task<bool> RegistrationService::checkUsernameAvailability(QString username) {
    HttpRequest request =
        plainRequest("GET", QStringLiteral("auth/check-username"), {{QStringLiteral("username"), username}});
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.status == 200 && response.raw == "true";
}

QCoro::Task<PhoneCheck> RegistrationService::checkPhoneNumberAvailability(QString phone) {
    HttpRequest request = plainRequest("GET", QStringLiteral("auth/check-phone"), {{QStringLiteral("phone"), phone}});
    HttpRequest printed = plainRequest("GET", request.path, {{QStringLiteral("phone"), maskedPhone(phone)}});
    qCInfo(lcRegistration).noquote() << "🔍 Checking phone number:" << maskedPhone(phone);
    qCInfo(lcRegistration).noquote() << "🌐 API URL:" << m_phoneClient.urlFor(printed).toString();
    try {
        const HttpResponse response = co_await m_phoneClient.send(std::move(request));
        qCInfo(lcRegistration).noquote() << "📥 Response status:" << response.status;
        qCInfo(lcRegistration).noquote() << "📝 Response body:" << QString::fromUtf8(response.raw.left(200));
        if (response.status != 200) {
            qCWarning(lcRegistration).noquote() << "⚠️ API error: Status" << response.status;
            co_return PhoneCheck{PhoneCheck::Result::failed,
                                 QStringLiteral("Telefon raqamini tekshirishda xatolik yuz berdi. Iltimos, qayta "
                                                "urinib ko'ring.")};
        }
        const bool free = response.raw.trimmed() == "true";
        qCInfo(lcRegistration).noquote() << "✅ Phone number availability:" << free;
        co_return PhoneCheck{free ? PhoneCheck::Result::free : PhoneCheck::Result::taken, {}};
    } catch (const HttpFailure& failure) {
        const QString error = isTimeout(failure.kind()) ? QStringLiteral("Request timed out") : failure.message();
        qCWarning(lcRegistration).noquote() << "❌ Error checking phone number:" << error;
        co_return PhoneCheck{PhoneCheck::Result::failed, QStringLiteral("Xatolik yuz berdi: ") + error +
                                                             QStringLiteral(". Iltimos, qayta urinib ko'ring.")};
    }
}

QCoro::Task<CreationAnswer> RegistrationService::createBusiness(boost::json::object body) {
    HttpRequest request = plainRequest("POST", QStringLiteral("business/create"));
    request.setHeader("Content-Type", "application/json");
    request.body = boost::json::value(std::move(body));
    try {
        const HttpResponse response = co_await m_client.send(std::move(request));
        co_return CreationAnswer{response.status, response.raw, {}};
    } catch (const HttpFailure& failure) {
        co_return CreationAnswer{std::nullopt, {}, failure.message()};
    }
}

}  // namespace kavsar
