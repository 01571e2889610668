#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>
#include <optional>

class QDialog;

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::settings {

// The fields of activity a new business chooses from, kept on the server: listed with their
// thumbnail, added, changed (with a banner and a thumbnail picture) and deleted.
class BusinessCategoryPage : public QWidget {
    Q_OBJECT

public:
    BusinessCategoryPage(ApiClient& client, Tr& tr, QWidget* parent = nullptr);
    ~BusinessCategoryPage() override;

    qsizetype categoryCount() const;

    QCoro::Task<void> fetchCategories();
    QCoro::Task<void> deleteCategory(QString id);
    // With a category: edits it; without: adds one.
    QCoro::Task<void> showAddEditDialog(std::optional<boost::json::object> category);
    // The attachment id of the uploaded file.
    QCoro::Task<QString> uploadImage(QString path);

Q_SIGNALS:
    void categoriesShown();

private:
    struct CategoryDraft;
    QCoro::Task<void> saveCategory(QDialog* dialog, QPushButton* save, QLabel* problem, CategoryDraft draft);
    void render();

    ApiClient& m_client;
    Tr& m_tr;
    std::unique_ptr<ImageSource> m_images;
    std::unique_ptr<boost::json::array> m_categories;
    // The failed read shown in place of the list.
    std::exception_ptr m_failure;
    QVBoxLayout* m_rows;
};

}  // namespace kavsar::settings
