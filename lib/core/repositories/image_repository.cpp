#include "core/repositories/image_repository.h"

#include "core/api_client/server_request.h"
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
    MultipartField file;
    try {
        file = {"file", uploadFileName(filePath), "application/octet-stream", fileContent(filePath)};
    } catch (...) {
        rethrowInErrorModel();
    }
    ServerRequest request =
        ServerRequest::post(QStringLiteral("attachment/upload"), MultipartForm{file}, Accepts::envelope());
    request.headers = {{"Content-Type", "multipart/form-data"}};
    QCoro::Task<ServerAnswer> sending = sendRequest(*this, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return ImageModel::fromJson(answer.requiredObject()); });
}

}  // namespace kavsar
