# Every signal that ends a terminal session stops tavrelctl safely: SIGINT, SIGTERM, SIGHUP and
# SIGQUIT sent while an adjustment run waits in sub page mode with write-enable on or while a
# slow camcorder is written, and a reader of standard error that goes away (SIGPIPE), each
# end the command with exit 7, the camcorder's image in normal mode with write-enable off.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_adjusthome.cmake)

# expect_image(line value what): the image line of an address (the title, then 257 lines a
# page, from address FF down and "@") holds value ("1" and two digits for a byte).
function(expect_image index value what)
    file(STRINGS ${image} lines)
    list(GET lines ${index} line)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "1${value}")
        message(FATAL_ERROR "${what}: image line ${index} is \"${line}\", expected 1${value}")
    endif()
endfunction()
# Write-enable 1:10 off, and the sub page switch F:F0 at its normal value 00.
function(expect_safe what)
    math(EXPR write_enable "1 + 1 * 257 + 255 - 16")
    math(EXPR sub_page_switch "1 + 15 * 257 + 255 - 240")
    expect_image(${write_enable} 00 "${what}: write-enable")
    expect_image(${sub_page_switch} 00 "${what}: sub page switch")
endfunction()


foreach(signal INT TERM HUP QUIT)
    ctl(0 unused adjust 1) # write-enable on, so the stop has something to switch off
    signalled_at("A long wait" ${signal} status err adjust 2)
    if(NOT status STREQUAL "7")
        message(FATAL_ERROR "SIG${signal} during a run: exit ${status}, expected 7\n${err}")
    endif()
    expect("${err}" "SIG${signal} during a run" "Write-enable switched off: 1:10.")
    expect_safe("SIG${signal} during a run")
endforeach()

# A reader that goes once the run waits in sub page mode: the next line cannot be written, and
# the run stops as it would for Ctrl-C instead of going on unseen (or dying half way).
ctl(0 unused adjust 1)
execute_process(COMMAND ${CMAKE_COMMAND} -E env RCFILE=${WORK}/rc.txt sh -c [=[
{ "$0" "$@" 2>&1; echo $? >"$RCFILE"; } | grep -m 1 "A long wait"
]=] ${CTL} --home ${home} adjust 2 OUTPUT_VARIABLE first TIMEOUT 100)
file(READ ${WORK}/rc.txt status)
string(STRIP "${status}" status)
if(NOT status STREQUAL "7")
    message(FATAL_ERROR "a closed pipe during a run: exit ${status}, expected 7 (${first})")
endif()
expect_safe("a closed pipe during a run")

# ---- Writes on a slow camcorder ----
ctl(0 unused read -o ${WORK}/backup.dat)
# Every call takes 0.3 s: a page some 1.5 s, a write of one page some 5 s.
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}DelayMs=300${nl}")
# Between pages of a write of all pages, whichever signal.
foreach(signal HUP QUIT)
    signalled_at("Writing: 0" ${signal} status err write ${WORK}/backup.dat --no-backup)
    if(NOT status STREQUAL "7")
        message(FATAL_ERROR "SIG${signal} during a write: exit ${status}, expected 7\n${err}")
    endif()
    expect("${err}" "SIG${signal} during a write" "Stopped: page")
    expect_safe("SIG${signal} during a write")
endforeach()
# In the middle of one page: the page goes whole, and the command says it was stopped.
signalled_at(2.5 INT status err write ${WORK}/backup.dat --page 1)
if(NOT status STREQUAL "7")
    message(FATAL_ERROR "Ctrl-C during a write of one page: exit ${status}, expected 7\n${err}")
endif()
expect_safe("Ctrl-C during a write of one page")
# While the backup before a write is taken: nothing written, and no advice that answers
# another question.
signalled_at("Reading: " INT status err write ${WORK}/backup.dat)
if(NOT status STREQUAL "7")
    message(FATAL_ERROR "Ctrl-C during the backup: exit ${status}, expected 7\n${err}")
endif()
expect("${err}" "Ctrl-C during the backup" "nothing was written: stopped while")
string(FIND "${err}" "--no-backup" at)
if(NOT at LESS 0)
    message(FATAL_ERROR "a stop during the backup advises --no-backup:\n${err}")
endif()
expect_safe("Ctrl-C during the backup")
