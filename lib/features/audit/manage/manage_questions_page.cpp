#include "features/audit/manage/manage_questions_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "kit/images/picked_picture_bytes.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::audit {

namespace {

Q_LOGGING_CATEGORY(lcAuditQuestions, "kavsar.audit.questions")

constexpr std::chrono::seconds kNoticeTime{2};

struct AnswerLabels {
    const char* type;
    const char* picture;
    const char* recommendation;
    const char* score;
};

const AnswerLabels kAnswerLabels[] = {
    {"YES", "Ha javobi rasmi", "Ha javobi tavsiyasi", "Ha javobi uchun ball"},
    {"NO", "Yo‘q javobi rasmi", "Yo‘q javobi tavsiyasi", "Yo‘q javobi uchun ball"},
    {"AVERAGE", "O‘rtacha javobi rasmi", "O‘rtacha javobi tavsiyasi", "O‘rtacha javobi uchun ball"},
};

QLabel* wrappedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& name = {}) {
    return translatedLabel(tr, key, parent, name, LabelWrap::Words);
}

void translatedTitle(AppDialog& dialog, const Tr& tr, const QString& key) {
    followLanguage(dialog, tr, [&dialog, &tr, key] { dialog.setTitle(tr.text(key)); });
}

QString categoryName(const boost::json::object& category) {
    return jsonText(category, "name");
}

// The category choice: a working copy of the selection, in the order ticked.
class CategoryChoiceDialog : public AppDialog {
public:
    CategoryChoiceDialog(const QList<boost::json::object>& categories, QStringList selected, const Tr& tr,
                         std::function<void(QStringList)> chosen, QWidget* parent)
        : AppDialog(QString(), parent), m_working(std::move(selected)) {
        setObjectName(QStringLiteral("categoryChoiceDialog"));
        translatedTitle(*this, tr, QStringLiteral("Kategoriyalarni tanlang"));
        for (const boost::json::object& category : categories) {
            const QString id = jsonText(category, "id");
            auto* box = new QCheckBox(categoryName(category), this);
            box->setObjectName(QStringLiteral("category_") + id);
            box->setChecked(m_working.contains(id));
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
                if (on && !m_working.contains(id))
                    m_working.append(id);
                else if (!on)
                    m_working.removeAll(id);
            });
            content()->addWidget(box);
        }
        auto* row = new QHBoxLayout;
        QPushButton* cancel =
            translatedButton(tr, QStringLiteral("audit.cancel"), this, QStringLiteral("categoryCancelButton"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        QPushButton* choose = roleButton(this, QStringLiteral("categoryChooseButton"), tr, QStringLiteral("Tanlash"),
                                         ButtonRole::primary);
        connect(choose, &QPushButton::clicked, this, [this, chosen] {
            const QStringList working = m_working;
            accept();
            chosen(working);
        });
        row->addStretch(1);
        row->addWidget(cancel);
        row->addWidget(choose);
        content()->addLayout(row);
    }

private:
    QStringList m_working;
};

}  // namespace

