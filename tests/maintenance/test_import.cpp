/*
 * Tests the spreadsheet import: how single cells convert by field kind, how .xls and .xlsx
 * workbooks read (including 1904 dates, day serials and damaged archives), and how the
 * TfrmExcelImport wizard behaves end to end against a test database. The helpers in the anonymous
 * namespace build .xlsx archives by hand with minizip or through the program's own export, and
 * walk the wizard from step 0 to step 3, where step 2 holds the column mapping and step 3 the
 * preview. At the preview, next() imports. Each test makes its own TestEnv, whose message recorder
 * is read for texts and fed answers to questions. Row counts taken before and after show whether
 * anything was written.
 */
#include "core/dialect.h"
#include "core/importcheck.h"
#include "core/money.h"
#include "core/support.h"
#include "core/workbook.h"
#include "core/xlsxexport.h"
#include "importsamples.h"
#include "maintenance/TfrmExcelImport.h"
#include "maintenance/importtablemodel.h"
#include "testenv.h"
#include "widgets/griddialogs.h"
#include "widgets/ui_support.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <minizip/zip.h>

using importcheck::Kind;

namespace {

// Joins the file name to the directory given by the IMPORT_TESTDATA build macro; literal
// concatenation supplies the separator.
QString testData(const QString& name)
{
    return QStringLiteral(IMPORT_TESTDATA "/") + name;
}

// An .xlsx archive made of the parts given, as written.
bool writeParts(const QString& file, const QList<QPair<QByteArray, QByteArray>>& parts)
{
    // APPEND_STATUS_CREATE starts a new archive, and encodeName gives the path in the local 8-bit
    // encoding that minizip's char* API takes.
    zipFile z = zipOpen(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    // The && chain stops at the first failing step, so no further entries are opened after a
    // failure. Each entry is deflated at the default level.
    bool ok = true;
    for (const auto& [name, xml] : parts)
        ok = ok &&
             zipOpenNewFileInZip(z, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION) == ZIP_OK &&
             zipWriteInFileInZip(z, xml.constData(), unsigned(xml.size())) == ZIP_OK &&
             zipCloseFileInZip(z) == ZIP_OK;
    // The archive is closed even after a failed part, so the handle is released. The result is
    // false if closing or any part failed.
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

// A one-sheet workbook whose sheet points by r:id at rId1. The r prefix is declared so that the
// attribute parses as namespaced XML.
const QByteArray kWorkbookXml = "<workbook><sheets><sheet name=\"会员\" sheetId=\"1\" r:id=\"rId1\" "
                                "xmlns:r=\"r\"/></sheets></workbook>";
// Resolves rId1 to worksheets/sheet1.xml. The target is relative to xl/, which matches the part
// name the tests write.
const QByteArray kRelsXml =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// What a cell of the written workbook reads as.
QString cellText(const QVariant& v, const QString& format)
{
    // A null cell is expected back as an empty string, as a blank cell reads.
    if (v.isNull())
        return {};
    // Dates are expected as ISO calendar days, without a time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("yyyy-MM-dd");
    // A non-empty format means the column was exported as a number, so the expected text is
    // whatever workbook::numberText makes of the double.
    if (!format.isEmpty())
        return workbook::numberText(v.toString().toDouble());
    return v.toString();
}

// Member sheet with every cell written as text, with the given rows.
QString writeMemberSheet(const QString& path, const QVector<QVariantList>& rows)
{
    ExportTable t;
    t.titles = importsamples::memberTitles();
    // QStringList(n) holds n empty strings, one per title. An empty format writes the cell as
    // text, so every column goes out as text.
    t.formats = QStringList(t.titles.size());
    t.rows = rows;
    QString error;
    // A failed export is only warned about; the path is returned either way.
    if (!xlsx::write(t, "会员资料", path, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

QVariantList memberCells(const QString& card, const QString& name, const QString& birthday = {},
                         const QString& balance = {})
{
    // Twenty-one null cells, of which only the card (0), name (1), birthday (5) and balance (14)
    // are set. The rest stay null and are written as blank cells.
    QVariantList r(21);
    r[0] = card;
    r[1] = name;
    r[5] = birthday;
    r[14] = balance;
    return r;
}

// Walks the wizard from the workbook to the preview.
void toPreview(TfrmExcelImport& dlg, const QString& file)
{
    // The blanks around the path must be tolerated, or the wizard would not leave step 0.
    dlg.findChild<QLineEdit*>("edtXlsFileName")->setText("  " + file + " ");
    // Each next() must move exactly one step. Step 3 is the preview, where the next call imports.
    dlg.next();
    QCOMPARE(dlg.step(), 1);
    dlg.next();
    QCOMPARE(dlg.step(), 2);
    dlg.next();
    QCOMPARE(dlg.step(), 3);
}

// Selects preview rows as a click on the fixed column does.
void selectRows(TfrmExcelImport& dlg, const QList<int>& rows, int column)
{
    QTableView* grid = dlg.previewGrid();
    // The current index goes first to the first listed row, in the column given. This is how a
    // test picks the column a batch change targets. rows.value(0) gives row 0 for an empty list.
    grid->setCurrentIndex(dlg.previewModel()->index(rows.value(0), column));
    grid->selectionModel()->clearSelection();
    // Whole rows are then selected, as a click on the fixed left column would select them.
    for (int r : rows)
        grid->selectionModel()->select(dlg.previewModel()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int columnOf(TfrmExcelImport& dlg, const QString& title)
{
    // Returns -1 when no preview column has that title. The cast narrows indexOf's qsizetype.
    return int(dlg.previewModel()->titles().indexOf(title));
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestImport : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test, so a batch-edit value hook set by one test cannot answer the dialogs
    // of the next.
    void cleanup() { griddialogs::setValueHook(nullptr); }

    // Columns are the field kind, the typed text, whether it converts, and the expected value,
    // with a null value for blanks and failures. Examples: date serial 45356 gives 2024-03-05;
    // "2023-02-30" is refused; "1,5" is refused as a number while "1,000" is a thousands
    // separator; money 12.345 rounds to 12.35; text keeps its blanks.
    void convertCells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("date") << int(Kind::Date) << "2024-02-29" << true << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date with slashes")
            << int(Kind::Date) << "2024/3/5" << true << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date in Chinese")
            << int(Kind::Date) << "2024年3月5日" << true << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date and time")
            << int(Kind::Date) << "2024-03-05 10:20:30" << true << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date serial") << int(Kind::Date) << "45356" << true << QVariant(QDate(2024, 3, 5));
        QTest::newRow("month 13") << int(Kind::Date) << "2024-13-45" << false << QVariant();
        QTest::newRow("February 30") << int(Kind::Date) << "2023-02-30" << false << QVariant();
        QTest::newRow("words as date") << int(Kind::Date) << "明天" << false << QVariant();
        QTest::newRow("blank date") << int(Kind::Date) << "  " << true << QVariant();
        QTest::newRow("number") << int(Kind::Number) << " 1,234.5 " << true << QVariant(1234.5);
        QTest::newRow("decimal comma") << int(Kind::Number) << "1,5" << false << QVariant();
        QTest::newRow("money with decimal comma") << int(Kind::Money) << "39,90" << false << QVariant();
        QTest::newRow("money in thousands") << int(Kind::Money) << "￥1,234.50" << true << QVariant(1234.5);
        QTest::newRow("integer in thousands")
            << int(Kind::Integer) << "1,000" << true << QVariant(qlonglong(1000));
        QTest::newRow("text as number") << int(Kind::Number) << "abc" << false << QVariant();
        QTest::newRow("money rounded") << int(Kind::Money) << "12.345" << true << QVariant(12.35);
        QTest::newRow("integer") << int(Kind::Integer) << "42" << true << QVariant(qlonglong(42));
        QTest::newRow("fraction as integer") << int(Kind::Integer) << "4.5" << false << QVariant();
        QTest::newRow("yes") << int(Kind::Bool) << "是" << true << QVariant(true);
        QTest::newRow("maybe") << int(Kind::Bool) << "也许" << false << QVariant();
        QTest::newRow("text kept as typed") << int(Kind::Text) << " 张三 " << true << QVariant(" 张三 ");
        QTest::newRow("blank text") << int(Kind::Text) << "" << true << QVariant("");
    }
    void convertCells()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QVariant, value);
        // Width 0 here places no limit on the text rows below.
        importcheck::Field f{"F_x", "字段", Kind(kind), 0};
        QVariant v;
        QString reason;
        QCOMPARE(importcheck::convert(f, text, &v, &reason), ok);
        // A reason is given exactly when the conversion fails.
        QCOMPARE(reason.isEmpty(), ok);
        if (!ok)
            return;
        // Doubles are compared through their Money text rather than by exact floating-point
        // equality.
        if (value.typeId() == QMetaType::Double)
            QCOMPARE(Money::fromValue(v).toString(), Money::fromValue(value).toString());
        else {
            // Null-ness is checked on its own, so a blank has to come back null and not merely as
            // an equal value.
            QCOMPARE(v.isNull(), value.isNull());
            QCOMPARE(v, value);
        }
        // The same field as four-character text at width 3 must be refused.
        f.kind = Kind::Text;
        f.width = 3;
        QVERIFY(!importcheck::convert(f, "四个字符", &v, &reason));
    }

    // Workbooks written by the program's own export (.xlsx) and converted by
    // an office suite (.xls) read back cell for cell.
    void readWorkbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << testData("members100.xls");
        QTest::newRow("xlsx") << testData("members100.xlsx");
    }
    void readWorkbook()
    {
        // Every cell reads back as text. cellText derives the expected text from the sample row
        // and that column's export format.
        QFETCH(QString, file);
        QVector<workbook::Sheet> sheets;
        QString error;
        QVERIFY2(workbook::read(file, &sheets, &error), qPrintable(error));
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets[0].name, QString("会员资料"));
        QCOMPARE(sheets[0].columns, importsamples::memberTitles());
        QCOMPARE(sheets[0].rows.size(), 100);
        const QStringList formats = importsamples::memberFormats();
        for (int i = 0; i < 100; ++i) {
            const QVariantList expected = importsamples::memberRow(i);
            for (int c = 0; c < expected.size(); ++c)
                QCOMPARE(sheets[0].rows[i][c], cellText(expected[c], formats[c]));
        }
    }

    // Day serials read as calendar days, whatever the local clock did in
    // 1899 (the tests run in China's zone, whose offset then was 8:05:43).
    void serialDates_data()
    {
        // In the 1900 system serial 0 is 1899-12-30, and the fraction is the time of day: 0.5 is
        // noon and 86399/86400 is 23:59:59. For -1.25, 1899-12-30 minus 1 day 6 hours is
        // 1899-12-28 18:00. In the 1904 system serial 0 is 1904-01-01, and 43465 + 1462 = 44927,
        // so both systems give 2023-01-01.
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("from1904");
        QTest::addColumn<QString>("text");
        QTest::newRow("first day") << 0.0 << false << "1899-12-30";
        QTest::newRow("a day") << 44927.0 << false << "2023-01-01";
        QTest::newRow("noon") << 44927.5 << false << "2023-01-01 12:00:00";
        QTest::newRow("a second before midnight")
            << 44927.0 + 86399.0 / 86400 << false << "2023-01-01 23:59:59";
        QTest::newRow("before the first day") << -1.25 << false << "1899-12-28 18:00:00";
        QTest::newRow("never expires") << 401994.0 << false << "3000-08-14";
        QTest::newRow("1904 system") << 0.0 << true << "1904-01-01";
        QTest::newRow("1904 system, a day") << 43465.0 << true << "2023-01-01";
    }
    void serialDates()
    {
        QFETCH(double, serial);
        QFETCH(bool, from1904);
        QFETCH(QString, text);
        // A whole serial comes back as a date alone; any fraction adds the time to the second.
        QCOMPARE(workbook::serialDateText(serial, from1904), text);
    }

    // A workbook of the 1904 system: its dates come from its own first day.
    void workbookOf1904()
    {
        TestEnv env;
        const QString file = env.dir() + "mac.xlsx";
        // The second cell format, id 14, is the built-in date format of the OOXML standard. A2
        // uses it through s="1", while B2 has no style and stays the plain number 43465.
        QVERIFY(writeParts(
            file,
            {{"xl/workbook.xml",
              "<workbook><workbookPr date1904=\"1\"/><sheets><sheet name=\"会员\" sheetId=\"1\" "
              "r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels", kRelsXml},
             {"xl/styles.xml",
              "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
             {"xl/worksheets/sheet1.xml",
              "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>到期日期</t></is></c>"
              "<c r=\"B1\" t=\"inlineStr\"><is><t>积分</t></is></c></row>"
              "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>43465</v></c><c r=\"B2\"><v>43465</v></c></row>"
              "</sheetData></worksheet>"}}));
        QVector<workbook::Sheet> sheets;
        QString error;
        QVERIFY2(workbook::read(file, &sheets, &error), qPrintable(error));
        QCOMPARE(sheets.size(), 1);
        // Row 1 becomes the column titles, so only row 2 is left in rows.
        QCOMPARE(sheets[0].rows, (QVector<QStringList>{{"2023-01-01", "43465"}}));
    }

    // A damaged workbook is not read in part: the rows before the damage
    // would go in as the whole sheet, and the import report success.
    void damagedWorkbooksAreNotRead_data()
    {
        // Header and card cells use shared-string indices 0 to 3, so every named cell depends on
        // the strings part.
        const QByteArray sheet =
            "<worksheet><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
            "<row r=\"2\"><c r=\"A2\"><v>1001</v></c><c r=\"B2\" t=\"s\"><v>2</v></c></row>"
            "<row r=\"3\"><c r=\"A3\"><v>1002</v></c><c r=\"B3\" t=\"s\"><v>3</v></c></row>"
            "</sheetData></worksheet>";
        const QByteArray strings = "<sst><si><t>会员卡号</t></si><si><t>姓名</t></si><si><t>张三</t></si>"
                                   "<si><t>李四</t></si></sst>";
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<bool>("readable");
        QTest::newRow("whole") << sheet << strings << true;
        // Keeps only 20 bytes of row 3's tag, so the sheet XML ends inside an element.
        QTest::newRow("sheet cut off") << sheet.left(sheet.indexOf("<row r=\"3\"") + 20) << strings << false;
        // Ends before the fourth string, so index 3 has no entry and the XML is unterminated.
        QTest::newRow("strings cut off") << sheet << strings.left(strings.indexOf("李四")) << false;
        // An empty sheet means the part is not written at all, while the relationship still points
        // at it.
        QTest::newRow("sheet missing") << QByteArray() << strings << false;
    }
    void damagedWorkbooksAreNotRead()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, strings);
        QFETCH(bool, readable);
        TestEnv env;
        const QString file = env.dir() + "damaged.xlsx";
        QList<QPair<QByteArray, QByteArray>> parts{{"xl/workbook.xml", kWorkbookXml},
                                                   {"xl/_rels/workbook.xml.rels", kRelsXml},
                                                   {"xl/sharedStrings.xml", strings}};
        // Only a non-empty sheet is added to the archive.
        if (!sheet.isEmpty())
            parts.append({"xl/worksheets/sheet1.xml", sheet});
        QVERIFY(writeParts(file, parts));
        QVector<workbook::Sheet> sheets;
        QString error;
        QCOMPARE(workbook::read(file, &sheets, &error), readable);
        if (readable) {
            QCOMPARE(sheets.size(), 1);
            // The header row is taken as titles, which leaves the two data rows.
            QCOMPARE(sheets[0].rows.size(), 2);
            return;
        }
        // A failed read leaves no sheets at all, not the rows read before the damage.
        QVERIFY(sheets.isEmpty());
        // The wizard must stay at step 0 and show only the prompt to choose a source file.
        TfrmExcelImport dlg("t_member");
        dlg.findChild<QLineEdit*>("edtXlsFileName")->setText(file);
        dlg.next();
        QCOMPARE(dlg.step(), 0);
        QCOMPARE(env.mess().texts(), QStringList{"请选择要导入的excel源文件！"});
    }

    // Keys are checked and kept without the blanks around them.
    void keysWithoutBlanks()
    {
        const QVector<importcheck::Field> fields{{"F_hycode", "会员卡号", Kind::Text, 20},
                                                 {"F_name", "姓名", Kind::Text, 20}};
        // Column 0 holds the key, column 1 the name, and "a001" is already taken.
        importcheck::Keys keys;
        keys.keyColumn = 0;
        keys.nameColumn = 1;
        keys.existing = {"a001"};
        // Row 1 "A001 " matches the taken "a001" despite the case and the trailing blank, and the
        // message quotes it trimmed. Row 3 " b1" repeats row 2's "B1". Row numbers in messages
        // count from 1.
        const importcheck::Result r =
            importcheck::check(fields, {{"A001 ", "甲"}, {"B1", "乙"}, {" b1", "丙"}, {"C1 ", "丁"}}, keys);
        QStringList messages;
        for (const importcheck::Problem& p : r.problems)
            messages << p.message;
        QCOMPARE(messages, (QStringList{"第1行“会员卡号”：“A001”在系统中已经存在",
                                        "第3行“会员卡号”：“b1”与第2行重复"}));
        // The kept key has its blanks removed: "C1 " is stored as "C1".
        QCOMPARE(r.values[3][0], QVariant("C1"));
        QCOMPARE(r.values[3][1], QVariant("丁"));
    }

    void unreadableWorkbooksStayOnFirstStep_data()
    {
        // An empty content means the file is not created at all.
        QTest::addColumn<QString>("content"); // empty: no file
        QTest::newRow("missing file") << QString();
        QTest::newRow("text file named .xls") << "姓名,电话\n张三,123\n";
        // Starts with a zip local-header signature but is not a valid archive.
        QTest::newRow("zip without a workbook") << "PK\x03\x04 broken";
    }
    void unreadableWorkbooksStayOnFirstStep()
    {
        QFETCH(QString, content);
        TestEnv env;
        const QString file = env.dir() + "source.xls";
        // Only non-empty content is written, so the missing-file row finds no file.
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        TfrmExcelImport dlg("t_member");
        dlg.findChild<QLineEdit*>("edtXlsFileName")->setText(file);
        dlg.next();
        QCOMPARE(dlg.step(), 0);
        QCOMPARE(env.mess().texts(), QStringList{"请选择要导入的excel源文件！"});
    }

    // 100 members with Chinese names, dates, numbers and blanks arrive
    // exactly, through every step of the wizard.
    void importMembers_data() { readWorkbook_data(); }
    void importMembers()
    {
        QFETCH(QString, file);
        TestEnv env;
        // The table may already hold rows; the later query leaves out card '0000'. The import is
        // therefore measured by the change in count.
        const int before = env.value("select count(*) from t_member").toInt();
        TfrmExcelImport dlg("t_member");
        QVERIFY(!dlg.findChild<QWidget*>("Button3")->isEnabled());
        QProgressBar* bar = dlg.progressBar();
        QVector<int> progress;
        // Records every progress value the bar reports while the workbook loads.
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
        toPreview(dlg, file);
        // After loading, the bar is hidden again. It must have reported more than two values and
        // ended at 100.
        QVERIFY(!bar->isVisible());
        QVERIFY(progress.size() > 2);
        QCOMPARE(progress.last(), 100);
        QCOMPARE(dlg.previewModel()->rowCount(), 100);
        dlg.next();
        // Exactly one message is shown, the success text, and the dialog is accepted.
        QCOMPARE(env.mess().texts(), QStringList{"导入非常成功，请检查资料表核对！"});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        QCOMPARE(env.value("select count(*) from t_member").toInt(), before + 100);
        QSqlQuery q(env.dm().ADOcnn());
        // Columns 0 to 20 follow the sample row's 21 cells. Column 21 is F_empID, 22 is F_ID, 23
        // is F_hyJF and 24 is F_hyXF.
        QVERIFY(q.exec(
            "select F_hycode,F_name,F_sex,F_movephone,F_homephone,F_birthday,F_unit,F_address,F_postcode,"
            "F_minzu,F_email,F_jibie,F_fromDate,F_toDate,F_beginJE,F_beginJF,F_beginXF,F_ZJname,F_ZJcode,"
            "F_code,F_mem,F_empID,F_ID,F_hyJF,F_hyXF from t_member where F_hycode <> '0000' order by F_ID"));
        const QStringList formats = importsamples::memberFormats();
        for (int i = 0; i < 100; ++i) {
            QVERIFY(q.next());
            const QVariantList e = importsamples::memberRow(i);
            // Plain text columns are compared as strings.
            for (int c : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 17, 18, 19, 20})
                QCOMPARE(q.value(c).toString(), e[c].toString());
            // A birthday is compared as a day and also for null-ness, so a blank birthday must
            // stay null.
            QCOMPARE(dates::fromValue(q.value(5)), e[5].toDate());
            QCOMPARE(q.value(5).isNull(), e[5].isNull());
            QCOMPARE(dates::fromValue(q.value(12)), e[12].toDate());
            // A blank expiry is stored as dates::neverExpires().
            QCOMPARE(dates::fromValue(q.value(13)), e[13].isNull() ? dates::neverExpires() : e[13].toDate());
            QCOMPARE(Money::fromValue(q.value(14)).toString(), Money::parse(e[14].toString()).toString());
            QCOMPARE(q.value(15).toDouble(), e[15].toDouble());
            QCOMPARE(Money::fromValue(q.value(16)).toString(), Money::parse(e[16].toString()).toString());
            // For each imported member, F_empID equals its own F_ID.
            QCOMPARE(q.value(21), q.value(22));
            // The points and consumption totals start at the opening values of columns 15 and 16.
            QCOMPARE(q.value(23).toDouble(), e[15].toDouble());
            QCOMPARE(Money::fromValue(q.value(24)).toString(), Money::parse(e[16].toString()).toString());
        }
    }

    // Duplicate card numbers (in the sheet or already in the table) and
    // cells their field cannot take are named, marked, and nothing is
    // written; once mended in the preview the rows go in.
    void problemsAreShownAndNothingIsWritten()
    {
        TestEnv env;
        // A member with card 'EXIST' is already stored, so the sheet's 'exist' collides with it
        // regardless of case.
        env.exec("insert into t_member(F_hycode,F_name) values('EXIST','老会员')");
        // The seven rows: A1 is good, a1 repeats A1, exist is already stored, A4 has a bad date,
        // A5 a bad balance, then a row with no card or name, and A6.
        const QString file = writeMemberSheet(
            env.dir() + "problems.xlsx",
            {memberCells("A1", "张三", "1990-05-06", "100"), memberCells("a1", "李四"),
             memberCells("exist", "王五"), memberCells("A4", "赵六", "2024-13-45"),
             memberCells("A5", "钱七", "", "abc"), memberCells("", ""), memberCells("A6", "孙八")});
        const int before = env.value("select count(*) from t_member").toInt();
        TfrmExcelImport dlg("t_member");
        toPreview(dlg, file);
        // Import from the preview fails as a whole: the step stays 3 and no row is written.
        dlg.next();
        QCOMPARE(dlg.step(), 3);
        QCOMPARE(env.value("select count(*) from t_member").toInt(), before);
        const QString message = env.mess().last();
        // The problems are reported as a single error message that names the row, field title and
        // value of each.
        QCOMPARE(env.mess().messages.last().kind, int(mkError));
        for (const char* part :
             {"第2行“会员卡号”：“a1”与第1行重复", "第3行“会员卡号”：“exist”在系统中已经存在",
              "第4行“出生日期”：“2024-13-45”不是有效的日期", "第5行“卡内余额”：“abc”不是金额"})
            QVERIFY2(message.contains(QString::fromUtf8(part)), qPrintable(message));
        ImportTableModel* m = dlg.previewModel();
        // Only indices 1 to 4 are marked. The blank row at index 5 is not marked.
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->isMarked(r), r >= 1 && r <= 4);
        // Index 3 is A4; its bad cell carries a background and a tooltip with the reason.
        const QModelIndex badDate = m->index(3, columnOf(dlg, "出生日期"));
        QVERIFY(m->data(badDate, Qt::BackgroundRole).isValid());
        QVERIFY(m->data(badDate, Qt::ToolTipRole).toString().contains("不是有效的日期"));

        // Mend: drop the duplicates, correct the cells.
        selectRows(dlg, {1, 2}, 0);
        // The answer is queued before the question, so the confirmation returns yes.
        env.mess().answers = {maYes};
        dlg.deleteRows();
        QCOMPARE(env.mess().last(), QString("真的要删除当前选中的多行数据吗？"));
        QCOMPARE(m->rowCount(), 5);
        QVERIFY(m->setData(m->index(1, columnOf(dlg, "出生日期")), "1988/12/25"));
        QVERIFY(m->setData(m->index(2, columnOf(dlg, "卡内余额")), "88.5"));
        dlg.next();
        QCOMPARE(env.mess().last(), QString("导入非常成功，请检查资料表核对！"));
        // Four of the five rows go in. The blank row is not written, as the last query confirms.
        QCOMPARE(env.value("select count(*) from t_member").toInt(), before + 4);
        QCOMPARE(dates::fromValue(env.value("select F_birthday from t_member where F_hycode='A4'")),
                 QDate(1988, 12, 25));
        QCOMPARE(env.value("select F_beginJE from t_member where F_hycode='A5'").toDouble(), 88.5);
        QCOMPARE(env.value("select count(*) from t_member where coalesce(F_hycode,'') = ''").toInt(), 0);
    }

