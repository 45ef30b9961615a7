// "Contains" searches of the member list through the search index of the
// member texts, and the quick lookup by card, mobile, name and initials.

#include "core/database.h"
#include "core/importcheck.h"
#include "core/product.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "stores/importstore.h"
#include "stores/memberliststore.h"
#include "stores/memberlookupstore.h"
#include "stores/memberstore.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A remark longer than the index splits into characters, with 伟 at its end.
QString longRemark()
{
    // Because 5000 ASCII characters come before the Hanzi, the row "beyond the split length" shows
    // that a character far into F_mem is still found.
    return QString(5000, QLatin1Char('x')) + QStringLiteral("伟");
}

// One member's texts, inserted in this order into F_hycode, F_name, F_movephone, F_address, F_mem
// and F_ZJcode; a null pointer stores NULL.
struct Row
{
    const char* card;
    const char* name;
    const char* mobile;
    const char* address;
    const char* remark;
    const char* idCode;
};

// Null where a column is not given.
QVariant textOrNull(const char* s)
{
    // Decodes from UTF-8 so that the Hanzi survive. A null QVariant binds as SQL NULL, which a %%
    // pattern does not match, so blank-only searches skip these rows.
    return s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

} // namespace

// Each test starts from the same ten members. search() goes through memberlist::addContains and
// plainLike() scans with LIKE, and the data-driven test requires both to return the expected
// cards.
class TestMemberSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void containsGivesTheRowsOfLike_data();
    void containsGivesTheRowsOfLike();
    void commonTextIsReadInOrder();
    void indexFollowsEditsDeletesAndImports();
    void olderFileGetsTheIndexAndInitials();
    void indexMergesInMaintenanceOnly();
    void serverSearchesThroughTheTrigramIndex();
    void lookupFindsByCardMobileNameAndInitials_data();
    void lookupFindsByCardMobileNameAndInitials();

private:
    QStringList search(const QString& column, const QString& text);
    QStringList plainLike(const QString& column, const QString& text);
    // Created in init() and dropped in cleanup(), so no test sees another test's writes.
    std::unique_ptr<TestEnv> m_env;
};

void TestMemberSearch::init()
{
    m_env = std::make_unique<TestEnv>();
    const Row rows[] = {
        {"M001", "张三", "13812341234", "北京市人民路1号", "老顾客", "110101199001011234"},
        {"M002", "张伟", "13900001111", "上海市南京路", "喜欢周末来店", "11010119900101123X"},
        {"M003", "李张伟", "13700002222", nullptr, nullptr, nullptr},
        {"M004", "王芳", "13600003333", "广州市", "VIP客户", nullptr},
        {"M005", "Tom Smith", "13500004444", "Baker Street 221B", "likes 50% off_deals", nullptr},
        {"M006", "赵'明", "13400005555", nullptr, "他说\"好\"", nullptr},
        {"M007", "钱多多", "13512340000", "张家口市", nullptr, nullptr},
        {"M008", "鑫", "13300006666", nullptr, nullptr, nullptr},
        {"M009", "Ärzte Müller", nullptr, nullptr, nullptr, nullptr},
        {"M010", "周五", "13200007777", nullptr, nullptr, nullptr},
    };
    // Every Row fills the same six columns; the members' other columns are not set here.
    for (const Row& r : rows)
        QVERIFY(m_env->exec("insert into t_member(F_hycode,F_name,F_movephone,F_address,F_mem,F_ZJcode) "
                            "values(?,?,?,?,?,?)",
                            {textOrNull(r.card), textOrNull(r.name), textOrNull(r.mobile),
                             textOrNull(r.address), textOrNull(r.remark), textOrNull(r.idCode)}));
    // M010's remark is replaced by the long text after the insert.
    QVERIFY(m_env->exec("update t_member set F_mem = ? where F_hycode = 'M010'", {longRemark()}));
}

void TestMemberSearch::cleanup()
{
    m_env.reset();
}

QStringList TestMemberSearch::search(const QString& column, const QString& text)
{
    store::SqlCondition c;
    // Passing the connection lets addContains choose how to read the column;
    // commonTextIsReadInOrder checks that choice.
    memberlist::addContains(c, column, text, m_env->dm().ADOcnn());
    QStringList cards;
    // Parameters are bound in the order addContains appended them, and ordering by card makes the
    // list comparable to the sorted expectations.
    for (const QVariantList& r : store::readRows(m_env->dm(),
                                                 QStringLiteral("select F_hycode from t_member where ") +
                                                     c.where + QStringLiteral(" order by F_hycode"),
                                                 c.params))
        cards << r.value(0).toString();
    return cards;
}

