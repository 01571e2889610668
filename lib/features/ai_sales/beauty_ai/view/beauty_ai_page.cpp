#include "features/ai_sales/beauty_ai/view/beauty_ai_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/ai_sales/beauty_ai/view/instrument_dialog.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/ai_sales/common/picture_loader.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>

#include <qcorotimer.h>

namespace kavsar::ai_sales {

namespace {

constexpr int kMaxPolls = 45;
const QColor kBeautyPink = QColor::fromRgba(0xFFDB2777);

// A face photo from its bytes, cut to fill the box; its name when it has none.
class FacePicture : public QWidget {
public:
    FacePicture(const PickedFile& file, QWidget* parent) : QWidget(parent), m_name(file.name) {
        if (file.bytes)
            m_image.loadFromData(*file.bytes);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_image.isNull()) {
            painter.drawText(rect(), Qt::AlignCenter, m_name);
            return;
        }
        paintCovering(painter, rect(), m_image, 12);
    }

private:
    QString m_name;
    QImage m_image;
};

QLabel* beautyText(const Tr& tr, const QString& key, QWidget* parent, bool bold = false, bool grey = false) {
    auto* label = textLabel(QString(), parent, bold, 0, true);
    label->setProperty("aiMuted", grey);
    bindText(*label, tr, key);
    return label;
}

QWidget* fixedBox(QWidget* parent, int height, const QString& objectName) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    box->setFixedHeight(height);
    box->setProperty("beautyDashedBox", true);
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    return box;
}

}  // namespace