    // Cancelling at any step writes nothing.
    void cancelAtEachStep()
    {
        TestEnv env;
        const int before = env.value("select count(*) from t_member").toInt();
        // One fresh dialog per step, 0 to 3, each advanced by next() until it reaches that step.
        for (int step = 0; step <= 3; ++step) {
            TfrmExcelImport dlg("t_member");
            dlg.findChild<QLineEdit*>("edtXlsFileName")->setText(testData("members100.xlsx"));
            while (dlg.step() < step)
                dlg.next();
            QCOMPARE(dlg.step(), step);
            // Button5 cancels. The dialog must be rejected and the table count unchanged at every
            // step.
            dlg.findChild<QPushButton*>("Button5")->click();
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(env.value("select count(*) from t_member").toInt(), before);
        }
    }

    // The mapping, the batch change, single-row deletion, and going back.
    void previewEditing()
    {
        TestEnv env;
        TfrmExcelImport dlg("t_member");
        dlg.findChild<QLineEdit*>("edtXlsFileName")->setText(testData("members100.xls"));
        // Two next() calls reach step 2, where mapping row 1 names the sheet column 姓名.
        dlg.next();
        dlg.next();
        QCOMPARE(dlg.mappingColumn(1), QString("姓名"));
        // An empty column name excludes the field, so the name column of the preview stays empty.
        dlg.setMappingColumn(1, QString()); // the name is not imported
        dlg.next();
        ImportTableModel* m = dlg.previewModel();
        // The tester checks the model's consistency through every change made below.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int name = columnOf(dlg, "姓名");
        const int level = columnOf(dlg, "会员级别");
        QCOMPARE(m->data(m->index(0, name)).toString(), QString());

        // No row selected: the batch change says how to select.
        dlg.previewGrid()->setCurrentIndex(m->index(0, level));
        dlg.batchEdit();
        QCOMPARE(env.mess().last(), QString("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"));
        // The hook supplies the value the batch dialog would otherwise ask for.
        griddialogs::setValueHook([] { return QString("金卡会员"); });
        selectRows(dlg, {0, 2, 4}, level);
        dlg.batchEdit();
        // Only selected rows 0, 2 and 4 take the new level. Rows 1, 3 and 5 keep the sample's
        // value, 普通会员.
        for (int r = 0; r < 6; ++r)
            QCOMPARE(m->data(m->index(r, level)).toString(), r % 2 == 0 && r <= 4 ? "金卡会员" : "普通会员");
        // An empty value from the hook acts as a cancel, so the selected rows keep their value.
        griddialogs::setValueHook([] { return QString(); }); // cancelled: nothing changes
        dlg.batchEdit();
        QCOMPARE(m->data(m->index(0, level)).toString(), QString("金卡会员"));

        // No selection: the current row, after the question.
        dlg.previewGrid()->selectionModel()->clearSelection();
        dlg.previewGrid()->setCurrentIndex(m->index(5, 0));
        // With no selection, deleteRows asks about the current row. A "no" keeps all 100 rows.
        env.mess().answers = {maNo};
        dlg.deleteRows();
        QCOMPARE(m->rowCount(), 100);
        env.mess().answers = {maYes};
        // A "yes" removes index 5, so index 5 now holds the next sample row, card A1007.
        dlg.deleteRows();
        QCOMPARE(env.mess().last(), QString("真的要删除当前行吗？"));
        QCOMPARE(m->rowCount(), 99);
        QCOMPARE(m->data(m->index(5, 0)).toString(), QString("A1007"));

        // Back to the mapping: the stored mapping again; forward rebuilds the preview.
        dlg.back();
        QCOMPARE(dlg.step(), 2);
        QCOMPARE(dlg.mappingColumn(1), QString("姓名"));
        dlg.next();
        QCOMPARE(m->rowCount(), 100);
        QCOMPARE(m->data(m->index(0, level)).toString(), QString("普通会员"));
        QCOMPARE(m->data(m->index(0, name)).toString(), importsamples::memberRow(0)[1].toString());
    }

