#pragma once

// A proposed structure as an organisation chart: coloured cards in a tree after each role's
// superior, folding branches, zoom and a fit to the window that never shrinks the titles below
// reading size. Roles added and edited here go into the variant the chat holds; nothing is
// stored or sent.

#include "features/org_structure/preview/org_chart_layout.h"
#include "features/org_structure/preview/role_card_item.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsScene;
class QGraphicsView;

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class EditRoleBottomSheet;

class OrgChartScreen : public QWidget {
    Q_OBJECT

public:
    // The least pixel size a card title is drawn at in the first view.
    static constexpr double kReadableTitlePixels = 9;

    OrgChartScreen(const Tr& tr, std::shared_ptr<StructureVariant> variant, bool analysis,
                   std::shared_ptr<StructureVariant> compare, QWidget* parent = nullptr);
    ~OrgChartScreen() override;

    // The least scale at which every card of `layout` draws its title readably.
    static double readableScale(const VariantChartLayout& layout);

    const StructureVariant& variant() const { return *m_variant; }
    const ChartStructure& structure() const { return m_structure; }
    const VariantChartLayout& chartLayout() const { return m_layout; }
    QGraphicsView* view() const { return m_view; }
    QList<RoleCardItem*> cards() const;
    double scale() const;
    double minimumScale() const { return m_minimumScale; }
    // The sheet of the role being added or edited, while it is open.
    EditRoleBottomSheet* sheet() const;

    void zoomIn();
    void zoomOut();
    void resetZoom();
    void toggleCollapse(const QString& roleId);
    void onAddRole(const QString& superiorId);
    void onEditRole(const RoleModel& role);

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void computeStructure();
    void rebuild();
    void autoFit();
    void autoFitLater();
    void zoomRelative(double factor);
    void updateTitle();
    void placeZoomButtons();
    void openSheet(const RoleModel& role, std::function<void(const RoleModel&)> apply);

    const Tr& m_tr;
    std::shared_ptr<StructureVariant> m_variant;
    bool m_analysis;
    std::shared_ptr<StructureVariant> m_compare;
    ChartStructure m_structure;
    VariantChartLayout m_layout;
    double m_minimumScale = 0.2;
    bool m_fitted = false;
    CardIcons m_icons;
    CardActions m_actions;

    QWidget* m_titleBar;
    QLabel* m_title;
    QStackedLayout* m_body;
    QLabel* m_incomplete;
    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    QWidget* m_zoomButtons;
    QPointer<EditRoleBottomSheet> m_sheet;
};

}  // namespace kavsar::org_structure
