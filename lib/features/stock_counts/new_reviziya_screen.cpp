#include "features/stock_counts/new_reviziya_screen.h"

#include "core/api_client/api_client.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/stock/form_head.h"
#include "features/stock/product_search_step.h"
#include "features/stock/stock_pick_dialog.h"
#include "features/stock/stock_requests.h"
#include "features/stock_counts/reviziya_service.h"
#include "features/stock_counts/stock_count.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/bin_button.h"
#include "kit/widgets/repolish.h"

#include <QCoroFuture>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::stock_counts {

namespace {

constexpr int kSearchPause = 500;
constexpr int kSavedPause = 2000;
constexpr int kProgressSteps = 1000;

enum CountColumn { NameColumn, StockColumn, CountedColumn, DifferenceColumn, RemoveColumn, ColumnCount };

QString filled(QString text, const QString& name, const QString& value) {
    return text.replace(u'{' + name + u'}', value);
}

}  // namespace

NewReviziyaScreen::NewReviziyaScreen(ApiClient& client, const Tr& tr, StockCount& count, QWidget* parent,
                                     const QString& comment)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_count(count),
      m_searchTimer(new QTimer(this)),
      m_counts(client.writesInDoubt(), QString::fromLatin1(ReviziyaService::kCountWrites)) {
    setObjectName(QStringLiteral("newReviziyaScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr.text(QStringLiteral("reviziya.add_new_title")), this);
    title->setObjectName(QStringLiteral("newCountTitle"));
    stock::addFormHead(*layout, m_tr, QStringLiteral("newCountBack"), title, [this] { Q_EMIT finished(false); });

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("newCountSearch"));
    m_search->setPlaceholderText(tr.text(QStringLiteral("reviziya.product_hint")));
    m_search->addAction(AppStyle::icon(QStringLiteral("qr_code_scanner"), AppColors::mutedText, 18),
                        QLineEdit::LeadingPosition);
    layout->addWidget(m_search);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("newCountComment"));
    m_comment->setPlaceholderText(tr.text(QStringLiteral("reviziya.note_hint")));
    m_comment->setText(comment);
    layout->addWidget(m_comment);

    m_lines = new QTableWidget(0, ColumnCount, this);
    m_lines->setObjectName(QStringLiteral("newCountLines"));
    m_lines->setHorizontalHeaderLabels({tr.text(QStringLiteral("reviziya.column_name")),
                                        tr.text(QStringLiteral("reviziya.current_stock")),
                                        tr.text(QStringLiteral("reviziya.quantity_hint")),
                                        tr.text(QStringLiteral("reviziya.column_difference")), QString()});
    m_lines->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_lines->verticalHeader()->hide();
    layout->addWidget(m_lines, 1);
    m_totals = plainLabel(QString(), this, QStringLiteral("newCountTotals"));
    layout->addWidget(m_totals);
    m_message = plainLabel(QString(), this, QStringLiteral("newCountMessage"), LabelWrap::Words);
    layout->addWidget(m_message);
    // While a save runs: busy as its body is written, then how much of it has gone out.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("newCountProgress"));
    m_progress->setTextVisible(false);
    // Its place is kept while hidden: a layout change would lay out a table of thousands of
    // lines again, twice a save.
    QSizePolicy keptPlace = m_progress->sizePolicy();
    keptPlace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keptPlace);
    m_progress->hide();
    layout->addWidget(m_progress);
    m_save = new QPushButton(tr.text(QStringLiteral("reviziya.save")), this);
    m_save->setObjectName(QStringLiteral("newCountSave"));
    layout->addWidget(m_save);

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kSearchPause);
    connect(m_search, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    // A scanner ends its code with Enter: search at once.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_searchTimer->stop();
        if (!m_search->text().trimmed().isEmpty())
            searchProducts(m_search->text().trimmed());
    });
    connect(m_searchTimer, &QTimer::timeout, this, [this] {
        if (!m_search->text().trimmed().isEmpty())
            searchProducts(m_search->text().trimmed());
    });
    connect(m_lines, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != CountedColumn)
            return;
        m_count.setQuantityText(item->row(), item->text());
        renderRow(item->row());
        renderTotals();
    });
    connect(m_save, &QPushButton::clicked, this, &NewReviziyaScreen::submit);
    renderLines();
}