BeautyAiPage::BeautyAiPage(ApiClient& client, const Tr& tr, QString businessId, BeautyAiPageOptions options,
                           QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_options(std::move(options)),
      m_service(client),
      m_pictures(new PictureLoader(client, this)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })) {
    setObjectName(QStringLiteral("beautyAiPage"));

    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("beautyAiPageContent"));
    auto* column = paddedColumn(content, 16, 16);

    auto* header = new QHBoxLayout;
    auto* wand = iconGlyph(content, QStringLiteral("auto_fix_high"), kBeautyPink, 36);
    auto* texts = new QVBoxLayout;
    auto* title = textLabel(QString(), content, true, 5);
    bindText(*title, tr, QStringLiteral("beauty_ai_page.title"));
    texts->addWidget(title);
    texts->addWidget(beautyText(tr, QStringLiteral("beauty_ai_page.subtitle"), content, false, true));
    auto* add = textButton(tr, QStringLiteral("beauty_ai_page.add_instrument"), QStringLiteral("add"),
                           QStringLiteral("beautyAddInstrument"), content, QStringLiteral("primary"));
    connect(add, &QPushButton::clicked, this, [this] { openInstrumentDialog(std::nullopt); });
    header->addWidget(wand, 0, Qt::AlignTop);
    header->addLayout(texts, 1);
    header->addWidget(add, 0, Qt::AlignTop);
    column->addLayout(header);

    m_sections = new QBoxLayout(QBoxLayout::LeftToRight);
    m_sections->setSpacing(16);
    column->addLayout(m_sections);
    column->addStretch(1);

    auto* generator = new SectionCard(tr, QStringLiteral("beauty_ai_page.generator_title"),
                                      QStringLiteral("beauty_ai_page.generator_subtitle"), content);
    m_generator = generator;
    m_faceBox = new QPushButton(generator);
    m_faceBox->setObjectName(QStringLiteral("beautyFaceBox"));
    m_faceBox->setFixedHeight(210);
    new QVBoxLayout(m_faceBox);
    connect(m_faceBox, &QPushButton::clicked, this, [this] { pickFaceImage(); });
    generator->body()->addWidget(m_faceBox);
    generator->body()->addWidget(beautyText(tr, QStringLiteral("beauty_ai_page.prompt"), generator, true));
    m_prompt = new QPlainTextEdit(generator);
    m_prompt->setObjectName(QStringLiteral("beautyPrompt"));
    m_prompt->setTabChangesFocus(true);
    followLanguage(*m_prompt, tr,
                   [this] { m_prompt->setPlaceholderText(m_tr.text(QStringLiteral("beauty_ai_page.prompt_hint"))); });
    const int line = m_prompt->fontMetrics().lineSpacing();
    m_prompt->setMinimumHeight(line * 3 + 14);
    m_prompt->setMaximumHeight(line * 5 + 14);
    generator->body()->addWidget(m_prompt);
    generator->body()->addWidget(beautyText(tr, QStringLiteral("beauty_ai_page.select_instruments"), generator, true));
    m_chips = new QGridLayout;
    m_chips->setSpacing(6);
    generator->body()->addLayout(m_chips);
    m_noInstruments = beautyText(tr, QStringLiteral("beauty_ai_page.empty_instruments_short"), generator, false, true);
    generator->body()->addWidget(m_noInstruments);
    m_generate = roleButton(QString(), generator, QStringLiteral("beautyGenerate"), ButtonRole::primary);
    m_generate->setIcon(AppStyle::icon(QStringLiteral("auto_awesome"), Qt::white, 18));
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    generator->body()->addWidget(m_generate);
    m_resultBox = new QVBoxLayout;
    generator->body()->addLayout(m_resultBox);
    generator->body()->addStretch(1);

    auto* instruments = new SectionCard(tr, QStringLiteral("beauty_ai_page.instruments_title"),
                                        QStringLiteral("beauty_ai_page.instruments_subtitle"), content);
    m_instrumentsCard = instruments;
    auto* refresh = iconButton(tr, QStringLiteral("refresh"), kBeautyPink, QStringLiteral("beauty_ai_page.refresh"),
                               QStringLiteral("beautyRefresh"), instruments);
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    instruments->setTrailing(refresh);
    auto* bodyHost = new QWidget(instruments);
    m_instrumentBody = new QStackedLayout(bodyHost);
    auto* loading = fixedBox(bodyHost, 260, QStringLiteral("beautyInstrumentsLoading"));
    loading->layout()->addWidget(progressRing(loading, QStringLiteral("beautyInstrumentsRing")));
    m_instrumentBody->addWidget(loading);
    auto* error = fixedBox(bodyHost, 240, QStringLiteral("beautyInstrumentsError"));
    m_errorText = textLabel(QString(), error, false, 0, true);
    m_errorText->setObjectName(QStringLiteral("beautyInstrumentsErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    auto* retry = textButton(tr, QStringLiteral("beauty_ai_page.retry"), QStringLiteral("refresh"),
                             QStringLiteral("beautyRetry"), error);
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    error->layout()->addWidget(m_errorText);
    error->layout()->addWidget(retry);
    m_instrumentBody->addWidget(error);
    auto* empty = fixedBox(bodyHost, 260, QStringLiteral("beautyInstrumentsEmpty"));
    auto* emptyIcon = iconGlyph(empty, QStringLiteral("auto_fix_high"), kBeautyPink, 40);
    auto* emptyAdd = textButton(tr, QStringLiteral("beauty_ai_page.add_instrument"), QStringLiteral("add"),
                                QStringLiteral("beautyEmptyAdd"), empty, QStringLiteral("primary"));
    connect(emptyAdd, &QPushButton::clicked, this, [this] { openInstrumentDialog(std::nullopt); });
    for (QWidget* part : std::initializer_list<QWidget*>{
             emptyIcon, beautyText(tr, QStringLiteral("beauty_ai_page.empty_title"), empty, true),
             beautyText(tr, QStringLiteral("beauty_ai_page.empty_subtitle"), empty, false, true), emptyAdd}) {
        empty->layout()->addWidget(part);
        empty->layout()->setAlignment(part, Qt::AlignHCenter);
    }
    m_instrumentBody->addWidget(empty);
    m_gridHost = new QWidget(bodyHost);
    m_gridHost->setObjectName(QStringLiteral("beautyInstrumentGrid"));
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    m_instrumentBody->addWidget(m_gridHost);
    instruments->body()->addWidget(bodyHost);
    instruments->body()->addStretch(1);

    m_sections->addWidget(generator, 5);
    m_sections->addWidget(instruments, 6);
    scroll->setWidget(content);

    followLanguage(*this, tr, [this] { render(); });
    load();
}

