#pragma once

// The dialogs that create and edit a market category or a sub-category: name, description,
// a banner and a small picture picked from the computer or made by the server's AI, and for
// a category the featured switch. They close accepted after a save the server took.

#include "core/page_fwd.h"
#include "features/online_market/categories/web_category_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QFileInfo>
#include <QFrame>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {
class ToggleSwitch;
}  // namespace kavsar

namespace kavsar::online_market {

class MarketPicture;

using CategoryFilePicker = std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget*)>;

// One picture slot: the picked file when there is one, else the stored picture, else the
// placeholder; a click lets the user pick another file.
class _ImagePickerBox : public QFrame {
    Q_OBJECT

public:
    _ImagePickerBox(const Tr& tr, const QString& label, const WebCategoryService& service, int height,
                    CategoryFilePicker picker, QWidget* parent = nullptr);

    void display(const std::optional<QString>& attachmentId, const std::optional<QFileInfo>& file);
    QCoro::Task<void> _pick();

Q_SIGNALS:
    void picked(const QFileInfo& file);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const WebCategoryService& m_service;
    CategoryFilePicker m_picker;
    MarketPicture* m_picture;
};

// What differs between the category and the sub-category dialog.
struct CategoryDialogSetup {
    bool subCategory = false;
    QString businessId;
    // The sub-category's parent.
    QString parentId;
    QString parentName;
    // What is edited: none for a new one.
    std::optional<QString> id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> bannerImage;
    std::optional<QString> thumbnailImage;
    bool featured = false;
};

class WebCategoryEditDialog : public AppDialog {
    Q_OBJECT

public:
    WebCategoryEditDialog(WebCategoryService& service, const Tr& tr, CategoryDialogSetup setup,
                          CategoryFilePicker picker, QWidget* parent = nullptr);

    bool _isEdit() const { return m_setup.id.has_value(); }
    QCoro::Task<void> _save();
    QCoro::Task<void> _generateImages();
    void pickBanner(const QFileInfo& file);
    void pickThumbnail(const QFileInfo& file);

    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    const std::optional<QString>& bannerId() const { return m_bannerId; }
    const std::optional<QString>& thumbnailId() const { return m_thumbnailId; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void arrangeSlots();
    void notice(const QString& text, const QColor& color, int seconds);

    WebCategoryService& m_service;
    const Tr& m_tr;
    CategoryDialogSetup m_setup;
    bool m_featured;
    std::optional<QString> m_bannerId;
    std::optional<QString> m_thumbnailId;
    std::optional<QFileInfo> m_bannerFile;
    std::optional<QFileInfo> m_thumbnailFile;
    bool m_saving = false;
    bool m_generating = false;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QPlainTextEdit* m_description;
    ToggleSwitch* m_featuredSwitch = nullptr;
    QPushButton* m_generate;
    _ImagePickerBox* m_banner;
    _ImagePickerBox* m_thumbnail;
    QWidget* m_slots;
    QPushButton* m_cancel;
    QPushButton* m_saveButton;
};

// The category dialog: "Yangi web kategoriya" or "Web kategoriyani tahrirlash".
class _WebCategoryDialog : public WebCategoryEditDialog {
    Q_OBJECT

public:
    _WebCategoryDialog(WebCategoryService& service, const Tr& tr, QString businessId,
                       std::optional<ManagedWebCategory> category, CategoryFilePicker picker, QWidget* parent = nullptr);
};

// The sub-category dialog of one category.
class _WebSubCategoryDialog : public WebCategoryEditDialog {
    Q_OBJECT

public:
    _WebSubCategoryDialog(WebCategoryService& service, const Tr& tr, QString businessId, QString categoryId,
                          QString categoryName, std::optional<ManagedWebSubCategory> subCategory,
                          CategoryFilePicker picker, QWidget* parent = nullptr);
};

}  // namespace kavsar::online_market
