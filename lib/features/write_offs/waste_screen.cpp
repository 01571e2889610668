#include "features/write_offs/waste_screen.h"

#include "core/api_client/api_client.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/stock/kept_draft.h"
#include "features/stock/stock_requests.h"
#include "features/write_offs/new_waste_screen.h"
#include "features/write_offs/waste_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::write_offs {

namespace {

Q_LOGGING_CATEGORY(lcWasteScreen, "kavsar.write_offs.screen")

constexpr int kWasteListSearchPause = 700;
constexpr int kWasteMoreDistance = 200;

double numberAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

std::optional<QString> idAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return stock::shownValue(value);
}

// "createdAt": epoch milliseconds, or an ISO 8601 text.
QDateTime wasteMoment(const boost::json::value* value) {
    if (value && value->is_int64())
        return QDateTime::fromMSecsSinceEpoch(value->as_int64());
    return QDateTime::fromString(stock::shownValue(value), Qt::ISODate);
}

// A figure of the summary in a column of `figures`, under its title (translation key
// `titleKey`); the figure's label, named `name`, is handed back to be written.
QLabel* addSummaryFigure(QHBoxLayout& figures, const Tr& tr, const QString& titleKey, const QString& name,
                         QWidget* parent) {
    auto* column = new QVBoxLayout;
    column->addWidget(translatedLabel(tr, titleKey, parent, QString()));
    QLabel* figure = plainLabel(QString(), parent, name);
    column->addWidget(figure);
    figures.addLayout(column);
    return figure;
}

}  // namespace

QString wasteMoney(double value, const Tr& tr) {
    return stock::groupedWhole(value) + u' ' + tr.text(QStringLiteral("write_offs.currency"));
}

WasteScreen::WasteScreen(ApiClient& client, const Tr& tr, QWidget* parent, SessionDrafts* drafts)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_drafts(drafts),
      m_service(std::make_unique<WasteService>(client)),
      m_searchTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("wasteScreen"));
    auto* outer = flushColumn(this);
    m_screens = new QStackedWidget(this);
    outer->addWidget(m_screens);
    auto* main = new QWidget(m_screens);
    auto* layout = new QVBoxLayout(main);
    QLabel* title = translatedLabel(tr, QStringLiteral("Spisatlar"), main, QString());
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("wasteTitle"));
    layout->addWidget(title);
    auto* header = new QHBoxLayout;
    m_branchBox = new QComboBox(main);
    m_branchBox->setObjectName(QStringLiteral("wasteBranch"));
    auto* add = iconButton(main, QStringLiteral("wasteAdd"), tr, QStringLiteral("Yangi yo'qotish"),
                           QStringLiteral("add"), AppColors::blue, 22);
    header->addWidget(m_branchBox, 1);
    header->addWidget(add);
    layout->addLayout(header);
    m_search = lineField(main, QStringLiteral("wasteSearch"), tr, QStringLiteral("Mahsulot nomi bilan izlash..."));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 18), QLineEdit::LeadingPosition);
    layout->addWidget(m_search);

    m_summary = new QWidget(main);
    auto* summary = new QVBoxLayout(m_summary);
    auto* heading =
        translatedLabel(tr, QStringLiteral("Umumiy hisobot"), m_summary, QStringLiteral("wasteSummaryHeading"));
    summary->addWidget(heading);
    auto* figures = new QHBoxLayout;
    m_totalAmountLabel = addSummaryFigure(*figures, tr, QStringLiteral("Jami yo'qotilgan miqdor"),
                                          QStringLiteral("wasteTotalAmount"), m_summary);
    m_totalCostLabel = addSummaryFigure(*figures, tr, QStringLiteral("Jami ko'rilgan zarar"),
                                        QStringLiteral("wasteTotalCost"), m_summary);
    summary->addLayout(figures);
    QLabel* basis =
        translatedLabel(tr, QStringLiteral("Ushbu ma'lumotlar tanlangan filial va qidiruv filtri asosida hisoblangan"),
                        m_summary, QString());
    summary->addWidget(basis);
    layout->addWidget(m_summary);
    m_list = new QListWidget(main);
    m_list->setObjectName(QStringLiteral("wasteRows"));
    layout->addWidget(m_list, 1);
    m_empty = translatedLabel(tr, QStringLiteral("Hozircha yo'qotishlar yo'q"), main, QStringLiteral("wasteEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);
    m_notice = plainLabel(QString(), main, QStringLiteral("wasteNotice"));
    layout->addWidget(m_notice);
    m_screens->addWidget(main);

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kWasteListSearchPause);
    connect(m_search, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    connect(m_searchTimer, &QTimer::timeout, this, [this] { load(false); });
    connect(add, &QPushButton::clicked, this, &WasteScreen::openNewWaste);
    connect(m_branchBox, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_branchIds.size())
            return;
        m_branch = m_branchIds[index];
        load(false);
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = m_list->row(item);
        if (index >= 0 && index < int(m_rows.size()))
            showHistory(m_rows[std::size_t(index)]);
    });
    QScrollBar* bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - kWasteMoreDistance && !m_loading && m_more)
            load(true);
    });
    followLanguage(*this, tr, [this] { render(); });
    loadInitialData();
}

