#pragma once

// The business's own withdrawal requests as the summary block and the history dialog both show
// them: read once, in a stack of a ring, a message and the page of what was read.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QStackedWidget>

#include <functional>

namespace kavsar::referral {

struct WithdrawalDto;

// Shows the ring while the read is out. A failed read is worded in the message after the
// programme's error prefix and follows a change of language; an answer that comes after the
// stack is gone is dropped.
class MyWithdrawalsStack : public QStackedWidget {
    Q_OBJECT

public:
    // Puts the requests on the read page and says whether that page is shown; when it is not,
    // the message is, with what the function wrote into it.
    using Fill = std::function<bool(const QList<WithdrawalDto>& requests, QLabel& message)>;

    MyWithdrawalsStack(const QString& loadingName, const QString& messageName, QWidget* parent);

    QLabel& message() const { return *m_message; }
    bool loading() const { return m_loading; }

    // `page` (a child of this stack) becomes the read page, then the requests are read.
    void read(ApiClient& client, const Tr& tr, QWidget* page, Fill fill);

private:
    QCoro::Task<void> load(ApiClient& client, const Tr& tr, Fill fill);

    QLabel* m_message;
    bool m_loading = true;
};

}  // namespace kavsar::referral
