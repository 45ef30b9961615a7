/*
 * Holds the program's single database connection and the helpers that every window uses to run
 * statements on it. A connection is opened to a SQLite file (openFile, or ConnectDatabase from the
 * configured folder) or to a server (openServer, connectConfiguredServer). Each open sets the
 * dialect and rebuilds the two shared queries, and closeConnection undoes either kind. Writes and
 * deletes go through m_qryPub, single-value and list reads through m_qryTemp, and each helper
 * finishes its query so that the next call can prepare it again. Failures are written to the log
 * and shown through ShowMess. The interface hooks live in function-local statics and can be
 * replaced.
 */
#include "core/dmdata.h"

#include "core/backup.h"
#include "core/calc.h"
#include "core/config.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dialect.h"
#include "core/presence.h"
#include "core/product.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "core/xlsxexport.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTime>
#include <QUrl>

// Set by the first TdmData that is constructed and cleared when that instance is destroyed.
TdmData* dmData = nullptr;

namespace {
// The server database takes no writes from this connection: a database (or
// user) set to read-only transactions, a standby server, or a user without
// the right to write the member table. The program could show the data but
// save nothing.
bool serverReadOnly(const QSqlDatabase& db)
{
    // One statement checks three things: the session defaults to read-only transactions, the
    // server is a standby in recovery, or the user lacks INSERT or UPDATE on t_member. If the
    // statement fails or gives no row, the answer is false.
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("select current_setting('transaction_read_only') = 'on' or pg_is_in_recovery() "
                           "or not (has_table_privilege('t_member', 'INSERT') and "
                           "has_table_privilege('t_member', 'UPDATE'))")) ||
        !q.next())
        return false; // cannot tell: the later statements say it
    return q.value(0).toBool();
}

// Fixed texts shown to the operator; the driver's own error text goes only to the log.
const QString kOperFailed = QStringLiteral("操作失败，请检查数据连接... ");
const QString kOpenFailed = QStringLiteral("打开操作失败，请检查数据连接... ");
const QString kDeleteFailed = QStringLiteral("删除操作失败，请检查数据连接... ");

// Each hook is a function-local static, so it exists on first use whatever order the statics are
// initialised in. An empty function means that no hook is set.
TdmData::OpenFileHandler& openFileHandler()
{
    static TdmData::OpenFileHandler h;
    return h;
}
TdmData::ChooseFileHandler& chooseHandler()
{
    static TdmData::ChooseFileHandler h;
    return h;
}
TdmData::ConnectHandler& connectHandler()
{
    static TdmData::ConnectHandler h;
    return h;
}
} // namespace

// Only the first instance becomes the global dmData; later instances leave it as it is.
TdmData::TdmData(QObject* parent) : QObject(parent)
{
    if (!dmData)
        dmData = this;
}

// Closing first removes the named connection and, for a file, leaves presence. Only after that is
// the global pointer cleared, and only if it points here.
TdmData::~TdmData()
{
    closeConnection();
    if (dmData == this)
        dmData = nullptr;
}

// The false argument returns the registered connection without opening it again. An unregistered
// name gives an invalid QSqlDatabase.
QSqlDatabase TdmData::ADOcnn() const
{
    return QSqlDatabase::database(connectionName(), false);
}

