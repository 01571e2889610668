#pragma once

// The editor of one role: its name, description and the permission codes it grants, chosen
// by switches on one card per category of the catalogue the server allows the business.

#include "features/staff/roles/role_editor_model.h"
#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace kavsar::staff {

class CustomTextField;

class AddRolePage : public QWidget {
    Q_OBJECT

public:
    // Without `id` a new role; with it the stored role of that id, named `name` until loaded.
    AddRolePage(HrServices services, QString businessId, std::optional<QString> id = std::nullopt,
                std::optional<QString> name = std::nullopt, QWidget* parent = nullptr);
    ~AddRolePage() override;

    const RoleEditorModel& model() const { return m_model; }
    bool loading() const { return m_loads > 0 || m_saving; }

    // The switch of a code on the cards, null when no card shows it.
    QAbstractButton* switchOf(const QString& code) const;
    // Whether the search shows the code's row.
    bool rowShown(const QString& code) const;

Q_SIGNALS:
    // A save was answered 200; the editor then gives way to the staff list.
    void saved();

private:
    struct Row {
        QWidget* row = nullptr;
        QAbstractButton* toggle = nullptr;
        QString name;  // translated, lower case
    };

    QCoro::Task<void> fetchPermissions();
    QCoro::Task<void> fetchRolePermissions();
    QCoro::Task<void> submitRole();
    void togglePermission(const QString& code, bool granted);
    void showErrorDialog(const QString& message);
    // `message` is shown as given (already in the interface language).
    void notice(const QString& message, const QColor& colour);
    QString text(const QString& key) const;
    void buildCards();
    void applySearch();
    void syncSwitches();
    void loadStarted();
    // Shows the failure of the load that ended, if it failed (`error` not empty).
    void loadEnded(const QString& error);

    HrServices m_services;
    QString m_businessId;
    std::optional<QString> m_id;
    RoleEditorModel m_model;
    std::optional<LoadedRole> m_loaded;
    int m_loads = 0;
    bool m_saving = false;
    QString m_search;
    QStackedWidget* m_body;
    CustomTextField* m_name;
    CustomTextField* m_description;
    CustomTextField* m_searchField;
    QVBoxLayout* m_cards;
    QPushButton* m_save;
    QHash<QString, QList<Row>> m_rows;  // by code; a code may stand in several categories
};

}  // namespace kavsar::staff
