#include "features/stock_pages/low_stock/shopping_list.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_request.h"
#include "core/config/deployment_config.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/stock_pages/models/stock_values.h"
#include "kit/style/share_file.h"

#include <QFileInfo>

namespace kavsar::stock_pages {

namespace {

const QString kDefaultShoppingListName = QStringLiteral("bozorlik-royxati.pdf");

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

QCoro::Task<QByteArray> fetchDocument(ApiClient& client, DownloadSource source, QString emptyText, QString statusText) {
    QByteArray document;
    if (source.ownServer) {
        // Only a 200 is the document, and a proxy's page sent with 200 is none: it must not be
        // saved as one. Another status is told by its number.
        ServerRequest request = ServerRequest::get(source.path, {}, Accepts::statusOnly());
        request.accepts.otherAnswersRefuse = true;
        request.responseType = ResponseType::Bytes;
        request.refused = [statusText](const ServerRefusal& refusal) {
            throw PlainException(statusText + QString::number(refusal.status()));
        };
        std::optional<ServerAnswer> answer;
        try {
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            answer = co_await sending;
        } catch (const ServerFault& fault) {
            // A status's own page (a 404's HTML) is told by the status too.
            if (!fault.statusCode())
                throw;
            throw PlainException(statusText + QString::number(*fault.statusCode()));
        }
        document = answer->response().raw;
    } else {
        // No steps: nothing of the session (the bearer token above all) goes to that host.
        HttpClientSettings settings = client.http().settings();
        QUrl origin =
            source.address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
        origin.setPath(QStringLiteral("/"));
        settings.baseUrl = origin;
        HttpClient other(settings);
        HttpRequest request;
        request.responseType = ResponseType::Bytes;
        request.path = QString::fromLatin1(
            source.address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment));
        HttpResponse response = co_await other.send(std::move(request));
        if (response.status != 200)
            throw PlainException(statusText + QString::number(response.status));
        // A proxy's page sent with 200 is no document: it must not be saved as one.
        judgeAnswer(response, Accepts::statusOnly());
        document = std::move(response.raw);
    }
    if (document.isEmpty())
        throw PlainException(emptyText);
    co_return document;
}

}  // namespace

DownloadSource downloadSource(const QUrl& apiBase, const QString& downloadUrl, const Tr& tr) {
    const QString link = downloadUrl.trimmed();
    const QUrl url(link);
    if (link.isEmpty() || !url.isValid())
        throw PlainException(tr.text(QStringLiteral("PDF havolasi noto‘g‘ri")));
    if (url.scheme().isEmpty()) {
        QString path = link;
        const qsizetype api = path.indexOf(QStringLiteral("/api/"));
        if (api >= 0)
            path.remove(api, 5);
        return {true, path, {}};
    }
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        throw PlainException(tr.text(QStringLiteral("PDF havolasi noto‘g‘ri")));
    const QString basePath = apiBase.path();
    const QString encoded =
        QString::fromLatin1(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment));
    if (sameOrigin(url, apiBase) && url.userInfo().isEmpty() && encoded.startsWith(basePath))
        return {true, encoded.mid(basePath.size()), {}};
    if (qEnvironmentVariableIsSet("KAVSAR_LOOPBACK_ONLY") && !isLoopbackHost(url.host()))
        throw PlainException(tr.text(QStringLiteral("PDF havolasi noto‘g‘ri")));
    return {false, {}, url};
}

QString shoppingListFileName(const std::optional<QString>& serverName) {
    QString name = serverName.value_or(QString()).trimmed();
    name = name.section(u'/', -1).section(u'\\', -1);
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            QStringView(u"<>:\"|?*").contains(c))
            c = u'_';
    }
    name = name.trimmed();
    const bool onlyDots = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.'; });
    if (name.isEmpty() || onlyDots)
        return kDefaultShoppingListName;
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

QCoro::Task<ShoppingListDocument> fetchShoppingList(ApiClient& client, const Tr& tr, QString branchName,
                                                    boost::json::array lines) {
    const QString emptyText = tr.text(QStringLiteral("PDF bo‘sh qaytdi"));
    const QString statusText = tr.text(QStringLiteral("Javob holati: "));
    const QUrl base = client.http().baseUrl();
    auto creating = createShoppingListPdf(client, branchName, std::move(lines));
    const boost::json::object made = co_await std::move(creating);
    const DownloadSource source = downloadSource(base, textAt(made, "downloadUrl"), tr);
    const boost::json::value* name = made.if_contains("fileName");
    const std::optional<QString> serverName =
        name && name->is_string() ? std::optional(textAt(made, "fileName")) : std::nullopt;
    auto fetching = fetchDocument(client, source, emptyText, statusText);
    QByteArray bytes = co_await std::move(fetching);
    co_return ShoppingListDocument{std::move(bytes), shoppingListFileName(serverName)};
}

SaveBytes desktopPdfSaver() {
    return [](QWidget* context, QString title, QString fileName, QByteArray bytes) {
        return saveBytesAs(context, std::move(title), std::move(fileName), QStringLiteral("PDF (*.pdf)"),
                           std::move(bytes));
    };
}

}  // namespace kavsar::stock_pages
