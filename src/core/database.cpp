#include "core/database.h"

#include "core/pinyin.h"
#include "core/referencedata.h"
#include "core/serverschema.h"
#include "stores/querylayouts.h"
#include "stores/statstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTemporaryFile>
#include <QUrl>
#include <QUuid>

static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace database {

int schemaVersion()
{
    return 13;
}

QStringList splitScript(const QString& text)
{
    QStringList out;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + QLatin1Char('\n');
        // A trigger's statements end in ";" too: a trigger ends at "END;".
        const bool inTrigger = current.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
        if (inTrigger ? line.compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0
                      : line.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QString scriptText(const QString& resourcePath, QString* error)
{
    initCoreResources();
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing resource ") + resourcePath;
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

namespace {

// Steps that bring an older file up to the current version, each in its own
// transaction. Index i holds the step from version i+1 to i+2.
const QString kQueryIndexes =
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_depotm_emp_flag_date ON depotM(F_empID, F_flag, F_date);\n"
                   "CREATE INDEX IF NOT EXISTS ix_depotm_oper_date ON depotM(F_operName, F_date);\n"
                   "CREATE INDEX IF NOT EXISTS ix_xufeirec_oper_date ON T_xuFeiRec(F_OperName, F_editDate);\n"
                   "CREATE INDEX IF NOT EXISTS ix_hyxjrec_oper_date ON T_HyxjREC(F_OperName, F_editDate);\n");

// Indexes of the member list's filters and look-ups (the card number also by
// plain equality, which the partial unique index cannot serve) and of the
// bills of one member.
const QString kMemberListIndexes =
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_member_hycode ON t_member(F_hycode);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_todate ON t_member(F_toDate);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_movephone ON t_member(F_movephone);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_homephone ON t_member(F_homephone);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_zjcode ON t_member(F_ZJcode);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_sfzcode ON t_member(F_SFZcode);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_jibie ON t_member(F_jibie);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_ifnew ON t_member(F_IFnew);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_status ON t_member(F_HYstatus);\n"
                   "CREATE INDEX IF NOT EXISTS ix_member_name ON t_member(F_name);\n"
                   "CREATE INDEX IF NOT EXISTS ix_depotm_emp_date ON depotM(F_empID, F_date);\n");

// The step after which the shipped reference rows of the identity lookup
// are (re)loaded, in the step's own transaction.
const int kReferenceDataVersion = 6;

const QString kStatTables = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS t_statDay (F_day VARCHAR(10) NOT NULL, F_empName VARCHAR(50) NOT NULL, "
    "F_lines INTEGER NOT NULL DEFAULT 0, F_amount DOUBLE PRECISION NOT NULL DEFAULT 0, "
    "PRIMARY KEY (F_day, F_empName));\n"
    "CREATE TABLE IF NOT EXISTS t_statGoods (F_day VARCHAR(10) NOT NULL, F_empName VARCHAR(50) NOT NULL, "
    "F_goodcode VARCHAR(50) NOT NULL, F_goodName VARCHAR(255) NOT NULL, F_type VARCHAR(255) NOT NULL, "
    "F_flag INTEGER NOT NULL, F_lines INTEGER NOT NULL DEFAULT 0, F_amount DOUBLE PRECISION NOT NULL DEFAULT 0, "
    "F_totalprice DOUBLE PRECISION NOT NULL DEFAULT 0, F_beginPrice DOUBLE PRECISION NOT NULL DEFAULT 0, "
    "PRIMARY KEY (F_day, F_empName, F_goodcode, F_goodName, F_type, F_flag));\n"
    "CREATE INDEX IF NOT EXISTS ix_depotm_date ON depotM(F_date);\n");

// Indexes that give the query windows their rows in order: bills by date
// (the consumption and redemption lists, each member's last bill), top-ups
// by date and the log by day and time. Bill lines by bill number and bills
// by member exist already.
const QString kPagedQueryIndexes =
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_depotm_date ON depotM(F_date);\n"
                   "CREATE INDEX IF NOT EXISTS ix_xufeirec_date ON T_xuFeiRec(F_editDate);\n"
                   "CREATE INDEX IF NOT EXISTS ix_logrec_date_time ON LogRec(F_OperDate, F_OperTime);\n");

// Index of the stock movement list's stock records by direction and date
// (its bill lines come by the bill-date index).
const QString kStockMoveIndexes =
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_goodjhrec_flag_date ON t_goodJHrec(F_OperFlag, F_editDate);\n");

QString resourceText(const QString& path)
{
    return scriptText(path);
}

// The column of the pinyin initials of the names, for the quick lookup,
// filled for every member; the stores keep it on every later write of a
// name. The column is added only where it is missing.
bool addPinyinInitials(QSqlDatabase& db, QString* error)
{
    QSqlQuery read(db);
    read.setForwardOnly(true);
    QSqlQuery write(db);
    const auto failed = [error](const QSqlQuery& q) {
        if (error)
            *error = q.lastError().text();
        return false;
    };
    const QSqlRecord columns = db.record(QStringLiteral("t_member"));
    bool present = false;
    for (int i = 0; i < columns.count(); ++i)
        present = present || columns.fieldName(i).compare(QLatin1String("F_pyInit"), Qt::CaseInsensitive) == 0;
    if (!present &&
        !write.exec(QStringLiteral("ALTER TABLE t_member ADD COLUMN F_pyInit VARCHAR(50) COLLATE NOCASE")))
        return failed(write);
    if (!write.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_member_pyinit ON t_member(F_pyInit)")))
        return failed(write);
    if (!read.exec(QStringLiteral("SELECT F_ID, F_name FROM t_member WHERE F_name IS NOT NULL")))
        return failed(read);
    if (!write.prepare(QStringLiteral("UPDATE t_member SET F_pyInit = ? WHERE F_ID = ?")))
        return failed(write);
    while (read.next()) {
        write.addBindValue(pinyinInitials(read.value(1).toString()));
        write.addBindValue(read.value(0));
        if (!write.exec())
            return failed(write);
    }
    return true;
}

// The version whose step brings the member search index and the pinyin initials.
const int kMemberSearchVersion = 9;

// Work of an upgrade step that plain statements cannot do, run after the
// step's statements in its transaction.
// The versions whose steps bring the server's indexes of the member texts:
// the trigram index, then the index of single characters and pairs. Each
// step makes every index missing.
const int kServerTextIndexVersion = 10;
const int kServerGramIndexVersion = 13;

bool afterStep(QSqlDatabase& db, int newVersion, QString* error)
{
    if ((newVersion == kServerTextIndexVersion || newVersion == kServerGramIndexVersion) &&
        db.driverName() == QLatin1String("QPSQL")) {
        for (const QString& s : serverschema::memberSearchIndexes()) {
            QSqlQuery q(db);
            if (!q.exec(s)) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
        }
    }
    return newVersion != kMemberSearchVersion || addPinyinInitials(db, error);
}

const QStringList& upgradeSteps()
{
    static const QStringList steps = {
        // 1 -> 2: row versions of the rows that windows load and save back.
        QStringLiteral("ALTER TABLE t_member ADD COLUMN F_rowver INTEGER NOT NULL DEFAULT 0;\n"
                       "ALTER TABLE depotM ADD COLUMN F_rowver INTEGER NOT NULL DEFAULT 0;\n"
                       "ALTER TABLE t_goods ADD COLUMN F_rowver INTEGER NOT NULL DEFAULT 0;\n"
                       "ALTER TABLE T_goodDH ADD COLUMN F_rowver INTEGER NOT NULL DEFAULT 0;\n"),
        // 2 -> 3: indexes of the query windows and the shift handover; grid
        // layouts of the query windows.
        kQueryIndexes + queryLayoutRows(),
        // 3 -> 4: indexes of the member list and its look-ups.
        kMemberListIndexes,
        // 4 -> 5: grid layouts of the reminders window.
        QStringLiteral(
        "DELETE FROM cfg_Grid WHERE F_name IN ('awokegl1','awokegl2','awokegl3');\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_toDate','到期日期',80,1,1,0,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_hycode','会员卡号',90,1,1,1,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_name','会员名称',80,1,1,2,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_sex','性别',40,1,1,3,1,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_address','居住地址',140,1,1,4,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_email','电子信箱',120,1,1,5,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_jibie','会别级别',70,1,1,6,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_rate','折扣',50,1,1,7,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_fromDate','办卡日期',80,1,1,8,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_hyJF','会员积分',70,1,1,9,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_hyXF','累计消费',80,1,1,10,2,'￥,0.00##;-￥,0.00##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl1','F_num','天数',50,1,1,11,2,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_birthday','出生日期',80,1,1,0,0,'yyyy-MM-dd','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_hycode','会员卡号',90,1,1,1,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_name','会员名称',80,1,1,2,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_sex','性别',40,1,1,3,1,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_address','居住地址',140,1,1,4,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_email','电子信箱',120,1,1,5,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_jibie','会别级别',70,1,1,6,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_rate','折扣',50,1,1,7,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_fromDate','办卡日期',80,1,1,8,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_toDate','到期日期',80,1,1,9,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_hyJF','会员积分',70,1,1,10,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_hyXF','累计消费',80,1,1,11,2,'￥,0.00##;-￥,0.00##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl2','F_num','天数',50,1,1,12,2,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_birthday','出生日期',80,1,1,0,0,'yyyy-MM-dd','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_hycode','会员卡号',90,1,1,1,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_name','会员名称',80,1,1,2,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_sex','性别',40,1,1,3,1,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_address','居住地址',140,1,1,4,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_email','电子信箱',120,1,1,5,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_jibie','会别级别',70,1,1,6,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_rate','折扣',50,1,1,7,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_fromDate','办卡日期',80,1,1,8,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_toDate','到期日期',80,1,1,9,0,'','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_hyJF','会员积分',70,1,1,10,2,',0.##;-,0.##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_hyXF','累计消费',80,1,1,11,2,'￥,0.00##;-￥,0.00##','',0);\n"
        "INSERT INTO cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) VALUES ('awokegl3','F_num','天数',50,1,1,12,2,'','',0);\n"),
        // 5 -> 6: reference rows of the identity lookup (loaded after the
        // script, see kReferenceDataVersion) and the index of the mobile ranges.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_handcard_bcode ON HandCard(F_Bcode);\n"),
        // 6 -> 7: per-day summary rows of the bills, filled from the bills.
        kStatTables + statstore::rebuildScript(),
        // 7 -> 8: indexes of the query windows' orders.
        kPagedQueryIndexes,
        // 8 -> 9: the search index of the member texts, filled from the
        // members present, and the pinyin initials of the names (afterStep).
        resourceText(QStringLiteral(":/db/membersearch.sql")) +
            resourceText(QStringLiteral(":/db/membersearch_fill.sql")),
        // 9 -> 10: on a server, the trigram index of the member texts
        // (afterStep); the file has its own search index since 8 -> 9.
        QString(),
        // 10 -> 11: indexes of the stock movement list and the grid layouts of
        // the statistics windows.
        kStockMoveIndexes + statLayoutRows(),
        // 11 -> 12: the search index of the member texts merges its segments
        // in maintenance only, not in the middle of a counter's save.
        resourceText(QStringLiteral(":/db/membersearch_merge.sql")),
        // 12 -> 13: on a server, the index of the single characters and pairs
        // of characters of the member texts (afterStep), for searches the
        // trigram index cannot serve.
        QString(),
    };
    return steps;
}

bool exec(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

bool runScript(QSqlDatabase& db, const QString& resourcePath, QString* error)
{
    const QString text = scriptText(resourcePath, error);
    if (text.isEmpty())
        return false;
    const QStringList statements = splitScript(text);
    for (const QString& s : statements)
        if (!exec(db, s, error))
            return false;
    return true;
}

bool createScratchTables(QSqlDatabase& db, QString* error)
{
    return runScript(db, QStringLiteral(":/db/scratch.sql"), error);
}

namespace {

quint32 bigEndian32(const QByteArray& b, int at)
{
    return (quint32(quint8(b.at(at))) << 24) | (quint32(quint8(b.at(at + 1))) << 16) |
           (quint32(quint8(b.at(at + 2))) << 8) | quint32(quint8(b.at(at + 3)));
}

// The address under which the engine opens a file: "mode" ro or rw never
// creates a file, so a file that vanished is never replaced by an empty one.
// The authority stays empty, so that a path on a shared folder
// ("//server/share/...") keeps its two leading slashes in the path.
QString fileAddress(const QString& filePath, const char* mode)
{
    QString path = QFileInfo(filePath).absoluteFilePath();
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/')); // a drive letter: /C:/...
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/:")) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

FileState stateOfEngineError(const QString& error)
{
    if (error.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
        error.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return FileState::Busy;
    if (error.contains(QLatin1String("not a database"), Qt::CaseInsensitive))
        return FileState::NotDatabase;
    return FileState::Damaged;
}

// Builds a complete new database in `temp` (which exists, empty).
bool buildInitial(const QString& temp, QString* error)
{
    FileConnection c(temp, "rw");
    if (!c.isOpen()) {
        if (error)
            *error = c.error();
        return false;
    }
    QSqlDatabase db = c.db();
    // Write-ahead mode is set here, before the file is published, so that no
    // copy of the program has to change the mode of a file others use.
    return exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), error) &&
           exec(db, QStringLiteral("PRAGMA synchronous=FULL"), error) &&
           exec(db, QStringLiteral("BEGIN"), error) &&
           runScript(db, QStringLiteral(":/db/schema.sql"), error) &&
           runScript(db, QStringLiteral(":/db/membersearch.sql"), error) &&
           runScript(db, QStringLiteral(":/db/membersearch_merge.sql"), error) &&
           runScript(db, QStringLiteral(":/db/initdata.sql"), error) && referencedata::load(db, error) &&
           exec(db, QStringLiteral("COMMIT"), error);
}

// Writes a complete new database into `temp`. The first one of the process
// is built from the scripts and the reference rows; its bytes are kept and
// every later one is a copy of them (a new database is the same every time,
// and loading the reference rows is the slow part).
bool writeInitial(const QString& temp, QString* error)
{
    static QMutex mutex;
    static QByteArray image;
    const QMutexLocker lock(&mutex);
    if (image.isEmpty()) {
        if (!buildInitial(temp, error))
            return false;
        // The connection of the build is closed: the file holds every page.
        QFile built(temp);
        if (built.open(QIODevice::ReadOnly))
            image = built.readAll();
        return true;
    }
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(image) != image.size() || !f.flush()) {
        if (error)
            *error = QStringLiteral("cannot write ") + temp + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

} // namespace

// How long a file whose log another copy is writing back may take to settle.
constexpr int kSettleMs = 3000;

Inspection inspect(const QString& filePath)
{
    Inspection r;
    const QFileInfo fi(filePath);
    if (!fi.exists()) {
        r.state = FileState::Missing;
        return r;
    }
    if (!fi.isFile()) {
        r.state = FileState::NotDatabase;
        r.detail = QStringLiteral("not a file");
        return r;
    }
    if (fi.size() == 0) {
        r.state = FileState::Empty;
        return r;
    }
    // The header: magic text, page size, and a file that holds every page the
    // header counts.
    QByteArray head;
    qint64 size = 0;
    const auto readHead = [&]() {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly)) {
            r.detail = f.errorString();
            return false;
        }
        head = f.read(100);
        size = f.size();
        return true;
    };
    if (!readHead()) {
        r.state = FileState::Unreadable;
        return r;
    }
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!head.startsWith(magic)) {
        r.state = FileState::NotDatabase;
        r.detail = QStringLiteral("no database header");
        return r;
    }
    if (head.size() < 100) {
        r.state = FileState::Damaged;
        r.detail = QStringLiteral("header cut short");
        return r;
    }
    const auto sizeFault = [&]() -> QString {
        quint32 pageSize = (quint32(quint8(head.at(16))) << 8) | quint32(quint8(head.at(17)));
        if (pageSize == 1)
            pageSize = 65536;
        const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
        if (!powerOfTwo || size % pageSize != 0)
            return QStringLiteral("file size does not match its page size");
        const quint32 pages = bigEndian32(head, 28);
        if (bigEndian32(head, 92) == bigEndian32(head, 24) && qint64(pages) * pageSize > size)
            return QStringLiteral("file shorter than its header says");
        return {};
    };
    QString fault = sizeFault();
    // With a write-ahead log beside it, another copy may be copying pages
    // from the log into the file: the header comes first, the pages that make
    // the file as long as it says after it. Such a file is looked at again
    // for a while before it counts as damaged.
    QElapsedTimer waited;
    waited.start();
    while (!fault.isEmpty() && QFileInfo::exists(filePath + QStringLiteral("-wal")) &&
           waited.elapsed() < kSettleMs) {
        QThread::msleep(50);
        if (!readHead() || !head.startsWith(magic) || head.size() < 100)
            break;
        fault = sizeFault();
    }
    if (!fault.isEmpty()) {
        r.state = FileState::Damaged;
        r.detail = fault;
        return r;
    }

    // The catalogue and the version, read-only. A file in write-ahead mode
    // that no copy has open (no -wal beside it) is read as it lies, so that
    // not even the engine's side files appear beside a file that is refused.
    const bool walMode = head.at(18) == 2 && head.at(19) == 2;
    const bool unused = walMode && !QFileInfo::exists(filePath + QStringLiteral("-wal"));
    FileConnection c(filePath, unused ? "ro&immutable=1" : "ro");
    if (!c.isOpen()) {
        r.state = stateOfEngineError(c.error());
        r.detail = c.error();
        return r;
    }
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='table'"))) {
        r.state = stateOfEngineError(q.lastError().text());
        r.detail = q.lastError().text();
        return r;
    }
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    q.finish();
    static const QStringList required = {QStringLiteral("t_member"), QStringLiteral("depotm"),
                                         QStringLiteral("depotd"),   QStringLiteral("operlist"),
                                         QStringLiteral("cfg_grid"), QStringLiteral("sysinfo")};
    for (const QString& t : required)
        if (!tables.contains(t)) {
            r.state = FileState::Foreign;
            r.detail = QStringLiteral("no table ") + t;
            return r;
        }
    r.version = 1;
    if (tables.contains(QStringLiteral("cfg_schema"))) {
        if (!q.exec(QStringLiteral("SELECT max(F_version) FROM cfg_Schema")) || !q.next()) {
            r.state = stateOfEngineError(q.lastError().text());
            r.detail = q.lastError().text();
            return r;
        }
        r.version = std::max(1, q.value(0).toInt());
        q.finish();
    }
    r.state = r.version > schemaVersion() ? FileState::Newer : FileState::Ok;
    return r;
}

CreateResult ensureDatabase(const QString& filePath, QString* error)
{
    const QFileInfo fi(filePath);
    if (fi.exists() && !(fi.isFile() && fi.size() == 0))
        return CreateResult::Existed;
    if (!QDir().mkpath(fi.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create folder ") + fi.absolutePath();
        return CreateResult::Failed;
    }
    // Copies of the program that start together take turns here; the one
    // that comes first builds the file, the others find it made.
    QLockFile lock(filePath + QStringLiteral(".create-lock"));
    lock.setStaleLockTime(120000);
    if (!lock.tryLock(120000)) {
        if (error)
            *error = QStringLiteral("cannot lock ") + lock.fileName();
        return CreateResult::Failed;
    }
    const QFileInfo now(filePath);
    if (now.exists() && !(now.isFile() && now.size() == 0))
        return CreateResult::Existed;

    // Build under a name of its own and publish the file only when complete,
    // so that no copy ever sees a half-made database.
    QString temp;
    {
        QTemporaryFile t(filePath + QStringLiteral(".XXXXXX.new"));
        t.setAutoRemove(false);
        if (!t.open()) {
            if (error)
                *error = QStringLiteral("cannot write in ") + fi.absolutePath() + QStringLiteral(": ") +
                         t.errorString();
            return CreateResult::Failed;
        }
        temp = t.fileName();
    }
    const auto discard = [&temp]() {
        for (const char* tail : {"", "-wal", "-shm", "-journal"})
            QFile::remove(temp + QLatin1String(tail));
    };
    if (!writeInitial(temp, error)) {
        discard();
        return CreateResult::Failed;
    }
    // A zero-length file holds no data: it gives way to the new database.
    const QFileInfo last(filePath);
    if (last.exists() && last.isFile() && last.size() == 0)
        QFile::remove(filePath);
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(temp, filePath)) {
        discard();
        if (QFileInfo(filePath).size() > 0)
            return CreateResult::Existed;
        if (error)
            *error = QStringLiteral("cannot write ") + filePath;
        return CreateResult::Failed;
    }
    discard();
    return CreateResult::Created;
}

bool createInitial(const QString& filePath, QString* error)
{
    const CreateResult r = ensureDatabase(filePath, error);
    if (r == CreateResult::Existed && error)
        *error = QStringLiteral("file exists");
    return r == CreateResult::Created;
}

OpenStatus openStatusOf(FileState state)
{
    switch (state) {
    case FileState::Ok:
        return OpenStatus::Ok;
    case FileState::Missing:
        return OpenStatus::Missing;
    case FileState::Empty:
        return OpenStatus::Empty;
    case FileState::Unreadable:
    case FileState::NotDatabase:
        return OpenStatus::NotDatabase;
    case FileState::Damaged:
        return OpenStatus::Damaged;
    case FileState::Foreign:
        return OpenStatus::Foreign;
    case FileState::Newer:
        return OpenStatus::Newer;
    case FileState::Busy:
        return OpenStatus::Busy;
    }
    return OpenStatus::Failed;
}

OpenResult open(const QString& connectionName, const QString& filePath)
{
    OpenResult result;
    // Everything that can refuse the file reads it only: a refused file is
    // never written.
    const Inspection seen = inspect(filePath);
    result.detail = seen.detail;
    if (seen.state != FileState::Ok) {
        result.status = openStatusOf(seen.state);
        return result;
    }
    const QFileInfo fi(filePath);
    if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable()) {
        result.status = OpenStatus::ReadOnly;
        return result;
    }

    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(fileAddress(filePath, "rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=15000"));
        QString err;
        if (!db.open()) {
            err = db.lastError().text();
        } else {
            ok = exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), &err) &&
                 applyConnectionSettings(db, &err) && upgrade(db, &err) && createScratchTables(db, &err);
            if (!ok)
                db.close();
        }
        if (!ok) {
            result.status =
                stateOfEngineError(err) == FileState::Busy ? OpenStatus::Busy : OpenStatus::Failed;
            result.detail = err;
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(connectionName);
        return result;
    }
    result.status = OpenStatus::Ok;
    result.detail.clear();
    return result;
}

