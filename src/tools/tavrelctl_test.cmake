# Runs tavrelctl against the simulated camcorder in a fresh home and checks what scripts rely
# on: exit statuses, the page data file on standard output or in a file, a byte written and
# read back.
file(REMOVE_RECURSE ${WORK})
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home}/Model/KQZ/NTSC/J/Usr)
string(ASCII 13 CR)
set(nl "${CR}\n")
file(WRITE ${home}/Model/KQZ/NTSC/J/KQZ-J.cfg
    "Version=3.1${nl}No1,KQZ${nl}No2,00.01${nl}00:00-FF${nl}01:00-FF${nl}No3,0A.17${nl}"
    "0A:00-FF${nl}17:00-FF${nl}No4,1${nl}1:10:55${nl}No5,0F,F0,01:00${nl}No10,..${nl}")
string(CONCAT ini "[ModelName]${nl}Model=KQZ${nl}[NT/PAL]${nl}NP=NTSC${nl}[Destination]${nl}"
    "Dest=J${nl}[PortAddress]${nl}Port=378${nl}")
file(WRITE ${home}/Tavrel.ini "${ini}")

# ctl(expected-exit OUT_VAR args...): runs tavrelctl, checks its exit status, keeps stdout.
function(ctl expected out)
    execute_process(COMMAND ${CTL} --home ${home} -q ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    if(NOT rc EQUAL expected)
        message(FATAL_ERROR "tavrelctl ${ARGN}: exit ${rc}, expected ${expected}\n${stderr}")
    endif()
    set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

ctl(0 all read)
string(REGEX MATCHALL "\n" lines "${all}")
list(LENGTH lines count)
# Title, four pages of 257 lines, 252 empty pages.
if(NOT count EQUAL 1281)
    message(FATAL_ERROR "read to standard output gave ${count} lines, expected 1281")
endif()
# (execute_process hands over the lines without their CR.)
string(FIND "${all}" "KQZ\n1FF\n" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the page data file does not start with title and address FF")
endif()

ctl(0 unused read --page 17 -o ${WORK}/p17.dat)
file(STRINGS ${WORK}/p17.dat p17)
list(LENGTH p17 count)
if(NOT count EQUAL 513) # title, sub page 17 block at its own number, the other 255 pages
    message(FATAL_ERROR "one page file has ${count} lines, expected 513")
endif()
file(READ ${WORK}/p17.dat start LIMIT 5 HEX)
if(NOT start STREQUAL "7031370d0a") # "p17" and CR LF: the title is the file's name
    message(FATAL_ERROR "one page file starts with ${start}")
endif()

# Change address 20 of page 0 (line 1 + FF - 20 after the title) in the file, write it
# back and read the byte.
string(REPLACE "\n" ";" edited "${all}")
list(REMOVE_AT edited 224)
list(INSERT edited 224 "1EE")
list(JOIN edited "\n" edited)
file(WRITE ${WORK}/edited.dat "${edited}")
ctl(0 unused write ${WORK}/edited.dat)
ctl(0 byte read --page 0 --address 20)
if(NOT byte STREQUAL "EE\n")
    message(FATAL_ERROR "byte read back is '${byte}', expected EE")
endif()

ctl(1 unused read --page 7)
ctl(1 unused frobnicate)
ctl(2 unused --dest Q read)
ctl(5 unused write ${WORK}/missing.dat)
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}FailingAddresses=1:3F${nl}")
ctl(4 unused read -o ${WORK}/partial.dat)
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}CamcorderOff=1${nl}")
ctl(3 unused read)