// An empty or blank setting means the data folder under the program directory. Otherwise
// backslashes become slashes and a final slash is added when missing.
QString TdmData::databaseFolder()
{
    const QString ds = appenv::config().readString(QStringLiteral("config"), QStringLiteral("ds"));
    if (ds.trimmed().isEmpty())
        return appenv::programDir() + QStringLiteral("data/");
    // The folder as written (blanks kept); folders written on another system
    // may use backslashes.
    QString folder = ds;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The earlier connection is closed first, so a failed open leaves the object disconnected. The
// dialect and both shared queries are rebuilt on the new connection before m_connected is set.
// presence::join records the file that closeConnection will later leave.
bool TdmData::openFile(const QString& filePath, QString* error)
{
    closeConnection();
    const database::OpenResult r = database::open(connectionName(), filePath);
    if (r.status != database::OpenStatus::Ok) {
        if (error)
            *error = r.detail;
        return false;
    }
    QSqlDatabase db = ADOcnn();
    m_dialect = Dialect::forDatabase(db);
    m_qryPub = QSqlQuery(db);
    m_qryTemp = QSqlQuery(db);
    m_file = filePath;
    m_connected = true;
    presence::join(filePath);
    return true;
}

bool TdmData::openServer(const serverschema::ServerSettings& settings, QString* error,
                         serverschema::Contents* found)
{
    closeConnection();
    if (!serverschema::open(connectionName(), settings, error))
        return false;
    QSqlDatabase db = ADOcnn();
    serverschema::Inspection seen;
    QString why;
    // Cleared before the checks, so a flag from an earlier attempt cannot reach
    // connectConfiguredServer. It becomes true only when the read-only test is reached and
    // succeeds.
    m_serverReadOnly = false;
    // The checks run in order, and the first one that fails sets why: unreadable, empty, foreign,
    // newer, read-only, then upgrade and scratch tables. found is filled whenever inspection
    // succeeds, even if the open then fails, so that the caller can offer to build an empty
    // database.
    const bool read = serverschema::inspect(db, &seen);
    if (read && found)
        *found = seen.contents;
    if (!read)
        why = QStringLiteral("无法读取服务器上的数据库：") + seen.detail;
    else if (seen.contents == serverschema::Contents::Empty)
        why = QStringLiteral("服务器上的数据库是空的，其中还没有会员数据库！");
    else if (seen.contents == serverschema::Contents::Foreign)
        why = QStringLiteral("服务器上的数据库不是会员数据库！");
    else if (seen.contents == serverschema::Contents::Newer)
        why = QStringLiteral("服务器上的数据库由更新版本的程序建立，请升级本程序！");
    else if ((m_serverReadOnly = serverReadOnly(db)))
        why = QStringLiteral("服务器上的数据库是只读的，或该用户没有写入权限！");
    else if (!database::upgrade(db, &why) || !serverschema::createScratchTables(db, &why))
        why = QStringLiteral("服务器上的数据库无法升级：") + why;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        // The local handle is closed and released before removeDatabase, because Qt keeps a
        // connection that still has live QSqlDatabase copies and warns about it.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName());
        return false;
    }
    m_dialect = Dialect::forDatabase(db);
    m_qryPub = QSqlQuery(db);
    m_qryTemp = QSqlQuery(db);
    // A server connection has no file, which tells closeConnection not to leave presence.
    m_file.clear();
    m_server = settings;
    m_connected = true;
    return true;
}

