#pragma once

// One business the signed-in business referred: its name, tariff and price, the start and
// end of its tariff period, and a green button per phone number that calls it on a click and
// copies it on a long press (or a right click).

#include "core/page_fwd.h"
#include "features/referral/service/referral_summary.h"

#include <QFrame>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include <functional>

class QTimer;

namespace kavsar::referral {

// Opens an outside address (a "tel:" link, a video) when the system can; does nothing otherwise.
using LinkOpener = std::function<void(const QUrl& address)>;

class _GreenCallButton : public QPushButton {
    Q_OBJECT

public:
    _GreenCallButton(const Tr& tr, const QString& number, LinkOpener openLink, QWidget* parent = nullptr);

    // The number without anything but digits and "+".
    static QString _normalize(const QString& number);
    const QString& number() const { return m_number; }
    // The "tel:" address a click opens.
    QUrl callAddress() const;
    // Copies the number as shown and says so once the clipboard has it.
    void copyNumber();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const Tr& m_tr;
    QString m_number;
    LinkOpener m_openLink;
    QTimer* m_hold;
    bool m_held = false;
};

class ReferralItemCard : public QFrame {
    Q_OBJECT

public:
    ReferralItemCard(const Tr& tr, ReferralSummaryItem item, LinkOpener openLink, QWidget* parent = nullptr);

    // The numbers of a phone text: split at every run of ",", "|", ";" and "/", each trimmed,
    // the empty ones dropped; none for a blank text or "-".
    static QStringList _splitPhones(const QString& raw);

    const ReferralSummaryItem& item() const { return m_item; }

private:
    ReferralSummaryItem m_item;
};

}  // namespace kavsar::referral
