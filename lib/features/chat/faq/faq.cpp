#include "features/chat/faq/faq.h"

#include "core/api_client/server_request.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/chat/service/chat_service.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcFaq, "kavsar.chat.faq")

constexpr std::chrono::milliseconds kFaqNotice{3000};
constexpr std::chrono::milliseconds kFaqSaved{2000};

// The FAQ's answers are read as they come, whatever their content type (the raw body).
ServerRequest faqRequest(QByteArray method, const Tr& language) {
    ServerRequest request = ServerRequest::of(std::move(method), QStringLiteral("faq"), {}, {}, Accepts::statusOnly());
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}, {"Accept-Language", language.language().toUtf8()}};
    return request;
}

// How far a label's text keeps from the strip's sides: at the text's height the slanted
// right edge stands about 8 in from the corner.
constexpr int kLabelLeft = 8;
constexpr int kLabelRight = 14;

// One card: the video's label strips over a dark face with a play glyph; a tap opens it.
class FaqCard : public QWidget {
public:
    FaqCard(QStringList lines, QString url, std::function<void(const QString&)> onTap, QWidget* parent)
        : QWidget(parent), m_lines(std::move(lines)), m_url(std::move(url)), m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("faqCard"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x26, 0x32, 0x38));
        painter.fillRect(rect(), QColor(0, 0, 0, 102));
        const QIcon play = AppStyle::icon(QStringLiteral("play_circle_filled"), Qt::white, 48);
        play.paint(&painter, QRect(width() / 2 - 24, height() / 2 - 24, 48, 48));
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSize(11);
        painter.setFont(font);
        const int stripHeight = painter.fontMetrics().height() + 12;
        int y = height() - 8 - int(m_lines.size()) * (stripHeight + 4);
        for (const QString& line : m_lines) {
            const QRectF strip(0, y, width(), stripHeight);
            painter.save();
            painter.translate(strip.topLeft());
            painter.fillPath(CustomPatkuClipper::getClip(strip.size()), QColor(0xE5, 0x39, 0x35));
            painter.restore();
            painter.setPen(Qt::white);
            // A phrase wider than the card ends in an ellipsis clear of the strip's cut corner.
            const QRectF room = strip.adjusted(kLabelLeft, 0, -kLabelRight, 0);
            const QString shown = painter.fontMetrics().elidedText(line, Qt::ElideRight, int(room.width()));
            painter.drawText(room, Qt::AlignCenter, shown);
            y += stripHeight + 4;
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap(m_url);
    }

private:
    QStringList m_lines;
    QString m_url;
    std::function<void(const QString&)> m_onTap;
};

}  // namespace

Faq Faq::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "faq");
    Faq faq;
    if (const boost::json::value* id = reader.find("id"))
        faq.id = toolkit::json::anyAsText(*id, "id");
    toolkit::json::readFields(reader, faq);
    return faq;
}

boost::json::object Faq::toJson() const {
    boost::json::object object;
    toolkit::json::put(object, "id", id);
    toolkit::json::putFields(object, *this);
    return object;
}

QCoro::Task<QList<Faq>> FaqService::fetchFaqs(const Tr& language, int page, QString title) {
    ServerRequest request = faqRequest("GET", language);
    request.query = {{QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)},
                     {QStringLiteral("title"), title}};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        const boost::json::value parsed = toolkit::json::parse(answer.response().raw);
        return toolkit::json::readList<Faq>(parsed, "faq");
    });
}

