#pragma once

#include <QCoroTask>
#include <QList>
#include "kit/widgets/app_dialog.h"

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
class ImageSource;

// The two lines of business shown last and highlighted.
bool isHighlightedBusinessCategory(const boost::json::object& category);

// Every other category in the given order, then the highlighted ones in the given order.
QList<boost::json::object> orderBusinessCategories(const QList<boost::json::object>& categories);

// The picker of the line of business of a firm being registered: one row per category
// (its picture and "name"), and "cancel". It sends no request but the pictures'.
class BusinessCategoryDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 368;
    static constexpr int kMaxHeight = 756;

    BusinessCategoryDialog(const QList<boost::json::object>& categories, ApiClient& client,
                           std::function<QString(const QString&)> translate, QWidget* parent = nullptr);
    ~BusinessCategoryDialog() override;

    // The category tapped, unchanged; none until one is, and after "cancel".
    const std::optional<boost::json::object>& chosen() const { return m_chosen; }

private:
    std::unique_ptr<ImageSource> m_images;
    std::optional<boost::json::object> m_chosen;
};

// Shows the picker over `context` and completes when it closes, with the chosen category
// object or none.
QCoro::Task<std::optional<boost::json::object>> showCustomCategoryDialog(
    QList<boost::json::object> categories, QWidget* context, ApiClient& client,
    std::function<QString(const QString&)> translate = {});

}  // namespace kavsar
