#pragma once

// The referrer's own view of the referral programme: its name, the button that copies its
// promo code, the video that explains the programme, how many businesses it brought in and
// the bonus earned, the pay-out of the bonus and its own pay-out requests, its place on the
// share tiers and the businesses it referred. Everything is read fresh on every refresh; only
// the newest read is shown.

#include "core/page_fwd.h"
#include "features/referral/service/referral_summary.h"
#include "features/referral/widgets/referral_item_card.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QTimer;

namespace kavsar::referral {

struct ReferralPageHooks {
    // The referral tutorial video (a deployment setting).
    QString videoLink;
    // Opens a call or a link outside the program.
    LinkOpener openLink;
};

// The top card: the assistant, the referrer's name, the introduction and the two buttons.
class HeaderCard : public QFrame {
    Q_OBJECT

public:
    HeaderCard(const Tr& tr, const QString& referrerName, const QString& promoCode, ReferralPageHooks hooks,
               QWidget* parent = nullptr);

    // Puts the promo code on the clipboard and says so in a notice bar at the top.
    void copyPromoCode();
    // Plays the tutorial video in a dialog; a link without a video id is opened outside instead.
    QCoro::Task<void> showHowItWorks();

private:
    void _showTopToast(const QString& message);

    const Tr& m_tr;
    QString m_promoCode;
    ReferralPageHooks m_hooks;
};

// A small figure tile on a blue gradient.
class StatChip : public QFrame {
    Q_OBJECT

public:
    StatChip(const Tr& tr, const QString& labelKey, const QString& value, const QString& name,
             QWidget* parent = nullptr);
};

class ReferralSummaryPage : public QWidget {
    Q_OBJECT

public:
    ReferralSummaryPage(ApiClient& client, const Tr& tr, ReferralPageHooks hooks, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    const std::optional<ReferralSummary>& summary() const { return m_summary; }
    // Cards of the referred businesses are still to be made.
    bool makingCards() const;

    // Starts a new read, shows the spinner, and completes when that read has completed.
    QCoro::Task<void> _refresh();
    // Opens the pay-out form; a request the server took reloads the page.
    QCoro::Task<void> openWithdrawDialog();

private:
    void showSummary(const ReferralSummary& summary);
    void showFailure(const QString& text);
    // Makes the referred businesses' cards for a few milliseconds, and the rest in the turns
    // after: all at once, with the page's first paint, they held the window too long.
    void makeItemCards();

    ApiClient& m_client;
    const Tr& m_tr;
    ReferralPageHooks m_hooks;
    bool m_loading = true;
    int m_generation = 0;
    std::optional<ReferralSummary> m_summary;
    // The last read's failure, shown after the translated "Xatolik: ".
    QString m_failure;
    QStackedWidget* m_stack;
    QLabel* m_error;
    QScrollArea* m_scroll;
    QTimer* m_itemMaker;
    // The shown list's content (the scroll area deletes it with its cards when another comes)
    // and the column its cards go in.
    QPointer<QWidget> m_itemHost;
    QBoxLayout* m_items = nullptr;
    qsizetype m_madeItems = 0;
};

}  // namespace kavsar::referral
