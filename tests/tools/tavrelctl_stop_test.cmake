# Ctrl-C stops tavrelctl safely: a slow simulated camcorder (DelayMs) is read and written, the
# command gets SIGINT after its first page, and it must end with exit status 7, the camcorder in
# normal mode with its write-enable byte off in the image, and a read's pages kept apart from
# the file asked for.
set(kqz_no3 "17.0A") # the sub page comes first, so a stop can find the camcorder in it
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)

execute_process(COMMAND ${CTL} --home ${home} -q read -o ${WORK}/backup.dat RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the first read failed: ${rc}")
endif()
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}DelayMs=300${nl}")


# The image line of page 1 address 10: title, page 0 (FF..00 and "@"), then page 1 from FF.
function(expect_write_enable_off what)
    file(STRINGS ${home}/Simulator/KQZ.dat image)
    list(GET image 497 line)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "100")
        message(FATAL_ERROR "${what}: write-enable byte 1:10 is \"${line}\" in the image, "
            "expected 00")
    endif()
endfunction()

function(expect_stopped what status err)
    if(NOT status STREQUAL "7")
        message(FATAL_ERROR "${what}: exit ${status}, expected 7\n${err}")
    endif()
    foreach(text "Stopped: page")
        string(FIND "${err}" "${text}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${what}: no \"${text}\" in\n${err}")
        endif()
    endforeach()
    foreach(text "left in sub page mode" "left write-enabled")
        string(FIND "${err}" "${text}" at)
        if(NOT at LESS 0)
            message(FATAL_ERROR "${what}: \"${text}\" in\n${err}")
        endif()
    endforeach()
endfunction()

# Read: stopped once the sub page 17 is being read, so the camcorder is in sub page mode.
signalled_at("Reading: 17" INT status err read -o ${WORK}/stopped.dat)
expect_stopped(read "${status}" "${err}")
if(EXISTS ${WORK}/stopped.dat OR NOT EXISTS ${WORK}/stopped.dat.partial)
    message(FATAL_ERROR "a stopped read must go to stopped.dat.partial only")
endif()
expect_write_enable_off(read)

# Write: write-enable is on while the pages go; a stop must switch it off. (A page data file
# with data after the last tab is refused, so the sub page goes last again.)
file(WRITE ${home}/Model/KQZ/NTSC/J/KQZ-J.cfg
    "Version=3.1${nl}No1,KQZ${nl}No2,00.01${nl}00:00-FF${nl}01:00-FF${nl}No3,0A.17${nl}"
    "0A:00-FF${nl}17:00-FF${nl}No4,1${nl}1:10:55${nl}No5,0F,F0,01:00${nl}No10,..${nl}")
signalled_at("Writing: 0" INT status err write ${WORK}/backup.dat)
expect_stopped(write "${status}" "${err}")
expect_write_enable_off(write)