void TdmData::closeConnection()
{
    if (m_connected && !m_file.isEmpty())
        presence::leave(m_file);
    // The queries are reset before the connection is removed because they still refer to it.
    m_qryPub = QSqlQuery();
    m_qryTemp = QSqlQuery();
    m_server = serverschema::ServerSettings();
    if (QSqlDatabase::contains(connectionName())) {
        {
            // The local handle's scope ends before removeDatabase, so no copy of the connection is
            // left alive at the removal.
            QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(connectionName());
    }
    m_connected = false;
}

// where is host:port/database and is used in the log and in every message. A read-only database is
// reported before its contents are considered.
bool TdmData::connectConfiguredServer(QString* why)
{
    const serverschema::ServerSettings settings = serverschema::readSettings(appenv::config());
    QString err;
    // Starts as Member, so a failure before inspection reaches the switch's default case and gives
    // the connection-failure message.
    serverschema::Contents found = serverschema::Contents::Member;
    const QString where = settings.host + QLatin1Char(':') + QString::number(settings.port) +
                          QLatin1Char('/') + settings.database;
    if (openServer(settings, &err, &found))
        return true;
    if (!err.isEmpty())
        qWarning("database server %s: %s", qPrintable(where), qPrintable(err));
    if (m_serverReadOnly) {
        *why = QStringLiteral("服务器上的数据库 ") + where +
               QStringLiteral(" 是只读的，程序无法保存数据，请检查该数据库和用户的写入权限！");
        return false;
    }
    if (found == serverschema::Contents::Empty) {
        // An empty database gets the member tables only when the operator
        // says so: it may have been named by mistake.
        if (splashClose)
            splashClose();
        if (ShowMess(QStringLiteral("服务器上的数据库 ") + where +
                         QStringLiteral(" 是空的，是否在其中建立会员数据库？"),
                     mkQuestion) == maYes) {
            // The schema is built on a connection under its own name, which is closed and removed
            // afterwards. openServer then reconnects under the main name and runs every check
            // again.
            const QString probe = connectionName() + QStringLiteral("-create");
            bool made = serverschema::open(probe, settings, &err);
            if (made) {
                {
                    QSqlDatabase db = QSqlDatabase::database(probe, false);
                    made = serverschema::createSchema(db, &err);
                    db.close();
                }
                QSqlDatabase::removeDatabase(probe);
            }
            if (made && openServer(settings, &err))
                return true;
            qWarning("database server %s: %s", qPrintable(where), qPrintable(err));
            *why = QStringLiteral("无法在数据库服务器上建立会员数据库 ") + where +
                   QStringLiteral("，请检查该用户的权限！");
            return false;
        }
        *why = QStringLiteral("服务器上的数据库 ") + where +
               QStringLiteral(" 中没有会员数据，请选择其他数据库！");
        return false;
    }
    // Member, or contents that were never read, means the open failed for another reason, reported
    // as a connection failure.
    switch (found) {
    case serverschema::Contents::Foreign:
        *why = QStringLiteral("服务器上的数据库 ") + where +
               QStringLiteral(" 不是本软件的数据库，请选择正确的数据库！");
        break;
    case serverschema::Contents::Newer:
        *why = QStringLiteral("服务器上的数据库 ") + where +
               QStringLiteral(" 是由更高版本的本软件建立的，当前版本无法打开，请升级本软件！");
        break;
    default:
        *why = QStringLiteral("无法连接数据库服务器 ") + where +
               QStringLiteral("，请检查服务器地址、端口、数据库名、用户名和密码！");
        break;
    }
    return false;
}

// Loops until a connection opens or the operator gives up. Each round rereads the configuration
// and tries the server or the file it names. On failure it asks for a new choice through the
// connect hook or the file chooser, writes that choice to the configuration, and tries again.
// Returns false only when the hook declines or no file is chosen.
bool TdmData::ConnectDatabase()
{
    for (;;) {
        // Reloaded every round because the previous round may have written a new choice.
        appenv::config().reload();
        const bool server = serverschema::configuredForServer(appenv::config());
        // Read here because databaseFolder turns an empty setting into the program's data folder.
        const bool useDefault =
            appenv::config().readString(QStringLiteral("config"), QStringLiteral("ds")).trimmed().isEmpty();
        const QString file = databaseFolder() + product::databaseFileName();
        if (splashText)
            splashText(server ? QStringLiteral("正在连接数据库服务器 .....")
                              : QStringLiteral("正在连接数据库 ....."));

        QString why;
        if (server) {
            if (connectConfiguredServer(&why)) {
                if (splashText)
                    splashText(QStringLiteral("连接成功，正在登录 ..."));
                return true;
            }
            m_connected = false;
        } else {
            // A new installation starts from the initial database (also in
            // place of a zero-length file, which holds no data); an existing
            // database is never replaced.
            if (useDefault) {
                QString err;
                // A failure to create is shown but does not end the round: the open below then
                // fails, and the operator is asked for another database.
                if (database::ensureDatabase(file, &err) == database::CreateResult::Failed) {
                    qWarning("database: %s", qPrintable(err));
                    ShowMess(QStringLiteral("无法在目录 ") + QFileInfo(file).absolutePath() +
                                 QStringLiteral(" 中建立数据库文件，请检查该目录是否存在并且可以写入！"),
                             mkError);
                }
            }

            // Opens the file under the shared connection name and sets the same state that
            // openFile sets.
            const database::OpenResult r = database::open(connectionName(), file);
            if (r.status == database::OpenStatus::Ok) {
                QSqlDatabase db = ADOcnn();
                m_dialect = Dialect::forDatabase(db);
                m_qryPub = QSqlQuery(db);
                m_qryTemp = QSqlQuery(db);
                m_file = file;
                m_connected = true;
                presence::join(file);
                if (splashText)
                    splashText(QStringLiteral("连接成功，正在登录 ..."));
                return true;
            }
            m_connected = false;
            if (!r.detail.isEmpty())
                qWarning("database %s: %s", qPrintable(file), qPrintable(r.detail));
            // Ok and Missing give an empty message, so the connect hook gets its fallback reason
            // below.
            why = refusalMessage(static_cast<int>(r.status), file);
        }
        if (splashClose)
            splashClose();

        // With a connect hook, the operator's choice comes back in choice and is written to the
        // configuration for the next round. A server choice stores its settings, and a file choice
        // stores the file's folder as ds.
        if (connectHandler()) {
            ConnectionChoice choice;
            choice.server = server;
            choice.file = file;
            choice.settings = serverschema::readSettings(appenv::config());
            choice.reason = !why.isEmpty()
                                ? why
                                : QStringLiteral("无法打开数据库文件 ") + QDir::toNativeSeparators(file) +
                                      QStringLiteral("，请选择数据库文件或连接数据库服务器。");
            if (!connectHandler()(choice))
                return false;
            if (choice.server) {
                serverschema::writeServerChoice(appenv::config(), choice.settings);
            } else {
                serverschema::writeFileChoice(appenv::config());
                appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                             QFileInfo(choice.file).absolutePath() + QLatin1Char('/'));
            }
        } else {
            // Without the hook, only a file can be chosen. A server configuration is switched back
            // to file use before the chosen folder is written.
            if (!why.isEmpty())
                ShowMess(why, mkError);
            const QString chosen = chooseDatabaseFile(appenv::programDir());
            if (chosen.isEmpty())
                return false;
            if (server)
                serverschema::writeFileChoice(appenv::config());
            appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                         QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
        }
        // The splash is shown again while the next round connects.
        if (splashShow)
            splashShow();
    }
}

