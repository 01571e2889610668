#pragma once

// The business's frequent questions, each answered in writing and, where there is one, by a
// video: the record, its client, the searchable list of video cards ("/faq-list") and the
// form that adds an entry ("/faq-add").

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar::chat {

struct Faq {
    std::optional<QString> id;
    QString title;
    QString description;
    std::optional<QString> url;

    static Faq fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Faq&) const = default;
};
// The fields read and written as they are; the id is taken in any form.
BOOST_DESCRIBE_STRUCT(Faq, (), (title, description, url))

class FaqService {
public:
    static constexpr int kPageSize = 10;

    explicit FaqService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<Faq>> fetchFaqs(const Tr& language, int page, QString title);
    QCoro::Task<void> createFaq(const Tr& language, Faq faq);

private:
    ApiClient& m_client;
};

// The video id of an FAQ link: an 11-character text without "http", or the id of an https
// link of the video service; none otherwise.
std::optional<QString> faqVideoId(const QString& url);

// The label's outline: a rectangle with its top-right corner cut 30 across and 20 down and its
// bottom-right corner cut 15 across and 10 up.
struct CustomPatkuClipper {
    static QPainterPath getClip(const QSizeF& size);
    static bool shouldReclip() { return false; }
};

// Two columns of video cards, 9 wide to 16 high, 12 apart and 12 from the edges; a card
// without a video keeps its place and shows nothing. The grid is as tall as its rows.
class FaqGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    static constexpr double kCellRatio = 0.5625;
    // A card is never wider than a phone's column: on a desktop window a full-width pair
    // would stand taller than the window, its label out of sight. The pair stands centred.
    static constexpr int kMaxCellWidth = 260;

    FaqGridView(QList<Faq> entries, std::function<void(const QString&)> onTap, QWidget* parent = nullptr);
    // The label lines of a title: its "@"-separated parts, each trimmed.
    static QStringList labelLines(const QString& title);
    // A cell's size in a grid `width` wide.
    static QSize cellSize(int width);
    // Where the cell at `index` stands in a grid `width` wide.
    static QRect cellRect(int index, int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_cells;
};

class FaqListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSearchDelay{500};

    FaqListPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const QList<Faq>& entries() const { return m_entries; }
    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    QLineEdit* searchBox() const { return m_search; }
    QPushButton* moreButton() const { return m_more; }
    QCoro::Task<void> loadFaqs(bool reset = false);
    void showVideoDialog(const QString& url);

Q_SIGNALS:
    void changed();

private:
    void onSearchChanged();
    void render();

    ApiClient& m_client;
    const Tr& m_tr;
    QList<Faq> m_entries;
    int m_page = 0;
    bool m_loading = false;
    // The last read's failure, shown in place of the cards until a read succeeds.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QTimer m_searchTimer;
    QLineEdit* m_search;
    QPushButton* m_find;
    QStackedWidget* m_body;
    QWidget* m_gridHost;
    QPushButton* m_more;
};

class FaqAddPage : public QWidget {
    Q_OBJECT
public:
    FaqAddPage(ApiClient& client, const Tr& tr, std::function<void(const QString&)> go, QWidget* parent = nullptr);

    QLineEdit* questionField() const { return m_question; }
    QPlainTextEdit* answerField() const { return m_answer; }
    QLineEdit* videoField() const { return m_video; }
    QPushButton* submitButton() const { return m_submit; }
    QCoro::Task<void> submit();

private:
    ApiClient& m_client;
    const Tr& m_tr;
    std::function<void(const QString&)> m_go;
    bool m_submitting = false;
    QLineEdit* m_question;
    QPlainTextEdit* m_answer;
    QLineEdit* m_video;
    QPushButton* m_submit;
};

}  // namespace kavsar::chat
