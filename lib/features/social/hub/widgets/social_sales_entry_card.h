#pragma once

#include "core/page_fwd.h"
#include "features/social/hub/widgets/hub_items.h"

#include <QWidget>

#include <functional>

namespace kavsar::social {

// The home screen's way into the AI-assistant dashboard: a card in the given palette with a
// faint large icon, a title, a subtitle and a full-width button; the card and its button both
// call `open`.
class SocialSalesEntryCard : public QWidget {
    Q_OBJECT

public:
    SocialSalesEntryCard(const Tr& tr, HubPalette palette, QString icon, int minimumHeight, std::function<void()> open,
                         QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HubPalette m_palette;
    QPixmap m_watermark;
    std::function<void()> m_open;
};

}  // namespace kavsar::social
