#include "features/balance_report/page/total_report_balance_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/balance_report/detail/snapshot_detail_dialog.h"
#include "features/balance_report/flow/total_balance_flow_widget.h"
#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/page/balance_widgets.h"
#include "features/balance_report/tabs/balance_tabs.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace kavsar::balance_report {

namespace {

Q_LOGGING_CATEGORY(lcBalancePage, "kavsar.balance_report.page")

const QColor kErrorGround = QColor::fromRgba(0xFFFDECEC);
constexpr auto kErrorMessageTime = std::chrono::seconds(4);
constexpr auto kMessageTime = std::chrono::seconds(2);

const std::array<const char*, TotalReportBalancePage::kTabCount> kTabTitles{
    "Umumiy", "Filiallar", "Qarzdorlik", "Davriy o‘zgarishlar", "Balans", "balance_report.history_tab"};

// A tab of the strip: blue text on light blue when chosen, grey otherwise.
}  // namespace

class BalanceChip : public QAbstractButton {
public:
    explicit BalanceChip(QWidget* parent) : QAbstractButton(parent) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 32, 34}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(isChecked() ? balanceTint(balance_colors::accent, 0.35) : QColor(0xE4, 0xEA, 0xF4), 1));
        painter.setBrush(isChecked() ? balanceTint(balance_colors::accent, 0.12) : QColor(Qt::white));
        painter.drawRoundedRect(box, 17, 17);
        QFont chipFont = font();
        chipFont.setBold(isChecked());
        painter.setFont(chipFont);
        painter.setPen(isChecked() ? balance_colors::accent : balance_colors::grey);
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(balance_colors::accent, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 15, 15);
        }
    }
};

// The title and hint on the left, the buttons on the right, or under the texts when the
// width inside the 20-point side margins is below 650.
class BalanceHeader : public QWidget {
public:
    static constexpr int kSideMargin = 20;
    static constexpr int kBesideFrom = 650;

    explicit BalanceHeader(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("balanceHeader"));
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(kSideMargin, 14, kSideMargin, 10);
        m_layout->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        title = balanceLabel(this, QStringLiteral("balanceHeaderTitle"), 20, true);
        texts->addWidget(title);
        hint = balanceLabel(this, QStringLiteral("balanceHeaderHint"), 13, false, balance_colors::grey);
        hint->setWordWrap(true);
        texts->addWidget(hint);
        m_layout->addLayout(texts, 1);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        start = roleButton(QString(), this, QStringLiteral("balanceStartButton"), ButtonRole::primary);
        AppStyle::setIcon(*start, QStringLiteral("calculate"), Qt::white, 18);
        buttons->addWidget(start);
        save = roleButton(QString(), this, QStringLiteral("balanceSaveButton"), ButtonRole::primary);
        AppStyle::setIcon(*save, QStringLiteral("save"), Qt::white, 18);
        buttons->addWidget(save);
        buttons->addStretch();
        m_layout->addLayout(buttons);
    }

    bool buttonsBeside() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

    QLabel* title;
    QLabel* hint;
    QPushButton* start;
    QPushButton* save;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const bool beside = event->size().width() - 2 * kSideMargin >= kBesideFrom;
        m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }

private:
    QBoxLayout* m_layout;
};

namespace {

// A history entry: a card that opens its snapshot when tapped.
class HistoryCard : public BalancePanel {
public:
    HistoryCard(std::function<void()> open, QWidget* parent)
        : BalancePanel(Qt::white, QColor(0xE4, 0xEA, 0xF4), parent, 14), m_open(std::move(open)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open)
            m_open();
        BalancePanel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_open;
};

}  // namespace

const TotalReportBalanceDto* BalancePageState::displayed() const {
    if (shown)
        return &*shown;
    return latest ? &*latest : nullptr;
}

