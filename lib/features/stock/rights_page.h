#pragma once

// The frame of the two rights pages (who decides returns, who moves stock between branches):
// what they read before an audience can be added, the save button with its saving state, the
// scrolling list of cards and the notice that reports an outcome for a few seconds.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QTimer;

namespace kavsar::stock {

struct AudienceChoice;
struct AudienceDialogSetup;

class RightsPage : public QWidget {
public:
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }

protected:
    RightsPage(ApiClient& client, const Tr& tr, QString businessId, const QString& objectName, QWidget* parent);

    // The save button and what shows the load follow the page's state.
    virtual void renderButtons() = 0;

    // A frameless scroll area over `m_list`, whose cards stand from the top.
    QScrollArea* cardScroll(QWidget* parent);
    void toast(const QString& text, bool error);
    // The end of a save: `failure` shown, else `savedText`.
    void saved(const std::optional<QString>& failure, const QString& savedText);
    // The audience dialog over the roles, staff and branches read; without a role to choose,
    // `noRoles` is shown instead.
    void askAudience(const QString& noRoles, AudienceDialogSetup setup,
                     std::function<void(const AudienceChoice&)> added);

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
    std::vector<boost::json::object> m_branches;
    std::vector<boost::json::object> m_roles;
    std::vector<boost::json::object> m_staff;
    QPushButton* m_save = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_notice = nullptr;
    QTimer* m_noticeTimer;
};

}  // namespace kavsar::stock