    // Goods from the shipped sample; importing it again finds every code taken.
    void importGoodsSample()
    {
        TestEnv env;
        const QString sample = QStringLiteral(IMPORT_SAMPLES "/sample2.xls");
        // Both rounds share one database. The second round finds all three codes already taken,
        // marks all three rows, and the count stays 3.
        for (int round = 0; round < 2; ++round) {
            // Cleared each round so last() reads this round's message.
            env.mess().clear();
            TfrmExcelImport dlg("t_goods");
            // A goods dialog offers sample2.xls as its sample.
            QVERIFY(dlg.samplePath().endsWith("sample2.xls"));
            toPreview(dlg, sample);
            QCOMPARE(dlg.previewModel()->rowCount(), 3);
            dlg.next();
            QCOMPARE(env.value("select count(*) from t_goods").toInt(), 3);
            if (round == 0) {
                QCOMPARE(env.mess().last(), QString("导入非常成功，请检查资料表核对！"));
                QCOMPARE(env.value("select F_name from t_goods where F_code='G0002'").toString(),
                         QString("剪发"));
                QCOMPARE(env.value("select F_price1 from t_goods where F_code='G0001'").toDouble(), 39.9);
                QCOMPARE(env.value("select F_rate from t_goods where F_code='G0003'").toDouble(), 0.95);
            } else {
                QVERIFY(env.mess().last().contains("“商品编号”：“G0001”在系统中已经存在"));
                QCOMPARE(dlg.previewModel()->markedRowCount(), 3);
            }
        }
    }