NewReviziyaScreen::~NewReviziyaScreen() = default;

QString NewReviziyaScreen::message() const {
    return m_message->text();
}

QString NewReviziyaScreen::comment() const {
    return m_comment->text();
}

void NewReviziyaScreen::say(const QString& text, const char* tone) {
    m_message->setText(text);
    m_message->setProperty("tone", QString::fromLatin1(tone));
    repolish(*m_message);
}

void NewReviziyaScreen::searchProducts(const QString& text) {
    const auto say = [this](const QString& words) { this->say(words, "bad"); };
    const auto one = [this, text](const QList<boost::json::object>& found) {
        addEntries(found, text);
        m_search->clear();
        m_searchTimer->stop();
    };
    const auto many = [this, text](const QList<boost::json::object>& found) { chooseAmong(found, text); };
    stock::searchForScreen(QPointer<QObject>(this), m_client, m_count.branchId(), text, {say, one, many});
}

void NewReviziyaScreen::addEntries(const QList<boost::json::object>& entries, const QString& searched) {
    // A scan adds one row, whatever the count's size: the rows already shown stay as they are.
    for (const boost::json::object& entry : entries) {
        if (!m_count.add(CountLine::fromSearchEntry(entry, searched), StockCount::Sameness::BothIds))
            continue;
        const int row = int(m_count.lines().size()) - 1;
        m_filling = true;
        m_lines->setRowCount(row + 1);
        fillRow(row);
        m_filling = false;
    }
    renderTotals();
}

void NewReviziyaScreen::chooseAmong(const QList<boost::json::object>& entries, const QString& searched) {
    stock::pickSearchEntries(this, m_tr, entries, QStringLiteral("countPick"), QStringLiteral("📦 Miqdor: "),
                             [this, searched](const QList<boost::json::object>& ticked) {
                                 addEntries(ticked, searched);
                                 m_search->clear();
                                 m_searchTimer->stop();
                             });
}

void NewReviziyaScreen::renderLines() {
    m_filling = true;
    m_lines->setRowCount(int(m_count.lines().size()));
    for (int row = 0; row < m_count.lines().size(); ++row)
        fillRow(row);
    m_filling = false;
    renderTotals();
}

void NewReviziyaScreen::fillRow(int row) {
    const CountLine& line = m_count.lines().at(row);
    auto* name =
        new QTableWidgetItem(QStringLiteral("📌 ") + (line.name.isEmpty() ? QStringLiteral("Noma’lum") : line.name));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    m_lines->setItem(row, NameColumn, name);
    auto* stock = new QTableWidgetItem(filled(filled(m_tr.text(QStringLiteral("reviziya.current_amount")),
                                                     QStringLiteral("amount"), catalogue::decimalText(line.amount)),
                                              QStringLiteral("unit"), line.measurementName));
    stock->setFlags(stock->flags() & ~Qt::ItemIsEditable);
    m_lines->setItem(row, StockColumn, stock);
    m_lines->setItem(row, CountedColumn, new QTableWidgetItem(line.quantityText));
    auto* difference = new QTableWidgetItem;
    difference->setFlags(difference->flags() & ~Qt::ItemIsEditable);
    m_lines->setItem(row, DifferenceColumn, difference);
    QPushButton* remove =
        binButton(m_lines, QStringLiteral("newCountRemove_%1").arg(row), m_tr.text(QStringLiteral("delete")));
    connect(remove, &QPushButton::clicked, this, [this, row] {
        m_count.remove(row);
        // Later: the button pressed is one of the rows made anew.
        QTimer::singleShot(0, this, &NewReviziyaScreen::renderLines);
    });
    m_lines->setCellWidget(row, RemoveColumn, remove);
    renderRow(row);
}