TotalReportBalancePage::TotalReportBalancePage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                               QWidget* parent)
    : QWidget(parent), m_tr(tr), m_formats(formats), m_service(client) {
    setObjectName(QStringLiteral("TotalReportBalancePage"));
    auto* layout = flushColumn(this);
    layout->setSpacing(0);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(20, 10, 12, 4);
    QLabel* title = balanceLabel(this, QStringLiteral("balancePageTitle"), 18, true);
    bindText(*title, tr, QStringLiteral("Korxona balansi"));
    markPageTitle(*title, AppColors::text);
    titleBar->addWidget(title, 1);
    m_refresh = iconToolButton(this, QStringLiteral("balanceRefreshButton"), QStringLiteral("refresh"),
                               balance_colors::accent, 22, tr, QStringLiteral("Yangilash"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { loadHistory(); });
    titleBar->addWidget(m_refresh);
    layout->addLayout(titleBar);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("balanceLoading")));
    auto* body = new QWidget(m_stack);
    auto* column = flushColumn(body);
    column->setSpacing(6);
    m_header = new BalanceHeader(body);
    connect(m_header->start, &QPushButton::clicked, this, [this] { preview(); });
    connect(m_header->save, &QPushButton::clicked, this, [this] { savePreview(); });
    column->addWidget(m_header);

    m_errorBanner = new BalancePanel(kErrorGround, balanceTint(balance_colors::errorText, 0.25), body, 10);
    m_errorBanner->setObjectName(QStringLiteral("balanceErrorBanner"));
    auto* bannerRow = insetRow(m_errorBanner, QMargins(12, 8, 6, 8));
    QLabel* errorIcon = iconGlyph(m_errorBanner, QStringLiteral("error"), balance_colors::errorText, 20);
    bannerRow->addWidget(errorIcon);
    m_errorLabel =
        balanceLabel(m_errorBanner, QStringLiteral("balanceErrorText"), 13, false, balance_colors::errorText);
    m_errorLabel->setWordWrap(true);
    bannerRow->addWidget(m_errorLabel, 1);
    auto* closeError = iconToolButton(m_errorBanner, QStringLiteral("balanceErrorClose"), QStringLiteral("close"),
                                      balance_colors::errorText, 18, tr, QStringLiteral("Yopish"));
    connect(closeError, &QToolButton::clicked, this, [this] {
        m_state.errorText.reset();
        renderErrorBanner();
    });
    bannerRow->addWidget(closeError);
    auto* bannerHolder = new QHBoxLayout;
    bannerHolder->setContentsMargins(20, 0, 20, 0);
    bannerHolder->addWidget(m_errorBanner);
    column->addLayout(bannerHolder);

    QScrollArea* strip = framelessScroll(body, QStringLiteral("balanceTabStrip"));
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(48);
    auto* chips = new QWidget(strip);
    auto* chipRow = insetRow(chips, 20, 6, 8);
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* chip = new BalanceChip(chips);
        chip->setObjectName(QStringLiteral("balanceTab_%1").arg(tab));
        connect(chip, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
        chipRow->addWidget(chip);
        m_chips[std::size_t(tab)] = chip;
    }
    chipRow->addStretch();
    strip->setWidget(chips);
    column->addWidget(strip);

    m_tabs = new TabPile(body);
    m_tabs->setObjectName(QStringLiteral("balanceTabBody"));
    column->addWidget(m_tabs, 1);
    m_stack->addWidget(body);
    layout->addWidget(m_stack, 1);

    followLanguage(*this, tr, [this] { render(true); });
    connect(&m_formats, &NumberFormatStore::changed, this, [this] { render(true); });
    loadHistory();
}

TotalReportBalancePage::~TotalReportBalancePage() {
    // The bar belongs to the window; a page that is gone has nothing more to say.
    delete m_message.data();
}

QWidget* TotalReportBalancePage::currentTabBody() const {
    return m_tabBodies[std::size_t(m_state.selectedTab)];
}

void TotalReportBalancePage::selectTab(int tab) {
    if (tab < 0 || tab >= kTabCount)
        return;
    m_state.selectedTab = tab;
    render(false);
}

QCoro::Task<QString> TotalReportBalancePage::businessIdForAction() {
    if (m_state.businessId)
        co_return QString(*m_state.businessId);
    QCoro::Task<QString> reading = m_service.client().userStorage().fetchBusinessID();
    const QString id = co_await reading;
    co_return id;
}

QCoro::Task<void> TotalReportBalancePage::loadHistory() {
    const QPointer<TotalReportBalancePage> self(this);
    m_state.loading = true;
    m_state.errorText.reset();
    render(false);
    try {
        QCoro::Task<QString> reading = m_service.client().userStorage().fetchBusinessID();
        const QString id = co_await reading;
        if (!self)
            co_return;
        if (id.isEmpty())
            throw PlainException(QStringLiteral("Biznes maʼlumoti topilmadi"));
        QCoro::Task<QList<TotalReportBalanceDto>> listing = m_service.getByBusiness(id);
        QList<TotalReportBalanceDto> history = co_await listing;
        if (!self)
            co_return;
        BalanceRows rows;
        try {
            QCoro::Task<BalanceRows> balances = m_service.getBalances(id);
            rows = co_await balances;
        } catch (const std::exception& error) {
            qCWarning(lcBalancePage).noquote() << "Real balansni olishda xatolik: " + QString::fromUtf8(error.what());
        }
        if (!self)
            co_return;
        m_state.businessId = id;
        m_state.history = std::move(history);
        m_state.balanceRows = std::move(rows);
        m_state.latest = m_state.history.isEmpty() ? std::nullopt : std::optional(m_state.history.first());
        // An unsaved preview is compared with the newest stored snapshot; a stored one with the one before.
        const qsizetype previousAt = m_state.shown && !m_state.shownIsSaved ? 0 : 1;
        m_state.previous =
            m_state.history.size() > previousAt ? std::optional(m_state.history[previousAt]) : std::nullopt;
        m_state.businessName = m_state.latest ? m_state.latest->businessName.value_or(QString()).trimmed() : QString();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_state.errorText = errorText(std::current_exception());
    }
    m_state.loading = false;
    render(true);
}

