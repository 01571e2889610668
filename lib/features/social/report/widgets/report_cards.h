#pragma once

// The views of the AI chat report, in the screen's order: the metrics grid, the saved-time
// banner and the eight list cards (an empty list shows "Ma’lumot yo‘q" in its card alone).
// Shares are whole percentages, halves away from zero; a share of a zero total is 0.

#include "features/social/report/models/social_chat_report.h"

#include <QString>

class QWidget;

namespace kavsar::social {

// Rounded whole percentage of count in total: "13%"; 0 when the total is 0.
QString sharePercent(qint64 count, qint64 total);
// The banner's headline: hours with one decimal from one hour up, else minutes.
QString savedTimeHeadline(const SocialChatReport& report);

QWidget* reportMetricsGrid(const SocialChatReport& report, int windowWidth, QWidget* parent);
QWidget* savedTimeBanner(const SocialChatReport& report, QWidget* parent);
// The eight list cards, each named by its list ("reportCard_byAiStatus" and so on).
QList<QWidget*> reportListCards(const SocialChatReport& report, QWidget* parent);

}  // namespace kavsar::social