AddOrEditQuestionDialog::AddOrEditQuestionDialog(ApiClient& client, const Tr& tr, QStringList categoryIds,
                                                 std::optional<boost::json::object> question, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_service(client),
      m_categoryIds(std::move(categoryIds)),
      m_text(new QLineEdit(this)),
      m_textError(wrappedLabel(tr, QStringLiteral("Savol matni kerak"), this, QStringLiteral("questionTextError"))),
      m_saveError(plainLabel(QString(), this, QStringLiteral("questionSaveError"), LabelWrap::Words)),
      m_save(new QPushButton(this)) {
    setObjectName(QStringLiteral("addOrEditQuestionDialog"));
    translatedTitle(*this, tr, question ? QStringLiteral("Savolni tahrirlash") : QStringLiteral("Savol qo‘shish"));
    bindText(*m_save, tr, QStringLiteral("Saqlash"));
    if (question) {
        m_form = QuestionForm::fromQuestion(*question);
        const QString id = jsonText(*question, "id");
        if (!id.isEmpty())
            m_questionId = id;
    }
    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(wrappedLabel(tr, QStringLiteral("Savol matni"), body));
    m_text->setObjectName(QStringLiteral("questionText"));
    m_text->setText(m_form.text);
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.text = text;
        m_textError->setVisible(false);
    });
    rows->addWidget(m_text);
    m_textError->setVisible(false);
    rows->addWidget(m_textError);
    // The recommendations are written with the audit's highlight tags; say once what they do.
    QLabel* markupHint = wrappedLabel(tr, QStringLiteral("audit.recommendation_markup_hint"), body,
                                      QStringLiteral("recommendationMarkupHint"));
    rows->addWidget(markupHint);
    bool first = true;
    for (const AnswerLabels& labels : kAnswerLabels) {
        const QString type = QString::fromLatin1(labels.type);
        if (!first)
            rows->addWidget(horizontalRule(body));
        first = false;
        auto* pictureRow = new QHBoxLayout;
        auto* pick = new QPushButton(body);
        pick->setObjectName(QStringLiteral("pictureButton_") + type);
        AppStyle::setIcon(*pick, QStringLiteral("image"), QColor(0x19, 0x76, 0xD2), 18);
        bindText(*pick, tr, QString::fromUtf8(labels.picture));
        connect(pick, &QPushButton::clicked, this, [this, type] { pickPicture(type); });
        pictureRow->addWidget(pick);
        QLabel* thumbnail = plainLabel(QString(), body, QStringLiteral("pictureThumbnail_") + type);
        thumbnail->setFixedSize(50, 50);
        m_pictures.insert(type, thumbnail);
        pictureRow->addWidget(thumbnail);
        pictureRow->addStretch(1);
        rows->addLayout(pictureRow);
        rows->addWidget(wrappedLabel(tr, QString::fromUtf8(labels.recommendation), body));
        auto* recommendation = new QLineEdit(m_form.option(type).recommendation, body);
        recommendation->setObjectName(QStringLiteral("recommendation_") + type);
        connect(recommendation, &QLineEdit::textChanged, this,
                [this, type](const QString& text) { m_form.option(type).recommendation = text; });
        rows->addWidget(recommendation);
        rows->addWidget(wrappedLabel(tr, QString::fromUtf8(labels.score), body));
        auto* score = new QLineEdit(QString::number(m_form.option(type).score), body);
        score->setObjectName(QStringLiteral("score_") + type);
        score->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(score, &QLineEdit::textChanged, this, [this, type](const QString& text) {
            bool whole = false;
            const qint64 value = text.trimmed().toLongLong(&whole);
            m_form.option(type).score = whole ? value : 0;
        });
        rows->addWidget(score);
        showPicture(type);
    }
    scroll->setWidget(body);
    content()->addWidget(scroll, 1);
    m_saveError->setVisible(false);
    content()->addWidget(m_saveError);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel =
        translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("questionCancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save->setObjectName(QStringLiteral("questionSaveButton"));
    m_save->setProperty("role", QStringLiteral("primary"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    content()->addLayout(buttons);
    resize(520, 640);
}

void AddOrEditQuestionDialog::showPicture(const QString& answerType) {
    QLabel* thumbnail = m_pictures.value(answerType);
    if (!thumbnail)
        return;
    const std::optional<QString>& id = m_form.option(answerType).attachmentId;
    thumbnail->setVisible(id.has_value());
    if (id)
        AppStyle::setIcon(*thumbnail, QStringLiteral("image"), QColor(0x75, 0x75, 0x75), 40);
    thumbnail->setToolTip(id.value_or(QString()));
}

QCoro::Task<void> AddOrEditQuestionDialog::pickPicture(QString answerType) {
    QPointer<AddOrEditQuestionDialog> self(this);
    QCoro::Task<std::optional<PickedPicture>> picking = pickPictureBytes(this);
    const std::optional<PickedPicture> picked = co_await picking;
    if (!self || !picked)
        co_return;
    QString attachmentId;
    try {
        QCoro::Task<QString> uploading = m_service.uploadPicture(picked->bytes, picked->fileName);
        attachmentId = co_await uploading;
    } catch (const std::exception& error) {
        qCWarning(lcAuditQuestions) << "Image upload error:" << error.what();
        co_return;
    }
    if (!self)
        co_return;
    // Kept as soon as the server took it: whatever follows cannot lose an accepted upload.
    m_form.option(answerType).attachmentId = attachmentId;
    showPicture(answerType);
}

QCoro::Task<void> AddOrEditQuestionDialog::save() {
    if (m_saving)
        co_return;
    if (m_form.text.trimmed().isEmpty()) {
        m_textError->setVisible(true);
        co_return;
    }
    QPointer<AddOrEditQuestionDialog> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    m_saveError->setVisible(false);
    const boost::json::object body = m_form.toBody(m_categoryIds);
    try {
        if (m_questionId) {
            QCoro::Task<void> changing = m_service.changeQuestion(*m_questionId, body);
            co_await changing;
        } else {
            QCoro::Task<void> adding = m_service.addQuestion(body);
            co_await adding;
        }
    } catch (const std::exception& error) {
        qCWarning(lcAuditQuestions) << "Save error:" << error.what();
        if (!self)
            co_return;
        m_saving = false;
        m_save->setEnabled(true);
        m_saveError->setText(m_tr.text(QStringLiteral("Xatolik: ")) + shownReason(std::current_exception()));
        m_saveError->setVisible(true);
        co_return;
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT saved();
    accept();
}

ManageQuestionsPage::ManageQuestionsPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_service(client),
      m_add(new QPushButton(this)),
      m_list(nullptr),
      m_listHost(nullptr) {
    setObjectName(QStringLiteral("manageQuestionsPage"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(
        wrappedLabel(tr, QStringLiteral("Savollar boshqaruvi"), this, QStringLiteral("manageQuestionsTitle")), 1);
    auto* categories = new QPushButton(this);
    categories->setObjectName(QStringLiteral("chooseCategoriesButton"));
    AppStyle::setIcon(*categories, QStringLiteral("category"), QColor(0x19, 0x76, 0xD2), 18);
    bindText(*categories, tr, QStringLiteral("Kategoriyalar"));
    connect(categories, &QPushButton::clicked, this, [this] { openCategories(); });
    bar->addWidget(categories);
    m_add->setObjectName(QStringLiteral("addQuestionButton"));
    AppStyle::setIcon(*m_add, QStringLiteral("add"), QColor(0x19, 0x76, 0xD2), 20);
    bindToolTip(*m_add, tr, QStringLiteral("Savol qo‘shish"));
    m_add->setEnabled(false);
    connect(m_add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    bar->addWidget(m_add);
    column->addLayout(bar);
    QScrollArea* scroll = framelessScroll(this);
    m_listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listHost);
    scroll->setWidget(m_listHost);
    column->addWidget(scroll, 1);
    render();
    loadCategories();
}

void ManageQuestionsPage::notice(const QString& text) {
    NoticeBar::show(this, QString(), m_tr.text(text), NoticeBar::kRed, NoticeBar::Edge::Top, kNoticeTime);
}

QCoro::Task<void> ManageQuestionsPage::loadCategories() {
    QPointer<ManageQuestionsPage> self(this);
    try {
        QCoro::Task<QList<boost::json::object>> loading = m_service.categories();
        QList<boost::json::object> categories = co_await loading;
        if (!self)
            co_return;
        m_categories = std::move(categories);
    } catch (const std::exception& error) {
        qCWarning(lcAuditQuestions) << "categories:" << error.what();
        if (self)
            notice(QStringLiteral("Kategoriya yuklashda xatolik"));
    }
}

void ManageQuestionsPage::choose(QStringList ids) {
    m_selected = std::move(ids);
    m_add->setEnabled(!m_selected.isEmpty());
    loadQuestions();
}

QCoro::Task<void> ManageQuestionsPage::loadQuestions() {
    if (m_selected.isEmpty())
        co_return;
    // Only the newest load is shown: an older category's answer never replaces it.
    auto loading = newestAnswer(this, m_loads, m_service.questions(m_selected.first()));
    std::optional<LoadAnswer<QList<boost::json::object>>> answer = co_await loading;
    if (!answer)
        co_return;
    if (answer->failed()) {
        qCWarning(lcAuditQuestions) << "questions:" << technicalText(answer->failure()).c_str();
        notice(QStringLiteral("Savollarni yuklashda xatolik"));
        co_return;
    }
    m_questions = std::move(answer->value());
    render();
}

QCoro::Task<void> ManageQuestionsPage::deleteQuestion(QString id) {
    QPointer<ManageQuestionsPage> self(this);
    try {
        QCoro::Task<void> deleting = m_service.deleteQuestion(id);
        co_await deleting;
        if (!self)
            co_return;
        loadQuestions();
    } catch (const std::exception& error) {
        qCWarning(lcAuditQuestions) << "delete:" << error.what();
        if (self)
            notice(QStringLiteral("Savolni o'chirishda xatolik"));
    }
}

QCoro::Task<void> ManageQuestionsPage::openCategories() {
    QPointer<ManageQuestionsPage> self(this);
    // A choice before the categories arrived (or after their load failed) waits for them.
    if (m_categories.isEmpty()) {
        QCoro::Task<void> loading = loadCategories();
        co_await loading;
        if (!self)
            co_return;
    }
    auto* dialog = new CategoryChoiceDialog(
        m_categories, m_selected, m_tr,
        [self](QStringList chosen) {
            if (self)
                self->choose(std::move(chosen));
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void ManageQuestionsPage::openForm(std::optional<boost::json::object> question) {
    auto* dialog = new AddOrEditQuestionDialog(m_client, m_tr, m_selected, std::move(question), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &AddOrEditQuestionDialog::saved, this, [this] { loadQuestions(); });
    dialog->show();
}

void ManageQuestionsPage::render() {
    retireLayoutItems(*m_list);
    if (m_questions.isEmpty()) {
        // A wrapping label keeps the list's width: centred by its own alignment, not the layout's,
        // or the layout gives it the height of a single short line and cuts it.
        QLabel* none =
            wrappedLabel(m_tr, QStringLiteral("Savollar mavjud emas"), m_listHost, QStringLiteral("noQuestions"));
        none->setAlignment(Qt::AlignCenter);
        m_list->addWidget(none);
        // Until a category is chosen the add button stays off; the owner is told where to start.
        if (m_selected.isEmpty()) {
            QLabel* hint = wrappedLabel(m_tr, QStringLiteral("audit.choose_category_hint"), m_listHost,
                                        QStringLiteral("chooseCategoryHint"));
            hint->setAlignment(Qt::AlignCenter);
            m_list->addWidget(hint);
        }
        m_list->addStretch(1);
        return;
    }
    for (const boost::json::object& question : m_questions) {
        auto* card = new QFrame(m_listHost);
        card->setObjectName(QStringLiteral("questionCard"));
        auto* row = new QHBoxLayout(card);
        row->addWidget(plainLabel(questionText(question), card, QStringLiteral("questionCardText"), LabelWrap::Words),
                       1);
        QToolButton* edit = iconToolButton(card, QStringLiteral("editQuestionButton"), QStringLiteral("edit"),
                                           QColor(0x19, 0x76, 0xD2), 20, m_tr, QStringLiteral("Savolni tahrirlash"));
        connect(edit, &QToolButton::clicked, this, [this, question] { openForm(question); });
        row->addWidget(edit);
        QToolButton* remove = iconToolButton(card, QStringLiteral("deleteQuestionButton"), QStringLiteral("delete"),
                                             QColor(0xD3, 0x2F, 0x2F), 20, m_tr, QStringLiteral("O‘chirish"));
        const QString id = jsonText(question, "id");
        connect(remove, &QToolButton::clicked, this, [this, id] { deleteQuestion(id); });
        row->addWidget(remove);
        m_list->addWidget(card);
    }
    m_list->addStretch(1);
}

}  // namespace kavsar::audit