void NewReviziyaScreen::renderRow(int row) {
    const CountLine& line = m_count.lines().at(row);
    const std::optional<double> counted = line.quantity();
    QTableWidgetItem* item = m_lines->item(row, DifferenceColumn);
    const bool wasFilling = m_filling;
    m_filling = true;
    if (!counted || *counted < 0) {
        item->setText(QStringLiteral("—"));
        item->setForeground(QColor(0xD3, 0x2F, 0x2F));
    } else {
        item->setText(filled(m_tr.text(QStringLiteral("reviziya.difference")), QStringLiteral("difference"),
                             catalogue::decimalText(*counted - line.amount)));
        item->setForeground(AppColors::text);
    }
    m_filling = wasFilling;
}

void NewReviziyaScreen::renderTotals() {
    const StockCount::Totals& totals = m_count.totals();
    m_totals->setText(m_tr.text(QStringLiteral("Mahsulotlar: %1 • Kamomad: %2 • Ortiqcha: %3"))
                          .arg(totals.lines)
                          .arg(catalogue::decimalText(totals.shortage), catalogue::decimalText(totals.surplus)));
}

void NewReviziyaScreen::submit() {
    if (m_saving)
        return;
    QPointer<NewReviziyaScreen> self(this);
    [](QPointer<NewReviziyaScreen> self) -> QCoro::Task<void> {
        ApiClient& client = self->m_client;
        QCoro::Task<QString> readingUser = client.userStorage().fetchUserId();
        const QString userId = co_await readingUser;
        if (!self)
            co_return;
        if (!stock::holdsSession(client) || userId.isEmpty()) {
            self->say(QStringLiteral("❌ Token yoki User ID topilmadi!"), "bad");
            co_return;
        }
        if (self->m_count.isEmpty()) {
            self->say(QStringLiteral("❌ Kamida 1 ta mahsulot tanlang!"), "bad");
            co_return;
        }
        // An amount that does not read would be saved as a loss of the whole stock.
        if (const std::optional<QString> problem = self->m_count.problem()) {
            self->say(*problem, "bad");
            co_return;
        }
        self->m_saving = true;
        self->m_save->setEnabled(false);
        self->m_progress->setRange(0, 0);
        self->m_progress->show();
        // What goes out, and what a look-up after a lost answer looks for, as it stands now.
        const StockCount sent = self->m_count;
        const QString comment = self->m_comment->text();
        QFuture<QByteArray> writing = sent.writeSaveBody(userId, QDate::currentDate(), comment);
        auto written = qCoro(writing).waitForFinished();
        QByteArray body = co_await std::move(written);
        if (!self)
            co_return;
        self->m_progress->setRange(0, kProgressSteps);
        self->m_progress->setValue(0);
        ReviziyaService service(client);
        QPointer<QProgressBar> progress(self->m_progress);
        QCoro::Task<CountSaveOutcome> saving =
            service.save(self->m_counts, sent, comment, std::move(body), [progress](qint64 sent, qint64 total) {
                if (progress && total > 0)
                    progress->setValue(int(sent * kProgressSteps / total));
            });
        const CountSaveOutcome outcome = co_await saving;
        if (!self)
            co_return;
        self->m_saving = false;
        self->m_progress->hide();
        self->m_save->setEnabled(true);
        switch (outcome.kind) {
        case CountSaveOutcome::Kind::Saved:
            self->say(QStringLiteral("✅ Reviziya muvaffaqiyatli qo‘shildi!"), "good");
            self->m_save->setEnabled(false);
            QTimer::singleShot(kSavedPause, self, [self] {
                if (self)
                    Q_EMIT self->finished(true);
            });
            break;
        case CountSaveOutcome::Kind::Refused:
            self->say(QStringLiteral("Server xatosi: ") + outcome.message, "bad");
            break;
        case CountSaveOutcome::Kind::Failed:
            self->say(QStringLiteral("⚠️ Server bilan bog‘lanishda xatolik"), "bad");
            break;
        case CountSaveOutcome::Kind::Unknown:
            // It may be stored: the count stays and is looked for before it goes out again.
            self->say(self->m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)), "bad");
            break;
        }
    }(self);
}

}  // namespace kavsar::stock_counts
