#include "features/write_offs/new_waste_screen.h"

#include "core/api_client/api_client.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/stock/form_head.h"
#include "features/stock/product_search_step.h"
#include "features/stock/stock_pick_dialog.h"
#include "features/stock/stock_requests.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/bin_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::write_offs {

namespace {

constexpr int kWasteSearchPause = 500;
constexpr int kWasteSavedPause = 2000;

enum WasteColumn { WasteName, WasteStock, WasteAmount, WasteRemove, WasteColumns };

Q_LOGGING_CATEGORY(lcWasteForm, "kavsar.write_offs.form")

}  // namespace

QString WasteDraft::toText() const {
    boost::json::array kept;
    for (const WasteLine& line : lines) {
        kept.push_back(boost::json::object{{"productId", toolkit::json::toJsonString(line.productId)},
                                           {"productTypePriceId", toolkit::json::toValue(line.productTypePriceId)},
                                           {"name", toolkit::json::toJsonString(line.name)},
                                           {"measurementName", toolkit::json::toJsonString(line.measurementName)},
                                           {"stockText", toolkit::json::toJsonString(line.stockText)},
                                           {"amountText", toolkit::json::toJsonString(line.amountText)}});
    }
    const boost::json::object draft{{"branchId", toolkit::json::toJsonString(branchId)},
                                    {"reason", toolkit::json::toJsonString(reason)},
                                    {"lines", std::move(kept)}};
    return QString::fromUtf8(toolkit::json::toBytes(draft));
}

std::optional<WasteDraft> WasteDraft::fromText(const QString& text) {
    try {
        const boost::json::value kept = toolkit::json::parse(text.toUtf8());
        const toolkit::json::Reader reader(kept, "write-off draft");
        WasteDraft draft;
        draft.branchId = reader.text("branchId");
        draft.reason = reader.text("reason");
        if (const boost::json::value* lines = reader.find("lines"); lines && lines->is_array()) {
            for (const boost::json::value& entry : lines->get_array()) {
                const toolkit::json::Reader line(entry, "write-off line");
                draft.lines.append(WasteLine{line.text("productId"), line.optional<QString>("productTypePriceId"),
                                             line.text("name"), line.text("measurementName"), line.text("stockText"),
                                             line.text("amountText")});
            }
        }
        return draft;
    } catch (const std::exception& error) {
        qCWarning(lcWasteForm) << "an unreadable kept write-off is dropped:" << error.what();
        return std::nullopt;
    }
}

NewWasteScreen::NewWasteScreen(ApiClient& client, const Tr& tr, QString branchId, QWidget* parent,
                               SessionDrafts* drafts, std::optional<WasteDraft> kept)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_branchId(std::move(branchId)),
      m_searchTimer(new QTimer(this)),
      m_writeOffs(client.writesInDoubt(), QString::fromLatin1(WasteService::kWriteOffWrites)) {
    setObjectName(QStringLiteral("newWasteScreen"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title =
        translatedLabel(tr, QStringLiteral("Yangi yo'qotish (Waste)"), this, QStringLiteral("newWasteTitle"));
    stock::addFormHead(*layout, tr, QStringLiteral("newWasteBack"), title, [this] { Q_EMIT finished(false); });
    m_search = lineField(this, QStringLiteral("newWasteSearch"), tr, QStringLiteral("Mahsulot qidirish yoki Scan"));
    layout->addWidget(m_search);
    m_reason = lineField(this, QStringLiteral("newWasteReason"), tr, QStringLiteral("Sababi (Izoh)"));
    layout->addWidget(m_reason);
    m_table = new QTableWidget(0, WasteColumns, this);
    m_table->setObjectName(QStringLiteral("newWasteLines"));
    m_table->horizontalHeader()->setSectionResizeMode(WasteName, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 1);
    m_message = plainLabel(QString(), this, QStringLiteral("newWasteMessage"), LabelWrap::Words);
    layout->addWidget(m_message);
    m_save = translatedButton(tr, QStringLiteral("HISOBDAN CHIQARISH (SPISAT)"), this, QStringLiteral("newWasteSave"));
    layout->addWidget(m_save);
    followLanguage(*this, tr, [this] {
        m_table->setHorizontalHeaderLabels({m_tr.text(QStringLiteral("Mahsulot")), m_tr.text(QStringLiteral("Omborda")),
                                            m_tr.text(QStringLiteral("Soni")), QString()});
        renderLines();
        showMessage();
    });

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kWasteSearchPause);
    connect(m_search, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    connect(m_searchTimer, &QTimer::timeout, this, [this] {
        if (!m_search->text().isEmpty())
            searchProducts(m_search->text());
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_searchTimer->stop();
        if (!m_search->text().trimmed().isEmpty())
            searchProducts(m_search->text().trimmed());
    });
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != WasteAmount || item->row() >= m_lines.size())
            return;
        m_lines[item->row()].amountText = item->text();
    });
    connect(m_save, &QPushButton::clicked, this, &NewWasteScreen::submit);
    if (kept && kept->branchId == m_branchId) {
        m_lines = kept->lines;
        m_reason->setText(kept->reason);
        renderLines();
    }
    if (drafts)
        drafts->watch(this, QString::fromLatin1(kWriteOffDraftKey), [this] { return draftText(); });
}

std::optional<QString> NewWasteScreen::draftText() const {
    WasteDraft draft{m_branchId, m_reason->text(), m_lines};
    // A line whose write-off may have been stored is not offered to be written off again.
    if (m_writeOffs.holdsLost() && !draft.lines.isEmpty())
        draft.lines.removeFirst();
    if (draft.lines.isEmpty() && draft.reason.isEmpty())
        return std::nullopt;
    return draft.toText();
}

