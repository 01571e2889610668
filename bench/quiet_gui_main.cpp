// The main of the benchmarks that drive widgets: an application for them, and no debug or
// info lines among the figures.

#include "quiet_gui_main.h"

#include <QApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<std::function<void()>>& ends() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

}  // namespace

void kavsar::bench::endBeforeTheApplication(std::function<void()> end) {
    ends().push_back(std::move(end));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::function<void()>& end : ends())
        end();
    return 0;
}
