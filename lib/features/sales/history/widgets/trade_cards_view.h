#pragma once

// The sales list's one column of sale cards: a list view over the page's sales whose cards
// are painted by its delegate, with the cards' four action buttons answered by the view.

#include "core/page_fwd.h"
#include "features/sales/history/widgets/trade_card.h"

#include <QListView>

#include <functional>
#include <optional>
#include <utility>

namespace kavsar::sales {

class TradeCardsModel;

class TradeCardsView : public QListView {
    Q_OBJECT

public:
    TradeCardsView(Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);
    ~TradeCardsView() override;

    void setTrades(const QList<TradeContent>& trades);
    // Which actions a sale's card offers; every one until this is set.
    using ActionOffered = std::function<bool(const TradeContent&, TradeCardAction)>;
    void setActionOffered(ActionOffered offered);
    bool offers(int row, TradeCardAction action) const;
    // Wide cards show six tiles, narrow ones four.
    void setWide(bool wide);
    bool wide() const { return m_wide; }

    int count() const;
    const TradeContent& trade(int row) const;
    const TradeCardContent& card(int row) const;
    // The action button of a row's card in viewport coordinates; an empty rect when the row
    // is not laid out.
    QRect actionRect(int row, TradeCardAction action) const;

Q_SIGNALS:
    void editRequested(const kavsar::TradeContent& trade);
    void printRequested(const kavsar::TradeContent& trade);
    void viewRequested(const kavsar::TradeContent& trade);
    void deleteRequested(const kavsar::TradeContent& trade);

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    using Hit = std::pair<int, TradeCardAction>;
    std::optional<Hit> actionAt(const QPoint& position) const;
    void setHovered(std::optional<Hit> hit);

    TradeCardsModel* m_model;
    ActionOffered m_offered;
    bool m_wide = true;
    std::optional<Hit> m_hovered;
    std::optional<Hit> m_pressed;

    friend class TradeCardDelegate;
};

}  // namespace kavsar::sales