QCoro::Task<void> TotalReportBalancePage::preview() {
    const QPointer<TotalReportBalancePage> self(this);
    if (m_state.previewing)
        co_return;
    QString id;
    try {
        QCoro::Task<QString> reading = businessIdForAction();
        id = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcBalancePage).noquote() << "business id:" << error.what();
    }
    if (!self || id.isEmpty())
        co_return;
    m_state.previewing = true;
    m_state.errorText.reset();
    render(false);
    try {
        QCoro::Task<TotalReportBalanceDto> computing = m_service.preview(id);
        TotalReportBalanceDto snapshot = co_await computing;
        if (!self)
            co_return;
        m_state.businessId = id;
        const QString name = snapshot.businessName.value_or(QString()).trimmed();
        if (!name.isEmpty())
            m_state.businessName = name;
        m_state.shown = std::move(snapshot);
        m_state.shownIsSaved = false;
        m_state.previous = m_state.latest;
        m_state.selectedTab = 0;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_state.errorText = errorText(std::current_exception());
    }
    m_state.previewing = false;
    render(true);
}

QCoro::Task<void> TotalReportBalancePage::savePreview() {
    const QPointer<TotalReportBalancePage> self(this);
    if (m_state.saving || !m_state.canSave())
        co_return;
    const QString id = *m_state.businessId;
    m_state.saving = true;
    const std::optional<TotalReportBalanceDto> latestBefore = m_state.latest;
    render(false);
    try {
        QCoro::Task<TotalReportBalanceDto> saving = m_service.save(id);
        TotalReportBalanceDto saved = co_await saving;
        if (!self)
            co_return;
        const QString name = saved.businessName.value_or(QString()).trimmed();
        if (!name.isEmpty())
            m_state.businessName = name;
        QList<TotalReportBalanceDto> history{saved};
        for (const TotalReportBalanceDto& entry : std::as_const(m_state.history))
            if (!saved.id || entry.id != saved.id)
                history.append(entry);
        m_state.history = std::move(history);
        m_state.shown = saved;
        m_state.shownIsSaved = true;
        m_state.latest = std::move(saved);
        m_state.previous = latestBefore;
        m_state.saving = false;
        render(true);
        showMessage(m_tr.text(QStringLiteral("Balans hisoboti saqlandi")));
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(
            m_tr.text(QStringLiteral("Saqlashda xatolik")) + QStringLiteral(": ") + errorText(std::current_exception()),
            true);
    }
    m_state.saving = false;
    render(false);
}

QCoro::Task<void> TotalReportBalancePage::loadBalances() {
    const QPointer<TotalReportBalancePage> self(this);
    try {
        QCoro::Task<QString> reading = businessIdForAction();
        const QString id = co_await reading;
        if (!self || id.isEmpty())
            co_return;
        QCoro::Task<BalanceRows> balances = m_service.getBalances(id);
        BalanceRows rows = co_await balances;
        if (!self)
            co_return;
        m_state.balanceRows = std::move(rows);
        render(true);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showMessage(m_tr.text(QStringLiteral("Real balansni olishda xatolik")) + QStringLiteral(": ") +
                        errorText(std::current_exception()),
                    true);
    }
}

QCoro::Task<void> TotalReportBalancePage::openHistoryDetail(TotalReportBalanceDto snapshot) {
    const QPointer<TotalReportBalancePage> self(this);
    if (!snapshot.id)
        co_return;
    QPointer<AppDialog> wait = new AppDialog(QString(), this);
    wait->setObjectName(QStringLiteral("balanceDetailWait"));
    wait->setClosable(false);
    wait->setAttribute(Qt::WA_DeleteOnClose);
    wait->content()->addWidget(progressRing(wait, QStringLiteral("balanceDetailWaitRing")));
    wait->open();
    try {
        QCoro::Task<TotalReportBalanceDto> fetching = m_service.getById(*snapshot.id);
        TotalReportBalanceDto fetched = co_await fetching;
        if (!self)
            co_return;
        if (wait)
            wait->done(QDialog::Accepted);
        auto* dialog = new SnapshotDetailDialog(m_tr, m_formats.formatter(), std::move(fetched), this);
        dialog->open();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        if (wait)
            wait->done(QDialog::Rejected);
        showMessage(m_tr.text(QStringLiteral("Hisobot detalini olishda xatolik")) + QStringLiteral(": ") +
                        errorText(std::current_exception()),
                    true);
    }
}

