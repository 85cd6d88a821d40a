# Runs tavrelctl against the simulated camcorder in a fresh home and checks what scripts rely
# on: exit statuses, the page data file on standard output or in a file, a byte written and
# read back.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)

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
