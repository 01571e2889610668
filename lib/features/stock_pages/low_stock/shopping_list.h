#pragma once

// The shopping list's document: made by the server from the lines, fetched from where the
// server keeps it, and kept where the user chooses.

#include "core/page_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <boost/json/array.hpp>

#include <functional>
#include <optional>

class QWidget;

namespace kavsar::stock_pages {

// Where the document is fetched from. A link on the server's own base address goes through
// the shared client with its token; any other http(s) address is fetched without it, so the
// bearer token never reaches another host.
struct DownloadSource {
    bool ownServer = false;
    // For the own server: the path under the base address (query included), as the client
    // joins it. For another host: empty.
    QString path;
    // For another host: the whole address.
    QUrl address;
};

// Reads the server's "downloadUrl": a relative link loses its first "/api/" and stays under
// the base address; a full address on the base address becomes its path under it; another
// http(s) host is taken as it is. Throws PlainException (with `tr`'s text) for an empty link,
// another scheme, or, while KAVSAR_LOOPBACK_ONLY is set, a host outside the loopback range.
DownloadSource downloadSource(const QUrl& apiBase, const QString& downloadUrl, const Tr& tr);

// The name proposed in the save choice: the server's "fileName" cut to its last path part,
// control characters and the characters no file name may hold replaced by "_", a name of
// dots only refused; "bozorlik-royxati.pdf" when none is left. Always ends in ".pdf".
QString shoppingListFileName(const std::optional<QString>& serverName);

struct ShoppingListDocument {
    QByteArray bytes;
    QString fileName;
};

// Posts the lines, then fetches the document. A document answered with a status other than
// 200, or with no bytes, is a failure ("PDF bo‘sh qaytdi" for the empty one): what a failed
// download says is never kept as the file. Failures are thrown as the client's or as
// PlainException.
QCoro::Task<ShoppingListDocument> fetchShoppingList(ApiClient& client, const Tr& tr, QString branchName,
                                                    boost::json::array lines);

// Keeps `bytes` where the user chooses: answers the path, or none when the user cancelled.
// Throws PlainException when the file cannot be written.
using SaveBytes = std::function<QCoro::Task<std::optional<QString>>(QWidget* context, QString title, QString fileName,
                                                                    QByteArray bytes)>;
// The desktop's save choice ("pdf" the one kind offered), written whole.
SaveBytes desktopPdfSaver();

}  // namespace kavsar::stock_pages
