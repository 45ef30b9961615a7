// Imports 100,000 members from an .xlsx workbook through the import wizard
// (reading, conversion with the progress bar, checks and the write) and
// reports the time of each step. Exit code 0 when the whole import takes at
// most 10 seconds, the progress bar moved and every row arrived.
// Usage: bench_import [rows]
#include "core/config.h"
#include "core/database.h"
#include "core/support.h"
#include "core/xlsxexport.h"
#include "importsamples.h"
#include "maintenance/TfrmExcelImport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // Selects the offscreen platform before QApplication is built, so the wizard runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    // Points the program directory at the temporary directory; the database is made there under
    // data/.
    appenv::setProgramDir(dir.path());
    QStringList messages;
    // Collects every message and answers maYes, so each confirmation the wizard asks goes ahead.
    // The last message is printed at the end.
    setShowMessHandler([&](const QString& text, int) {
        messages << text;
        return int(maYes);
    });
    TdmData dm;
    dmData = &dm;
    const QString db = dir.filePath(QStringLiteral("data/member.mdb"));
    QString error;
    // The || short-circuits: the file is opened only if creating it succeeded, and either failure
    // exits with 2.
    if (!database::createInitial(db, &error) || !dm.openFile(db, &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 2;
    }
    dm.CurrentOperator = QStringLiteral("admin");

    std::printf("writing a workbook of %d members ...\n", rows);
    std::fflush(stdout);
    const QString book = dir.filePath(QStringLiteral("members.xlsx"));
    if (!xlsx::write(importsamples::members(rows), QStringLiteral("会员资料"), book, &error)) {
        std::fprintf(stderr, "workbook: %s\n", qPrintable(error));
        return 2;
    }

    TfrmExcelImport wizard(QStringLiteral("t_member"));
    QSet<int> progress;
    // Keeps each distinct value the progress bar takes; more than 10 values count as the bar
    // having moved.
    QObject::connect(wizard.progressBar(), &QProgressBar::valueChanged, &wizard,
                     [&](int v) { progress.insert(v); });
    wizard.findChild<QLineEdit*>(QStringLiteral("edtXlsFileName"))->setText(book);

    QElapsedTimer total, step;
    total.start();
    step.start();
    // Prints the time since the last lap and restarts the step timer, so each line shows one
    // wizard step alone.
    const auto lap = [&](const char* what) {
        std::printf("%-28s %7lld ms\n", what, step.restart());
        std::fflush(stdout);
    };
    // Four next() calls, one per wizard step, timed one after another. The total timer runs across
    // all four.
    wizard.next();
    lap("read workbook");
    wizard.next();
    lap("mapping");
    wizard.next();
    lap("conversion to preview");
    wizard.next();
    lap("check and write");
    const qint64 ms = total.elapsed();

    const int imported =
        dm.QueryInt(QStringLiteral("select count(*) from t_member where F_hycode <> '0000'"));
    std::printf("total                        %7lld ms for %d rows (%d imported)\n", ms, rows, imported);
    std::printf("progress bar took %lld distinct values, last %d\n", qlonglong(progress.size()),
                wizard.progressBar()->value());
    std::printf("last message: %s\n", qPrintable(messages.value(messages.size() - 1)));
    dmData = nullptr;
    // Passes only when every generated row was counted, the bar took more than 10 values, and the
    // whole import took at most 10 s.
    const bool ok = imported == rows && progress.size() > 10 && ms <= 10000;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
