#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

/// Error numbers of the record database layer. They follow the numbers the engine of the
/// original databases used, so screens can compare them with the values they test.
namespace dberr {
enum : int {
    None = 0,
    FileNotFound = 53,
    FileExists = 58,
    PathFileAccess = 75,
    EngineError = 3000,
    InvalidArgument = 3001,
    TableExists = 3010,
    ObjectExists = 3012,
    UpdateWithoutEdit = 3020,
    NoCurrentRecord = 3021,
    DatabaseFileNotFound = 3024,
    DiskFull = 3026,
    ReadOnly = 3027,
    InvalidPassword = 3031,
    DiskError = 3043,
    InvalidPath = 3044,
    FileInUse = 3045,
    CannotOpen = 3051,
    CannotExecuteSelect = 3065,
    TableNotFound = 3078,
    InvalidName = 3125,
    InvalidSql = 3129,
    SelectSyntax = 3131,
    InvalidBookmark = 3159,
    FieldTooSmall = 3163,
    RecordDeleted = 3167,
    DuplicateField = 3191,
    DatabaseExists = 3204,
    NotSupported = 3251,
    InvalidFieldType = 3259,
    NoFieldDefined = 3264,
    ItemNotFound = 3265,
    CreateTableSyntax = 3290,
    DropSyntax = 3295,
    UnrecognizedFormat = 3343,
    NumericOverflow = 3349,
    IndexExists = 3375,
    TableDoesNotExist = 3376,
    InvalidIndexField = 3409,
    ObjectInvalid = 3420,
    ConversionError = 3421,
    NotAnIndex = 3800,
};
} // namespace dberr

/// The error of a record database operation: the standard text of its number, naming subject
/// (a table, field, file …). Never carries a password.
Error dbError(int number, const QString &subject = {});
/// An engine failure without a number of its own, with the engine's description.
Error dbEngineError(const QString &detail);

} // namespace tavrel
