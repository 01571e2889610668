#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::purchases {

// The purchase expense categories of the business (the names the extra costs of a purchase
// are booked under): listed, added, renamed and deleted with requests of the page's own.
class HaridXarajatlari : public QWidget {
    Q_OBJECT

public:
    struct Category {
        QString id;
        QString name;
        bool operator==(const Category&) const = default;
    };

    HaridXarajatlari(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QList<Category>& categories() const { return m_categories; }
    bool isLoading() const { return m_loading > 0; }

private:
    QCoro::Task<void> fetchOutlayCategories();
    // Each answers the failure's text, or none when the server took the name (or an empty
    // name was not sent).
    QCoro::Task<std::optional<QString>> addCategory(QString name);
    QCoro::Task<std::optional<QString>> editCategory(QString id, QString name);
    // Sends a category's add or edit. Once the server took it, `saved` runs, the list is read
    // again and `doneText` shown; otherwise the text the dialog shows, keeping what was typed.
    QCoro::Task<std::optional<QString>> saveCategory(ServerRequest request, QString refusal, QString doneText,
                                                     std::function<void()> saved);
    QCoro::Task<void> deleteCategory(QString id);
    void showAddDialog();
    void startEditing(const QString& id, const QString& name);
    // One dialog for adding and renaming: the name field keeps what it last held.
    using SendName = std::function<QCoro::Task<std::optional<QString>>(QString name)>;
    // The name form; it closes once `onAction` took the name, and stays with it otherwise.
    void showNameDialog(const QString& title, const QString& action, SendName onAction);
    void render();

    QString m_businessId;
    ApiClient& m_client;
    const Tr& m_tr;
    QList<Category> m_categories;
    QString m_nameText;
    std::optional<QString> m_editingId;
    int m_loading = 0;
    quint64 m_generation = 0;
    QVBoxLayout* m_list;
    QWidget* m_listHolder;
    QLabel* m_empty;
    QWidget* m_spinner;
};

}  // namespace kavsar::purchases