bool applyConnectionSettings(QSqlDatabase& db, QString* error)
{
    // Full sync: a bill or top-up reported saved survives a power cut.
    return exec(db, QStringLiteral("PRAGMA synchronous=FULL"), error) &&
           exec(db, QStringLiteral("PRAGMA foreign_keys=OFF"), error);
}

bool upgrade(QSqlDatabase& db, QString* error)
{
    // Each step reads the version inside its own write transaction, so that
    // copies of the program opening an old file together apply each step once.
    // On a server the same steps run in the server's form, with the version
    // row locked instead of the whole file.
    const QStringList& steps = upgradeSteps();
    const bool server = db.driverName() == QLatin1String("QPSQL");
    for (;;) {
        if (!exec(db, server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), error))
            return false;
        if (server && !exec(db, QStringLiteral("LOCK TABLE cfg_Schema IN EXCLUSIVE MODE"), error)) {
            exec(db, QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
        QSqlQuery q(db);
        int version = 0;
        if (!q.exec(QStringLiteral("SELECT max(F_version) FROM cfg_Schema")) || !q.next()) {
            if (error)
                *error = q.lastError().text();
            q.finish();
            exec(db, QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
        version = std::max(1, q.value(0).toInt());
        q.finish();
        if (version >= schemaVersion()) {
            exec(db, QStringLiteral("ROLLBACK"), nullptr);
            if (version > schemaVersion()) {
                if (error)
                    *error = QStringLiteral("database written by a newer program version");
                return false;
            }
            return true;
        }
        bool ok = true;
        const QString step = steps.value(version - 1);
        for (const QString& s : server ? serverschema::serverScript(step) : splitScript(step))
            ok = ok && exec(db, s, error);
        ok = ok && afterStep(db, version + 1, error);
        if (version + 1 == kReferenceDataVersion)
            ok = ok && referencedata::load(db, error);
        ok = ok && exec(db, QStringLiteral("DELETE FROM cfg_Schema"), error) &&
             exec(db,
                  QStringLiteral("INSERT INTO cfg_Schema(F_version) VALUES (") +
                      QString::number(version + 1) + QLatin1Char(')'),
                  error);
        if (!ok || !exec(db, QStringLiteral("COMMIT"), error)) {
            exec(db, QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
    }
}

QString declaredType(const QString& table, const QString& column)
{
    // table (lower case) -> column (lower case) -> declared type
    static const QHash<QString, QHash<QString, QString>> types = [] {
        QHash<QString, QHash<QString, QString>> out;
        static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\()"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression columnLine(QStringLiteral(R"(^\s*(\w+)\s+(.*?)\s*,?\s*$)"));
        static const QRegularExpression trailing(QStringLiteral(R"(\s+(NOT\s+NULL|DEFAULT|PRIMARY|UNIQUE|CHECK|REFERENCES)\b.*$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (const QString& statement : splitScript(scriptText(QStringLiteral(":/db/schema.sql")))) {
            const auto m = head.match(statement);
            if (!m.hasMatch())
                continue;
            QHash<QString, QString>& columns = out[m.captured(1).toLower()];
            const QString body = statement.mid(m.capturedEnd());
            for (const QString& line : body.split(QLatin1Char('\n'))) {
                const auto c = columnLine.match(line);
                if (!c.hasMatch())
                    continue;
                QString type = c.captured(2);
                type.remove(trailing);
                if (type.endsWith(QLatin1Char(')')) && type.count(QLatin1Char('(')) < type.count(QLatin1Char(')')))
                    type.chop(1); // the closing bracket of the table
                columns.insert(c.captured(1).toLower(), type.trimmed());
            }
        }
        return out;
    }();
    return types.value(table.toLower()).value(column.toLower());
}

int columnWidth(const QSqlDatabase& db, const QString& table, const QString& column)
{
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    if (db.driverName() != QLatin1String("QSQLITE")) {
        // The server keeps texts without a width: the program checks the
        // widths the schema declares.
        const auto m = width.match(declaredType(table, column));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')))
        return 0;
    static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)"));
    while (q.next()) {
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const auto m = re.match(q.value(2).toString());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return 0;
}

FileConnection::FileConnection(const QString& filePath, const char* mode)
{
    m_name = QStringLiteral("mm_db_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(fileAddress(filePath, mode));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=15000"));
    m_open = db.open();
    if (!m_open)
        m_error = db.lastError().text();
    else if (QLatin1String(mode).startsWith(QLatin1String("rw")))
        applyConnectionSettings(db, nullptr);
}

FileConnection::~FileConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase FileConnection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace database
