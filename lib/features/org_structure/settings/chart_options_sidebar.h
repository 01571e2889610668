#pragma once

// The chart settings panel of the page's side drawer: it shows the page's settings as
// controls and changes them in place, drives the chart view (zoom, pan, rotate, centre,
// reset), centres a chosen node, exports the chart and offers the page's own actions.

#include "features/org_structure/settings/chart_config.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class ChartController;
class ChartPrinter;
class OrgChartView;

struct SidebarActions {
    std::function<void()> onConfigChanged;
    std::function<void()> onAddNode;
    std::function<void()> onResetLayout;
};

class ChartOptionsSidebar : public QFrame {
    Q_OBJECT

public:
    ChartOptionsSidebar(ChartConfig& config, ChartController& chart, OrgChartView& viewer, const Tr& tr,
                        SidebarActions actions, std::shared_ptr<ChartPrinter> printer, QWidget* parent = nullptr);

    void exportPdf();
    void exportImage();
    // The pattern presets, by their shown names.
    static const QList<std::pair<QString, QList<qreal>>>& presets();
    // `dashPattern` with `count` elements: the first ones kept, new ones of length 4.
    static QList<qreal> resizedPattern(const QList<qreal>& pattern, int count);

private:
    void rebuild();
    void changed(bool reshape = false);
    // A slider's step for one figure of the options: shown on the chart by `show` where there is
    // one, kept, the dashed arrows' style following it where `dashed`, then announced.
    std::function<void(double)> keeps(qreal ChartConfig::*figure, void (ChartController::*show)(qreal) = nullptr,
                                      bool dashed = false);
    // A switch's step for one flag of the options: kept, then announced (the chart laid out
    // anew where `reshape`).
    std::function<void(bool)> switches(bool ChartConfig::*flag, bool reshape = false);
    // The animation-curve choice named `name` in `rows`, showing and keeping `curve`.
    QComboBox* curveRow(QWidget* body, QVBoxLayout* rows, const QString& name, QEasingCurve ChartConfig::*curve);
    QCoro::Task<void> runPdfExport();
    QWidget* section(QVBoxLayout* column, const QString& key, const QString& icon);
    void group(QVBoxLayout* column, const QString& key);
    void buildLayout(QVBoxLayout* column);
    void buildAppearance(QVBoxLayout* column);
    void buildFocus(QVBoxLayout* column);
    void buildControllerActions(QVBoxLayout* column);
    void buildScale(QVBoxLayout* column);
    void buildKeyboard(QVBoxLayout* column);
    void buildInteraction(QVBoxLayout* column);
    void buildAnimation(QVBoxLayout* column);
    void buildInteractive(QVBoxLayout* column);
    void buildActions(QVBoxLayout* column);
    // A button across the section whose rows are `rows`: `icon`, then the text of `key`.
    void addListRow(QVBoxLayout& rows, const QString& icon, const QString& key, const QString& name,
                    std::function<void()> act);

    ChartConfig& m_config;
    QPointer<ChartController> m_chart;
    QPointer<OrgChartView> m_viewer;
    const Tr& m_tr;
    SidebarActions m_actions;
    std::shared_ptr<ChartPrinter> m_printer;
    QScrollArea* m_scroll;
    QSet<QString> m_open{QStringLiteral("org_chart.opt.layout")};
    bool m_rebuildQueued = false;
};

}  // namespace kavsar::org_structure
