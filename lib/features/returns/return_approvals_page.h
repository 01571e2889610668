#pragma once

// The page on which staff decide the return requests that wait for approval: a list or a
// board of the requests by status, their counts, a search of what is loaded, and the
// decisions (approve, reject with a reason, approve from the cash desk, resubmit).

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QCoroTask>
#include <QMap>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar::returns {

class ReturnApprovalService;
class ReturnApprovalsBloc;
class ReturnBoard;

class ReturnApprovalsPage : public QWidget {
    Q_OBJECT

public:
    ReturnApprovalsPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~ReturnApprovalsPage() override;

    ReturnApprovalsBloc& bloc() const { return *m_bloc; }
    ReturnBoard& board() const { return *m_board; }
    bool boardShown() const;

    // The decisions the cards and the board start; each opens its dialog where it needs one.
    void reject(const boost::json::object& request, const QString& initialReason = QString());
    void resubmit(const boost::json::object& request);
    void showDetails(const boost::json::object& request);
    // What a card dropped into the column of `status` means.
    void moveToStatus(const boost::json::object& request, const QString& status);

private:
    void render();
    void renderList();
    QWidget* card(const boost::json::object& request, QWidget* parent);
    void showActionError();
    // Sends a decision typed into its form (a rejection, a resubmission) and answers the
    // failure's text once the decision is over, or none when it was taken.
    QCoro::Task<std::optional<QString>> decideFromForm(std::function<void()> decide);
    void loadMoreNearEnd(int value, int maximum);

    const Tr& m_tr;
    std::unique_ptr<ReturnApprovalService> m_service;
    ReturnApprovalsBloc* m_bloc;
    QLineEdit* m_search;
    QList<QPushButton*> m_chips;
    QStackedWidget* m_views;
    QScrollArea* m_listScroll;
    QVBoxLayout* m_list;
    ReturnBoard* m_board;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_loadFailure = nullptr;
    std::exception_ptr m_shownLoadFailure;
    int m_failureShown = 0;
    // A form waits for the decision it sent: its failure is shown in the form.
    bool m_formDeciding = false;
    std::vector<boost::json::object> m_shownRequests;
    bool m_shownLoading = false;
    bool m_shownDeciding = false;
    QMap<QString, int> m_shownCounts;
    bool m_textsStale = false;  // the language changed since the cards were drawn
};

}  // namespace kavsar::returns
