// The website preview's work on a 1 MB generated site each time the builder's records change:
// the identity of the three texts (their hash codes), and, for a new identity, the one
// document assembled from them, made UTF-8 and measured against the engine's address limit
// to choose between loading it from memory and the scheme handler (goal: under 5 ms).

#include "features/website/view/website_document.h"
#include "features/website/view/website_html_preview.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kavsar::website;

HtmlCode oneMegabyteSite() {
    HtmlCode code;
    code.html = QStringLiteral("<header><strong>Olma do‘koni</strong></header><section id=\"catalog\">");
    for (int i = 0; code.html.size() < 1024 * 1024; ++i)
        code.html += QStringLiteral("<article class=\"card\"><h3>Mahsulot %1</h3><p class=\"price\">%2 so‘m</p>"
                                    "<button data-id=\"%1\">Savatga</button></article>")
                         .arg(i)
                         .arg(12000 + i * 50);
    code.html += QStringLiteral("</section>");
    code.css = QStringLiteral(".card{background:#F0F3F8;border-radius:12px;padding:16px}").repeated(200);
    code.js = QStringLiteral("document.querySelectorAll('.card button').forEach(function(b){b.onclick=function(){};});");
    return code;
}

void BM_SiteIdentity(benchmark::State& state) {
    const HtmlCode code = oneMegabyteSite();
    for (auto _ : state) {
        QString identity = previewIdentity(code);
        benchmark::DoNotOptimize(identity.data());
    }
    state.counters["bytes"] = static_cast<double>(code.html.size() * 2);
}
BENCHMARK(BM_SiteIdentity)->Unit(benchmark::kMillisecond);

void BM_SiteDocumentWithItsHash(benchmark::State& state) {
    const HtmlCode code = oneMegabyteSite();
    for (auto _ : state) {
        QString identity = previewIdentity(code);
        const QByteArray document = _document(code).toUtf8();
        bool served = needsSchemeHandler(document);
        benchmark::DoNotOptimize(identity.data());
        benchmark::DoNotOptimize(served);
    }
}
BENCHMARK(BM_SiteDocumentWithItsHash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