void TotalReportBalancePage::showMessage(const QString& text, bool error) {
    m_message =
        NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                        error ? kErrorMessageTime : kMessageTime, QStringLiteral("balanceMessage"),
                        error ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

QString TotalReportBalancePage::errorText(std::exception_ptr error) const {
    // The service's own texts are shown in the interface language; the server's stay as sent.
    try {
        std::rethrow_exception(error);
    } catch (const PlainException& plain) {
        return QStringLiteral("Exception: ") + m_tr.text(plain.message());
    } catch (...) {
    }
    return shownReason(error, m_tr);
}

void TotalReportBalancePage::render(bool contentChanged) {
    m_refresh->setEnabled(!m_state.loading);
    m_stack->setCurrentIndex(m_state.loading ? 0 : 1);
    for (int tab = 0; tab < kTabCount; ++tab) {
        BalanceChip* chip = m_chips[std::size_t(tab)];
        chip->setText(m_tr.text(QString::fromUtf8(kTabTitles[std::size_t(tab)])));
        chip->setChecked(tab == m_state.selectedTab);
        chip->updateGeometry();
    }
    renderHeader();
    renderErrorBanner();
    if (contentChanged) {
        for (QPointer<QWidget>& body : m_tabBodies) {
            if (!body)
                continue;
            m_tabs->remove(body);
            body->deleteLater();
            body.clear();
        }
    }
    QPointer<QWidget>& body = m_tabBodies[std::size_t(m_state.selectedTab)];
    if (!body) {
        body = buildTabBody(m_state.selectedTab);
        m_tabs->add(body);
    } else if (m_tabs->current() != body) {
        // A tab shown again starts at its top.
        auto* area = qobject_cast<QScrollArea*>(body.data());
        if (!area)
            area = body->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        if (area)
            area->verticalScrollBar()->setValue(0);
    }
    m_tabs->setCurrent(body);
}

void TotalReportBalancePage::renderHeader() {
    const TotalReportBalanceDto* displayed = m_state.displayed();
    m_header->title->setText(m_state.businessName.isEmpty() ? m_tr.text(QStringLiteral("Biznes balansi"))
                                                            : m_state.businessName);
    m_header->hint->setText(displayed
                                ? m_tr.text(QStringLiteral("Oxirgi snapshot")) + QStringLiteral(": ") +
                                      balanceDate(displayed->createdAt)
                                : m_tr.text(QStringLiteral("Hozirgi holatni hisoblash uchun Start tugmasini bosing")));
    m_header->start->setText(m_state.previewing ? m_tr.text(QStringLiteral("Hisoblanmoqda..."))
                                                : m_tr.text(QStringLiteral("Start / Hisoblash")));
    m_header->start->setEnabled(!m_state.previewing);
    m_header->save->setVisible(m_state.shown && !m_state.shownIsSaved);
    m_header->save->setText(m_state.saving ? m_tr.text(QStringLiteral("Saqlanmoqda..."))
                                           : m_tr.text(QStringLiteral("Tasdiqlash va saqlash")));
    m_header->save->setEnabled(!m_state.saving);
}

void TotalReportBalancePage::renderErrorBanner() {
    m_errorBanner->setVisible(m_state.errorText.has_value());
    m_errorLabel->setText(m_state.errorText.value_or(QString()));
}

QWidget* TotalReportBalancePage::buildTabBody(int tab) {
    if (tab == kHistoryTab)
        return buildHistory();
    const TotalReportBalanceDto* displayed = m_state.displayed();
    if (!displayed)
        return buildEmptyState(QStringLiteral("Hisobot hali hisoblanmagan"),
                               QStringLiteral("Korxona balansini olish uchun hisoblashni boshlang."));
    if (tab == kFlowTab) {
        const QPointer<TotalReportBalancePage> self(this);
        return new TotalBalanceFlowWidget(m_tr, m_formats.formatter(), *displayed, m_state.previous,
                                          m_state.balanceRows, [self] {
                                              if (self)
                                                  self->loadBalances();
                                          });
    }
    return buildSnapshotTab(tab, *displayed);
}

QWidget* TotalReportBalancePage::buildSnapshotTab(int tab, const TotalReportBalanceDto& displayed) {
    const TotalReportBalanceDto* previous = m_state.previous ? &*m_state.previous : nullptr;
    QScrollArea* scroll = framelessScroll(nullptr, QStringLiteral("balanceTabScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* frame = new QWidget(scroll);
    auto* margins = paddedColumn(frame, 18);
    QWidget* column = nullptr;
    switch (tab) {
    case 0:
        column = buildOverview(displayed, m_tr, m_formats.formatter(), frame);
        break;
    case 1:
        column = buildBranches(displayed, m_tr, m_formats.formatter(), frame);
        break;
    case 2:
        column = buildDebt(displayed, m_tr, m_formats.formatter(), frame);
        break;
    default:
        column = buildPeriod(displayed, previous, m_tr, m_formats.formatter(), frame);
        break;
    }
    margins->addWidget(column);
    margins->addStretch();
    scroll->setWidget(frame);
    return scroll;
}

QWidget* TotalReportBalancePage::buildEmptyState(const QString& title, const QString& text) {
    const QPointer<TotalReportBalancePage> self(this);
    QWidget* empty = buildEmptyReportState(m_tr, title, text, [self] {
        if (self)
            self->preview();
    });
    if (auto* start = empty->findChild<QPushButton*>(QStringLiteral("balanceEmptyReportStart")))
        start->setEnabled(!m_state.previewing);
    return empty;
}

QWidget* TotalReportBalancePage::buildHistory() {
    if (m_state.history.isEmpty())
        return buildEmptyState(QStringLiteral("Saqlangan snapshotlar yo‘q"),
                               QStringLiteral("Hisobotni hisoblang va tasdiqlab saqlang."));
    QScrollArea* scroll = framelessScroll(nullptr, QStringLiteral("balanceHistory"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* column = paddedColumn(list, 18, 10);
    const QString product = m_tr.text(QStringLiteral("Tovar"));
    const QString trade = m_tr.text(QStringLiteral("Savdo"));
    const QString profit = m_tr.text(QStringLiteral("Foyda"));
    const QString debt = m_tr.text(QStringLiteral("Taʼminotchi qarzi"));
    const QPointer<TotalReportBalancePage> self(this);
    for (int i = 0; i < m_state.history.size(); ++i) {
        const TotalReportBalanceDto& snapshot = m_state.history[i];
        auto* card = new HistoryCard(
            [self, snapshot] {
                if (self)
                    self->openHistoryDetail(snapshot);
            },
            list);
        card->setObjectName(QStringLiteral("balanceHistoryCard_%1").arg(i));
        auto* row = insetRow(card, 14, 12, 12);
        auto* badgeGround = new BalancePanel(balanceTint(balance_colors::accent, 0.12), {}, card, 16);
        badgeGround->setFixedSize(32, 32);
        QLabel* badge =
            balanceLabel(badgeGround, QStringLiteral("balanceHistoryNumber"), 13, true, balance_colors::accent);
        badge->setText(QString::number(i + 1));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(32, 32);
        row->addWidget(badgeGround);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* title = balanceLabel(card, QStringLiteral("balanceHistoryTitle"), 14, true);
        title->setText(balanceDate(snapshot.createdAt));
        texts->addWidget(title);
        QLabel* first = balanceLabel(card, QStringLiteral("balanceHistoryLine1"), 12, false, balance_colors::grey);
        first->setText(product + QStringLiteral(": ") + balanceSom(m_tr, m_formats.formatter(), snapshot.productSum) +
                       QStringLiteral("  •  ") + trade + QStringLiteral(": ") +
                       balanceSom(m_tr, m_formats.formatter(), snapshot.periodTradeSum));
        texts->addWidget(first);
        QLabel* second = balanceLabel(card, QStringLiteral("balanceHistoryLine2"), 12, false, balance_colors::grey);
        second->setText(profit + QStringLiteral(": ") +
                        balanceSom(m_tr, m_formats.formatter(), snapshot.periodTradeProfit) + QStringLiteral("  •  ") +
                        debt + QStringLiteral(": ") +
                        balanceSom(m_tr, m_formats.formatter(), snapshot.supplierDebtSum));
        texts->addWidget(second);
        row->addLayout(texts, 1);
        QLabel* chevron = iconGlyph(card, QStringLiteral("chevron_right"), balance_colors::grey, 22);
        row->addWidget(chevron);
        column->addWidget(card);
    }
    column->addStretch();
    scroll->setWidget(list);
    return scroll;
}

}  // namespace kavsar::balance_report
