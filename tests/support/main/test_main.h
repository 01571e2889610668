#pragma once
// The tests of one area share one program, compiled together: each test class registers here
// instead of writing a main of its own, and CTest runs the program once per test, naming it
// (the stem of its file) as the first argument. Each process runs one test class, set up as
// Qt Test's own main macros set it up, so a test sees the same process it would alone.

#include <QApplication>
#include <QTest>

namespace kavsar::testing {

using TestRunner = int (*)(int& argc, char** argv, const char* file);

// Registers the test class of `file` (by the file's stem); the program's main runs it.
bool registerTest(const char* file, TestRunner run);

// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, in that order: the application object
// the test runs under (none for void).
template <typename Test, typename Application>
int runTest(int& argc, char** argv, const char* file) {
    QTest::Internal::callInitMain<Test>();
    if constexpr (std::is_void_v<Application>) {
        Test test;
        QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
        return QTest::qExec(&test, argc, argv);
    } else {
        // As the program sets it, for the tests that show web pages (Qt WebEngine).
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        Application application(argc, argv);
        application.setAttribute(Qt::AA_Use96Dpi, true);
        Test test;
        QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
        return QTest::qExec(&test, argc, argv);
    }
}

}  // namespace kavsar::testing

#define KAVSAR_REGISTER_TEST(TestObject, Application)                 \
    [[maybe_unused]] static const bool kavsarRegistered##TestObject = \
        ::kavsar::testing::registerTest(__FILE__, &::kavsar::testing::runTest<TestObject, Application>);

#define KAVSAR_TEST_MAIN(TestObject) KAVSAR_REGISTER_TEST(TestObject, QApplication)
#define KAVSAR_TEST_GUILESS_MAIN(TestObject) KAVSAR_REGISTER_TEST(TestObject, QCoreApplication)
#define KAVSAR_TEST_APPLESS_MAIN(TestObject) KAVSAR_REGISTER_TEST(TestObject, void)