BeautyAiPage::~BeautyAiPage() = default;

void BeautyAiPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_sections->setDirection(width() >= 980 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int columns = m_instrumentsCard->width() >= 680 ? 2 : 1;
    if (columns != m_gridColumns && !m_loading)
        renderInstruments();
}

void BeautyAiPage::notify(const QString& text, bool error) {
    showNotice(this, text, error, false, std::chrono::seconds(3));
}

void BeautyAiPage::render() {
    renderFace();
    renderChips();
    renderResult();
    renderInstruments();
}

void BeautyAiPage::renderFace() {
    retireLayoutItems(*m_faceBox->layout());
    if (m_face) {
        m_faceBox->layout()->setContentsMargins(0, 0, 0, 0);
        m_faceBox->layout()->addWidget(new FacePicture(*m_face, m_faceBox));
        return;
    }
    auto* icon = iconGlyph(m_faceBox, QStringLiteral("photo_camera"), kBeautyPink, 40);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* title = textLabel(m_tr.text(QStringLiteral("beauty_ai_page.pick_face")), m_faceBox, true);
    auto* hint = textLabel(m_tr.text(QStringLiteral("beauty_ai_page.pick_face_hint")), m_faceBox);
    hint->setProperty("aiMuted", true);
    auto* column = static_cast<QVBoxLayout*>(m_faceBox->layout());
    column->setAlignment(Qt::AlignCenter);
    for (QWidget* part : std::initializer_list<QWidget*>{icon, title, hint}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(part, 0, Qt::AlignHCenter);
    }
}

void BeautyAiPage::renderChips() {
    retireLayoutItems(*m_chips);
    m_noInstruments->setVisible(m_instruments.isEmpty());
    for (qsizetype index = 0; index < m_instruments.size(); ++index) {
        const BeautyInstrument& instrument = m_instruments[index];
        const bool chosen = m_chosen.contains(instrument.id);
        auto* chip = new QPushButton(m_generator);
        chip->setObjectName(QStringLiteral("beautyInstrumentChip"));
        chip->setCheckable(true);
        chip->setChecked(chosen);
        chip->setText(instrument.name);
        chip->setIcon(
            AppStyle::icon(chosen ? QStringLiteral("check") : QStringLiteral("auto_fix_high"), kBeautyPink, 16));
        const QString id = instrument.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            if (m_chosen.contains(id))
                m_chosen.removeAll(id);
            else
                m_chosen.append(id);
            renderChips();
        });
        m_chips->addWidget(chip, int(index / 3), int(index % 3));
    }
    m_generate->setEnabled(!m_generating);
    m_generate->setText(m_tr.text(m_generating ? QStringLiteral("beauty_ai_page.generating")
                                               : QStringLiteral("beauty_ai_page.generate")));
}

QWidget* BeautyAiPage::backendImage(const QString& reference, int height, QWidget* parent) {
    if (reference.startsWith(QStringLiteral("http"))) {
        auto* picture = new RemotePicture(*m_pictures, reference, 8, parent);
        picture->setFixedHeight(height);
        return picture;
    }
    auto* picture = new CachedImage(*m_images, reference, 8, height, 120, parent);
    picture->setFixedHeight(height);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picture->setMaximumWidth(QWIDGETSIZE_MAX);
    return picture;
}

