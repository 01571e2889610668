#include "core/repositories/image_repository.h"

#include "core/repositories/repository_support.h"

#include <QFile>

#include <stdexcept>

namespace kavsar {

namespace {

QByteArray fileContent(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("FileSystemException: Cannot open file, path = '%1' (%2)")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
    return file.readAll();
}

}  // namespace

ImageRepository::ImageRepository(UserStorage& userStorage, ApiClientSettings settings, QObject* parent)
    : ApiClient(userStorage, std::move(settings), parent) {}

QCoro::Task<ImageModel> ImageRepository::addPhoto(QString filePath) {
    co_await requireConnection();
    try {
        MultipartField file{"file", uploadFileName(filePath), "application/octet-stream", fileContent(filePath)};
        HttpRequest request = apiRequest("POST", QStringLiteral("attachment/upload"), {}, MultipartForm{file});
        request.setHeader("Content-Type", "multipart/form-data");
        if (const std::optional<AccessToken>& token = tokenStep().heldToken())
            request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
        const HttpResponse response = co_await http().send(std::move(request));
        co_return readObject<ImageModel>(response);
    } catch (...) {
        rethrowInErrorModel();
    }
}

}  // namespace kavsar
