#pragma once

// The next status of an order picked from a grid of tiles: the present status tinted and
// not tappable, every other one reports the choice. Sends nothing itself.

#include "core/records/workflow/workflow_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace kavsar {
class Tr;
}

namespace kavsar::workflow {

class StatusGridWidget : public QWidget {
    Q_OBJECT

public:
    using ChoiceHandler = std::function<void(const StepStatusModel&)>;

    static constexpr int kSpacing = 10;
    static constexpr int kTileHeight = 56;

    StatusGridWidget(const Tr& tr, QList<StepStatusModel> statuses, QString presentName, ChoiceHandler onChoice,
                     QWidget* parent = nullptr);

    // Columns for the width the grid has: 4 from 900, 3 from 600, 2 from 360, else 1.
    static int columnsFor(int width);
    static double tileWidthFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    QList<StepStatusModel> m_statuses;
    QString m_presentName;
    ChoiceHandler m_onChoice;
    QList<QAbstractButton*> m_tiles;
    QLabel* m_empty = nullptr;
};

}  // namespace kavsar::workflow