// Ok and Missing give an empty text.
QString TdmData::refusalMessage(int status, const QString& file)
{
    const QString path = QDir::toNativeSeparators(file);
    switch (static_cast<database::OpenStatus>(status)) {
    case database::OpenStatus::Empty:
        return QStringLiteral("数据库文件 ") + path +
               QStringLiteral(" 是一个空文件，其中没有任何数据，请选择正确的数据库文件！");
    case database::OpenStatus::NotDatabase:
    case database::OpenStatus::Foreign:
        return QStringLiteral("文件 ") + path +
               QStringLiteral(" 不是本软件的数据库文件，请选择正确的数据库文件！");
    case database::OpenStatus::Damaged:
        return QStringLiteral("数据库文件 ") + path +
               QStringLiteral(" 已损坏，无法打开！请从备份中恢复数据，或选择其他数据库文件。");
    case database::OpenStatus::Newer:
        return QStringLiteral("数据库文件 ") + path +
               QStringLiteral(" 是由更高版本的本软件建立的，当前版本无法打开，请升级本软件！");
    case database::OpenStatus::ReadOnly:
        return QStringLiteral("数据库文件 ") + path +
               QStringLiteral(" 或其所在目录是只读的，程序无法保存数据，请检查文件和目录的写入权限！");
    case database::OpenStatus::Busy:
        return QStringLiteral("数据库正被其他程序独占使用，请稍后再试！");
    case database::OpenStatus::Failed:
        return QStringLiteral("无法打开数据库文件 ") + path + QStringLiteral("，请检查数据连接！");
    case database::OpenStatus::Ok:
    case database::OpenStatus::Missing:
        break;
    }
    return {};
}

