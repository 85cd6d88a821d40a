# tavrelctl under faults from outside: a full disk, outputs that name files the command works
# on, damaged or odd files of the home, locks left behind, values that are no values. Each is
# refused with its exit status and a text that says what is wrong, and leaves every file it
# did not mean to write as it was.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_adjusthome.cmake)
set(db ${home}/Model/AutoAdj/KQZ.adb)
ctl(0 unused read -o ${WORK}/before.dat) # the simulated camcorder's image is made

# on_full_disk(blocks expected args...): runs tavrelctl with files limited to that many
# blocks of 512 bytes (a disk that fills up), checks its exit status; ctl_err as ctl() sets it.
function(on_full_disk blocks expected)
    execute_process(COMMAND sh -c [=[trap "" XFSZ; ulimit -f "$0"; exec "$@"]=]
        ${blocks} ${CTL} --home ${home} -q ${ARGN} TIMEOUT 60
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc STREQUAL expected)
        message(FATAL_ERROR "tavrelctl ${ARGN} on a full disk: exit ${rc}, expected "
            "${expected}\n${err}")
    endif()
    set(ctl_err "${err}" PARENT_SCOPE)
endfunction()
# unchanged(file before-var what): the file still holds what before-var held.
function(unchanged file before what)
    file(READ ${file} now HEX)
    if(NOT now STREQUAL "${${before}}")
        message(FATAL_ERROR "${what} changed ${file}")
    endif()
endfunction()

# ---- A full disk never empties a good file ----
ctl(0 unused adjust export 1 -o ${WORK}/seq1.csv)
file(READ ${WORK}/seq1.csv seq1 HEX)
on_full_disk(0 5 adjust export 1 -o ${WORK}/seq1.csv)
says("seq1.csv")
unchanged(${WORK}/seq1.csv seq1 "an export on a full disk")
# A read that failed keeps what it read beside the file, if the disk lets it; else it says so.
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}FailingAddresses=1:3F${nl}")
on_full_disk(1 5 read -o ${WORK}/failed.dat)
says("partial cannot be written")
lacks("what was read is in")
file(WRITE ${home}/Tavrel.ini "${ini}")

# ---- No output may replace a file the command works on ----
foreach(file ${db} ${cfg} ${image} ${home}/Tavrel.ini ${home}/Tavrel.lock)
    if(EXISTS ${file})
        file(READ ${file} before_${file} HEX)
    endif()
endforeach()
ctl(5 unused adjust 1 --report ${db})
says("${db} is the sequence database")
ctl(5 unused adjust 1 --report ${home}/Simulator/../Simulator/KQZ.dat)
says("the simulated camcorder's image")
ctl(5 unused adjust 1 --report ${home}/Tavrel.lock)
says("the home's lock")
ctl(5 unused read -o ${home}/Tavrel.ini)
says("the settings file")
ctl(5 unused read -o ${cfg})
says("the model setting file")
file(CREATE_LINK ${db} ${WORK}/link.csv SYMBOLIC)
ctl(5 unused adjust export 1 -o ${WORK}/link.csv)
says("the sequence database")
foreach(file ${db} ${cfg} ${image} ${home}/Tavrel.ini)
    unchanged(${file} before_${file} "a refused output")
endforeach()
if(EXISTS ${home}/Tavrel.lock)
    message(FATAL_ERROR "a refused report left the home's lock behind")
endif()

# ---- What is no file is named for what it is ----
file(MAKE_DIRECTORY ${WORK}/folder.adb)
ctl(5 unused adjust list --db ${WORK}/folder.adb)
says("is a folder")
lacks("no such sequence database")
file(CREATE_LINK ${WORK}/loop.adb ${WORK}/loop2.adb SYMBOLIC)
file(CREATE_LINK ${WORK}/loop2.adb ${WORK}/loop.adb SYMBOLIC)
ctl(5 unused adjust list --db ${WORK}/loop.adb)
says("is a link that leads to no file")

# ---- A setting file cut short is refused before anything is sent ----
file(READ ${image} image_before HEX)
string(SUBSTRING "${setting}" 0 60 cut)
file(WRITE ${cfg} "${cut}")
ctl(2 unused adjust 1)
says("cut short")
unchanged(${image} image_before "a run on a cut setting file")
file(WRITE ${cfg} "${setting}")

# ---- The home's lock: taken over when nobody holds it, and nothing runs without it ----
foreach(content "" "garbage\n\n")
    file(WRITE ${home}/Tavrel.lock "${content}")
    ctl(0 unused read --page 0 --address 20)
endforeach()
on_full_disk(0 3 read --page 0 --address 20)
says("nothing was done: the lock file ${home}/Tavrel.lock cannot be made")
file(MAKE_DIRECTORY ${home}/Tavrel.lock)
ctl(3 unused read --page 0 --address 20)
says("${home}/Tavrel.lock cannot be made")
ctl(3 unused adjust import ${WORK}/seq1.csv 9)
says("${home}/Tavrel.lock cannot be made")
file(REMOVE_RECURSE ${home}/Tavrel.lock)

# ---- Values that are no values: exit 2, naming where they are ----
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}ReadFailureRate=nan${nl}")
ctl(2 unused read)
says("ReadFailureRate=nan is not a number")
string(REPLACE "Port=378" "Port=GGGG" bad_port "${ini}")
file(WRITE ${home}/Tavrel.ini "${bad_port}")
ctl(2 unused read)
says("[PortAddress]: Port=GGGG is not a port address")
ctl(2 unused --port 37X8 read)
says("--port 37X8 is not a port address")
string(REPLACE "NP=NTSC" "NP=SECAM" bad_system "${ini}")
file(WRITE ${home}/Tavrel.ini "${bad_system}")
ctl(2 unused read)
says("NP=SECAM is not a system")
lacks("does not exist")
file(REMOVE ${home}/Tavrel.ini)
file(MAKE_DIRECTORY ${home}/Tavrel.ini)
foreach(command "read" "adjust;list" "adjust;export;1")
    ctl(2 unused ${command})
    says("Tavrel.ini is a folder")
endforeach()
file(REMOVE_RECURSE ${home}/Tavrel.ini)
string(REPEAT "; a comment line of no use at all\r\n" 40000 huge)
file(WRITE ${home}/Tavrel.ini "${ini}${huge}")
ctl(2 unused read)
says("Tavrel.ini is larger than")
file(WRITE ${home}/Tavrel.ini "${ini}")

# ---- Standard error: every line "tavrelctl: " first, a line per page at most ----
execute_process(COMMAND ${CTL} --home ${home} write ${WORK}/before.dat --no-backup
    RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the write of all pages: exit ${rc}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]*\n" lines "${err}")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^tavrelctl: ")
        message(FATAL_ERROR "a line without \"tavrelctl: \": \"${line}\" in\n${err}")
    endif()
    if(line MATCHES "^tavrelctl: (Writing|Reading): *\n")
        message(FATAL_ERROR "a status line without its page in\n${err}")
    endif()
endforeach()
list(LENGTH lines count)
if(count GREATER 8) # four pages, the completion message, at most a few more
    message(FATAL_ERROR "${count} lines for a write of four pages:\n${err}")
endif()

# ---- A run that cannot start still leaves its report ----
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}CamcorderOff=1${nl}")
ctl(3 unused adjust 1 --report ${WORK}/unstarted.json)
file(READ ${WORK}/unstarted.json json)
expect("${json}" "unstarted.json" "did not start")
file(WRITE ${home}/Tavrel.ini "${ini}")