void BeautyAiPage::renderResult() {
    retireLayoutItems(*m_resultBox);
    if (m_generating) {
        auto* box = fixedBox(m_generator, 260, QStringLiteral("beautyGenerating"));
        box->layout()->addWidget(progressRing(box, QStringLiteral("beautyGeneratingRing")));
        box->layout()->addWidget(textLabel(m_tr.text(QStringLiteral("beauty_ai_page.loading_text")), box));
        m_resultBox->addWidget(box);
        return;
    }
    const std::optional<QString> reference = m_result ? m_result->imageRef() : std::nullopt;
    if (!reference) {
        auto* box = fixedBox(m_generator, 150, QStringLiteral("beautyNoResult"));
        box->layout()->addWidget(textLabel(m_tr.text(QStringLiteral("beauty_ai_page.no_result")), box));
        m_resultBox->addWidget(box);
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(m_tr.text(QStringLiteral("beauty_ai_page.result")), m_generator, true), 1);
    auto* download = new QPushButton(m_generator);
    download->setObjectName(QStringLiteral("beautyDownload"));
    download->setIcon(AppStyle::icon(QStringLiteral("download"), kBeautyPink, 18));
    download->setText(m_tr.text(m_downloading ? QStringLiteral("beauty_ai_page.downloading")
                                              : QStringLiteral("beauty_ai_page.download")));
    download->setEnabled(!m_downloading);
    connect(download, &QPushButton::clicked, this, [this] { downloadResult(); });
    row->addWidget(download);
    m_resultBox->addLayout(row);
    QWidget* picture = backendImage(*reference, 320, m_generator);
    picture->setObjectName(QStringLiteral("beautyResultPicture"));
    m_resultBox->addWidget(picture);
}

void BeautyAiPage::renderInstruments() {
    if (m_error)
        m_errorText->setText(
            kavsar::failureText(m_tr.text(QStringLiteral("beauty_ai_page.load_failed")), m_error, m_tr));
    if (showReadPage(*m_instrumentBody,
                     {.busy = m_instrumentBody->widget(0),
                      .failure = m_instrumentBody->widget(1),
                      .empty = m_instrumentBody->widget(2)},
                     {.loading = m_loading, .failed = m_error != nullptr, .empty = m_instruments.isEmpty()}))
        return;
    retireLayoutItems(*m_grid);
    m_gridColumns = m_instrumentsCard->width() >= 680 ? 2 : 1;
    for (int column = 0; column < 2; ++column)
        m_grid->setColumnStretch(column, column < m_gridColumns ? 1 : 0);
    for (qsizetype index = 0; index < m_instruments.size(); ++index) {
        const BeautyInstrument& instrument = m_instruments[index];
        auto* card = new QFrame(m_gridHost);
        card->setObjectName(QStringLiteral("beautyInstrumentCard"));
        card->setFixedHeight(255);
        auto* column = paddedColumn(card, 10, 6);
        if (const std::optional<QString> reference = instrument.imageRef()) {
            column->addWidget(backendImage(*reference, 120, card));
        } else {
            auto* none = fixedBox(card, 120, QStringLiteral("beautyNoPicture"));
            auto* icon = iconGlyph(none, QStringLiteral("hide_image"), QColor::fromRgba(0xFF9CA3AF), 32);
            none->layout()->addWidget(icon);
            column->addWidget(none);
        }
        auto* head = new QHBoxLayout;
        auto* name = textLabel(instrument.name, card, true);
        name->setObjectName(QStringLiteral("beautyInstrumentName"));
        head->addWidget(name, 1);
        head->addWidget(
            makeChip(m_tr.text(QStringLiteral("beauty_ai_page.types.") + instrument.type), kBeautyPink, card));
        column->addLayout(head);
        auto* description =
            textLabel(instrument.description.value_or(m_tr.text(QStringLiteral("beauty_ai_page.no_description"))), card,
                      false, 0, true);
        description->setProperty("aiMuted", true);
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(description);
        auto* status = new QHBoxLayout;
        auto* icon =
            iconGlyph(card, instrument.active ? QStringLiteral("check_circle") : QStringLiteral("pause_circle"),
                      instrument.active ? QColor::fromRgba(0xFF16A34A) : QColor::fromRgba(0xFFEA580C), 18);
        status->addWidget(icon);
        status->addWidget(textLabel(m_tr.text(instrument.active ? QStringLiteral("beauty_ai_page.active")
                                                                : QStringLiteral("beauty_ai_page.inactive")),
                                    card),
                          1);
        auto* edit = iconButton(m_tr, QStringLiteral("edit"), QColor::fromRgba(0xFF2563EB),
                                QStringLiteral("beauty_ai_page.edit"), QStringLiteral("beautyInstrumentEdit"), card);
        auto* remove =
            iconButton(m_tr, QStringLiteral("delete"), QColor::fromRgba(0xFFDC2626),
                       QStringLiteral("beauty_ai_page.delete"), QStringLiteral("beautyInstrumentDelete"), card);
        connect(edit, &QToolButton::clicked, this, [this, instrument] { openInstrumentDialog(instrument); });
        connect(remove, &QToolButton::clicked, this, [this, instrument] { confirmDelete(instrument); });
        status->addWidget(edit);
        status->addWidget(remove);
        column->addLayout(status);
        m_grid->addWidget(card, int(index / m_gridColumns), int(index % m_gridColumns));
    }
    m_instrumentBody->setCurrentIndex(3);
}

