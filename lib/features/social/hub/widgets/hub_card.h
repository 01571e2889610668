#pragma once

#include "core/page_fwd.h"
#include "features/social/hub/widgets/hub_items.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace kavsar::social {

class LinesLabel;

// One card of the dashboard: the palette's gradient with a soft shadow, the icon large and
// faint in the top-right corner and small in a badge before the title, the subtitle, and
// "enter" with an arrow at the bottom. A tap anywhere on it hands its key on.
class HubCard : public QWidget {
    Q_OBJECT

public:
    HubCard(const HubItem& item, const Tr& tr, std::function<void(const QString&)> tapped, QWidget* parent);

    const QString& key() const { return m_key; }
    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_key;
    HubPalette m_palette;
    QPixmap m_watermark;
    std::function<void(const QString&)> m_tapped;
    LinesLabel* m_title;
    LinesLabel* m_subtitle;
};

}  // namespace kavsar::social
