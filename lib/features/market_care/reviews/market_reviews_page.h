#pragma once

// The shop's product reviews with their summary, a search by product or shopper, and the
// business's public answer to each review, written and edited on the review's own card.

#include "core/page_fwd.h"
#include "features/market_care/common/care_load.h"
#include "features/market_care/reviews/market_review_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QTimer;

namespace kavsar::market_care {

class CarePicture;
class LimitedTextBox;

// Five amber stars for a value: full from i, half from i - 0.5, else empty.
class _Stars : public QWidget {
    Q_OBJECT

public:
    _Stars(double value, int iconSize, QWidget* parent = nullptr);

    void setValue(double value);
    // "star", "star_half" or "star_border" for each of the five.
    static QStringList iconsFor(double value);
    QStringList icons() const { return iconsFor(m_value); }

private:
    double m_value = 0;
    QList<QLabel*> m_icons;
    int m_size;
};

class _BusinessReviewCard : public QFrame {
    Q_OBJECT

public:
    using SaveReply = std::function<QCoro::Task<MarketReviewItem>(MarketReviewItem review, QString text)>;

    _BusinessReviewCard(const Tr& tr, MarketReviewItem review, SaveReply save, QWidget* parent = nullptr);

    const MarketReviewItem& review() const { return m_review; }
    void setReview(MarketReviewItem review);
    bool editing() const { return m_editing; }
    bool saving() const { return m_saving; }
    LimitedTextBox* replyField() const { return m_replyController; }

    void openEditor();
    void closeEditor();
    QCoro::Task<void> _save();

    // "dd.MM.yyyy".
    static QString _date(const QDateTime& moment);

private:
    void makeEditor();
    void render();
    void renderEditor();

    const Tr& m_tr;
    MarketReviewItem m_review;
    SaveReply m_onSave;
    bool m_editing = false;
    bool m_saving = false;
    CarePicture* m_picture;
    QLabel* m_productName;
    QLabel* m_authorLine;
    _Stars* m_stars;
    QLabel* m_comment;
    QFrame* m_replyBox;
    QLabel* m_replyTitle;
    QLabel* m_replyText;
    QVBoxLayout* m_column;
    QWidget* m_editor = nullptr;
    QLabel* m_replyLabel = nullptr;
    LimitedTextBox* m_replyController = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_open;
};

class MarketReviewsPage : public QWidget {
    Q_OBJECT

public:
    MarketReviewsPage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    const std::optional<MarketReviewPageData>& data() const { return m_data; }
    bool loading() const { return m_load.loading; }
    const std::optional<QString>& errorText() const { return m_load.error; }
    QList<_BusinessReviewCard*> cards() const { return m_cards; }

    QCoro::Task<void> _load();
    QCoro::Task<MarketReviewItem> _reply(MarketReviewItem review, QString text);

private:
    void render();
    void rebuildCards();
    void showSomeCards();
    void renderIntro();

    MarketReviewService m_service;
    const Tr& m_tr;
    QString m_businessId;
    QTimer* m_showNext;
    qsizetype m_shown = 0;
    std::optional<MarketReviewPageData> m_data;
    CareLoad m_load;
    QToolButton* m_refresh;
    QStackedWidget* m_stack;
    QWidget* m_spinner;
    QWidget* m_errorView;
    QWidget* m_failureView = nullptr;
    std::exception_ptr m_shownFailure;
    QScrollArea* m_scroll;
    QLabel* m_summary;
    QLabel* m_unanswered;
    _Stars* m_introStars;
    QLineEdit* m_search;
    QProgressBar* m_progress;
    QLabel* m_errorLine;
    QWidget* m_empty;
    QVBoxLayout* m_list;
    QList<_BusinessReviewCard*> m_cards;
};

}  // namespace kavsar::market_care