// The rows of a scan with LIKE, the text's "%" and "_" taken literally (on a
// server the columns' own LIKE, which ignores letter case).
QStringList TestMemberSearch::plainLike(const QString& column, const QString& text)
{
    // Trimming follows addContains: "  张伟 " is expected to find the same rows as 张伟.
    QString p = text.trimmed();
    // The backslash is escaped first; done later, it would double the backslashes just added
    // before % and _. For example, 50% becomes 50\%, and the bound pattern is %50\%%.
    p.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    QStringList cards;
    // NOT INDEXED makes SQLite scan the table instead of using an index, so this reference does
    // not depend on the index under test; the server statement has no such clause.
    for (const QVariantList& r :
         store::readRows(m_env->dm(),
                         QString(TestEnv::onServer() ? "select F_hycode from t_member where "
                                                     : "select F_hycode from t_member not indexed where ") +
                             column + QStringLiteral(" like ? escape '\\' order by F_hycode"),
                         {QString("%" + p + "%")}))
        cards << r.value(0).toString();
    return cards;
}

void TestMemberSearch::containsGivesTheRowsOfLike_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cards");
    // The expected cards are sorted because both queries order by F_hycode.
    const auto row = [](const char* tag, const char* col, const QString& text, const QStringList& cards) {
        QTest::newRow(tag) << QString(col) << text << cards;
    };
    row("one Hanzi", "F_name", "张", {"M001", "M002", "M003"});
    row("two Hanzi", "F_name", "张伟", {"M002", "M003"});
    row("three Hanzi", "F_name", "李张伟", {"M003"});
    row("rare Hanzi", "F_name", "鑫", {"M008"});
    row("absent Hanzi", "F_name", "龘", {});
    row("in another column only", "F_address", "张", {"M007"});
    // M001's 13812341234 and M007's 13512340000 both contain 1234, so the match can fall anywhere
    // in the number.
    row("phone tail", "F_movephone", "1234", {"M001", "M007"});
    row("two digits", "F_movephone", "44", {"M005"});
    row("ID fragment with X", "F_ZJcode", "123X", {"M002"});
    row("Latin, other case", "F_name", "tOM", {"M005"});
    // A single Latin letter still matches; only M005's name holds an s.
    row("one Latin letter", "F_name", "s", {"M005"});
    row("Latin with a blank", "F_name", "m sm", {"M005"});
    row("Latin letters and digits", "F_address", "221b", {"M005"});
    // The file's LIKE folds the case of Latin letters only; the server's
    // texts compare without regard to the case of any letter.
    row("non-Latin letters, other case", "F_name", "ärz",
        TestEnv::onServer() ? QStringList{"M009"} : QStringList{});
    row("non-Latin letters, same case", "F_name", "Ärz", {"M009"});
    row("two non-Latin letters, other case", "F_name", "är",
        TestEnv::onServer() ? QStringList{"M009"} : QStringList{});
    // % and _ are literal characters, and only M005's remark, likes 50% off_deals, holds them.
    row("percent is a character", "F_mem", "%", {"M005"});
    row("percent in a longer text", "F_mem", "50%", {"M005"});
    row("underscore is a character", "F_mem", "_", {"M005"});
    row("underscore between letters", "F_mem", "f_d", {"M005"});
    row("single quote", "F_name", "'", {"M006"});
    row("single quote with a Hanzi", "F_name", "赵'", {"M006"});
    row("double quotes", "F_mem", "\"好\"", {"M006"});
    row("punctuation only, two", "F_mem", "\"好", {"M006"});
    // Three blanks trim to nothing, which matches every non-NULL address; M003, M006, M008, M009
    // and M010 have no address.
    row("blank only: every set value", "F_address", "   ", {"M001", "M002", "M004", "M005", "M007"});
    row("surrounding blanks ignored", "F_name", "  张伟 ", {"M002", "M003"});
    // Only M010's remark holds 伟, after the 5000 characters before it.
    row("beyond the split length", "F_mem", "伟", {"M010"});
    row("two Hanzi in a remark", "F_mem", "周末", {"M002"});
    // No name has 张, a blank and 伟 in a row; trimming removes only the outer blanks, so the inner
    // one stays in the search text.
    row("Hanzi and blanks, no two in a row", "F_name", "张 伟", {});
    // "m s" matches the "m S" in M005's name once the case of S is folded.
    row("pairs of a text with a blank", "F_name", "m s", {"M005"});
}