QCoro::Task<void> FaqService::createFaq(const Tr& language, Faq faq) {
    ServerRequest request = faqRequest("POST", language);
    request.body = boost::json::value(faq.toJson());
    // Only 200 is a creation.
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw ChatError(QStringLiteral("FAQ qo‘shishda xatolik: "),
                        refusal.serverMessage().value_or(QString::number(refusal.status())));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

std::optional<QString> faqVideoId(const QString& url) {
    if (url.size() == 11 && !url.contains(QStringLiteral("http")))
        return url;
    return YouTubeDialogButton::videoIdFromLink(url.trimmed());
}

QPainterPath CustomPatkuClipper::getClip(const QSizeF& size) {
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w - 30, 0);
    path.lineTo(w, 20);
    path.lineTo(w, h - 10);
    path.lineTo(w - 15, h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

QStringList FaqGridView::labelLines(const QString& title) {
    QStringList lines = title.split(u'@');
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

FaqGridView::FaqGridView(QList<Faq> entries, std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("faqGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    for (const Faq& entry : entries) {
        const QString url = entry.url.value_or(QString());
        if (faqVideoId(url))
            m_cells.append(new FaqCard(labelLines(entry.title), url, onTap, this));
        else
            m_cells.append(new QWidget(this));
    }
}

QSize FaqGridView::cellSize(int width) {
    const int cellWidth = std::clamp((width - 3 * kSpacing) / 2, 1, kMaxCellWidth);
    return {cellWidth, int(std::lround(cellWidth / kCellRatio))};
}

QRect FaqGridView::cellRect(int index, int width) {
    const QSize cell = cellSize(width);
    const int pairWidth = 2 * cell.width() + kSpacing;
    const int left = std::max(kSpacing, (width - pairWidth) / 2);
    return {QPoint(left + (index % 2) * (cell.width() + kSpacing), kSpacing + (index / 2) * (cell.height() + kSpacing)),
            cell};
}

int FaqGridView::heightForWidth(int width) const {
    const int rows = int((m_cells.size() + 1) / 2);
    if (rows == 0)
        return 2 * kSpacing;
    return rows * cellSize(width).height() + (rows - 1) * kSpacing + 2 * kSpacing;
}

QSize FaqGridView::sizeHint() const {
    const int width = 2 * kMaxCellWidth + 3 * kSpacing;
    return {width, heightForWidth(width)};
}

QSize FaqGridView::minimumSizeHint() const {
    return {0, 0};
}

void FaqGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (qsizetype index = 0; index < m_cells.size(); ++index)
        m_cells[index]->setGeometry(cellRect(int(index), width()));
}

FaqListPage::FaqListPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_search(new QLineEdit(this)),
      m_find(new QPushButton(this)),
      m_body(new QStackedWidget(this)),
      m_gridHost(new QWidget(this)),
      m_more(new QPushButton(this)) {
    setObjectName(QStringLiteral("faqListPage"));
    auto* layout = new QVBoxLayout(this);
    auto* header = translatedLabel(tr, QStringLiteral("FAQ ro‘yxati"), this, QStringLiteral("faqHeader"));
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    header->setFont(font);
    layout->addWidget(header);
    auto* row = new QHBoxLayout;
    m_search->setObjectName(QStringLiteral("faqSearch"));
    bindPlaceholder(*m_search, tr, QStringLiteral("Savol nomi bo‘yicha izlash"));
    m_find->setObjectName(QStringLiteral("faqFind"));
    bindText(*m_find, tr, QStringLiteral("faq.search"));
    row->addWidget(m_search, 1);
    row->addWidget(m_find);
    layout->addLayout(row);
    QScrollArea* scroll = framelessScroll(this);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    auto* empty = new QLabel(m_body);
    empty->setObjectName(QStringLiteral("faqEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    bindText(*empty, tr, QStringLiteral("faq.nothing_found"));
    flushColumn(m_gridHost);
    m_body->addWidget(m_gridHost);
    m_body->addWidget(empty);
    innerLayout->addWidget(m_body);
    m_more->setObjectName(QStringLiteral("faqMore"));
    bindText(*m_more, tr, QStringLiteral("faq.load_more"));
    innerLayout->addWidget(m_more, 0, Qt::AlignCenter);
    innerLayout->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);

    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelay);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { loadFaqs(true); });
    connect(m_search, &QLineEdit::textChanged, this, &FaqListPage::onSearchChanged);
    connect(m_search, &QLineEdit::cursorPositionChanged, this, &FaqListPage::onSearchChanged);
    connect(m_search, &QLineEdit::selectionChanged, this, &FaqListPage::onSearchChanged);
    connect(m_find, &QPushButton::clicked, this, [this] { loadFaqs(true); });
    connect(m_more, &QPushButton::clicked, this, [this] { loadFaqs(); });
    render();
    loadFaqs();
}

void FaqListPage::onSearchChanged() {
    m_searchTimer.start();
}

QCoro::Task<void> FaqListPage::loadFaqs(bool reset) {
    if (m_loading)
        co_return;
    const QPointer<FaqListPage> self(this);
    m_loading = true;
    m_failure = nullptr;
    if (reset) {
        m_page = 0;
        m_entries.clear();
    }
    render();
    std::exception_ptr failure;
    try {
        FaqService service(m_client);
        QCoro::Task<QList<Faq>> fetching = service.fetchFaqs(m_tr, m_page, m_search->text().trimmed());
        const QList<Faq> entries = co_await fetching;
        if (!self)
            co_return;
        m_entries.append(entries);
        ++m_page;
    } catch (const std::exception& error) {
        qCWarning(lcFaq) << "FAQ page not loaded:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_failure = failure;
    m_loading = false;
    render();
}

void FaqListPage::render() {
    deleteLayoutItems(*m_gridHost->layout());
    if (!m_entries.isEmpty())
        m_gridHost->layout()->addWidget(
            new FaqGridView(m_entries, [this](const QString& url) { showVideoDialog(url); }));
    m_failureView = replaceLoadFailure(m_failureView, *m_body, m_tr, m_failure, [this] { loadFaqs(); });
    if (m_failureView)
        m_body->setCurrentWidget(m_failureView);
    else
        m_body->setCurrentIndex(!m_entries.isEmpty() || m_loading ? 0 : 1);
    m_more->setEnabled(!m_loading);
    m_find->setText(m_loading ? QStringLiteral("…") : m_tr.text(QStringLiteral("faq.search")));
    m_more->setText(m_loading ? QStringLiteral("…") : m_tr.text(QStringLiteral("faq.load_more")));
    Q_EMIT changed();
}

void FaqListPage::showVideoDialog(const QString& url) {
    const std::optional<QString> id = faqVideoId(url);
    if (!id) {
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("❌ YouTube video ID ni olishda xatolik")), NoticeBar::kRed,
                        NoticeBar::Edge::Top, kFaqNotice, QStringLiteral("faqNotice"));
        return;
    }
    YouTubeDialogButton::showYouTubeDialog(this, *id);
}

