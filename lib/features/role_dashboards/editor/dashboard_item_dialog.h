#pragma once

#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/config/dashboard_config.h"
#include "features/role_dashboards/editor/dashboard_editor_model.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QRgb>
#include <QString>

#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::role_dashboards {

class ZoneFrame;

// How one page looks on a role's dashboard: its title, icon, card colour and, for the video
// tutorial page, the video's link. Confirming gives the choices; nothing is sent from here.
class DashboardItemDialog : public AppDialog {
    Q_OBJECT

public:
    DashboardItemDialog(Tr& tr, const DashboardObject& item, const DashboardPageDefinition& entry,
                        QWidget* parent = nullptr);

    DashboardItemEdit result() const;
    QString iconName() const { return m_iconName; }
    QRgb color() const { return m_color; }

private:
    QCoro::Task<void> pickIcon();
    QCoro::Task<void> pickColor();
    void showIcon();
    void showColor();

    Tr& m_tr;
    DashboardPageDefinition m_entry;
    QString m_iconName;
    QRgb m_color;
    QLineEdit* m_title;
    // The stored title and the way the box first shows it: a catalogue title in the interface's
    // language, kept in its source form when the user leaves it as shown.
    QString m_storedTitle;
    QString m_shownTitle;
    QLineEdit* m_videoUrl = nullptr;
    QLabel* m_iconShown = nullptr;
    QLabel* m_colorCircle = nullptr;
    QLabel* m_paletteIcon = nullptr;
};

// The icon picker over `context`: the chosen name, or none when closed without a choice.
QCoro::Task<std::optional<QString>> pickDashboardIcon(QWidget* context, Tr& tr, QString current, QString fallbackIcon);
// The colour dialog over `context`, starting at `initial`: the colour picked, or none.
QCoro::Task<std::optional<QRgb>> pickDashboardColor(QWidget* context, Tr& tr, QRgb initial);

// Opens the item dialog over `context` for the stored `item` of `entry`; the edit when it is
// confirmed, none when it is cancelled or dismissed.
QCoro::Task<std::optional<DashboardItemEdit>> editDashboardItem(QWidget* context, Tr& tr, DashboardObject item,
                                                                DashboardPageDefinition entry);

}  // namespace kavsar::role_dashboards