QCoro::Task<void> BeautyAiPage::load() {
    m_loading = true;
    m_error = nullptr;
    renderInstruments();
    BeautyAiService service = m_service;
    auto fetching = newestAnswer(this, m_loads, service.fetchInstruments(m_businessId));
    std::optional<LoadAnswer<QList<BeautyInstrument>>> answer = co_await fetching;
    if (!answer)
        co_return;
    m_error = answer->failure();
    if (!answer->failed()) {
        m_instruments = std::move(answer->value());
        m_chosen.removeIf([this](const QString& id) {
            return std::none_of(m_instruments.cbegin(), m_instruments.cend(),
                                [&id](const BeautyInstrument& instrument) { return instrument.id == id; });
        });
    }
    m_loading = false;
    renderChips();
    renderInstruments();
}

QCoro::Task<void> BeautyAiPage::pickFaceImage() {
    if (!m_options.pickPictures || m_generating)
        co_return;
    QPointer<BeautyAiPage> self(this);
    QCoro::Task<QStringList> picking = m_options.pickPictures(this, false);
    const QStringList chosen = co_await picking;
    if (!self || chosen.isEmpty())
        co_return;
    const std::optional<PickedFile> picture = readPickedPicture(chosen.front());
    if (!picture) {
        notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.unsupported_image")), true);
        co_return;
    }
    m_face = picture;
    m_result.reset();
    renderFace();
    renderResult();
}

QCoro::Task<void> BeautyAiPage::generate() {
    if (m_generating)
        co_return;
    if (!m_face) {
        notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.pick_face")), true);
        co_return;
    }
    m_generating = true;
    m_result.reset();
    renderChips();
    renderResult();
    QPointer<BeautyAiPage> self(this);
    BeautyAiService service = m_service;
    try {
        QCoro::Task<BeautyGenerationResult> starting =
            service.generate(m_businessId, *m_face, m_chosen, m_prompt->toPlainText());
        const BeautyGenerationResult started = co_await starting;
        if (!self)
            co_return;
        m_result = started;
        QCoro::Task<BeautyGenerationResult> waiting = waitForGeneration(started);
        const BeautyGenerationResult final = co_await waiting;
        if (!self)
            co_return;
        m_result = final;
        // A first answer with neither a generation to follow nor a picture produced nothing.
        const bool nothing = !final.id && !final.imageRef() && final.status != QStringLiteral("SUCCESS");
        if (final.status != QStringLiteral("FAILED") && !final.errorMessage && !nothing)
            notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.generated")));
        else
            notify(final.errorMessage.value_or(m_tr.text(QStringLiteral("beauty_ai_page.messages.generation_failed"))),
                   true);
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
    }
    if (!self)
        co_return;
    m_generating = false;
    renderChips();
    renderResult();
}

QCoro::Task<BeautyGenerationResult> BeautyAiPage::waitForGeneration(BeautyGenerationResult result) {
    if (!result.id || result.id->isEmpty() || result.isFinal())
        co_return result;
    QPointer<BeautyAiPage> self(this);
    BeautyAiService service = m_service;
    const QString id = *result.id;
    const std::chrono::milliseconds interval = m_options.pollInterval;
    BeautyGenerationResult latest = result;
    for (int poll = 0; poll < kMaxPolls; ++poll) {
        QCoro::Task<> pause = QCoro::sleepFor(interval);
        co_await pause;
        if (!self)
            co_return latest;
        QCoro::Task<BeautyGenerationResult> reading = service.getGeneration(id);
        latest = co_await reading;
        if (!self)
            co_return latest;
        m_result = latest;
        if (latest.isFinal())
            co_return latest;
    }
    throw PlainException(m_tr.text(QStringLiteral("beauty_ai_page.messages.generation_timeout")));
}

