# SQLCipher is linked in statically: the program carries its own encrypted database engine and
# needs no SQLCipher library where it is installed, only OpenSSL's crypto library.
# Tavrel::SQLCipher is the static library found by its path, so no linker-specific option is
# needed to pick the archive over a shared library of the same name.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

find_path(TAVREL_SQLCIPHER_INCLUDE_DIR sqlcipher/sqlite3.h
    DOC "Folder that holds sqlcipher/sqlite3.h")
# Static names only: libsqlcipher.a (Debian, MSYS2), sqlcipher.lib (an MSVC static build).
find_library(TAVREL_SQLCIPHER_LIBRARY NAMES libsqlcipher.a sqlcipher.lib sqlcipher_static.lib
    DOC "The static SQLCipher library")
if(NOT TAVREL_SQLCIPHER_INCLUDE_DIR OR NOT TAVREL_SQLCIPHER_LIBRARY)
    message(FATAL_ERROR "The static SQLCipher library and its header sqlcipher/sqlite3.h were "
        "not found (Debian: libsqlcipher-dev). Set TAVREL_SQLCIPHER_LIBRARY and "
        "TAVREL_SQLCIPHER_INCLUDE_DIR to point at them.")
endif()

add_library(Tavrel::SQLCipher STATIC IMPORTED)
set_target_properties(Tavrel::SQLCipher PROPERTIES
    IMPORTED_LOCATION ${TAVREL_SQLCIPHER_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TAVREL_SQLCIPHER_INCLUDE_DIR})
target_link_libraries(Tavrel::SQLCipher INTERFACE OpenSSL::Crypto ${CMAKE_DL_LIBS}
    Threads::Threads)

# The engine's sqlite3_* symbols stay inside the program where the linker can hide them, so a
# system SQLite loaded later (by a Qt plugin) never binds to them.
include(CheckLinkerFlag)
get_filename_component(_tavrel_sqlcipher_archive ${TAVREL_SQLCIPHER_LIBRARY} NAME)
check_linker_flag(CXX "LINKER:--exclude-libs,${_tavrel_sqlcipher_archive}"
    TAVREL_LINKER_HAS_EXCLUDE_LIBS)
if(TAVREL_LINKER_HAS_EXCLUDE_LIBS)
    target_link_options(Tavrel::SQLCipher INTERFACE
        "LINKER:--exclude-libs,${_tavrel_sqlcipher_archive}")
endif()
