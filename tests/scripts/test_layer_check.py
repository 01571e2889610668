"""The layer check of scripts/check-sources, on a copy of lib/ in a temporary folder: the copy
passes as it is, every include that points up the layers or to a feature area its own may not
use fails the file it is planted in, named in the report, and so does each form of a server
call that the check refuses, each look written in code and each literal text shown without the
translations; a table of areas that allows a ring, or a use no file makes, fails
the whole tree."""

import pathlib
import shutil
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(sys.argv[1])

# (the file that gets the include, the include, whether the check accepts it)
CASES = [
    ("core/config/deployment_config.h", "kit/style/app_colors.h", False),
    ("core/repositories/trade_repository.cpp", "shell/router/app_router.h", False),
    ("core/translation/tr.cpp", "features/counter/bloc/scale_barcode.h", False),
    ("kit/widgets/app_dialog.cpp", "shell/root/app.h", False),
    ("kit/style/app_style.cpp", "features/labels/barcode_settings.h", False),
    ("shell/home/home_screen.cpp", "features/counter/bloc/scale_barcode.h", False),
    # Down is fine, sideways where the table of feature areas allows it, and so is a name found
    # beside the file.
    ("shell/home/home_screen.cpp", "kit/style/app_colors.h", True),
    ("features/counter/bloc/trade_window_bloc.cpp", "features/settings/scales/scale_repository.h", True),
    ("features/labels/barcode_settings.cpp", "features/counter/bloc/scale_barcode.h", False),
    ("features/settings/scales/scale_repository.cpp", "features/counter/bloc/scale_barcode.h", False),
    ("kit/widgets/app_dialog.cpp", "app_dialog.h", True),
]

# (a change of the table of feature areas, what the whole tree's check must then say)
TABLE_CHANGES = [
    # Settings using the counter, which uses settings, closes a ring.
    (lambda t: t + "settings: counter\n", "the areas form a ring"),
    (lambda t: t + "website: counter\n", "no file of features/website/ includes features/counter/"),
    (lambda t: t + "ring counter settings\n", "ring counter settings: closes no ring any more"),
]