WasteScreen::~WasteScreen() = default;

void WasteScreen::loadInitialData() {
    QPointer<WasteScreen> self(this);
    [](QPointer<WasteScreen> self, ApiClient& client) -> QCoro::Task<void> {
        QCoro::Task<QList<BranchModel>> reading = client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await reading;
        if (!self || branches.isEmpty())
            co_return;
        self->m_branchIds = stock::offerBranches(*self->m_branchBox, branches);
        self->m_branch = branches.first().id;
        QCoro::Task<std::optional<QString>> taking =
            stock::takeKeptDraft(self->m_drafts, QString::fromLatin1(kWriteOffDraftKey));
        const std::optional<QString> text = co_await taking;
        if (!self)
            co_return;
        std::optional<WasteDraft> kept;
        if (text)
            kept = WasteDraft::fromText(*text);
        // A branch the user no longer works in takes none of its write-offs.
        if (kept && !self->m_branchIds.contains(kept->branchId))
            kept.reset();
        if (kept) {
            self->m_branch = kept->branchId;
            self->m_branchBox->setCurrentIndex(int(self->m_branchIds.indexOf(kept->branchId)));
        }
        self->load(false);
        if (kept)
            self->openForm(std::move(kept));
    }(self, m_client);
}

void WasteScreen::load(bool more) {
    if (m_branch.isEmpty() || (more && m_loading))
        return;
    if (!more) {
        m_page = 0;
        m_rows.clear();
        m_more = true;
        m_totalAmount = 0;
        m_totalCost = 0;
    }
    m_loading = true;
    m_failed = false;
    render();
    // The newest load owns the list: an older answer is of another branch or filter.
    const int generation = ++m_generation;
    QPointer<WasteScreen> self(this);
    [](QPointer<WasteScreen> self, WasteService& service, int generation, QString branch, QString name,
       int page) -> QCoro::Task<void> {
        boost::json::object answer;
        bool read = true;
        try {
            QCoro::Task<boost::json::object> reading = service.getGroupedWaste(branch, name, page);
            answer = co_await reading;
        } catch (const std::exception& error) {
            qCWarning(lcWasteScreen).noquote() << "grouped write-offs not read:" << error.what();
            read = false;
        }
        if (!self || generation != self->m_generation)
            co_return;
        self->m_loading = false;
        // A list that could not be read is told, never shown as no write-offs.
        if (!read) {
            self->m_failed = true;
            self->m_more = false;
            self->render();
            co_return;
        }
        const boost::json::value* wastePage = answer.if_contains("wastePage");
        if (!wastePage || wastePage->is_null()) {
            self->m_more = false;
            self->render();
            co_return;
        }
        const boost::json::value* content =
            wastePage->is_object() ? wastePage->as_object().if_contains("content") : nullptr;
        if (!wastePage->is_object() || (content && !content->is_null() && !content->is_array())) {
            self->m_failed = true;
            self->render();
            co_return;
        }
        std::size_t received = 0;
        if (content && content->is_array()) {
            for (const boost::json::value& row : content->as_array()) {
                self->m_rows.push_back(row.is_object() ? row.as_object() : boost::json::object());
                ++received;
            }
        }
        self->m_totalAmount = numberAt(answer, "totalAllAmount");
        self->m_totalCost = numberAt(answer, "totalAllSum");
        ++self->m_page;
        if (received < std::size_t(WasteService::kPageSize))
            self->m_more = false;
        self->render();
    }(self, *m_service, generation, m_branch, m_search->text(), m_page);
}

