#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/menus/service/menu_category.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kavsar {

struct ManagementPageOptions {
    std::function<QString(const QString&)> translate;
    MenuActionRunner runAction;
    // The attendance check-in switch of the signed-in user, above the menu.
    std::function<QWidget*(QWidget* parent)> checkInToggle;
};

// The landing page of the management section: its own title bar, then the attendance
// switch and one card of the management menu groups. The menu is built when the page is
// made, so every visit shows it afresh.
class ManagementPage : public QWidget {
    Q_OBJECT

public:
    static const QList<QColor>& rowColors();

    explicit ManagementPage(ManagementPageOptions options, QWidget* parent = nullptr);
    ~ManagementPage() override;

    const QList<MenuCategory>& menu() const { return m_menu; }

private:
    void loadMenu();
    void render();
    QString text(const QString& key) const;

    ManagementPageOptions m_options;
    QList<MenuCategory> m_menu;
    QVariantAnimation* m_animation;
    QVBoxLayout* m_body;
};

}  // namespace kavsar
