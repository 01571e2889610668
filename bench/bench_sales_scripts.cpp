// A sales script of 200 steps and 1,000 arrows on the flow canvas, one card dragged: every
// frame hands the canvas the steps with the moved card's new place, as the detail page does
// at each movement of a drag, lets the view settle, and renders it into an image.

#include "core/translation/tr.h"
#include "features/sales_scripts/canvas/flow_layout.h"
#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::sales_scripts;

namespace {

constexpr int kBenchSteps = 200;
constexpr int kRepliesPerStep = 5;

QList<SalesScriptStepDto> twoHundredSteps() {
    QList<SalesScriptStepDto> steps;
    for (int index = 0; index < kBenchSteps; ++index) {
        SalesScriptStepDto step;
        step.id = QStringLiteral("st-%1").arg(index);
        step.title = QStringLiteral("Bosqich %1: ehtiyojni aniqlash").arg(index + 1);
        step.goal = QStringLiteral("Mijozning muammosini va byudjetini bilib olish");
        step.aiCheckCriteria = QStringLiteral("Mijoz ehtiyojini aytdimi?");
        step.transitionRule = QStringLiteral("Ehtiyoj aniq bo‘lsa keyingi bosqichga");
        step.sortOrder = index;
        step.positionX = 70 + (index % 20) * 380;
        step.positionY = 70 + (index / 20) * 260;
        steps.push_back(step);
    }
    for (int index = 0; index < kBenchSteps; ++index) {
        for (int reply = 0; reply < kRepliesPerStep; ++reply) {
            SalesScriptReplyDto answer;
            answer.id = QStringLiteral("rp-%1-%2").arg(index).arg(reply);
            answer.customerIntent = QStringLiteral("Javob %1").arg(reply);
            answer.nextStepId = QStringLiteral("st-%1").arg((index * 7 + reply * 13 + 1) % kBenchSteps);
            answer.deadEnd = reply == 4 && index % 9 == 0;
            steps[index].replies.push_back(answer);
        }
    }
    return steps;
}

struct CanvasBench {
    QTemporaryDir folder;
    QSettings preferences{folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr tr{preferences, QStringLiteral("uz_UZ")};
};

void DragFrame(benchmark::State& state) {
    CanvasBench texts;
    SalesScriptFlowCanvas canvas(texts.tr);
    canvas.resize(1280, 720);
    canvas.show();
    QList<SalesScriptStepDto> steps = twoHundredSteps();
    canvas.setSteps(steps, steps.front().id);
    QCoreApplication::processEvents();
    if (canvas.arrowCount() != kBenchSteps * kRepliesPerStep) {
        state.SkipWithError("the arrows are not all drawn");
        return;
    }
    QImage frame(canvas.view()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    constexpr qsizetype kDragged = 47;
    int direction = 1;
    for (auto _ : state) {
        SalesScriptStepDto& moved = steps[kDragged];
        if (moved.positionX > 3000 || moved.positionX < 100)
            direction = -direction;
        moved.positionX += 3 * direction;
        moved.positionY += direction;
        canvas.setSteps(steps, steps.front().id);
        QCoreApplication::processEvents();
        QPainter painter(&frame);
        canvas.view()->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["steps"] = kBenchSteps;
    state.counters["arrows"] = double(canvas.arrowCount());
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond);

// One still frame of the same canvas, for comparison with a frame of the drag.
void StillFrame(benchmark::State& state) {
    CanvasBench texts;
    SalesScriptFlowCanvas canvas(texts.tr);
    canvas.resize(1280, 720);
    canvas.show();
    QList<SalesScriptStepDto> steps = twoHundredSteps();
    canvas.setSteps(steps, steps.front().id);
    QCoreApplication::processEvents();
    QImage frame(canvas.view()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        canvas.view()->render(&painter);
    }
}
BENCHMARK(StillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