FaqAddPage::FaqAddPage(ApiClient& client, const Tr& tr, std::function<void(const QString&)> go, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_go(std::move(go)),
      m_question(new QLineEdit(this)),
      m_answer(new QPlainTextEdit(this)),
      m_video(new QLineEdit(this)),
      m_submit(new QPushButton(this)) {
    setObjectName(QStringLiteral("faqAddPage"));
    auto* layout = new QVBoxLayout(this);
    const auto caption = [&](const QString& key) {
        auto* label = new QLabel(this);
        makeBold(*label);
        bindText(*label, tr, key);
        layout->addWidget(label);
    };
    auto* header = new QLabel(this);
    bindText(*header, tr, QStringLiteral("Yangi FAQ qo‘shish"));
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    header->setFont(font);
    layout->addWidget(header);
    caption(QStringLiteral("faq.question"));
    m_question->setObjectName(QStringLiteral("faqQuestion"));
    layout->addWidget(m_question);
    caption(QStringLiteral("faq.answer"));
    m_answer->setObjectName(QStringLiteral("faqAnswer"));
    m_answer->setMaximumHeight(m_answer->fontMetrics().lineSpacing() * 5 + 16);
    layout->addWidget(m_answer);
    caption(QStringLiteral("Video URL (ixtiyoriy)"));
    m_video->setObjectName(QStringLiteral("faqVideo"));
    layout->addWidget(m_video);
    m_submit->setObjectName(QStringLiteral("faqSubmit"));
    m_submit->setProperty("role", QStringLiteral("primary"));
    bindText(*m_submit, tr, QStringLiteral("faq.add"));
    layout->addWidget(m_submit);
    layout->addStretch();
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

QCoro::Task<void> FaqAddPage::submit() {
    if (m_submitting)
        co_return;
    const QPointer<FaqAddPage> self(this);
    const QString question = m_question->text().trimmed();
    const QString answer = m_answer->toPlainText().trimmed();
    const QString video = m_video->text().trimmed();
    if (question.isEmpty() || answer.isEmpty()) {
        NoticeBar::show(this, {},
                        m_tr.text(QStringLiteral("⚠️ Iltimos, savol va javob maydonlarini to‘ldiring.")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, kFaqNotice, QStringLiteral("faqNotice"));
        co_return;
    }
    m_submitting = true;
    m_submit->setEnabled(false);
    QString failure;
    try {
        FaqService service(m_client);
        QCoro::Task<void> creating = service.createFaq(m_tr, Faq{std::nullopt, question, answer, video});
        co_await creating;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("❌ FAQ qo‘shishda xatolik yuz berdi: ")) + failure,
                        NoticeBar::kRed, NoticeBar::Edge::Top, kFaqNotice, QStringLiteral("faqNotice"));
        m_submitting = false;
        m_submit->setEnabled(true);
        co_return;
    }
    m_question->clear();
    m_answer->clear();
    m_video->clear();
    NoticeBar::show(this, {}, m_tr.text(QStringLiteral("✅ FAQ muvaffaqiyatli qo‘shildi")), NoticeBar::kGreen,
                    NoticeBar::Edge::Top, kFaqSaved, QStringLiteral("faqNotice"));
    QCoro::Task<> pause = QCoro::sleepFor(kFaqSaved);
    co_await pause;
    if (!self)
        co_return;
    m_submitting = false;
    m_submit->setEnabled(true);
    if (m_go)
        m_go(QStringLiteral("/faq-list"));
}

}  // namespace kavsar::chat
