# tavrelctl write with its guards and tavrelctl diff against the simulated camcorder: a backup
# of the pages a write changes (all pages, or the one page of --page and --address; old ones
# beyond the newest 20 pruned), every page read back and compared, a write that stops when no
# backup can be taken, and the differences of two files or of a file and the camcorder with
# their exit statuses.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)

set(backups ${home}/Model/KQZ/NTSC/J/Backup)

ctl(0 unused read -o ${WORK}/before.dat)
# Address 20 of page 0 (line 1 + FF - 20 after the title) becomes EE.
file(STRINGS ${WORK}/before.dat lines)
list(REMOVE_AT lines 224)
list(INSERT lines 224 "1EE")
list(JOIN lines "\n" edited)
file(WRITE ${WORK}/edited.dat "${edited}\n")

# ---- diff of two files ----
ctl(0 same diff ${WORK}/before.dat ${WORK}/before.dat)
if(NOT same STREQUAL "")
    message(FATAL_ERROR "equal files gave differences:\n${same}")
endif()
ctl(6 one diff ${WORK}/before.dat ${WORK}/edited.dat)
if(NOT one STREQUAL "0 20 20 EE\n")
    message(FATAL_ERROR "one byte changed gave '${one}'")
endif()
ctl(5 unused diff ${WORK}/before.dat ${WORK}/missing.dat)
ctl(1 unused diff ${WORK}/before.dat)

# ---- write: a backup first, old ones pruned to 20, then verified ----
foreach(day RANGE 1 20)
    string(LENGTH "${day}" digits)
    if(digits EQUAL 1)
        set(day "0${day}")
    endif()
    file(WRITE ${backups}/KQZ-J-202001${day}-120000.dat "old")
endforeach()
file(WRITE ${backups}/notes.txt "kept")
ctl(0 unused write ${WORK}/edited.dat)
says("Data Write Completed." "the camcorder's data before the write is in ${backups}/KQZ-J-")
file(GLOB kept ${backups}/KQZ-J-*.dat)
list(LENGTH kept count)
if(NOT count EQUAL 20 OR EXISTS ${backups}/KQZ-J-20200101-120000.dat
   OR NOT EXISTS ${backups}/notes.txt)
    message(FATAL_ERROR "backups after the write: ${kept}")
endif()
# The newest backup is the camcorder as it was; the camcorder now equals the file.
file(GLOB newest ${backups}/KQZ-J-2*.dat)
list(SORT newest)
list(GET newest -1 newest)
ctl(0 unused diff ${WORK}/before.dat ${newest})
ctl(0 unused diff ${WORK}/edited.dat --camcorder)
ctl(6 back diff ${WORK}/before.dat --camcorder)
if(NOT back STREQUAL "0 20 20 EE\n")
    message(FATAL_ERROR "file against the camcorder gave '${back}'")
endif()

# ---- one page and one byte: their page is saved first, the other pages "@" alone ----
# new_backup(var): the backup the last write added.
function(new_backup var)
    file(GLOB now ${backups}/KQZ-J-2*.dat)
    list(REMOVE_ITEM now ${known})
    list(LENGTH now n)
    if(NOT n EQUAL 1)
        message(FATAL_ERROR "the write added ${n} backups: ${now}")
    endif()
    set(${var} ${now} PARENT_SCOPE)
endfunction()
# expect_page0_backup(file byte): file holds page 0 alone, with byte at address 20.
function(expect_page0_backup file byte)
    file(STRINGS ${file} saved)
    list(LENGTH saved n)
    list(GET saved 224 at20)
    list(GET saved 258 page1)
    string(STRIP "${at20}" at20)
    string(STRIP "${page1}" page1)
    if(NOT n EQUAL 513 OR NOT at20 STREQUAL "1${byte}" OR NOT page1 STREQUAL "@")
        message(FATAL_ERROR "${file}: ${n} lines, address 20 '${at20}', page 1 '${page1}'")
    endif()
endfunction()

file(GLOB known ${backups}/KQZ-J-2*.dat)
ctl(0 unused write ${WORK}/before.dat --page 0)
says("Data Write Completed." "the camcorder's data before the write is in ${backups}/KQZ-J-")
new_backup(page0)
expect_page0_backup(${page0} EE)
ctl(0 unused diff ${WORK}/before.dat --camcorder)

file(GLOB known ${backups}/KQZ-J-2*.dat)
ctl(0 unused write ${WORK}/edited.dat --page 0 --address 20)
says("Data Write Completed." "the camcorder's data before the write is in ${backups}/KQZ-J-")
new_backup(byte20)
expect_page0_backup(${byte20} 20)
ctl(0 unused diff ${WORK}/edited.dat --camcorder)
# The one-page backup has no byte on page 1; an address needs its page.
ctl(5 unused write ${page0} --page 1 --address 00)
says("holds no byte at page 1 address 00")
ctl(1 unused write ${WORK}/edited.dat --address 20)
ctl(1 unused write ${WORK}/edited.dat --page 0 --address 2G)

# ---- a camcorder that refuses an address ----
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}FailingAddresses=0:30${nl}")
# The backup cannot be read: nothing is written.
ctl(4 unused write ${WORK}/before.dat)
says("nothing was written" "--no-backup")
lacks("Data Write")
ctl(4 unused write ${WORK}/before.dat --no-backup)
says("Data Write Failed." "Page 0 did not verify: address 30 sent 30, read back nothing.")
ctl(4 unused write ${WORK}/before.dat --no-backup --no-verify)
says("Data Write Failed.")
lacks("did not verify")
# One page elsewhere is saved first and verifies.
ctl(0 unused write ${WORK}/before.dat --page 1)
says("Data Write Completed." "the camcorder's data before the write is in ${backups}/KQZ-J-")

# ---- [Write] Verify=0 in Tavrel.ini turns the verify off ----
file(WRITE ${home}/Tavrel.ini
    "${ini}[Interface]${nl}FailingAddresses=0:30${nl}[Write]${nl}Verify=0${nl}")
ctl(4 unused write ${WORK}/before.dat --no-backup)
lacks("did not verify")
