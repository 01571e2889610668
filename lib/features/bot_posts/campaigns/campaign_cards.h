#pragma once

#include "core/page_fwd.h"

#include <QColor>
#include <QFrame>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <memory>

namespace kavsar {
class AppNumberFormatter;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::bot_posts {

// How a campaign's kind, as typeFrom gives it, is drawn: its tile's icon and colour, the
// translation key of its name, and the label, icon and colour of its count badge.
struct CampaignKindLook {
    QString tileIcon;
    QColor tile;
    QString nameKey;
    QString badgeLabel;
    QString badgeIcon;
    QColor badge;
};
CampaignKindLook campaignKindLook(const QString& kind);

// The lightness lowered by 0.08, within 0..1.
QColor darken(const QColor& colour);

// The twelve totals' value texts, in grid order, written with the application's number format:
// every value with the format's own decimals, amounts followed by `unit` (the currency as shown).
QStringList summaryMetricValues(const boost::json::object& summary, const QString& unit,
                                const AppNumberFormatter& format);

// The totals of all campaigns as twelve metric cards, two to a row.
class SummaryCards : public QWidget {
    Q_OBJECT

public:
    SummaryCards(const boost::json::object& summary, const QString& currency, const NumberFormatStore& formats,
                 const Tr& tr, QWidget* parent = nullptr);
};

// One campaign: its kind, name, clicks and starts or joins, with buttons that copy its public
// and target links and one that asks for its details page.
class CampaignCardCompact : public QFrame {
    Q_OBJECT

public:
    CampaignCardCompact(const boost::json::object& campaign, const Tr& tr, QWidget* parent = nullptr);
    ~CampaignCardCompact() override;

    const boost::json::object& campaign() const;

Q_SIGNALS:
    // The page opens CampaignDetailsPage with campaign() on top of itself.
    void detailsRequested();

private:
    std::unique_ptr<boost::json::object> m_campaign;
};

// Puts the text on the clipboard and says so at the bottom of the window for 4 s.
void copyCampaignLink(QWidget* context, const QString& text, const QString& message, const Tr& tr);

}  // namespace kavsar::bot_posts