void TestMemberSearch::containsGivesTheRowsOfLike()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QStringList, cards);
    // Both paths must equal the same list, so the search through the index returns the same rows
    // as a plain scan.
    QCOMPARE(search(column, text), cards);
    QCOMPARE(plainLike(column, text), cards);
}

void TestMemberSearch::commonTextIsReadInOrder()
{
    // A page of members among the first ones has the text: the members are
    // read in order without the index, with the same rows.
    for (int i = 0; i < 300; ++i)
        QVERIFY(m_env->exec("insert into t_member(F_hycode,F_mem) values(?,?)",
                            {QString("D%1").arg(i, 3, 10, QLatin1Char('0')), QString("周末来")}));
    // The 300 new cards run from D000 to D299, zero-padded to three digits, each with the remark
    // 周末来. With M002's 喜欢周末来店, 301 rows hold the text.
    const QSqlDatabase db = m_env->dm().ADOcnn();
    if (TestEnv::onServer()) {
        // The server picks the index or the key order itself; the rows are
        // the same either way.
        QCOMPARE(search("F_mem", "周末来").size(), 301);
        QCOMPARE(search("F_mem", "周末来"), plainLike("F_mem", "周末来"));
        QCOMPARE(search("F_mem", "喜欢周"), plainLike("F_mem", "喜欢周"));
        // One or two characters: a common text in key order, a rare one
        // through the index of characters and pairs.
        store::SqlCondition common, rare;
        memberlist::addContains(common, "F_mem", "周末", db);
        memberlist::addContains(rare, "F_mem", "鑫", db);
        // The WHERE text shows which path was chosen: the common pair is read without mm_grams,
        // and the rare 鑫 goes through it.
        QVERIFY(!common.where.contains("mm_grams"));
        QVERIFY(rare.where.contains("mm_grams"));
        QCOMPARE(search("F_mem", "周末").size(), 301);
        QCOMPARE(search("F_mem", "周末"), plainLike("F_mem", "周末"));
        return;
    }
    // On the file, the condition built with the connection avoids the t_mem index tables for these
    // common texts, while the one built without a connection uses them.
    for (const QString& text : {QString("周末"), QString("周末来")}) {
        store::SqlCondition withDb, without;
        memberlist::addContains(withDb, "F_mem", text, db);
        memberlist::addContains(without, "F_mem", text);
        QVERIFY(!withDb.where.contains("t_mem"));
        QVERIFY(without.where.contains("t_mem"));
        QCOMPARE(search("F_mem", text).size(), 301);
        // The F_ID lists are compared, so both paths are checked row by row and not just by count.
        QCOMPARE(store::readRows(m_env->dm(),
                                 "select F_ID from t_member where " + withDb.where + " order by F_ID",
                                 withDb.params),
                 store::readRows(m_env->dm(),
                                 "select F_ID from t_member where " + without.where + " order by F_ID",
                                 without.params));
    }
    // A rare text still goes through the index.
    store::SqlCondition rare;
    memberlist::addContains(rare, "F_name", "鑫", db);
    // The rare Hanzi is still looked up in t_memchar even when the connection is given.
    QVERIFY(rare.where.contains("t_memchar"));
}

void TestMemberSearch::indexFollowsEditsDeletesAndImports()
{
    TdmData& dm = m_env->dm();
    // The member editor's save renames a member.
    const int id = m_env->value("select F_ID from t_member where F_hycode = 'M001'").toInt();
    memberstore::Member m;
    QCOMPARE(memberstore::load(dm, id, &m), store::Status::Ok);
    m.name = QStringLiteral("孙三");
    // The save must refresh both the index and the initials: afterwards 张 no longer finds M001,
    // and F_pyInit becomes ss.
    QCOMPARE(memberstore::saveEdit(dm, m, Money()), store::Status::Ok);
    QCOMPARE(search("F_name", "张"), QStringList({"M002", "M003"}));
    QCOMPARE(search("F_name", "孙三"), QStringList{"M001"});
    QCOMPARE(m_env->value("select F_pyInit from t_member where F_ID = ?", {id}).toString(), QString("ss"));

    // A new member through the editor's store.
    memberstore::Member added;
    added.name = QStringLiteral("张小明");
    added.cardNo = QStringLiteral("M020");
    added.address = QStringLiteral("天津市");
    QCOMPARE(memberstore::add(dm, added), store::Status::Ok);
    QCOMPARE(search("F_name", "小明"), QStringList{"M020"});
    QCOMPARE(search("F_address", "天津市"), QStringList{"M020"});

    // A deleted member leaves the index.
    const int second = m_env->value("select F_ID from t_member where F_hycode = 'M002'").toInt();
    // Removing M002 takes its name and remark out of the index: 张伟 leaves only M003, and 周末, held
    // by no other remark, finds nothing.
    QCOMPARE(memberstore::remove(dm, second), store::Status::Ok);
    QCOMPARE(search("F_name", "张伟"), QStringList{"M003"});
    QCOMPARE(search("F_mem", "周末"), QStringList{});

    // Imported members, with their initials.
    const QVector<importcheck::Field> fields{{QStringLiteral("F_hycode"), QStringLiteral("卡号")},
                                             {QStringLiteral("F_name"), QStringLiteral("姓名")},
                                             {QStringLiteral("F_movephone"), QStringLiteral("手机")}};
    // The import writes card, name and mobile for two members; the checks after it show that
    // importing updates the index and derives F_pyInit.
    QCOMPARE(importstore::write(dm, QStringLiteral("t_member"), fields,
                                {{"M030", "单田芳", "18600009999"}, {"M031", "曾国藩", "18600008888"}}),
             store::Status::Ok);
    QCOMPARE(search("F_movephone", "0009999"), QStringList{"M030"});
    QCOMPARE(search("F_name", "田"), QStringList{"M030"});
    QCOMPARE(m_env->value("select F_pyInit from t_member where F_hycode = 'M030'").toString(),
             QString("stf"));
    QCOMPARE(m_env->value("select F_pyInit from t_member where F_hycode = 'M031'").toString(),
             QString("zgf"));

    // On the server only deletion is checked, through search(); the index tables queried below
    // belong to the file.
    if (TestEnv::onServer()) {
        QVERIFY(m_env->exec("delete from t_member"));
        QCOMPARE(search("F_name", "张"), QStringList{});
        return;
    }
    // The trigram index holds what the rows hold.
    QVERIFY(m_env->exec("insert into t_memtext(t_memtext, rank) values('integrity-check', 1)"));

    // Clearing every member empties the index.
    QVERIFY(m_env->exec("delete from t_member"));
    // Both index tables are probed: the single character in t_memchar, and the added member's
    // whole name as a phrase in t_memtext.
    QCOMPARE(m_env->value("select count(*) from t_memchar where t_memchar match '张'").toInt(), 0);
    QCOMPARE(m_env->value("select count(*) from t_memtext where t_memtext match '\"张小明\"'").toInt(), 0);
}

void TestMemberSearch::olderFileGetsTheIndexAndInitials()
{
    if (TestEnv::onServer())
        QSKIP("the search index and its triggers are the file's own; the server's index is checked "
              "by serverSearchesThroughTheTrigramIndex");
    // A file as the previous version made it: no initials, no search index.
    for (const char* sql :
         {"drop trigger tr_member_search_ai", "drop trigger tr_member_search_ad",
          "drop trigger tr_member_search_au", "drop table t_memtext", "drop table t_memchar",
          "drop table t_charpos", "drop index ix_member_pyinit", "alter table t_member drop column F_pyInit",
          "update cfg_Schema set F_version = 5"})
        QVERIFY2(m_env->exec(QString::fromLatin1(sql)), sql);
    // Counted before the upgrade, so a lost row would show after it.
    const int members = m_env->value("select count(*) from t_member").toInt();
    const QString file = m_env->dbFile();
    // The test's connection is closed so that the file can be opened again under its own
    // connection name, upgrade_check.
    m_env->dm().closeConnection();
    {
        // Opening the file upgrades it; the checks that follow find the current schema version,
        // initials for the existing rows and an index built from them.
        const database::OpenResult r = database::open(QStringLiteral("upgrade_check"), file);
        QCOMPARE(int(r.status), int(database::OpenStatus::Ok));
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("upgrade_check")));
        // A failing statement returns a text that names it, so the comparison shows the SQL
        // instead of an empty value.
        const auto value = [&q](const QString& sql) {
            if (!q.exec(sql) || !q.next())
                return QVariant(QStringLiteral("failed: ") + sql);
            return q.value(0);
        };
        QCOMPARE(value("select F_version from cfg_Schema").toInt(), database::schemaVersion());
        QCOMPARE(value("select count(*) from t_member").toInt(), members);
        // Initials are derived for rows that existed before: lzw for M003's three Hanzi, and for
        // M005 the lowercase letters without the blank.
        QCOMPARE(value("select F_pyInit from t_member where F_hycode = 'M003'").toString(), QString("lzw"));
        QCOMPARE(value("select F_pyInit from t_member where F_hycode = 'M005'").toString(),
                 QString("tomsmith"));
        // Queried as a two-Hanzi phrase, t_memtext finds nothing, while t_memchar, queried with
        // the two characters as separate tokens, finds M002 and M003.
        QCOMPARE(
            value("select group_concat(F_hycode) from (select F_hycode from t_member where F_ID in "
                  "(select rowid from t_memtext where t_memtext match '{F_name} : \"张伟\"') order by 1)")
                .toString(),
            QString());
        QCOMPARE(
            value("select group_concat(F_hycode) from (select F_hycode from t_member where F_ID in "
                  "(select rowid from t_memchar where t_memchar match '{F_name} : \"张 伟\"') order by 1)")
                .toString(),
            QString("M002,M003"));
        // Digits are found through t_memtext: 1234 gives M001 and M007, the same as the contains
        // search.
        QCOMPARE(value("select group_concat(F_hycode) from (select F_hycode from t_member where F_ID in "
                       "(select rowid from t_memtext where t_memtext match '{F_movephone} : \"1234\"') "
                       "order by 1)")
                     .toString(),
                 QString("M001,M007"));
        // The FTS5 integrity-check command fails when t_memtext disagrees with its content, so
        // this checks the rebuilt index.
        QVERIFY(q.exec("insert into t_memtext(t_memtext, rank) values('integrity-check', 1)"));
        // Writes after the upgrade keep the index.
        QVERIFY(q.exec("update t_member set F_name = '刘备' where F_hycode = 'M008'"));
        QCOMPARE(value("select count(*) from t_memchar where t_memchar match '{F_name} : \"鑫\"'").toInt(),
                 0);
    }
    // Removed after the block so that the QSqlQuery using the connection is destroyed first; Qt
    // warns when a connection still in use is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade_check"));
}

void TestMemberSearch::indexMergesInMaintenanceOnly()
{
    if (TestEnv::onServer())
        QSKIP("the search index and its segments are the file's own");
    // Saves leave their small segments; no save merges into the large ones.
    const auto settings = [this]() {
        // Reads the automerge setting of both index tables: two zeros give 0,0, and no rows give
        // an empty text.
        return m_env
            ->value("select group_concat(v) from (select v from t_memtext_config where k = "
                    "'automerge' union all select v from t_memchar_config where k = 'automerge')")
            .toString();
    };
    const auto segments = [this](const char* table) {
        // Counts the distinct segments in the table's _idx shadow table.
        return m_env->value(QStringLiteral("select count(distinct segid) from ") + table + "_idx").toInt();
    };
    // With automerge at 0, FTS5 does not merge segments during writes.
    QCOMPARE(settings(), QString("0,0"));
    for (int i = 0; i < 40; ++i) {
        memberstore::Member m;
        m.cardNo = QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
        // Odd values of i give a name with 张, which makes 20 members; with M001, M002 and M003
        // that is the 23 checked below.
        m.name = i % 2 ? QStringLiteral("张小%1").arg(i) : QStringLiteral("王%1").arg(i);
        m.address = QStringLiteral("人民路%1号").arg(i);
        QCOMPARE(memberstore::add(m_env->dm(), m), store::Status::Ok);
    }
    // Forty separate saves leave more than one segment in each index table.
    QVERIFY(segments("t_memtext") > 1);
    QVERIFY(segments("t_memchar") > 1);
    const QStringList found = search("F_name", "张");
    QCOMPARE(found.size(), 23);
    QCOMPARE(found, plainLike("F_name", "张"));
    QCOMPARE(search("F_address", "人民路1"), plainLike("F_address", "人民路1"));

    // Compaction merges each table into one segment; nothing is lost.
    const QString file = m_env->dbFile();
    m_env->dm().closeConnection();
    // Compaction runs on the closed file with the product's password, and the connection is then
    // reopened from the same argument.
    QVERIFY(CompactDatabase(file, product::databasePassword()));
    QString error;
    QVERIFY2(TestEnv::openDatabaseArg(m_env->dm(), m_env->databaseArg(), &error), qPrintable(error));
    // After compaction each index has one segment, and the integrity check and the repeated
    // searches show that no rows were lost.
    QCOMPARE(segments("t_memtext"), 1);
    QCOMPARE(segments("t_memchar"), 1);
    QVERIFY(m_env->exec("insert into t_memtext(t_memtext, rank) values('integrity-check', 1)"));
    QCOMPARE(search("F_name", "张"), found);
    QCOMPARE(search("F_address", "人民路1"), plainLike("F_address", "人民路1"));

    // A file of the previous version, whose index merged at every save, gets the setting.
    QVERIFY(m_env->exec("delete from t_memtext_config where k = 'automerge'"));
    QVERIFY(m_env->exec("delete from t_memchar_config where k = 'automerge'"));
    QVERIFY(m_env->exec("update cfg_Schema set F_version = 11"));
    // group_concat over no rows yields NULL, which reads as an empty text.
    QCOMPARE(settings(), QString());
    m_env->dm().closeConnection();
    QVERIFY2(TestEnv::openDatabaseArg(m_env->dm(), m_env->databaseArg(), &error), qPrintable(error));
    QCOMPARE(m_env->value("select F_version from cfg_Schema").toInt(), database::schemaVersion());
    QCOMPARE(settings(), QString("0,0"));
}

void TestMemberSearch::serverSearchesThroughTheTrigramIndex()
{
    if (!TestEnv::onServer())
        QSKIP("server only: the file's search index is checked above");
    QSqlDatabase db = m_env->dm().ADOcnn();
    // A server database of the previous version has no trigram index; the
    // upgrade adds it.
    for (const QString& c : serverschema::memberSearchColumns())
        QVERIFY(m_env->exec("drop index ix_member_trgm_" + c.toLower()));
    // cascade also drops whatever depends on the function.
    QVERIFY(m_env->exec("drop function mm_grams cascade"));
    // Setting version 9 makes database::upgrade run again; the version check after it shows the
    // upgrade reached the current schema.
    QVERIFY(m_env->exec("update cfg_Schema set F_version = 9"));
    QString error;
    QVERIFY2(database::upgrade(db, &error), qPrintable(error));
    QCOMPARE(m_env->value("select max(F_version) from cfg_Schema").toInt(), database::schemaVersion());
    // Every searched column is read through its index once the pattern has
    // three characters, whatever the size of the table.
    QVERIFY(m_env->exec("set enable_seqscan = off"));
    for (const QString& c : serverschema::memberSearchColumns()) {
        store::SqlCondition cond;
        // The text mixes %, _ and Hanzi and has enough characters in a row for trigrams.
        memberlist::addContains(cond, c, "x%_张三y", db);
        QSqlQuery q(db);
        // The server does not prepare an explain: the pattern (no quotes in
        // it) goes into the text.
        QString where = cond.where;
        // Exactly one parameter is expected, so replacing every ? with it gives the full
        // statement.
        QCOMPARE(cond.params.size(), 1);
        where.replace("?", "'" + cond.params.at(0).toString() + "'");
        QVERIFY2(q.exec("explain select F_ID from t_member where " + where),
                 qPrintable(q.lastError().text()));
        QString plan;
        while (q.next())
            plan += q.value(0).toString() + '\n';
        // The plan must name the column's own trigram index.
        QVERIFY2(plan.contains("ix_member_trgm_" + c.toLower()), qPrintable(plan));
    }
    // A text without three letters or digits in a row gives the trigram
    // index nothing to look up: it would return every row it holds, so it is
    // kept out of the plan even when only it could avoid reading the table.
    // The index of single characters and pairs serves the texts of words.
    QVERIFY(m_env->exec("set enable_indexscan = off"));
    // Each ? is replaced in turn by its own parameter, because the condition may carry several. A
    // failing explain returns its error text, which then fails the check below and shows the
    // message.
    const auto planOf = [&](const QString& column, const QString& text) {
        store::SqlCondition cond;
        memberlist::addContains(cond, column, text, db);
        QString where = cond.where;
        for (const QVariant& v : std::as_const(cond.params))
            where.replace(where.indexOf('?'), 1, "'" + v.toString() + "'");
        QSqlQuery q(db);
        if (!q.exec("explain select F_ID from t_member where " + where))
            return q.lastError().text();
        QString plan;
        while (q.next())
            plan += q.value(0).toString() + '\n';
        return plan;
    };
    // None of these texts has three letters or digits in a row: 李娜 and Ab have two, and in 1 2 and
    // 张% the run is broken.
    for (const char* text : {"鑫", "李娜", "a", "Ab", "1 2", "张%"}) {
        // Every column with a gram index must use that index and not the trigram one.
        for (const QString& c : serverschema::memberGramColumns()) {
            const QString plan = planOf(c, text);
            QVERIFY2(!plan.contains("ix_member_trgm_") && plan.contains("ix_member_gram_" + c.toLower()),
                     qPrintable(QString(text) + '\n' + plan));
        }
        // F_movephone is expected to use neither index for these texts.
        const QString plan = planOf("F_movephone", text);
        QVERIFY2(!plan.contains("ix_member_trgm_") && !plan.contains("ix_member_gram_"),
                 qPrintable(QString(text) + '\n' + plan));
    }
    // Restores the planner settings on this connection.
    QVERIFY(m_env->exec("set enable_indexscan = on"));
    QVERIFY(m_env->exec("set enable_seqscan = on"));
}

void TestMemberSearch::lookupFindsByCardMobileNameAndInitials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cards");
    // Cards are expected to match regardless of case and by prefix; M00 leaves out M010.
    QTest::newRow("card, exact") << "M004" << QStringList{"M004"};
    QTest::newRow("card, other case") << "m004" << QStringList{"M004"};
    QTest::newRow("card prefix") << "M00" << QStringList{"M001", "M002", "M003", "M004", "M005",
                                                         "M006", "M007", "M008", "M009"};
    QTest::newRow("mobile prefix") << "1381" << QStringList{"M001"};
    QTest::newRow("mobile tail") << "4444" << QStringList{"M005"};
    QTest::newRow("mobile, start and middle") << "1234" << QStringList{"M001", "M007"};
    // Names match from the start: 张 finds M001 and M002 but not M003, whose name has 张 second.
    QTest::newRow("name prefix") << "张" << QStringList{"M001", "M002"};
    // zw finds only M002, although M003's lzw contains it, so initials also match from the start.
    QTest::newRow("initials") << "zw" << QStringList{"M002"};
    QTest::newRow("initials, capitals") << "LZ" << QStringList{"M003"};
    QTest::newRow("Latin name") << "tom" << QStringList{"M005"};
    // % is a plain character here, and blanks alone find nothing.
    QTest::newRow("wildcards are characters") << "%" << QStringList{};
    QTest::newRow("blank") << "  " << QStringList{};
}

void TestMemberSearch::lookupFindsByCardMobileNameAndInitials()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cards);
    // The initials are set explicitly, so these rows depend on known F_pyInit values.
    QVERIFY(m_env->exec("update t_member set F_pyInit = ? where F_hycode = 'M002'", {QString("zw")}));
    QVERIFY(m_env->exec("update t_member set F_pyInit = ? where F_hycode = 'M003'", {QString("lzw")}));
    QVERIFY(m_env->exec("update t_member set F_pyInit = ? where F_hycode = 'M005'", {QString("tomsmith")}));
    QStringList found;
    for (const memberlookup::Candidate& c : memberlookup::find(m_env->dm(), text))
        found << c.cardNo;
    // Sorted because the test checks which cards are found, not the order find returns them in.
    found.sort();
    QCOMPARE(found, cards);
}

QTEST_MAIN(TestMemberSearch)
#include "test_membersearch.moc"
