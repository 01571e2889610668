#pragma once

#include "core/api_client/api_client.h"
#include "core/records/image/image_model.h"

#include <QCoroTask>
#include <QString>

namespace kavsar {

// Photo upload. A client object of its own: its own HTTP client and reachability probe, the
// shared token step, token store and session store.
class ImageRepository : public ApiClient {
    Q_OBJECT

public:
    explicit ImageRepository(UserStorage& userStorage, ApiClientSettings settings = ApiClientSettings::fromDeployment(),
                             QObject* parent = nullptr);

    // POST attachment/upload with the file as the form field "file", under the last
    // component of its path. A refusal or a fault is the layer's (server_call.h); a file that
    // cannot be read is UnknownExceptions with the file's failure.
    QCoro::Task<ImageModel> addPhoto(QString filePath);
    // The address of a stored attachment; no request is made.
    QString fetchImageUrl(const QString& id) const { return getImageUrl(id); }
};

}  // namespace kavsar