# (the file, the code planted at its end, whether the check accepts it)
PLANTED = [
    ("features/labels/barcode_settings.cpp", "QCoro::Task<QString> f() { co_return m_id; }", False),
    ("features/labels/barcode_settings.cpp", "QCoro::Task<QString> f() { co_return *m_state.id; }", False),
    ("features/labels/barcode_settings.cpp", "QCoro::Task<QString> f() { co_return holder.items.first(); }", False),
    ("features/labels/barcode_settings.cpp", "QCoro::Task<QString> f() { co_return QString(*m_id); }", True),
    ("features/labels/barcode_settings.cpp", "QCoro::Task<QString> f() { co_return std::move(*chosen); }", True),
    ("features/labels/barcode_settings.cpp", "QCoro::Task<int> f() { co_return id.size(); }", True),
    ("features/labels/barcode_settings.cpp", 'bool f(const Obj* b) { return b->if_contains("success"); }', False),
    ("features/labels/barcode_settings.cpp", 'auto f(const Obj& b) { return b.at("object"); }', False),
    ("features/labels/barcode_settings.cpp", 'auto f() { return Obj{{"message", text}}; }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(const std::exception& e) { label->setText(QString::fromUtf8(e.what())); }', False),
    ("features/labels/barcode_settings.cpp",
     'void f(const std::exception& e) { qCWarning(lc) << QString::fromUtf8(e.what()); }', True),
    # A record's reader reads its own fields; a helper beside it does not get that leave.
    ("features/labels/barcode_settings.cpp",
     'Note Note::fromJson(const Value& v) { Note n; n.text = Reader(v).text("message"); return n; }', True),
    ("features/labels/barcode_settings.cpp",
     'QString noteText(const Reader& r) { return r.text("message"); }', False),
    # The wording layer turns what() into texts; a repository beside it may not.
    ("core/repositories/failure_text.cpp",
     'QString f(const std::exception& e) { return QString::fromUtf8(e.what()); }', True),
    ("core/repositories/unit_repository.cpp",
     'QString f(const std::exception& e) { return QString::fromUtf8(e.what()); }', False),
    # A socket is signed in its own headers, given as a braced list; a request is signed by the layer.
    ("features/labels/barcode_settings.cpp", 'void f(Options& o) { o.handshakeHeaders = {{"Authorization", b}}; }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(Options& o) { o.connectHeaders = {{QStringLiteral("Authorization"), s}}; }', True),
    ("features/labels/barcode_settings.cpp", 'void f(Request& r) { r.setHeader("Authorization", b); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(Request& r) { r.headers = {{"Authorization", b}}; }', False),
    # Looks live in the style sheet: a hex colour or a literal sheet in code is refused, a role is not.
    ("features/labels/barcode_settings.cpp", 'QColor f() { return QColor(QStringLiteral("#1565C0")); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* w) { w->setStyleSheet("color: red;"); }', False),
    ("features/labels/barcode_settings.cpp",
     'void f(QWidget* w) { w->setStyleSheet(QStringLiteral("background:%1").arg(c.name())); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* w) { w->setProperty("role", "primary"); }', True),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* w) { w->setStyleSheet(QString()); }', True),
    ("kit/style/app_style.cpp", 'QColor f() { return QColor(QStringLiteral("#1565C0")); }', True),
    # The rest of the kit and the records hold no looks either: a stored colour's text is the kit's
    # style's, and a sheet that follows a colour is built from it, not written at the call.
    ("kit/widgets/notice_bar.cpp", 'void f(QWidget* w) { w->setStyleSheet(QStringLiteral("font-weight: 600;")); }',
     False),
    ("kit/fields/phone_text_field.cpp", 'void f(QWidget* w) { w->setStyleSheet(sheetOf(QStringLiteral("red"))); }',
     False),
    ("core/records/workflow/workflow_models.cpp", 'QString f() { return QStringLiteral("#2196F3"); }', False),
    ("features/tasks/board/task_card.cpp", 'void f(QWidget* w, const QColor& c) { w->setStyleSheet(chipSheet(c)); }',
     True),
    # A text the user reads goes through the translations; a key handed to them, a text without
    # letters, markup around a translated text and the few literals listed as right are fine.
    ("features/labels/barcode_settings.cpp", 'void f(QLabel* l) { l->setText(QStringLiteral("Saqlash")); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QLabel* l) { l->setText(u"Saqlash"); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QLabel& l) { l.setToolTip(QString::fromUtf8("Yopish")); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QLineEdit* e) { e->setPlaceholderText(QStringLiteral("Izoh")); }',
     False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* w) { w->setWindowTitle(QStringLiteral("Sozlamalar")); }',
     False),
    ("features/labels/barcode_settings.cpp", 'void Dialog::f() { setTitle(QStringLiteral("Printer")); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* p) { new QLabel(QStringLiteral("Filial tanlang"), p); }',
     False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* p) { auto* b = new QPushButton("Ulash", p); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* p) { QPushButton b(QStringLiteral("OK"), p); }', False),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, int n) { l->setText(QString::number(n) + QStringLiteral(" ta")); }', False),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, bool a) { l->setText(a ? tr.text(QStringLiteral("ok")) : QStringLiteral("Xato")); }', False),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, int n) { l->setText(QStringLiteral("%1 ta mahsulot").arg(n)); }', False),
    ("features/labels/barcode_settings.cpp", 'void f(QWidget* w) { AppToast::errorToast(w, QStringLiteral("Xatolik")); }',
     False),
    ("features/labels/barcode_settings.cpp",
     'void f(QWidget* w) { NoticeBar::show(w, QString(), QStringLiteral("Saqlandi"), NoticeBar::kGreen); }', False),
    ("shell/home/home_screen.cpp", 'void f(QLabel* l) { l->setText(QStringLiteral("Bosh sahifa")); }', False),
] + [("features/labels/barcode_settings.cpp", code, accepted) for code, accepted in [
    # The kit's labels, buttons, fields and dialogs, the check boxes, tabs, menus and message boxes
    # take their texts through the translations too; an object name, an icon name or a key beside
    # the text is not a text.
    ('void f(QWidget* p) { plainLabel(QStringLiteral("Filial"), p, QStringLiteral("branchLabel")); }', False),
    ('void f(QWidget* p) { plainLabel(tr.text(QStringLiteral("Filial")), p, QStringLiteral("branchLabel")); }', True),
    ('void f(QWidget* p) { wrappedText(QStringLiteral("Izoh yozing"), p); }', False),
    ('void f(QWidget* p) { roleButton(QStringLiteral("Saqlash"), p, QStringLiteral("save"), ButtonRole::primary); }',
     False),
    ('void f(QWidget* p) { roleButton(p, QStringLiteral("save"), tr, QStringLiteral("Saqlash"), ButtonRole::primary); }',
     True),
    ('void f(QBoxLayout* l, QWidget* p) { addLabelledField(l, p, QStringLiteral("Ism"), tr.text(k), n); }', False),
    ('void f(QBoxLayout* l, QWidget* p) { addLabelledField(l, p, tr.text(k), QStringLiteral("Ism"), n); }', False),
    ('void f(QBoxLayout* l, QWidget* p) { addLabelledField(l, p, tr.text(k), tr.text(h), QStringLiteral("name")); }',
     True),
    ('void f(QWidget* p) { new ChoiceField<BranchModel>(QStringLiteral("Filial"), tr.text(k), a, b, c, p); }', False),
    ('void f(QWidget* p) { auto* d = new AppDialog(QStringLiteral("Davrni tanlang"), p); }', False),
    ('Dialog::Dialog(QWidget* p) : AppDialog(QStringLiteral("Skanerlash"), p) {}', False),
    ('Dialog::Dialog(QWidget* p, const Tr& tr) : AppDialog(tr.text(QStringLiteral("Skanerlash")), p) {}', True),
    ('void f(QWidget* w) { AppDialog::confirm(w, {QStringLiteral("Chiqish"), m, c, d}, go); }', False),
    ('void f(QWidget* w) { AppDialog::confirm(w, {tr.text(t), tr.text(m), tr.text(c), tr.text(d)}, go); }', True),
    ('void f(QWidget* w) { confirmDeletion(w, tr, tr.text(t), QStringLiteral("O\'chirilsinmi?"), go); }', False),
    ('void f(QDialog& d, QBoxLayout& c) { addCancelAndConfirm(d, c, {QStringLiteral("Yopish"), n}, {tr.text(k), m}); }',
     False),
    ('void f(QDialog& d, QBoxLayout& c) { addCancelAndConfirm(d, c, {tr.text(k), QStringLiteral("closeButton")}, '
     '{tr.text(k), QStringLiteral("saveButton")}); }', True),
    ('void f(QWidget* p) { auto* c = new QCheckBox(QStringLiteral("Logoni chiqarish"), p); }', False),
    ('void f(QWidget* p) { QRadioButton r(QStringLiteral("Naqd"), p); }', False),
    ('void f(QWidget* p) { new QGroupBox(QStringLiteral("Printer"), p); }', False),
    ('void f(QTabWidget* t, QWidget* w) { t->addTab(w, QStringLiteral("Tarix")); }', False),
    ('void f(QTabWidget* t, QWidget* w) { t->insertTab(0, w, QStringLiteral("Tarix")); }', False),
    ('void f(QTabWidget* t, QWidget* w) { t->addTab(w, tr.text(QStringLiteral("Tarix"))); }', True),
    ('void f(QMenu& m) { m.addAction(QStringLiteral("Tahrirlash")); }', False),
    ('void f(QMenu* m, const QIcon& i) { m->addAction(i, QStringLiteral("Tahrirlash")); }', False),
    ('void f(QMenu* m) { m->addAction(tr.text(QStringLiteral("Tahrirlash"))); }', True),
    ('void f(QWidget* w) { QMessageBox::warning(w, QStringLiteral("Xato"), tr.text(k)); }', False),
    ('void f(QTabBar* t, int n) { t->setTabText(0, QStringLiteral("Tarix (%1)").arg(n)); }', False),
    ('void f(QTabBar* t, int n) { t->setTabText(0, tr.text(QStringLiteral("Tarix (%1)")).arg(n)); }', True),
    ('void f(QWidget* p) { new QPushButton(QIcon(QStringLiteral(":/a.svg")), QStringLiteral("Yangilash"), p); }', False),
    ('void f(QWidget* p) { QPushButton b(QIcon(QStringLiteral(":/a.svg")), QStringLiteral("Yangilash"), p); }', False),
    ('void f(QWidget* p) { new QPushButton(QIcon(QStringLiteral(":/a.svg")), tr.text(k), p); }', True),
    ('void f(QDialogButtonBox* b) { b->addButton(QStringLiteral("Yopish"), QDialogButtonBox::RejectRole); }', False),
    ('void f(QDialogButtonBox* b) { b->addButton(tr.text(QStringLiteral("Yopish")), QDialogButtonBox::RejectRole); }',
     True),
    ('void f(QTabBar* t) { t->setTabText(1, QStringLiteral("HTML")); }', True),
    # A helper of the file's own that happens to be called addAction takes what it takes.
    ('void f() { addAction(row, QStringLiteral("lidsCreate"), QStringLiteral("add")); }', True),
    ('void f(QWidget* p) { plainLabel(QStringLiteral("VELQORA"), p); }', True),
    ('void f(QWidget* p) { plainLabel(QStringLiteral("X"), p); }', True),
    # A table's column and row titles, as a list, a model's header value or a header item made in the
    # call or before it; a cell's item is the row's data, not a title.
    ('void f(QTableWidget* t) { t->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Mahsulot")}); }',
     False),
    ('void f(QTableWidget& t) { t.setVerticalHeaderLabels(QStringList{QStringLiteral("Jami")}); }', False),
    ('void f(QStandardItemModel* m) { m->setHorizontalHeaderLabels(QStringList() << QStringLiteral("Nomi")); }', False),
    ('void Model::f() { setHorizontalHeaderLabels(QStringList({u"Nomi"_s})); }', False),
    ('void f(QStandardItemModel* m) { m->setHeaderData(0, Qt::Horizontal, QStringLiteral("Nomi")); }', False),
    ('void f(QTableWidget* t) { t->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Nomi"))); }', False),
    ('void f(QStandardItemModel* m) { auto* h = new QStandardItem(QStringLiteral("Jami")); '
     'm->setVerticalHeaderItem(0, h); }', False),
    ('void f(QTableWidget* t) { t->setHorizontalHeaderLabels({QStringLiteral("#"), tr.text(QStringLiteral("Nomi"))}); }',
     True),
    ('void f(QStandardItemModel* m) { m->setHeaderData(0, Qt::Horizontal, tr.text(k)); }', True),
    ('void f(QTableWidget* t) { t->setHorizontalHeaderItem(0, new QTableWidgetItem(QIcon(QStringLiteral(":/a.svg")), '
     'tr.text(k))); }', True),
    ('void f(QTableWidget* t) { auto* h = new QTableWidgetItem(tr.text(QStringLiteral("Nomi"))); '
     't->setHorizontalHeaderItem(0, h); }', True),
    ('void f(QTableWidget* t) { t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Nomi"))); }', True),
]] + [
    ("features/labels/barcode_settings.cpp", 'void f(QLabel* l) { l->setText(tr.text(QStringLiteral("Saqlash"))); }',
     True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, int n) { l->setText(m_tr.text(QStringLiteral("%1 ta mahsulot")).arg(n)); }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l) { l->setText(menuText(m_services.tr, QStringLiteral("menu.title"), 3)); }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(QWidget* w) { NoticeBar::show(w, QString(), tr.text(QStringLiteral("saved")), NoticeBar::kGreen); }',
     True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, int a, int b) { l->setText(QStringLiteral("%1 / %2 — {count}").arg(a).arg(b)); }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l) { l->setText(QStringLiteral("<span style=\\"color:red;\\">%1</span>").arg(tr.text(k))); }',
     True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, const QDate& d) { l->setText(d.toString(QStringLiteral("dd.MM.yyyy"))); }', True),
    ("features/labels/barcode_settings.cpp",
     'void f(QLabel* l, const QString& c) { l->setText(c == QStringLiteral("cash") ? tr.text(k) : c); }', True),
    ("features/labels/barcode_settings.cpp", 'void f(QLineEdit* e) { e->setPlaceholderText(QStringLiteral("https://")); }',
     True),
    ("features/labels/barcode_settings.cpp", 'void f(QLabel* l) { l->setText(QStringLiteral("UZS")); }', True),
    ("features/labels/barcode_settings.cpp", 'void f(QPdfWriter& w) { QPdfWriter writer(&b); writer.setTitle("Document"); }',
     True),
    # Texts of the other layers are not the interface's own.
    ("core/repositories/unit_repository.cpp", 'void f(QLabel* l) { l->setText(QStringLiteral("Saqlash")); }', True),
]


