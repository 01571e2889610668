#pragma once

// Who may see, approve, reject, resubmit and delete return requests: the business's list of
// audiences (a role, all its staff or chosen staff, the branches, the actions), edited here
// and saved whole. Save is offered only once the stored list has been read, so a failed or
// unfinished read never overwrites it with an empty one.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QTimer;

namespace kavsar::returns {

class ReturnApprovalSettingsPage : public QWidget {
    Q_OBJECT

public:
    static const QStringList& actionCodes();

    ReturnApprovalSettingsPage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    const std::vector<boost::json::object>& audiences() const { return m_audiences; }
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    QString notice() const;

    // Opens the audience dialog (the page's add button).
    void addAudience();
    void save();

private:
    void load();
    void renderAudiences();
    void toast(const QString& text, bool error);
    void renderButtons();
    // The end of a save: `failure` shown, else that the rights were saved.
    void saved(const std::optional<QString>& failure);

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
    std::vector<boost::json::object> m_branches;
    std::vector<boost::json::object> m_roles;
    std::vector<boost::json::object> m_staff;
    std::vector<boost::json::object> m_audiences;
    QPushButton* m_add;
    QPushButton* m_save;
    QVBoxLayout* m_list;
    QLabel* m_progress;
    QLabel* m_notice;
    QTimer* m_noticeTimer;
};

}  // namespace kavsar::returns
