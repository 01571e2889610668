#pragma once

// A market category as a card of the categories page, with its sub-categories as rows. The
// card only shows and reports: the page asks, deletes and opens the dialogs.

#include "core/page_fwd.h"
#include "features/online_market/categories/web_category_service.h"

#include <QFrame>

#include <functional>

namespace kavsar::online_market {

class MarketPicture;

// A stored picture by its attachment id, cut to fill its box; the placeholder icon without an
// id (blank counts as none) or when it cannot be loaded.
MarketPicture* _AttachmentImage(const WebCategoryService& service, const std::optional<QString>& attachmentId,
                                QSize size, const QString& placeholderIcon, QWidget* parent);

struct WebCategoryCardActions {
    std::function<void()> onEdit;
    std::function<void()> onDelete;
    std::function<void()> onAddSubCategory;
    std::function<void(const ManagedWebSubCategory&)> onEditSubCategory;
    std::function<void(const ManagedWebSubCategory&)> onDeleteSubCategory;
};

class _WebCategoryCard : public QFrame {
    Q_OBJECT

public:
    _WebCategoryCard(const WebCategoryService& service, const Tr& tr, ManagedWebCategory category,
                     WebCategoryCardActions actions, QWidget* parent = nullptr);

    const ManagedWebCategory& category() const { return m_category; }
    MarketPicture* strip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ManagedWebCategory m_category;
    WebCategoryCardActions m_actions;
    MarketPicture* m_strip;
};

class _SubCategoryTile : public QFrame {
    Q_OBJECT

public:
    _SubCategoryTile(const WebCategoryService& service, const Tr& tr, const ManagedWebSubCategory& subCategory,
                     std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);

    MarketPicture* picture() const { return m_picture; }

private:
    MarketPicture* m_picture;
};

}  // namespace kavsar::online_market