def run(root, *files):
    return subprocess.run(["bash", str(root / "scripts" / "check-sources"), *files], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        shutil.copytree(SOURCE / "lib", root / "lib")
        (root / "scripts").mkdir()
        shutil.copy(SOURCE / "scripts" / "check-sources", root / "scripts")
        shutil.copy(SOURCE / "scripts" / "feature-areas", root / "scripts")
        clean = run(root)
        if clean.returncode != 0:
            failures.append("the copy as it is fails:\n" + clean.stdout + clean.stderr)
        table = root / "scripts" / "feature-areas"
        original_table = table.read_text(encoding="utf-8")
        for change, named in TABLE_CHANGES:
            table.write_text(change(original_table), encoding="utf-8")
            result = run(root)
            table.write_text(original_table, encoding="utf-8")
            if result.returncode != 1 or named not in result.stdout:
                failures.append("a table changed to %r passes or is not named: %r" % (named, result.stdout))
        # A file listed as still showing literal texts that shows none must leave the list.
        script = root / "scripts" / "check-sources"
        original_script = script.read_text(encoding="utf-8")
        script.write_text(original_script.replace("LITERAL_TEXTS_NOT_YET = {\n", "LITERAL_TEXTS_NOT_YET = {\n"
                                                  '    "features/labels/barcode_settings.cpp": "",\n', 1),
                          encoding="utf-8")
        result = run(root, str(root / "lib" / "features" / "labels" / "barcode_settings.cpp"))
        script.write_text(original_script, encoding="utf-8")
        if result.returncode != 1 or "take it off LITERAL_TEXTS_NOT_YET" not in result.stdout:
            failures.append("a file without literal texts stays listed: %r" % result.stdout[-500:])
        for file, include, accepted in CASES:
            path = root / "lib" / file
            original = path.read_text(encoding="utf-8")
            path.write_text(original + '\n#include "%s"\n' % include, encoding="utf-8")
            result = run(root, str(path))
            path.write_text(original, encoding="utf-8")
            if accepted and result.returncode != 0:
                failures.append("%s including %s is refused:\n%s" % (file, include, result.stdout))
            if not accepted and (result.returncode != 1 or ("lib/%s:" % file) not in result.stdout
                                 or include not in result.stdout):
                failures.append("%s including %s passes or is not named: %r" % (file, include, result.stdout))
        for file, code, accepted in PLANTED:
            path = root / "lib" / file
            original = path.read_text(encoding="utf-8")
            path.write_text(original + "\n" + code + "\n", encoding="utf-8")
            result = run(root, str(path))
            path.write_text(original, encoding="utf-8")
            if accepted and result.returncode != 0:
                failures.append("%r in %s is refused:\n%s" % (code, file, result.stdout))
            if not accepted and (result.returncode != 1 or ("lib/%s:" % file) not in result.stdout):
                failures.append("%r in %s passes: %r" % (code, file, result.stdout))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
