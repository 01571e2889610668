// The staff pages' speed: one keystroke in the role editor's permission search over the whole
// catalogue (the filter alone, and the editor page applying it to its 241 switches on screen),
// and a staff list answer of 1,000 employees read into the list's entries.

#include "support/http/client_fixture.h"

#include "core/records/user/role_permissions.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/roles/role_editor_model.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "kit/images/image_source.h"
#include "toolkit/json/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::staff;

namespace {

// What a user types, one keystroke at a time, then takes back.
const QString kTyped = QStringLiteral("mahsulot");

QStringList everyCode() {
    QStringList codes;
    for (const auto& [category, list] : fullPermissionCatalogue())
        codes << list;
    return codes;
}

void BM_PermissionFilterPerKeystroke(benchmark::State& bench) {
    testing::ShellFixture shell;
    QHash<QString, QString> names;
    for (const QString& code : everyCode())
        names.insert(code, shell.tr->text(permissionLabelKey(code)));
    const auto translated = [&names](const QString& code) { return names.value(code); };
    qsizetype step = 0;
    for (auto _ : bench) {
        const QString search = kTyped.left(1 + step++ % kTyped.size());
        qsizetype shown = 0;
        for (const auto& [category, codes] : categorizedPermissions())
            shown += matchingCodes(codes, search, translated).size();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_PermissionFilterPerKeystroke)->Unit(benchmark::kMicrosecond);

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_PermissionSearchKeystrokeOnScreen(benchmark::State& bench) {
    testing::ShellFixture shell;
    shell.signIn(QStringLiteral("tok-bench"));
    testing::runTask(shell.userStorage->setBusinessId(QStringLiteral("biz-1")));
    boost::json::array codes;
    for (const QString& code : everyCode())
        codes.push_back(toolkit::json::toJsonString(code));
    shell.server.on("GET", QStringLiteral("/api/role/get-role-permissions/biz-1"),
                    testing::FakeResponse::json(
                        200, boost::json::value(boost::json::object{{"success", true}, {"object", codes}})));
    ImageSource images([&shell](QString path, ImageProgress) { return shell.client->downloadFile(std::move(path)); });
    HrServices services{
        *shell.client, *shell.tr, images,
        [](const QString& name, const PageArguments&, const QString&) { return std::make_unique<QLabel>(name); }};
    AddRolePage page(services, QStringLiteral("biz-1"));
    page.resize(1280, 800);
    page.show();
    if (!waitUntil([&page] { return !page.loading(); })) {
        bench.SkipWithError("the catalogue did not load");
        return;
    }
    QLineEdit* field = page.findChild<CustomTextField*>(QStringLiteral("permissionSearchField"))->field();
    field->setFocus();
    qsizetype step = 0;
    for (auto _ : bench) {
        // Type the word one letter at a time, then take it back the same way.
        const qsizetype at = step++ % (2 * kTyped.size());
        const bool typing = at < kTyped.size();
        const QString text = typing ? QString(kTyped.at(at)) : QString();
        QKeyEvent press(QEvent::KeyPress, typing ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
        // The rows shown and hidden are laid out again before the next keystroke.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}
BENCHMARK(BM_PermissionSearchKeystrokeOnScreen)->Unit(benchmark::kMicrosecond);

// An answer of the staff list as the server writes one: every key of an employee.
QByteArray staffListAnswer(int count) {
    boost::json::array users;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        users.push_back(boost::json::object{
            {"id", "0b7c1e2a-1111-4222-8333-" + std::string(12 - n.size(), '0') + n},
            {"firstName", "Hodim" + n},
            {"lastName", "Familiyasi" + n},
            {"username", "hodim" + n},
            {"phoneNumber", "+998 (90) 123-45-67"},
            {"photoId", i % 3 ? boost::json::value("photo-" + n) : boost::json::value(nullptr)},
            {"roleId", "role-" + std::to_string(i % 7)},
            {"roleName", "Sotuvchi"},
            {"warningStatus", i % 10 ? boost::json::value(nullptr) : boost::json::value("RED")},
            {"warningDescription", i % 10 ? boost::json::value(nullptr) : boost::json::value("Kechikdi")},
            {"branchId", "branch-1"},
            {"branches", boost::json::array{boost::json::object{{"id", "branch-1"}, {"name", "Markaziy filial"}},
                                            boost::json::object{{"id", "branch-2"}, {"name", "Chilonzor filiali"}}}},
            {"arrivalTime", "09:00"},
            {"leaveTime", "18:00"},
            {"birthday", 631152000000 + i * 86400000LL},
            {"sex", i % 2 == 0},
            {"salary", 4500000.0},
            {"active", true},
            {"enabled", true},
            {"businessId", "demo-business"},
        });
    }
    return toolkit::json::toBytes(
        boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", std::move(users)}}));
}

void BM_ReadStaffListOf1000(benchmark::State& bench) {
    const QByteArray answer = staffListAnswer(1000);
    for (auto _ : bench) {
        boost::json::value body = toolkit::json::parse(answer);
        QList<StaffEntry> entries = readStaffList(std::move(body.as_object()["object"]));
        benchmark::DoNotOptimize(entries.data());
    }
    bench.SetBytesProcessed(bench.iterations() * answer.size());
}
BENCHMARK(BM_ReadStaffListOf1000)->Unit(benchmark::kMillisecond);

}  // namespace
