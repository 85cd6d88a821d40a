/*
 * Turns the layer's error numbers into Error values. standardText picks the fixed message of a
 * number. dbError fills that message's '%1' with the subject, passed through lineExcerpt with the
 * limit subjectLimit gives for the number. A number without a message of its own falls back to a
 * generic text that already carries the number. dbEngineError wraps the engine's own description
 * under EngineError.
 */
#include "core/recorddb/dberror.h"

#include "core/app/textfile.h"

namespace tavrel {

namespace {

// Returns a template: texts with '%1' expect a subject, the others have no place for one. The
// number's symbolic name and its text must stay paired here, because callers compare only the
// number.
QString standardText(int number)
{
    switch (number) {
    case dberr::FileNotFound: return QStringLiteral("File not found: '%1'.");
    case dberr::FileExists: return QStringLiteral("File already exists: '%1'.");
    case dberr::PathFileAccess: return QStringLiteral("Path/File access error: '%1'.");
    case dberr::InvalidArgument: return QStringLiteral("Invalid argument.");
    case dberr::TableExists: return QStringLiteral("Table '%1' already exists.");
    case dberr::ObjectExists: return QStringLiteral("Object '%1' already exists.");
    case dberr::UpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case dberr::NoCurrentRecord: return QStringLiteral("No current record.");
    case dberr::DatabaseFileNotFound: return QStringLiteral("Could not find file '%1'.");
    case dberr::DiskFull: return QStringLiteral("Not enough space on disk.");
    case dberr::ReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case dberr::InvalidPassword: return QStringLiteral("Not a valid password.");
    case dberr::DiskError: return QStringLiteral("Disk or network error.");
    case dberr::InvalidPath:
        return QStringLiteral("'%1' isn't a valid path. Make sure that the path name is spelled "
                              "correctly and that the folder exists.");
    case dberr::FileInUse: return QStringLiteral("Could not use '%1'; file already in use.");
    case dberr::CannotOpen:
        return QStringLiteral("The database engine cannot open the file '%1'. It is already "
                              "opened exclusively by another user, or you need permission to "
                              "view its data.");
    case dberr::CannotExecuteSelect: return QStringLiteral("Cannot execute a select query.");
    case dberr::TableNotFound:
        return QStringLiteral("The database engine cannot find the input table or query '%1'. "
                              "Make sure it exists and that its name is spelled correctly.");
    case dberr::InvalidName:
        return QStringLiteral("'%1' isn't a valid name. Make sure that it doesn't include "
                              "invalid characters or punctuation and that it isn't too long.");
    case dberr::InvalidSql:
        return QStringLiteral("Invalid SQL statement; expected 'SELECT * FROM', "
                              "'CREATE TABLE', 'DROP TABLE' or 'DROP INDEX'.");
    case dberr::SelectSyntax: return QStringLiteral("Syntax error in SELECT statement.");
    case dberr::InvalidBookmark: return QStringLiteral("Not a valid bookmark.");
    case dberr::FieldTooSmall:
        return QStringLiteral("The field '%1' is too small to accept the amount of data you "
                              "attempted to add. Try inserting or pasting less data.");
    case dberr::RecordDeleted: return QStringLiteral("Record is deleted.");
    case dberr::DuplicateField: return QStringLiteral("Cannot define field '%1' more than once.");
    case dberr::DatabaseExists: return QStringLiteral("Database '%1' already exists.");
    case dberr::NotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case dberr::InvalidFieldType: return QStringLiteral("Invalid field data type in '%1'.");
    case dberr::NoFieldDefined:
        return QStringLiteral("No field defined--cannot append TableDef or Index.");
    case dberr::ItemNotFound: return QStringLiteral("Item not found in this collection: '%1'.");
    case dberr::CreateTableSyntax:
        return QStringLiteral("Syntax error in CREATE TABLE statement.");
    case dberr::DropSyntax: return QStringLiteral("Syntax error in DROP TABLE or DROP INDEX.");
    case dberr::UnrecognizedFormat: return QStringLiteral("Unrecognized database format '%1'.");
    case dberr::NumericOverflow: return QStringLiteral("Numeric field overflow in field '%1'.");
    case dberr::IndexExists: return QStringLiteral("Table already has an index named '%1'.");
    case dberr::TableDoesNotExist: return QStringLiteral("Table '%1' doesn't exist.");
    case dberr::InvalidIndexField:
        return QStringLiteral("Invalid field name '%1' in definition of index.");
    case dberr::ObjectInvalid: return QStringLiteral("Object invalid or no longer set.");
    case dberr::ConversionError:
        return QStringLiteral("Data type conversion error in field '%1'.");
    case dberr::NotAnIndex: return QStringLiteral("'%1' isn't an index in this table.");
    // A number that is not listed, such as EngineError (3000), gives 'Database engine error
    // 3000.'. The number is filled in at once, so the text has no '%1' left and dbError does not
    // insert a subject into it.
    default: return QStringLiteral("Database engine error %1.").arg(number);
    }
}

// Names come from files and statements and may be anything: a message quotes at most as many
// characters as the longest valid name, so a valid one is never cut. Paths get more room.
qsizetype subjectLimit(int number)
{
    // Every number whose message quotes a file path is listed here. A number added to standardText
    // with a path in its text must be added here too, or its paths are given only the name limit.
    switch (number) {
    case dberr::FileNotFound:
    case dberr::FileExists:
    case dberr::PathFileAccess:
    case dberr::DatabaseFileNotFound:
    case dberr::InvalidPath:
    case dberr::FileInUse:
    case dberr::CannotOpen:
    case dberr::DatabaseExists:
    case dberr::UnrecognizedFormat:
        return 260;
    default:
        return 64;
    }
}

} // namespace

Error dbError(int number, const QString &subject)
{
    QString text = standardText(number);
    // A subject passed with a number whose text lacks '%1' is dropped, e.g. DiskFull. Otherwise a
    // table name gets the limit 64 and a path under FileNotFound gets 260.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(lineExcerpt(subject, subjectLimit(number)));
    // The number travels inside the Error so screens can test it against the dberr values.
    return {text, ErrorKind::Database, number};
}

Error dbEngineError(const QString &detail)
{
    // Unlike a subject, the detail is not passed through lineExcerpt, and the number is always
    // EngineError whatever the engine reported.
    return {QStringLiteral("Database engine error: %1").arg(detail), ErrorKind::Database, dberr::EngineError};
}

} // namespace tavrel