void WasteScreen::render() {
    const bool shown = !m_rows.empty() || m_loading;
    m_summary->setVisible(shown);
    m_list->setVisible(shown);
    m_empty->setVisible(!shown && !m_failed);
    m_notice->setText(m_failed ? m_tr.text(QStringLiteral("Ma'lumot yuklashda xato yuz berdi")) : QString());
    const QString pieces = u' ' + m_tr.text(QStringLiteral("write_offs.pieces"));
    m_totalAmountLabel->setText(catalogue::decimalText(std::round(m_totalAmount * 10) / 10) + pieces);
    m_totalCostLabel->setText(wasteMoney(m_totalCost, m_tr));
    m_list->clear();
    for (const boost::json::object& row : m_rows) {
        const boost::json::value* name = row.if_contains("productName");
        m_list->addItem(
            (!name || name->is_null() ? m_tr.text(QStringLiteral("Noma'lum mahsulot")) : stock::shownValue(name)) +
            u'\n' + m_tr.text(QStringLiteral("Jami miqdor")) + QStringLiteral(": ") +
            stock::shownValue(row.if_contains("totalAmount")) + pieces + QStringLiteral("  •  ") +
            wasteMoney(numberAt(row, "totalCost"), m_tr));
    }
    if (m_loading || m_more) {
        if (!m_rows.empty() || m_loading)
            m_list->addItem(QStringLiteral("…"));
    }
}

void WasteScreen::openNewWaste() {
    openForm(std::nullopt);
}

void WasteScreen::openForm(std::optional<WasteDraft> kept) {
    if (m_branch.isEmpty())
        return;
    auto* form = new NewWasteScreen(m_client, m_tr, m_branch, m_screens, m_drafts, std::move(kept));
    m_screens->addWidget(form);
    m_screens->setCurrentWidget(form);
    connect(form, &NewWasteScreen::finished, this, [this, form](bool saved) {
        m_screens->setCurrentIndex(0);
        form->deleteLater();
        if (saved)
            load(false);
    });
}

void WasteScreen::showHistory(const boost::json::object& row) {
    auto* sheet = new AppDialog(stock::shownValue(row.if_contains("productName")), this);
    sheet->setObjectName(QStringLiteral("wasteHistorySheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->resize(520, int(window()->height() * 0.75));
    QLabel* detailsTitle =
        translatedLabel(m_tr, QStringLiteral("Vaqtlar bo'yicha yo'qotish tafsilotlari:"), sheet, QString());
    sheet->content()->addWidget(detailsTitle);
    auto* list = new QListWidget(sheet);
    list->setObjectName(QStringLiteral("wasteHistoryRows"));
    sheet->content()->addWidget(list, 1);
    sheet->open();
    struct HistoryState {
        int page = 0;
        bool loading = false;
        bool more = true;
        int rows = 0;
    };
    auto state = std::make_shared<HistoryState>();
    const QString branch = m_branch;
    const std::optional<QString> productId = idAt(row, "productId");
    const std::optional<QString> variantId = idAt(row, "productTypePriceId");
    QPointer<QListWidget> shown(list);
    WasteService* service = m_service.get();
    QPointer<WasteScreen> self(this);
    auto loadMore = std::make_shared<std::function<void()>>();
    const Tr* tr = &m_tr;
    *loadMore = [self, service, state, branch, productId, variantId, shown, tr]() {
        if (!self || !shown || state->loading || !state->more)
            return;
        state->loading = true;
        [](QPointer<WasteScreen> self, WasteService* service, std::shared_ptr<HistoryState> state, QString branch,
           std::optional<QString> productId, std::optional<QString> variantId, QPointer<QListWidget> shown,
           const Tr* tr) -> QCoro::Task<void> {
            QCoro::Task<boost::json::object> reading =
                service->getWasteHistory(branch, state->page, productId, variantId);
            const boost::json::object answer = co_await reading;
            if (!self || !shown)
                co_return;
            state->loading = false;
            const boost::json::value* content = answer.if_contains("content");
            if (!content || !content->is_array()) {
                state->more = false;
            } else {
                for (const boost::json::value& entry : content->as_array()) {
                    const boost::json::object line = entry.is_object() ? entry.as_object() : boost::json::object();
                    const boost::json::value* description = line.if_contains("description");
                    const QDateTime when = wasteMoment(line.if_contains("createdAt"));
                    shown->addItem(stock::shownValue(line.if_contains("amount")) + u' ' +
                                   tr->text(QStringLiteral("write_offs.pieces")) + QStringLiteral("  •  ") +
                                   (!description || description->is_null()
                                        ? tr->text(QStringLiteral("Sabab yozilmagan"))
                                        : stock::shownValue(description)) +
                                   QStringLiteral("  •  ") + when.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
                    ++state->rows;
                }
                ++state->page;
                if (content->as_array().size() < std::size_t(WasteService::kPageSize))
                    state->more = false;
            }
            if (state->rows == 0 && !state->more)
                shown->addItem(tr->text(QStringLiteral("Tarix topilmadi")));
        }(self, service, state, branch, productId, variantId, shown, tr);
    };
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, list, [bar, loadMore](int value) {
        if (value >= bar->maximum() - 50)
            (*loadMore)();
    });
    (*loadMore)();
}

}  // namespace kavsar::write_offs
