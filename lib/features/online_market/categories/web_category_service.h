#pragma once

// The client of the shop's own market categories and sub-categories: listed, created, edited
// and deleted, their pictures uploaded or made by the server's AI. It keeps nothing but the
// client it is built over.

#include "core/page_fwd.h"
#include "core/records/web_category/web_category_model.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::online_market {

// The market's own records; this client reads them more leniently than the catalogue does: a
// missing name reads as a placeholder and any scalar passes as a text.
using ManagedWebSubCategory = WebSubCategoryModel;
using ManagedWebCategory = WebCategoryModel;

struct GeneratedWebCategoryImages {
    QString bannerImage;
    QString thumbnailImage;
};

class WebCategoryService {
public:
    explicit WebCategoryService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<ManagedWebCategory>> getCategories(QString businessId);
    QCoro::Task<void> createCategory(QString businessId, QString name, std::optional<QString> description,
                                     std::optional<QString> bannerImage, std::optional<QString> thumbnailImage,
                                     bool featured);
    QCoro::Task<void> editCategory(QString id, QString businessId, QString name, std::optional<QString> description,
                                   std::optional<QString> bannerImage, std::optional<QString> thumbnailImage,
                                   bool featured);
    QCoro::Task<void> deleteCategory(QString businessId, QString id);
    QCoro::Task<void> createSubCategory(QString businessId, QString webCategoryId, QString name,
                                        std::optional<QString> description, std::optional<QString> bannerImage,
                                        std::optional<QString> thumbnailImage);
    QCoro::Task<void> editSubCategory(QString id, QString businessId, QString webCategoryId, QString name,
                                      std::optional<QString> description, std::optional<QString> bannerImage,
                                      std::optional<QString> thumbnailImage);
    QCoro::Task<void> deleteSubCategory(QString businessId, QString id);
    // The attachment id, or none when the answer carries none.
    QCoro::Task<std::optional<QString>> uploadImage(QFileInfo file);
    QCoro::Task<GeneratedWebCategoryImages> generateImages(QString businessId, QString name,
                                                           std::optional<QString> description);
    // The REST base address + "attachment/download/" + id.
    QString imageUrl(const QString& id) const;

private:
    // Sends a change to the categories: only a 200 passes; otherwise the server's "message",
    // else "Server xatosi: " and the status.
    QCoro::Task<void> _sendChange(ServerRequest request);

    ApiClient& m_client;
};

}  // namespace kavsar::online_market
