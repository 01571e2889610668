#pragma once

// The web-catalogue category and sub-category of a product, picked from the business's
// online-market categories.

#include "core/api_client/load_guards.h"
#include "core/records/web_category/web_category_model.h"
#include "core/repositories/repositories_fwd.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QIcon;
class QLabel;
class QStackedWidget;

namespace kavsar {
class ImageSource;
class Tr;
}  // namespace kavsar

namespace kavsar::product_editor {

class WebCategoryDropdown : public QWidget {
    Q_OBJECT

public:
    // Told (category id, none) when a category is chosen and (category id, sub-category id)
    // when a sub-category is; loading never tells it anything.
    using Changed = std::function<void(std::optional<QString>, std::optional<QString>)>;

    WebCategoryDropdown(WebCategoryRepository& repository, Tr& tr, std::optional<QString> categoryId,
                        std::optional<QString> subCategoryId, Changed changed, QWidget* parent = nullptr);

    // New stored ids: taken trimmed, and the categories are read again when they differ
    // from the ones shown.
    void setSelection(std::optional<QString> categoryId, std::optional<QString> subCategoryId);

    std::optional<QString> categoryId() const { return m_categoryId; }
    std::optional<QString> subCategoryId() const { return m_subCategoryId; }

    // Blanks around an id are dropped; an empty id is none.
    static std::optional<QString> normalizeId(const std::optional<QString>& id);
    // The stored attachment an entry shows: its small picture, else its banner (trimmed);
    // none when it has neither.
    static std::optional<QString> pictureOf(const std::optional<QString>& thumbnailImage,
                                            const std::optional<QString>& bannerImage);

private:
    QCoro::Task<void> load();
    void showCategories();
    void showSubCategories();
    void categoryChosen(int index);
    void subCategoryChosen(int index);
    // The entry's picture when it is here (asked for when not), else the light blue square
    // with `icon`.
    QIcon entryIcon(const std::optional<QString>& picture, const QString& icon);
    // Fills `box` with `entries`, each with its picture and its description's line; the one
    // with `selectedId` is chosen, none without an id.
    template <typename Entry>
    void fillBox(QComboBox* box, const QList<Entry>& entries, const QString& icon,
                 const std::optional<QString>& selectedId);
    // Gives the entries `box` shows the pictures that have come since.
    template <typename Entry>
    void refreshIcons(QComboBox* box, const QList<Entry>& entries, const QString& icon);
    void showPictures();
    void fadeIn(QWidget* widget);

    WebCategoryRepository& m_repository;
    const Tr& m_tr;
    Changed m_changed;
    std::optional<QString> m_categoryId;
    std::optional<QString> m_subCategoryId;
    QList<WebCategoryModel> m_categories;
    QList<WebSubCategoryModel> m_subCategories;
    LatestLoad m_loads;
    bool m_shown = false;
    QStackedWidget* m_stack;
    QLabel* m_failure;
    QComboBox* m_categoryBox;
    QComboBox* m_subCategoryBox;
    QWidget* m_subCategoryField;
    QLabel* m_noSubCategory;
    ImageSource* m_pictures;
    // Pictures that could not be had are not asked for again while the picker lives.
    QSet<QString> m_missingPictures;
};

}  // namespace kavsar::product_editor