// Logs the driver's error under context but shows nothing to the operator. Each value goes through
// dates::boundValue, so date-times bind as wall-clock text.
bool execBound(QSqlQuery& q, const QString& sql, const QVariantList& params, const char* context)
{
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& p : params)
            q.addBindValue(dates::boundValue(p));
        ok = q.exec();
    }
    if (!ok)
        qWarning("%s: %s", context, qPrintable(q.lastError().text()));
    return ok;
}

// finish() first releases any result the shared query still holds from its last use. When
// disconnected it returns false without touching the database.
bool TdmData::prepareAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.finish();
    if (!m_connected)
        return false;
    if (!q.prepare(sql))
        return false;
    for (const QVariant& p : params)
        q.addBindValue(dates::boundValue(p));
    return q.exec();
}

// The driver's text goes to the log and the fixed message to the operator.
void TdmData::reportFailure(const QString& message, const QSqlQuery& q)
{
    qWarning("database: %s", qPrintable(q.lastError().text()));
    ShowMess(message, mkError);
}

// Finished only on success; after a failure the query keeps its error for reportFailure to read.
bool TdmData::ExecSql(const QString& sql, const QVariantList& params)
{
    if (prepareAndExec(m_qryPub, sql, params)) {
        m_qryPub.finish();
        return true;
    }
    reportFailure(kOperFailed, m_qryPub);
    return false;
}

// When disconnected, set.open is never called, so err stays empty and the log line has no detail.
bool TdmData::OpenQuery(const QString& sql, TDataSet& set, const QVariantList& params)
{
    QString err;
    if (m_connected && set.open(ADOcnn(), sql, params, &err))
        return true;
    qWarning("database: %s", qPrintable(err));
    ShowMess(kOpenFailed, mkError);
    return false;
}

bool TdmData::OpenPaged(const TPagedQuery& query, TDataSet& set)
{
    QString err;
    if (m_connected && set.openPaged(ADOcnn(), query, &err))
        return true;
    qWarning("database: %s", qPrintable(err));
    ShowMess(kOpenFailed, mkError);
    return false;
}

// Reads only the first column of the first row. No row gives an empty string, and so does a
// failure once its message has been shown.
QString TdmData::QueryText(const QString& sql, const QVariantList& params)
{
    if (!prepareAndExec(m_qryTemp, sql, params)) {
        reportFailure(kOperFailed, m_qryTemp);
        return {};
    }
    QString v;
    if (m_qryTemp.next())
        v = m_qryTemp.value(0).toString();
    m_qryTemp.finish();
    return v;
}

// A null value, no row and a failure all give 0; only the message shown tells a failure apart.
double TdmData::QueryFloat(const QString& sql, const QVariantList& params)
{
    if (!prepareAndExec(m_qryTemp, sql, params)) {
        reportFailure(kOperFailed, m_qryTemp);
        return 0;
    }
    double v = 0;
    if (m_qryTemp.next())
        v = m_qryTemp.value(0).isNull() ? 0.0 : m_qryTemp.value(0).toDouble();
    m_qryTemp.finish();
    return v;
}

int TdmData::QueryInt(const QString& sql, const QVariantList& params)
{
    if (!prepareAndExec(m_qryTemp, sql, params)) {
        reportFailure(kOperFailed, m_qryTemp);
        return 0;
    }
    int v = 0;
    if (m_qryTemp.next())
        v = m_qryTemp.value(0).isNull() ? 0 : m_qryTemp.value(0).toInt();
    m_qryTemp.finish();
    return v;
}

