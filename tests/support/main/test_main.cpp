// The main of every area's test program: `program <test> [Qt Test arguments]` runs one test.

#include "test_main.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace kavsar::testing {

namespace {

struct RegisteredTest {
    TestRunner run;
    const char* file;
};

std::map<std::string, RegisteredTest>& registry() {
    static std::map<std::string, RegisteredTest> tests;
    return tests;
}

std::string stemOf(const char* file) {
    std::string name(file);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

}  // namespace

bool registerTest(const char* file, TestRunner run) {
    // Two classes from one file would leave one of them silently unrun.
    if (!registry().emplace(stemOf(file), RegisteredTest{run, file}).second) {
        std::fprintf(stderr, "%s registers a second test class\n", file);
        std::abort();
    }
    return true;
}

}  // namespace kavsar::testing

int main(int argc, char** argv) {
    const auto& tests = kavsar::testing::registry();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]; the tests:\n", argv[0]);
        for (const auto& [name, registered] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test's name gives way to the program's, so Qt Test sees its usual arguments.
    argv[1] = argv[0];
    int count = argc - 1;
    return test->second.run(count, argv + 1, test->second.file);
}