    // The sample workbooks carry the mapping's default column names.
    void samplesMatchTheMapping_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sample");
        for (const char* ext : {"xls", "xlsx"}) {
            // One row per table and extension, four rows in all.
            QTest::addRow("members %s", ext) << "t_member" << QString("sample1.") + ext;
            QTest::addRow("goods %s", ext) << "t_goods" << QString("sample2.") + ext;
        }
    }
    void samplesMatchTheMapping()
    {
        QFETCH(QString, table);
        QFETCH(QString, sample);
        TestEnv env;
        QVector<workbook::Sheet> sheets;
        QVERIFY(workbook::read(QStringLiteral(IMPORT_SAMPLES "/") + sample, &sheets));
        QVERIFY(!sheets.isEmpty());
        QSqlQuery q(env.dm().ADOcnn());
        // The expected titles are the cfg_import field names flagged F_iFlag = 1 for that table.
        QVERIFY(q.exec("select F_Field from cfg_import where F_tablename = '" + table + "' and F_iFlag = 1"));
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString();
        QCOMPARE(sheets[0].columns, expected);
        // Each sample also carries at least three data rows.
        QVERIFY(sheets[0].rows.size() >= 3);

        // The 打开 button beside the sample path, with the file and without.
        QStringList opened;
        // Records the path instead of opening it, and reports success.
        TdmData::setOpenFileHandler([&](const QString& path) {
            opened << path;
            return true;
        });
        TfrmExcelImport dlg(table);
        // The sample is not yet at samplePath in the test environment, so only the missing-file
        // message appears.
        dlg.openSample();
        QCOMPARE(env.mess().texts(), QStringList{"例子Excel文件不存在，请检查！"});
        // Copies the shipped sample to the dialog's sample path. The next openSample must then
        // pass exactly that path to the handler.
        QVERIFY(QFile::copy(QStringLiteral(IMPORT_SAMPLES "/") + QFileInfo(dlg.samplePath()).fileName(),
                            dlg.samplePath()));
        dlg.openSample();
        QCOMPARE(opened, QStringList{dlg.samplePath()});
        // Resets the handler so later tests do not use it.
        TdmData::setOpenFileHandler(nullptr);
    }
};

// QTEST_MAIN runs every private slot. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestImport)
#include "test_import.moc"