// Blank values are left out of the list, and ok tells an empty list apart from a failure.
QStringList TdmData::comboItems(const QString& sql, const QVariantList& params, bool* ok)
{
    QStringList items;
    const bool done = prepareAndExec(m_qryTemp, sql, params);
    if (ok)
        *ok = done;
    if (!done) {
        reportFailure(kOperFailed, m_qryTemp);
        return items;
    }
    while (m_qryTemp.next()) {
        const QString v = m_qryTemp.value(0).toString();
        if (!v.trimmed().isEmpty())
            items << v;
    }
    m_qryTemp.finish();
    return items;
}

// The table name is spliced into the text and only the id is bound, so table must be a name given
// by the code.
bool TdmData::DeleteById(const QString& table, const QVariant& id)
{
    if (prepareAndExec(m_qryPub, QStringLiteral("delete from ") + table + QStringLiteral(" where F_ID = ?"),
                       {id})) {
        m_qryPub.finish();
        return true;
    }
    reportFailure(kDeleteFailed, m_qryPub);
    return false;
}

// Writes the current operator, the text, today's date in the dialect's form and the time as
// hh:mm:ss text.
void TdmData::WriteLog(const QString& text)
{
    // Logging never stops the action being logged.
    if (prepareAndExec(
            m_qryTemp,
            QStringLiteral("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) values(?,?,?,?)"),
            {CurrentOperator, text, m_dialect.dateValue(QDate::currentDate()),
             QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))}))
        m_qryTemp.finish();
    else
        qWarning("log: %s", qPrintable(m_qryTemp.lastError().text()));
}

// The condition on l.F_code in WHERE drops rows that the left join left without a right. No match
// or a failure gives 0, and so false.
bool TdmData::HasRight(const QString& code)
{
    return QueryInt(QStringLiteral(
                        "Select o.F_ID from OperLimit as O left join Limits as l On O.F_lmtName = L.F_name "
                        "Where (O.F_OperName = ?)And(l.F_code = ?) "),
                    {CurrentOperator, code}) > 0;
}

// The largest existing code that the select finds goes to calc::nextBillCode together with today's
// date.
QString TdmData::NextBillCode(const QString& select, const QVariantList& params, const QString& prefix,
                              int width)
{
    const QString maxFound = QueryText(select, params);
    return calc::nextBillCode(maxFound, prefix, QDate::currentDate(), width);
}

// The pattern is the prefix, today's yyyyMMdd and %, so only today's codes under this prefix are
// searched; the serial part is 3 characters wide.
QString TdmData::NextBillCode(const QString& prefix)
{
    const QString head = prefix + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    return NextBillCode(QStringLiteral("Select Max(F_Code) As F_Code From DepotM Where (F_code Like ?)"),
                        QVariantList{QString(head + QLatin1Char('%'))}, prefix, 3);
}

// One name per day, dp followed by yyyyMMdd and .back, in the folder; a slash is added when
// missing.
QString TdmData::backupTarget(const QString& folder) const
{
    QString f = folder;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f + QStringLiteral("dp") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".back");
}

// Asks before creating a missing folder, and stops if the operator declines or mkpath fails.
void TdmData::AutoBackup()
{
    const QString folder = backup::resolveFolder(QueryText(QStringLiteral("select f_BakPath from sysInfo")));
    if (!QFileInfo(folder).isDir()) {
        if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"),
                     mkQuestion) == maNo)
            return;
        if (!QDir().mkpath(folder)) {
            ShowMess(QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"),
                     mkError);
            return;
        }
    }
    const QString target = backupTarget(folder);
    if (QFileInfo::exists(target))
        return; // at most one backup a day
    // Copy the database in use through the engine, so that the copy is
    // consistent even while other copies of the program write to it, and
    // keep it only when it passes the integrity check.
    const backup::Result r = backup::writeBackup(*this, target);
    if (r.status != backup::Status::Ok) {
        qWarning("backup: %s", qPrintable(r.detail));
        ShowMess(QStringLiteral("数据备份失败！"), mkError);
    }
}

// Ordered by F_code, so a code comes before the longer codes that begin with it.
QVector<TreeRow> TdmData::codeTreeRows(const QString& kind)
{
    QVector<TreeRow> rows;
    if (!prepareAndExec(
            m_qryTemp,
            QStringLiteral(
                "select F_code,F_name,F_likecode from t_treecode where F_flag = ? order by F_code"),
            {kind})) {
        reportFailure(kOperFailed, m_qryTemp);
        return rows;
    }
    while (m_qryTemp.next())
        rows.append(TreeRow{m_qryTemp.value(0).toString(), m_qryTemp.value(1).toString(),
                            m_qryTemp.value(2).toString()});
    m_qryTemp.finish();
    return rows;
}

// Mode 1 drops the last three characters and searches among codes under the parent; any other mode
// searches under code itself. For code 001002 in mode 1 the prefix is 001 and the search is for
// like '001%'. An empty prefix searches codes of length 3 only.
QString TdmData::NextTreeCode(const QString& code, const QString& kind, int mode)
{
    const QString prefix = mode == 1 ? code.left(std::max<qsizetype>(0, code.size() - 3)) : code;
    QString maxFound;
    if (!prefix.isEmpty())
        maxFound = QueryText(
            QStringLiteral("select Max(F_code) from t_treecode where F_code like ? and f_flag = ? "),
            QVariantList{QString(prefix + QLatin1Char('%')), kind});
    else
        maxFound =
            QueryText(QStringLiteral("select Max(F_code) from t_treecode where ") +
                          m_dialect.length(QStringLiteral("F_code")) + QStringLiteral(" = 3 and f_flag = ? "),
                      {kind});
    return calc::nextTreeCode(code, maxFound, mode);
}

// With visible false, only the file is written. Otherwise the temporary file is passed to the open
// hook or to the desktop.
bool TdmData::ExportGridToExcel(const ExportTable& table, const QString& sheetName, bool visible)
{
    QString err;
    const QString path = xlsx::writeTemporary(table, sheetName, &err);
    if (path.isEmpty()) {
        ShowMess(QStringLiteral("导出失败：") + err, mkError);
        return false;
    }
    if (!visible)
        return true;
    if (!openWithDesktop(path)) {
        ShowMess(QStringLiteral("系统中的MS Excel软件没有安装或安装不正确！"), mkError);
        return false;
    }
    return true;
}

// Returns the previous hook so that the caller can put it back.
TdmData::OpenFileHandler TdmData::setOpenFileHandler(OpenFileHandler h)
{
    OpenFileHandler old = std::move(openFileHandler());
    openFileHandler() = std::move(h);
    return old;
}

// When set, the hook takes the place of the desktop service, and its result is returned as it is.
bool TdmData::openWithDesktop(const QString& path)
{
    if (openFileHandler())
        return openFileHandler()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TdmData::ConnectHandler TdmData::setConnectHandler(ConnectHandler h)
{
    ConnectHandler old = std::move(connectHandler());
    connectHandler() = std::move(h);
    return old;
}

TdmData::ChooseFileHandler TdmData::setChooseDatabaseHandler(ChooseFileHandler h)
{
    ChooseFileHandler old = std::move(chooseHandler());
    chooseHandler() = std::move(h);
    return old;
}

// No hook gives an empty path, which ConnectDatabase treats as the operator giving up.
QString TdmData::chooseDatabaseFile(const QString& startDir)
{
    if (chooseHandler())
        return chooseHandler()(QStringLiteral("连接网络数据库"), startDir);
    return {};
}
