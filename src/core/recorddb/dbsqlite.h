#pragma once

// The SQLCipher engine behind the record database layer. Only the layer's own sources include
// this header; everything else goes through RecordDatabase and Recordset.

// sqlite3_key and sqlite3_rekey are declared only with the codec switched on.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC
#endif
#include <sqlcipher/sqlite3.h>