QCoro::Task<void> BeautyAiPage::downloadResult() {
    const std::optional<QString> reference = m_result ? m_result->imageRef() : std::nullopt;
    if (!reference || m_downloading)
        co_return;
    m_downloading = true;
    renderResult();
    QPointer<BeautyAiPage> self(this);
    BeautyAiService service = m_service;
    QPointer<PictureLoader> loader(m_pictures);
    const QString failed = m_tr.text(QStringLiteral("beauty_ai_page.messages.download_failed"));
    const std::shared_ptr<PictureGallery> gallery = m_options.gallery;
    const QString fileName =
        QStringLiteral("beauty-ai-result-") + QString::number(m_options.nowMs()) + QStringLiteral(".png");
    try {
        QByteArray bytes;
        if (reference->startsWith(QStringLiteral("http"))) {
            QCoro::Task<QByteArray> reading = loader->bytes(*reference);
            bytes = co_await reading;
            if (bytes.isEmpty())
                throw PlainException(failed);
        } else {
            QCoro::Task<QByteArray> reading = service.downloadAttachment(*reference, failed);
            bytes = co_await reading;
        }
        const QString saved = gallery->save(bytes, fileName);
        if (self) {
            m_savedPicture = saved;
            notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.gallery_saved")));
        }
    } catch (const GalleryFailure& failure) {
        if (self) {
            switch (failure.kind()) {
            case GalleryFailure::Kind::accessDenied:
                notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.gallery_access_denied")), true);
                break;
            case GalleryFailure::Kind::notEnoughSpace:
                notify(m_tr.text(QStringLiteral("Not enough space for storage.")), true);
                break;
            case GalleryFailure::Kind::unsupportedFormat:
                notify(m_tr.text(QStringLiteral("Unsupported file formats.")), true);
                break;
            case GalleryFailure::Kind::other:
                notify(m_tr.text(QStringLiteral("An unexpected error has occurred.")), true);
                break;
            }
        }
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
    }
    if (!self)
        co_return;
    m_downloading = false;
    renderResult();
}

QCoro::Task<void> BeautyAiPage::openInstrumentDialog(std::optional<BeautyInstrument> instrument) {
    auto* dialog = new InstrumentDialog(m_tr, m_service, m_options.pickPictures, m_businessId, instrument, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    QPointer<BeautyAiPage> self(this);
    const bool accepted = co_await opening;
    if (!self || !accepted)
        co_return;
    notify(m_tr.text(instrument ? QStringLiteral("beauty_ai_page.messages.instrument_updated")
                                : QStringLiteral("beauty_ai_page.messages.instrument_added")));
    QCoro::Task<void> reloading = load();
    co_await reloading;
}

void BeautyAiPage::confirmDelete(const BeautyInstrument& instrument) {
    AppDialog::Confirmation question;
    question.title = m_tr.text(QStringLiteral("beauty_ai_page.delete_title"));
    question.message =
        m_tr.text(QStringLiteral("beauty_ai_page.delete_question")).replace(QStringLiteral("{name}"), instrument.name);
    question.confirmText = m_tr.text(QStringLiteral("beauty_ai_page.delete"));
    question.cancelText = m_tr.text(QStringLiteral("beauty_ai_page.cancel"));
    question.destructive = true;
    QPointer<BeautyAiPage> self(this);
    const QString id = instrument.id;
    AppDialog::confirm(this, question, [self, id] {
        if (self)
            self->deleteInstrument(id);
    });
}

QCoro::Task<void> BeautyAiPage::deleteInstrument(QString id) {
    QPointer<BeautyAiPage> self(this);
    BeautyAiService service = m_service;
    try {
        QCoro::Task<void> deleting = service.deleteInstrument(id);
        co_await deleting;
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
        co_return;
    }
    if (!self)
        co_return;
    notify(m_tr.text(QStringLiteral("beauty_ai_page.messages.instrument_deleted")));
    QCoro::Task<void> reloading = load();
    co_await reloading;
}

}  // namespace kavsar::ai_sales