QString NewWasteScreen::message() const {
    return m_message->text();
}

void NewWasteScreen::say(const QString& key, Tone tone, const QString& argument) {
    m_messageKey = key;
    m_messageArgument = argument;
    const QString shade = tone == Tone::Good ? QStringLiteral("good") : QStringLiteral("bad");
    if (m_message->property("tone").toString() != shade) {
        m_message->setProperty("tone", shade);
        repolish(*m_message);
    }
    showMessage();
}

void NewWasteScreen::showMessage() {
    if (m_messageKey.isEmpty())
        return;
    const QString text = m_tr.text(m_messageKey);
    m_message->setText(m_messageArgument.isEmpty() ? text : text.arg(m_messageArgument));
}

void NewWasteScreen::searchProducts(const QString& text) {
    const auto say = [this](const QString& key) { this->say(key, Tone::Bad); };
    const auto one = [this](const QList<boost::json::object>& found) {
        addProduct(WasteLine::fromSearchEntry(found.first()));
        m_search->clear();
        m_searchTimer->stop();
    };
    const auto many = [this](const QList<boost::json::object>& found) { chooseAmong(found); };
    stock::searchForScreen(QPointer<QObject>(this), m_client, m_branchId, text, {say, one, many});
}

void NewWasteScreen::addProduct(const WasteLine& line) {
    for (const WasteLine& listed : m_lines) {
        if (listed.sameProduct(line))
            return;
    }
    m_lines.append(line);
    renderLines();
}

void NewWasteScreen::chooseAmong(const QList<boost::json::object>& entries) {
    stock::pickSearchEntries(this, m_tr, entries, QStringLiteral("wastePick"),
                             QStringLiteral("📦 ") + m_tr.text(QStringLiteral("Mavjud")) + QStringLiteral(": "),
                             [this](const QList<boost::json::object>& ticked) {
                                 for (const boost::json::object& entry : ticked)
                                     addProduct(WasteLine::fromSearchEntry(entry));
                                 m_search->clear();
                                 m_searchTimer->stop();
                             });
}

void NewWasteScreen::renderLines() {
    m_filling = true;
    m_table->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const WasteLine& line = m_lines[row];
        auto* name = new QTableWidgetItem(line.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, WasteName, name);
        auto* stock = new QTableWidgetItem(m_tr.text(QStringLiteral("Omborda")) + QStringLiteral(": ") +
                                           line.stockText + u' ' + line.measurementName);
        stock->setFlags(stock->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, WasteStock, stock);
        m_table->setItem(row, WasteAmount, new QTableWidgetItem(line.amountText));
        QPushButton* remove =
            binButton(m_table, QStringLiteral("newWasteRemove_%1").arg(row), m_tr.text(QStringLiteral("O‘chirish")));
        connect(remove, &QPushButton::clicked, this, [this, row] {
            if (m_saving || row >= m_lines.size())
                return;
            m_lines.removeAt(row);
            QTimer::singleShot(0, this, &NewWasteScreen::renderLines);
        });
        m_table->setCellWidget(row, WasteRemove, remove);
    }
    m_filling = false;
}

void NewWasteScreen::submit() {
    if (m_saving)
        return;
    QPointer<NewWasteScreen> self(this);
    [](QPointer<NewWasteScreen> self, ApiClient& client) -> QCoro::Task<void> {
        if (!stock::holdsSession(client)) {
            self->say(QStringLiteral("❌ Token topilmadi!"), Tone::Bad);
            co_return;
        }
        if (self->m_lines.isEmpty()) {
            self->say(QStringLiteral("❌ Mahsulot tanlanmagan!"), Tone::Bad);
            co_return;
        }
        // A quantity that is not a number, or 0 or less, writes nothing off that is meant.
        for (const WasteLine& line : self->m_lines) {
            const std::optional<double> amount = line.wasteAmount();
            if (!amount || *amount <= 0) {
                self->say(QStringLiteral("❌ \"%1\" uchun miqdor 0 dan katta son bo‘lishi kerak"), Tone::Bad, line.name);
                co_return;
            }
        }
        self->m_saving = true;
        self->m_save->setEnabled(false);
        const QString branchId = self->m_branchId;
        const QString description = self->m_reason->text();
        WasteService service(client);
        WriteOutcome outcome = WriteOutcome::Done;
        // Each written-off line leaves the form at once, so a retry sends only the rest.
        while (!self->m_lines.isEmpty()) {
            const WasteLine line = self->m_lines.first();
            QCoro::Task<WriteResult> saving = service.saveOnce(self->m_writeOffs, line, branchId, description);
            const WriteResult saved = co_await saving;
            if (!self)
                co_return;
            if (saved.outcome != WriteOutcome::Done) {
                outcome = saved.outcome;
                break;
            }
            self->m_lines.removeFirst();
            self->renderLines();
        }
        self->m_saving = false;
        if (outcome != WriteOutcome::Done) {
            self->m_save->setEnabled(true);
            // Not known: the line may be written off, so it stays and is looked for first.
            self->say(outcome == WriteOutcome::Unknown ? QString::fromLatin1(kOutcomeUnknownKey)
                                                       : QStringLiteral("⚠️ Saqlashda xatolik yuz berdi"),
                      Tone::Bad);
            co_return;
        }
        self->say(QStringLiteral("✅ Mahsulotlar muvaffaqiyatli hisobdan chiqarildi!"), Tone::Good);
        QTimer::singleShot(kWasteSavedPause, self, [self] {
            if (self)
                Q_EMIT self->finished(true);
        });
    }(self, m_client);
}

}  // namespace kavsar::write_offs
