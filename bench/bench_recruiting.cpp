// Recruiting: one page of ten applications, each carrying an AI resume analysis of three
// variants as JSON text, read from the answer's text into records; and one such analysis read
// into its variants as the analysis dialog opens.

#include "features/recruiting/card/resume_analysis.h"
#include "features/recruiting/service/recruiting_models.h"
#include "toolkit/json/json.h"

#include <benchmark/benchmark.h>

using namespace kavsar::recruiting;

namespace {

boost::json::object benchVariant(int index) {
    boost::json::array requirements;
    boost::json::array answers;
    for (int item = 0; item < 8; ++item) {
        requirements.push_back(boost::json::object{
            {"requirement", "Savdo va kassa tajribasi"}, {"type", item % 2 ? "soft" : "hard"}, {"score_percent", 40 + item * 7}});
        answers.push_back(boost::json::object{{"question", "Oldingi ish joyingizda nima qilgansiz?"},
                                              {"answer", "Ikki yil kassada ishlaganman, mijozlar bilan gaplashganman"},
                                              {"short_answer", "2 yil kassa"}});
    }
    return boost::json::object{
        {"vacancy", "Sotuvchi"},
        {"candidate", boost::json::object{{"full_name", "Aziza Karimova"}, {"age", 24 + index}, {"city", "Toshkent"},
                                          {"phone", "+998901234567"}}},
        {"overall_match_percent", 70.5 + index},
        {"requirements", std::move(requirements)},
        {"answers", std::move(answers)},
        {"strengths", "Tez ishlaydi, xushmuomala, kassa dasturini biladi"},
        {"risk", "Kechki smenaga tayyor emas"},
        {"recommendation", "Suhbatga chaqirish"},
        {"summary", "Lavozimga mos nomzod"},
        {"qa_short", "Tajribali"},
        {"candidate_evidence", boost::json::array{"Kassa dasturini biladi", "Rus tilida gapiradi"}},
    };
}

std::string benchResume() {
    return toolkit::json::toText(boost::json::array{benchVariant(0), benchVariant(1), benchVariant(2)});
}

QByteArray benchPageAnswer() {
    const std::string resume = benchResume();
    boost::json::array content;
    for (int index = 0; index < 10; ++index)
        content.push_back(boost::json::object{{"id", "app-" + std::to_string(index)},
                                              {"businessId", "biz"},
                                              {"vacancyId", "vac-1"},
                                              {"vacancyName", "Sotuvchi"},
                                              {"fullName", "Aziza Karimova"},
                                              {"phoneNumber", "+998901234567"},
                                              {"matchPercent", 84.5},
                                              {"statusId", "st-new"},
                                              {"statusName", "Yangi"},
                                              {"resumeJson", resume},
                                              {"createdAt", boost::json::array{2025, 3, 1, 14, 30, 5, 250000000}},
                                              {"photoAttachmentId", "p-1"},
                                              {"inviteDateTime", "2025-03-07T09:05:00"}});
    return toolkit::json::toBytes(boost::json::object{
        {"success", true},
        {"object", boost::json::object{{"content", std::move(content)}, {"page", 0}, {"totalPages", 3}, {"totalElements", 27},
                                       {"last", false}}}});
}

void RecruitingPageRead(benchmark::State& state) {
    const QByteArray answer = benchPageAnswer();
    for (auto _ : state) {
        const boost::json::value parsed = toolkit::json::parse(answer);
        RecruitingApplicationPageResult page = RecruitingApplicationPageResult::fromJson(parsed.at("object"));
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
    state.counters["answer_kB"] = double(answer.size()) / 1024.0;
}
BENCHMARK(RecruitingPageRead)->Unit(benchmark::kMicrosecond);

void RecruitingResumeAnalysis(benchmark::State& state) {
    const QByteArray resume = QByteArray::fromStdString(benchResume());
    for (auto _ : state) {
        const boost::json::value decoded = toolkit::json::parse(resume);
        QList<ResumeVariant> variants = parseResumeVariants(decoded);
        benchmark::DoNotOptimize(variants);
    }
    state.SetBytesProcessed(state.iterations() * resume.size());
}
BENCHMARK(RecruitingResumeAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace
