/*
 * Bridges the import window and the database for the two tables it may fill, t_member and t_goods.
 * mapping reads the offered fields from cfg_import; fields gives each one a kind of value and, for
 * text, a width; keys finds the key and name columns and collects the keys already stored. write
 * then inserts the checked rows with one prepared statement inside a transaction, adds the derived
 * member columns, and runs the cleanup statements of the table before committing.
 */
#include "stores/importstore.h"

#include "core/database.h"
#include "core/dmdata.h"
#include "core/pinyin.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace importstore {

namespace {

bool isMember(const QString& table)
{
    return table.compare(QLatin1String("t_member"), Qt::CaseInsensitive) == 0;
}

// The two tables the import writes; anything else is refused.
bool known(const QString& table)
{
    return isMember(table) || table.compare(QLatin1String("t_goods"), Qt::CaseInsensitive) == 0;
}

// Money kept in floating-point columns.
bool isMoneyField(const QString& field)
{
    // These four columns are always treated as Money, whatever type the schema declares for them.
    static const QStringList money{QStringLiteral("F_beginJE"), QStringLiteral("F_hyJE"),
                                   QStringLiteral("F_price1"), QStringLiteral("F_price2")};
    return money.contains(field, Qt::CaseInsensitive);
}

// Returns the first field whose name matches case-insensitively, or -1 when there is none.
int indexOf(const QVector<importcheck::Field>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

QVector<MappingRow> mapping(TdmData& dm, const QString& table)
{
    QVector<MappingRow> out;
    const auto rows = store::readRows(
        dm,
        QStringLiteral(
            "select S_Field, F_FieldName, F_Field from cfg_import where F_tablename = ? and F_iFlag = 1 "
            "order by F_ID"),
        {table});
    for (const QVariantList& r : rows)
        out << MappingRow{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
    return out;
}

QVector<importcheck::Field> fields(TdmData& dm, const QString& table, const QVector<MappingRow>& mapping)
{
    QHash<QString, QString> declared;
    if (known(table) && dm.onServer()) {
        // The server's columns are made from the shipped schema's types.
        for (const MappingRow& m : mapping)
            declared.insert(m.field.toLower(), database::declaredType(table, m.field));
    } else if (known(table)) {
        const auto info =
            store::readRows(dm, QStringLiteral("select name, type from pragma_table_info(?)"), {table});
        for (const QVariantList& r : info)
            declared.insert(r.value(0).toString().toLower(), r.value(1).toString());
    }
    QVector<importcheck::Field> out;
    QSqlDatabase db = dm.ADOcnn();
    for (const MappingRow& m : mapping) {
        importcheck::Field f;
        f.name = m.field;
        f.title = m.title;
        f.kind = isMoneyField(m.field) ? importcheck::Kind::Money
                                       : importcheck::kindOfDeclaredType(declared.value(m.field.toLower()));
        // Only text fields get a width; the other kinds keep the Field default.
        if (f.kind == importcheck::Kind::Text)
            f.width = database::columnWidth(db, table, m.field);
        out << f;
    }
    return out;
}

importcheck::Keys keys(TdmData& dm, const QString& table, const QVector<importcheck::Field>& fields)
{
    importcheck::Keys k;
    const QString key = isMember(table) ? QStringLiteral("F_hycode") : QStringLiteral("F_code");
    k.keyColumn = indexOf(fields, key);
    k.nameColumn = indexOf(fields, QStringLiteral("F_name"));
    // Goods codes are unique including the blank one; members may share a blank card number.
    k.blankUnique = !isMember(table);
    // Without a key column, or for an unknown table, no existing keys are read; the table name is
    // built into the SQL only after known() has accepted it.
    if (k.keyColumn < 0 || !known(table))
        return k;
    const auto rows =
        store::readRows(dm, QStringLiteral("select ") + key + QStringLiteral(" from ") + table +
                                QStringLiteral(" where ") + key + QStringLiteral(" is not null"));
    for (const QVariantList& r : rows) {
        const QString v = r.value(0).toString();
        // For members a blank card number is not recorded, so several imported members may leave
        // it blank; for goods a stored blank code counts as taken.
        if (!v.isEmpty() || k.blankUnique)
            k.existing.insert(importcheck::foldKey(v));
    }
    return k;
}

store::Status write(TdmData& dm, const QString& table, const QVector<importcheck::Field>& fields,
                    const QVector<QVariantList>& rows)
{
    if (!known(table))
        return store::Status::Refused;
    const bool member = isMember(table);
    store::Transaction tx(dm);
    if (!rows.isEmpty() && !fields.isEmpty()) {
        QStringList names, marks;
        for (const importcheck::Field& f : fields) {
            names << f.name;
            marks << QStringLiteral("?");
        }
        // Current points and consumption start from the initial ones.
        const int beginJF = member ? indexOf(fields, QStringLiteral("F_beginJF")) : -1;
        const int beginXF = member ? indexOf(fields, QStringLiteral("F_beginXF")) : -1;
        // The derived column is added only when the sheet does not map it already, so a mapped
        // F_hyJF or F_hyXF is never written twice.
        const bool addJF = beginJF >= 0 && indexOf(fields, QStringLiteral("F_hyJF")) < 0;
        const bool addXF = beginXF >= 0 && indexOf(fields, QStringLiteral("F_hyXF")) < 0;
        if (addJF) {
            names << QStringLiteral("F_hyJF");
            // coalesce turns an empty initial value into 0.0, so current points start at zero
            // rather than null.
            marks << QStringLiteral("coalesce(?, 0.0)");
        }
        if (addXF) {
            names << QStringLiteral("F_hyXF");
            marks << QStringLiteral("coalesce(?, 0.0)");
        }
        // The pinyin initials of the name, for the quick lookup.
        const int name = member ? indexOf(fields, QStringLiteral("F_name")) : -1;
        const bool addPy = name >= 0 && indexOf(fields, QStringLiteral("F_pyInit")) < 0;
        if (addPy) {
            names << QStringLiteral("F_pyInit");
            marks << QStringLiteral("?");
        }
        // One statement prepared once: a large sheet is written in seconds.
        QSqlQuery q(dm.ADOcnn());
        // The placeholders are bound by position: first one per field in order, then the optional
        // F_hyJF, F_hyXF and F_pyInit in that order, matching the columns appended to names above.
        const QString sql = QStringLiteral("insert into ") + table + QStringLiteral("(") +
                            names.join(QLatin1Char(',')) + QStringLiteral(") values(") +
                            marks.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!q.prepare(sql)) {
            qWarning("import: %s", qPrintable(q.lastError().text()));
            tx.fail();
        }
        const Dialect& dialect = dm.dialect();
        for (const QVariantList& row : rows) {
            // After a failed prepare or insert the transaction is failed and the remaining rows
            // are skipped.
            if (!tx.ok())
                break;
            for (int c = 0; c < fields.size(); ++c) {
                const QVariant& v = row.value(c);
                // Date values are converted by the connection's dialect; every other value is
                // bound as it came from the check.
                q.bindValue(c, v.typeId() == QMetaType::QDate ? dialect.dateValue(v.toDate()) : v);
            }
            int extra = int(fields.size());
            if (addJF)
                q.bindValue(extra++, row.value(beginJF));
            if (addXF)
                q.bindValue(extra++, row.value(beginXF));
            if (addPy)
                q.bindValue(extra++, pinyinInitials(row.value(name).toString()));
            if (!q.exec()) {
                qWarning("import: %s", qPrintable(q.lastError().text()));
                tx.fail();
            }
        }
    }
    // These statements run even when no row was inserted: they remove rows with neither key nor
    // name, give members without F_empID their own id and give members without an expiry the
    // never-expires date.
    if (member) {
        tx.exec(QStringLiteral("delete from T_member where F_HYcode = '' and F_name = '' "));
        tx.exec(QStringLiteral("update T_member set F_empID = F_ID where F_empID is null "));
        tx.exec(QStringLiteral("update T_member set F_toDate = ? where F_toDate is null "),
                {dm.dialect().dateValue(dates::neverExpires())});
    } else {
        tx.exec(QStringLiteral("delete from t_goods where F_code = '' and F_name = '' "));
    }
    tx.commit();
    return tx.result();
}

} // namespace importstore
