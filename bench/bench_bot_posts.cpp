// The post composer's conversation with 200 items, 20 of them previews of one 12-megapixel
// photo. BM_ComposerMemory: the resident memory the page adds while it grows to 200 items and
// is laid out and painted (goal under 40 MB: the photo is decoded once, at its preview size,
// and shared). BM_AppendAndScroll: one more typed line appended to that conversation, laid out,
// scrolled to its end and painted (goal under 16 ms).

#include "support/http/client_fixture.h"

#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/composer/chat_post_page.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "toolkit/widgets/first_paint.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::bot_posts;
using namespace kavsar::testing;

namespace {

constexpr int kComposerItems = 200;
constexpr int kPreviews = 20;

// One 4000 x 3000 JPEG, written once.
const QString& benchPhoto(const ClientFixture& fixture) {
    static const QString path = [&] {
        const QString file = fixture.filePath(QStringLiteral("twelve-megapixels.jpg"));
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        image.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

// Drives the page to a conversation of 200 items with 20 previews of the photo.
void growConversation(ChatPostPage& page) {
    ChatPostFlow& flow = page.flow();
    flow.choose(QStringLiteral("PHOTO"));
    flow.submitText(QStringLiteral("Yangi kolleksiya: bahor 2026"));
    flow.pickImage();
    // The picture sheet answers with the photo from its "Galereya".
    while (flow.phase() != ChatPhase::pickDestinations) {
        QCoreApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("imagePickerSheet") && window->isVisible()) {
                if (auto* gallery = window->findChild<QPushButton*>(QStringLiteral("pickGallery")))
                    gallery->click();
            }
        }
    }
    flow.destinationsContinue();
    flow.choose(QStringLiteral("Tugma qo‘shish"));
    flow.submitText(QStringLiteral("Katalog"));
    flow.submitText(QStringLiteral("https://shop.example"));
    // Each row width chosen appends an echo, a preview and the menu again.
    int previews = 2;
    while (previews < kPreviews) {
        flow.choose(QStringLiteral("Ustun:%1").arg(previews % 4 + 1));
        ++previews;
    }
    flow.choose(QStringLiteral("Tayyor"));
    flow.cancelConfirm();
    int line = 0;
    while (flow.items().size() < kComposerItems)
        flow.submitText(QStringLiteral("Izoh %1: narxlar hafta oxirigacha amal qiladi.").arg(++line));
    QCoreApplication::processEvents();
}

struct ComposerBench {
    ClientFixture fixture;
    BotBroadcastService service{*fixture.client};
    std::unique_ptr<Tr> tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));

    std::unique_ptr<ChatPostPage> makePage() {
        const QString photo = benchPhoto(fixture);
        ImagePickSources sources;
        sources.gallery = [photo](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return photo; };
        sources.camera = sources.gallery;
        auto page = std::make_unique<ChatPostPage>(service, QStringLiteral("b-1"), *tr, nullptr, sources);
        page->resize(1280, 800);
        page->show();
        return page;
    }
};

void BM_ComposerMemory(benchmark::State& run) {
    ComposerBench bench;
    bench.fixture.server.on("GET", QStringLiteral("/api/botpos/binding/b-1"), FakeResponse::json(404, QByteArray("{}")));
    benchPhoto(bench.fixture);
    for (auto _ : run) {
        const qint64 before = toolkit::widgets::residentKilobytes();
        auto page = bench.makePage();
        growConversation(*page);
        page->repaint();
        const qint64 after = toolkit::widgets::residentKilobytes();
        run.counters["items"] = double(page->flow().items().size());
        run.counters["added_MB"] = double(after - before) / 1024.0;
        run.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        run.ResumeTiming();
    }
}
BENCHMARK(BM_ComposerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppendAndScroll(benchmark::State& run) {
    ComposerBench bench;
    bench.fixture.server.on("GET", QStringLiteral("/api/botpos/binding/b-1"), FakeResponse::json(404, QByteArray("{}")));
    auto page = bench.makePage();
    growConversation(*page);
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("chatPostConversation"));
    int line = 0;
    for (auto _ : run) {
        page->flow().submitText(QStringLiteral("Yana bir izoh %1").arg(++line));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        page->repaint();
    }
    run.counters["items"] = double(page->flow().items().size());
}
BENCHMARK(BM_AppendAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace
