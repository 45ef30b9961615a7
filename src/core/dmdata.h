#pragma once

#include "core/dialect.h"
#include "core/serverschema.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDataSet;
struct TPagedQuery;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// Record attached to each node of a classification tree.
struct TreeNodeData
{
    int level = 0; // number of characters of the code; 0 for the root
    QString code;  // "000" for the root
    QString name;
    QString likeCode; // the node's path, two backslashes for the root
};
Q_DECLARE_METATYPE(TreeNodeData)

// One row of a classification tree as stored.
struct TreeRow
{
    QString code;
    QString name;
    QString likeCode;
};

// A list handed to the spreadsheet export: titles, display formats and rows
// in column order (hidden columns included).
struct ExportTable
{
    QStringList titles;
    QStringList formats;
    QVector<QVariantList> rows;
};

// The data module: the one database connection and the shared data services.

class TdmData : public QObject
{
    Q_OBJECT
public:
    explicit TdmData(QObject* parent = nullptr);
    ~TdmData() override;

    static QString connectionName() { return QStringLiteral("ADOcnn"); }

    // Start-up connection with the retry dialog; sets connected().
    bool ConnectDatabase();
    // Opens the given file directly (tests, restore, compaction).
    bool openFile(const QString& filePath, QString* error = nullptr);
    // Opens a member database on a server, made by serverschema::createSchema.
    // `found` tells why a database was refused (Empty: no tables, Foreign,
    // Newer); it is left alone when the server cannot be reached.
    bool openServer(const serverschema::ServerSettings& settings, QString* error = nullptr,
                    serverschema::Contents* found = nullptr);
    bool onServer() const { return m_connected && m_file.isEmpty(); }
    // Where the open server database is (empty settings in file mode).
    const serverschema::ServerSettings& serverSettings() const { return m_server; }
    void closeConnection();
    bool connected() const { return m_connected; }
    QString databaseFile() const { return m_file; }

    QSqlDatabase ADOcnn() const;
    QSqlQuery& QryPub() { return m_qryPub; }
    QSqlQuery& QryTemp() { return m_qryTemp; }
    const Dialect& dialect() const { return m_dialect; }

    QString CurrentOperator;

    // Statements and values. Values are bound in order to the "?" marks.
    bool ExecSql(const QString& sql, const QVariantList& params = {});
    bool OpenQuery(const QString& sql, TDataSet& set, const QVariantList& params = {});
    // The same for a result read page by page.
    bool OpenPaged(const TPagedQuery& query, TDataSet& set);
    QString QueryText(const QString& sql, const QVariantList& params = {});
    double QueryFloat(const QString& sql, const QVariantList& params = {});
    int QueryInt(const QString& sql, const QVariantList& params = {});
    // Non-blank first-column values in row order (untrimmed); ok false on failure.
    QStringList comboItems(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);
    void FillComboFromQuery(const QString& sql, QComboBox* combo, const QVariantList& params = {});
    static void SelectComboItem(const QString& text, QComboBox* combo);
    bool DeleteById(const QString& table, const QVariant& id);

    void WriteLog(const QString& text);
    bool HasRight(const QString& code);
    // The greatest number found by `select` (with its values) gives the next one.
    QString NextBillCode(const QString& select, const QVariantList& params, const QString& prefix, int width);
    // Next consumption ("XF") or redemption ("DH") number of today.
    QString NextBillCode(const QString& prefix);

    void AutoBackup();
    // Where AutoBackup writes today's copy.
    QString backupTarget(const QString& folder) const;

    QVector<TreeRow> codeTreeRows(const QString& kind);
    void LoadCodeTree(QTreeWidget* tree, const QString& rootCaption, const QString& kind);
    static QString CodeTreePath(QTreeWidgetItem* node, int mode);
    QString NextTreeCode(const QString& code, const QString& kind, int mode);

    bool ExportGridToExcel(const ExportTable& table, const QString& sheetName, bool visible = true);

    // Opens a file with the desktop's program for it; tests replace it.
    using OpenFileHandler = std::function<bool(const QString& path)>;
    static OpenFileHandler setOpenFileHandler(OpenFileHandler h);
    static bool openWithDesktop(const QString& path);

    // The connection dialog of start-up: offered the last choice and why it
    // failed, returns false when the operator cancels. Without a handler
    // start-up offers the file dialog only.
    struct ConnectionChoice
    {
        bool server = false;
        QString file; // file mode: the chosen database file
        serverschema::ServerSettings settings;
        QString reason; // why the dialog is shown, in the program's words
    };
    using ConnectHandler = std::function<bool(ConnectionChoice& choice)>;
    static ConnectHandler setConnectHandler(ConnectHandler h);

    // Chooses a database file at start-up ("连接网络数据库"); tests replace it.
    using ChooseFileHandler = std::function<QString(const QString& title, const QString& startDir)>;
    static ChooseFileHandler setChooseDatabaseHandler(ChooseFileHandler h);
    static QString chooseDatabaseFile(const QString& startDir);

    // Splash window text during connection; the window installs it.
    std::function<void(const QString&)> splashText;
    std::function<void()> splashClose;
    std::function<void()> splashShow;

    // Why a database file was refused, in the program's words (empty for a
    // missing file, which the folder dialog explains by itself).
    static QString refusalMessage(int openStatus, const QString& file);

    // Database folder of the configuration: `ds`, or data/ beside the program.
    static QString databaseFolder();

private:
    // Opens the server of the configuration; on failure `why` says what to
    // tell the operator. Makes the member tables in an empty database after
    // asking.
    bool connectConfiguredServer(QString* why);
    bool prepareAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params);
    void reportFailure(const QString& message, const QSqlQuery& q);

    QSqlQuery m_qryPub;
    QSqlQuery m_qryTemp;
    Dialect m_dialect;
    QString m_file;
    serverschema::ServerSettings m_server;
    bool m_serverReadOnly = false; // the last openServer found the database read-only
    bool m_connected = false;
};

// Runs one statement of a transaction on the given query with its values
// bound in order. Says nothing to the operator (the owner of the transaction
// reports the failure once); the engine's words go to the log under `context`.
bool execBound(QSqlQuery& q, const QString& sql, const QVariantList& params,
               const char* context = "database");

// The one data module of the program.
extern TdmData* dmData;
