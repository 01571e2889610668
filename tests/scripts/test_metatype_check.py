"""The meta-type check of scripts/check-sources: a Q_DECLARE_METATYPE after a use of its type
that needs it fails the file, named with the line; one before every such use passes. The cases
are small files in a temporary folder, and a copy of a real test with its declarations moved to
its end."""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(sys.argv[1])

DECLARE = "Q_DECLARE_METATYPE(shop::Basket)\n"
TYPE = "namespace shop { struct Basket { int lines = 0; }; }\n"

# (what it shows, the file's text, the line of the late declaration or None when it passes)
CASES = [
    ("declared before its column", TYPE + DECLARE + "void rows() { QTest::addColumn<shop::Basket>(\"b\"); }\n", None),
    ("declared after its column", TYPE + "void rows() { QTest::addColumn<shop::Basket>(\"b\"); }\n" + DECLARE, 3),
    ("after a QFETCH by the short name", TYPE + "using namespace shop;\nvoid f() { QFETCH(Basket, b); }\n" + DECLARE, 4),
    ("after a qvariant_cast", TYPE + "void f(QVariant v) { qvariant_cast<shop::Basket>(v); }\n" + DECLARE, 3),
    ("after QVariant::fromValue", TYPE + "QVariant f() { return QVariant::fromValue<shop::Basket>({}); }\n" + DECLARE, 3),
    ("after a nested template use", "void f() { QTest::addColumn<QList<int>>(\"l\"); }\nQ_DECLARE_METATYPE(QList<int>)\n", 2),
    ("a use only in a comment or a string",
     TYPE + "// QTest::addColumn<shop::Basket>\nconst char *t = \"QFETCH(Basket, b)\";\n" + DECLARE, None),
    ("another type used first", TYPE + "void f() { QTest::addColumn<int>(\"n\"); }\n" + DECLARE, None),
]


def run(root, *files):
    return subprocess.run(["bash", str(root / "scripts" / "check-sources"), *files], capture_output=True, text=True)


def expect(failures, what, result, name, line):
    if line is None:
        if result.returncode != 0:
            failures.append("%s is refused:\n%s" % (what, result.stdout))
        return
    if result.returncode != 1 or ("%s:%d: Q_DECLARE_METATYPE" % (name, line)) not in result.stdout:
        failures.append("%s passes or is not named at line %d: %r" % (what, line, result.stdout))


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "scripts").mkdir()
        shutil.copy(SOURCE / "scripts" / "check-sources", root / "scripts")
        (root / "tests").mkdir()
        for index, (what, text, line) in enumerate(CASES):
            path = root / "tests" / ("case_%d.cpp" % index)
            path.write_text(text, encoding="utf-8")
            expect(failures, what, run(root, str(path)), "tests/case_%d.cpp" % index, line)

        # A real test, as it is and with its declarations moved after everything that uses them.
        real = SOURCE / "tests" / "lib" / "core" / "formats" / "test_number_format.cpp"
        text = real.read_text(encoding="utf-8")
        copy = root / "tests" / real.name
        copy.write_text(text, encoding="utf-8")
        expect(failures, real.name + " as it is", run(root, str(copy)), "tests/" + real.name, None)
        declarations = re.findall(r"^Q_DECLARE_METATYPE\(.*\)\n", text, re.M)
        moved = re.sub(r"^Q_DECLARE_METATYPE\(.*\)\n", "", text, flags=re.M) + "".join(declarations)
        copy.write_text(moved, encoding="utf-8")
        late = moved.count("\n") - len(declarations) + 1
        expect(failures, real.name + " with its declarations at the end", run(root, str(copy)),
               "tests/" + real.name, late)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
