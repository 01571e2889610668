#pragma once

#include "features/settings/branches/branch_records.h"
#include "features/settings/hub/settings_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

class QIcon;

namespace kavsar::settings {

class SettingsStack;

// The integrations: the receipt settings, the messenger bot, the social pages and the online
// market settings, as tiles.
class IntegrationsSettingsPage : public QWidget {
    Q_OBJECT

public:
    IntegrationsSettingsPage(const SettingsContext& context, SettingsStack& stack, QString businessId,
                             QList<Branch> branches, QWidget* parent = nullptr);

    int columnCount() const { return m_columnCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* tile(const QString& name, const QIcon& icon, const QString& titleKey, const QString& subtitleKey);
    void openPage(const QString& pageName, const QString& titleKey);
    void openDialog(const QString& pageName, const QString& titleKey);
    void arrange();

    const SettingsContext& m_context;
    SettingsStack& m_stack;
    QString m_businessId;
    QList<Branch> m_branches;
    QList<QWidget*> m_tiles;
    QGridLayout* m_grid;
    int m_columnCount = 0;
};

}  // namespace kavsar::settings
